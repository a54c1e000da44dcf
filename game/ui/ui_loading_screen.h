#pragma once
// The full-screen waiting overlay: an animated "Loading..." line and a spinning circle, drawn
// over every screen and surviving scene loads. The ad layer puts it up while a rewarded video
// is prepared. A wait without a cancel button and without keepLoading gives up by itself after
// MAX_TIME_LOADING seconds of real time; a scene load takes down any wait without keepLoading.
//
//   UILoadingScreen::Instance().OnLoadingScreen(true, false);      // until taken down
//   UILoadingScreen::Instance().OnLoadingScreen(onDone, onFail, true);  // with a cancel button
//   UILoadingScreen::Instance().OffLoadingScreen(true, succeeded);
#include <functional>
#include <string>
#include <string_view>

#include "game/base/singleton_mono.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace Harbix {

class UILoadingScreen : public SingletonMono<UILoadingScreen> {
  public:
    using Action = std::function<void()>;

    static constexpr std::string_view kTypeName = "UILoadingScreen";
    static constexpr float MAX_TIME_LOADING = 10.0f;
    // Under the full-screen test ad, over the popups.
    static constexpr int SORTING_ORDER = 31000;
    static constexpr float SPIN_DEGREES_PER_SECOND = -100.0f;
    // "Loading " until the term LOADING has a text.
    static inline std::string TEXT_LOADING = "Loading ";

    void OnLoadingScreen(bool keepLoading, bool isAdsNotice);
    void OnLoadingScreen(Action loadingSuccess, Action loadingFailed, bool showButtonCancel);
    void OffLoadingScreen(bool hasActionLoading, bool resultAction);
    void OnButtonCancle();
    bool IsLoading() const { return m_isLoading; }
    // How often the overlay came up in this world.
    int TimesShown() const { return m_timesShown; }

    void Update() override;
    std::string_view TypeName() const override { return kTypeName; }

    // The overlay's parts, built with the manager.
    engine::GameObject* m_loadingObj = nullptr;
    engine::GameObject* m_loadingCircle = nullptr;
    engine::ui::Text* m_txtLoading = nullptr;
    engine::GameObject* m_btnCancle = nullptr;
    engine::GameObject* m_adsNotice = nullptr;

  protected:
    void InitSingleton() override;
    void OnDestroy() override;

  private:
    int m_timesShown = 0;
    void Build();
    void Show();
    void SetText();
    void OnSceneLoaded();

    bool m_isLoading = false;
    bool m_keepLoading = false;
    float m_timeAnimation = 0.3f;
    float m_timeCount = 0.0f;
    int m_dotLoadingText = 0;
    float m_totalTimeWait = 0.0f;
    Action m_loadingSuccess;
    Action m_loadingFailed;
    int m_sceneLoadedListener = 0;
};

}  // namespace Harbix
