#include "game/scenes/game_boot.h"

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/io/json_mapping.h"
#include "engine/io/resources.h"
#include "engine/platform/app_focus.h"
#include "game/ads/ad_sdks.h"
#include "game/ads/max_ads_controller.h"
#include "game/ads/max_app_open_ads.h"
#include "game/ads_manager/ads_manager.h"
#include "game/attribution/hx_mmp_manager.h"
#include "game/audio/sound_manager.h"
#include "game/content/json_reader.h"
#include "game/endgame/ui_pop_up_endgame_lose.h"
#include "game/endgame/ui_pop_up_endgame_reward.h"
#include "game/endgame/ui_pop_up_progess.h"
#include "game/endgame/ui_pop_up_revive.h"
#include "game/endgame/ui_pop_up_select_weapon.h"
#include "game/endgame/ui_pop_up_side_game.h"
#include "game/endgame/ui_vfx_fireworks.h"
#include "game/home/ui_pop_up_offline_earning.h"
#include "game/home/ui_pop_up_rate_us.h"
#include "game/home/ui_pop_up_upgrade.h"
#include "game/rules/scene_id.h"
#include "game/run/run_pause.h"
#include "game/scenes/between_runs.h"
#include "game/scenes/game_services.h"
#include "game/scenes/scene_builders.h"
#include "game/storage/storage_song_downloader.h"
#include "game/ui/common_pop_up_templates.h"

namespace Harbix::Gildrun {

// The attribution manager's scene settings: the application token and the event tokens.
struct MMPSceneSettings {
    bool m_isManualSetup = false;
    std::string m_appID;
    bool m_isWaitCallbackSetup = false;
    std::string EventInterstitialShow;
    std::string EventRewardedShow;
    std::string EventLevelStart;
    std::string EventLevelFail;
    std::string EventLevelCompleted;
    std::string EventUserJourney;
    std::string EventCurrencyEarn;
    std::string EventCurrencySpend;
};
GILDRUN_JSON_RECORD(MMPSceneSettings, m_isManualSetup, m_appID, m_isWaitCallbackSetup,
                    EventInterstitialShow, EventRewardedShow, EventLevelStart, EventLevelFail,
                    EventLevelCompleted, EventUserJourney, EventCurrencyEarn, EventCurrencySpend)

namespace {

constexpr std::string_view MMP_SETTINGS = "HxMMPSettings";

// The attribution manager reads its settings when it wakes, so it is made here, before anything
// can ask for it; without the settings file its events stay silent (empty tokens).
void CreateAttributionManager() {
    if (Hx_MMPManager::InstanceIfExists()) return;
    MMPSceneSettings settings;
    const std::optional<std::string> text = engine::Resources::LoadText(MMP_SETTINGS);
    if (!text || !engine::FromJsonText(*text, settings)) {
        engine::Log::Warning("Attribution: settings resource '" + std::string(MMP_SETTINGS) +
                             "' missing or unreadable; attribution events are off");
        settings = {};
    }
    engine::World::BuildScope scope;
    auto* mmp = engine::GameObject::Create("Hx_MMPManager")->AddComponent<Hx_MMPManager>();
    mmp->m_isManualSetup = settings.m_isManualSetup;
    mmp->m_appID = settings.m_appID;
    mmp->m_isWaitCallbackSetup = settings.m_isWaitCallbackSetup;
    mmp->EventInterstitialShow = settings.EventInterstitialShow;
    mmp->EventRewardedShow = settings.EventRewardedShow;
    mmp->EventLevelStart = settings.EventLevelStart;
    mmp->EventLevelFail = settings.EventLevelFail;
    mmp->EventLevelCompleted = settings.EventLevelCompleted;
    mmp->EventUserJourney = settings.EventUserJourney;
    mmp->EventCurrencyEarn = settings.EventCurrencyEarn;
    mmp->EventCurrencySpend = settings.EventCurrencySpend;
}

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
    if (!engine::Templates::Exists(UIVFXFireworks::ResourcePathUIVFXPhaoHoa)) {
        UIVFXFireworks::RegisterTemplate();
    }
    RegisterSongListTemplates();
    RegisterShopTemplates();
    RegisterPageShopTemplates();
}

// The app-open ads learn that the player left and came back: the second network through its
// application-state notifier, the mediation's through the pause report.
void ReportFocusToAds(bool hasFocus) {
    if (services::AdNetworkSdk* network = Ads::AdSdks::NetworkIfExists()) {
        network->ReportAppState(hasFocus ? services::NetworkAppState::Foreground
                                         : services::NetworkAppState::Background);
    }
    auto* controller = engine::ComponentCast<MAXAdsController>(AdsManager::CurrentAdsController());
    if (auto* appOpen = controller
                            ? engine::ComponentCast<Ads::MAXAppOpenAds>(controller->AppOpenAd())
                            : nullptr) {
        appOpen->OnApplicationPause(!hasFocus);
    }
}

// The song holds while the window is away and goes on from the same moment when it is back. A
// song that was not playing (the game had paused it, or none was loaded) is left as it was; a
// run that was playing waits behind its pause popup instead.
void ConnectSongToFocus() {
    engine::AppFocus::SetListener([heldByFocus = false](bool hasFocus) mutable {
        ReportFocusToAds(hasFocus);
        // A playing run pauses first and holds its own song, so the song waits for the resume.
        if (RunPause* pause = RunPause::Instance()) pause->OnApplicationFocus(hasFocus);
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
    JsonReader::SetSongLengthSource([] { return SoundManager::Instance().SoundLength; });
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
    CreateAttributionManager();
    // Songs that are not packed come from the file store.
    SoundManager::Instance().SetSongDownloader(std::make_shared<StorageSongDownloader>());
    // The splash scene's start-up controller initialises the managers and opens the run.
    world.Scenes().LoadScene(SceneID::SplashScreen);
}

}  // namespace Harbix::Gildrun
