#pragma once
// Build indices of the game's scenes. Index 4 has two names: the result scene and the shop.

namespace Harbix::Gildrun {

struct SceneID {
    static constexpr int SplashScreen = 0;
    static constexpr int LoadingScene = 1;
    static constexpr int MenuHome = 2;
    static constexpr int MainGame = 3;
    static constexpr int GameResult = 4;
    static constexpr int ShopSkin = 4;
};

}  // namespace Harbix::Gildrun
