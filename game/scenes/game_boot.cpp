#include "game/scenes/game_boot.h"

#include <string>

#include "engine/core/world.h"
#include "game/audio/sound_manager.h"
#include "game/content/json_reader.h"
#include "game/scenes/scene_builders.h"
#include "game/shell/scene_id.h"

namespace Harbix::Gildrun {

void RegisterGame(engine::World& world) {
    // The run's note reader takes the note file the sound layer loaded with the song.
    JsonReader::SetSongDataSource([] { return SoundManager::Instance().SongDataString; });
    engine::SceneManager& scenes = world.Scenes();
    scenes.Register(SceneID::SplashScreen, "SplashScreen", BuildSplashScene);
    scenes.Register(SceneID::LoadingScene, "LoadingScene", BuildLoadingScene);
    scenes.Register(SceneID::MenuHome, "MenuHome", BuildMenuHomeScene);
    scenes.Register(SceneID::MainGame, "MainGame", BuildMainGameScene);
    scenes.Register(SceneID::ShopSkin, "ShopSkin", BuildShopScene);
}

void BootGame(engine::World& world) {
    RegisterGame(world);
    world.Scenes().LoadScene(SceneID::SplashScreen);
}

}  // namespace Harbix::Gildrun
