#pragma once
// One builder per scene of the build: what a scene file holds elsewhere.

namespace Harbix::Gildrun {

void BuildSplashScene();
void BuildLoadingScene();
void BuildMenuHomeScene();
void BuildMainGameScene();
void BuildShopScene();

}  // namespace Harbix::Gildrun
