#include "game/scenes/game_boot.h"

#include <memory>
#include <string>

#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/platform/app_focus.h"
#include "game/audio/sound_manager.h"
#include "game/content/json_reader.h"
#include "game/content/storage_song_downloader.h"
#include "game/profile/ui_pop_up_offline_earning.h"
#include "game/profile/ui_pop_up_rate_us.h"
#include "game/profile/ui_pop_up_upgrade.h"
#include "game/scenes/game_services.h"
#include "game/scenes/scene_builders.h"
#include "game/shell/scene_id.h"
#include "game/track/ui_pop_up_endgame_lose.h"
#include "game/track/ui_pop_up_endgame_reward.h"
#include "game/track/ui_pop_up_progess.h"
#include "game/track/ui_pop_up_revive.h"
#include "game/track/ui_pop_up_select_weapon.h"
#include "game/track/ui_pop_up_side_game.h"
#include "game/ui/common_pop_up_templates.h"

namespace Harbix::Gildrun {

namespace {

// The templates outlive a relaunch (they are the build's); register them once.
void RegisterPopupTemplates() {
    if (!engine::Templates::Exists(CommonPopUpTemplates::ResourcePathUIPopUpSetting)) {
        CommonPopUpTemplates::Register();
    }
    if (!engine::Templates::Exists(UIPopUpUpgrade::ResourcePathUIPopUpUpgrade)) {
        UIPopUpUpgrade::RegisterTemplate();
    }
    if (!engine::Templates::Exists(UIPopUpOfflineEarning::ResourcePathUIPopUpEarning)) {
        UIPopUpOfflineEarning::RegisterTemplate();
    }
    if (!engine::Templates::Exists(UIPopUpRateUs::UI_POPUP_RATE_US)) {
        UIPopUpRateUs::RegisterTemplate();
    }
    if (!engine::Templates::Exists(UIPopUpRevive::ResourcePathUIPopUpRevive)) {
        UIPopUpRevive::RegisterTemplate();
    }
    if (!engine::Templates::Exists(UIPopUpEndgameLose::ResourcePathUIPopUpEndgameLose)) {
        UIPopUpEndgameLose::RegisterTemplate();
    }
    if (!engine::Templates::Exists(UIPopUpProgess::ResourcePathUIPopUpProgess)) {
        UIPopUpProgess::RegisterTemplate();
    }
    if (!engine::Templates::Exists(UIPopUpEndgameReward::ResourcePathUIPopUpReward)) {
        UIPopUpEndgameReward::RegisterTemplate();
    }
    if (!engine::Templates::Exists(UIPopUpSideGame::ResourcePathUIPopUpSideGame)) {
        UIPopUpSideGame::RegisterTemplate();
    }
    if (!engine::Templates::Exists(UIPopUpSelectWeapon::ResourcePathUIPopUpSelectWeapon)) {
        UIPopUpSelectWeapon::RegisterTemplate();
    }
}

// The song holds while the window is away and goes on from the same moment when it is back. A
// song that was not playing (the game had paused it, or none was loaded) is left as it was.
void ConnectSongToFocus() {
    engine::AppFocus::SetListener([heldByFocus = false](bool hasFocus) mutable {
        SoundManager* sound = SoundManager::InstanceIfExists();
        if (!sound) return;
        if (!hasFocus) {
            heldByFocus = sound->m_fmodHelper.IsPlaying;
            if (heldByFocus) sound->SetPauseSong(true);
        } else if (heldByFocus) {
            heldByFocus = false;
            sound->SetPauseSong(false);
        }
    });
}

}  // namespace

void RegisterGame(engine::World& world) {
    // The run's note reader takes the note file the sound layer loaded with the song.
    JsonReader::SetSongDataSource([] { return SoundManager::Instance().SongDataString; });
    engine::SceneManager& scenes = world.Scenes();
    scenes.Register(SceneID::SplashScreen, "SplashScreen", BuildSplashScene);
    scenes.Register(SceneID::LoadingScene, "LoadingScene", BuildLoadingScene);
    scenes.Register(SceneID::MenuHome, "MenuHome", BuildMenuHomeScene);
    scenes.Register(SceneID::MainGame, "MainGame", BuildMainGameScene);
    scenes.Register(SceneID::ShopSkin, "ShopSkin", BuildShopScene);
    RegisterPopupTemplates();
    ConnectGameServices();
    ConnectSongToFocus();
}

void BootGame(engine::World& world) {
    RegisterGame(world);
    // Songs that are not packed come from the file store.
    SoundManager::Instance().SetSongDownloader(std::make_shared<StorageSongDownloader>());
    // The splash scene's start-up controller initialises the managers and opens the run.
    world.Scenes().LoadScene(SceneID::SplashScreen);
}

}  // namespace Harbix::Gildrun
