#pragma once
// Start-up controller of the first scene: initialises the managers, records the open time,
// waits (with bounds) for the ad SDK, the remote configuration and an app-open ad, then loads the
// main game scene with the current level's song. Shows the progress while it works.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
class AsyncOperation;
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace Harbix::Gildrun {

class GameInitializer : public engine::Component {
  public:
    // App-open ad wait limit and the poll step of every wait, in seconds.
    static constexpr float TIME_WAITING = 6.8f;
    static constexpr float TIME_STEP_WAITING = 0.2f;

    std::string_view TypeName() const override { return "GameInitializer"; }

    void Start() override;
    void Update() override;

    void SetupPercent(float percent);
    void DisplayTxtLoading();

    engine::Routine IEWaitAdsSDKInitialize();
    engine::Routine IEWaitRemoteConfig();
    engine::Routine IEShowAppOpenAds();

    // "2024_3_9_7_5_30": the local clock's fields without leading zeros.
    static std::string OpenTimeStamp();

    // Seconds spent in the remote-configuration and app-open waits together.
    float m_timeWaiting = 0.0f;
    bool m_isATTRequest = false;  // no tracking-permission prompt on this platform
    engine::ui::Text* m_txtLoading = nullptr;
    engine::ui::Text* m_txtLoadingPercent = nullptr;
    engine::ui::Image* m_imgLoadingPercent = nullptr;
    engine::GameObject* m_canvas = nullptr;
    int CurrentPercentLoadGame = 0;
    // Skips the manager initialisation when set; nothing sets it, so every start initialises.
    static inline bool m_isInit = false;
    bool m_isShowDownloadPercent = false;
    float m_dotStep = 0.5f;
    float m_detalTimeDot = 0.0f;
    int m_indexDot = 0;

  private:
    engine::Routine IEStartGame();
    engine::Routine IEStartReturningPlayer();
    engine::Routine IEStartFirstLaunch();
    // Starts the held background load of the main game scene and the song it plays.
    void StartLoadingMainGame(bool firstLaunch);
    engine::Routine IEActivateMainGame();

    std::shared_ptr<engine::AsyncOperation> m_loadMainGame;
};

}  // namespace Harbix::Gildrun
