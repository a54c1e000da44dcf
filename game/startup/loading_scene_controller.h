#pragma once
// Controller of the loading scene: runs the loading action the scene manager holds (load or
// download a song) and loads the target scene in the background, activating it once the action
// succeeded. A failed action shows the failure panel with retry, home and cancel. The bar
// follows the song's download (when it has one) and then the scene's load, and is full before
// the scene opens.
#include <memory>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/base/event_payload.h"
#include "game/startup/loading_progress.h"

namespace engine {
class AsyncOperation;
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace Harbix::Gildrun {

class LoadingSceneController : public engine::Component {
  public:
    static constexpr std::string_view PERCENT_STRING = "%";
    static constexpr float MIN_TIME_LOADING = 0.0f;
    // Background loading priorities.
    static constexpr int PRIORITY_LOW = 0;
    static constexpr int PRIORITY_NORMAL = 2;

    std::string_view TypeName() const override { return "LoadingSceneController"; }

    void Start() override;
    void Update() override;
    void OnDisable() override;

    void OnButtonReload();
    void OnButtonBack();
    void OnButtonCancelDownload();
    void LoadingSuccess(const EventPayload& payload);
    void LoadingFailed(const EventPayload& payload);

    engine::GameObject* m_objLoading = nullptr;
    engine::GameObject* m_objLoadingFailed = nullptr;
    engine::ui::Image* m_imgLoadingPercent = nullptr;
    engine::ui::Text* m_txtLoadingPercent = nullptr;
    float m_timeLoading = 0.0f;
    bool m_isWaitLoadingAction = false;
    bool m_isLoadingDone = false;
    bool m_isShowDownloadPercent = false;
    float m_loadingScenePercent = 0.0f;
    const LoadingProgress& Progress() const { return m_progress; }

  private:
    static void MarkFirstTimeLoading();
    void SetPriority(int priority);
    void ShowProgress();
    engine::Routine IELoadScene();

    // The loading scene has been shown before in this process.
    static inline bool m_isFirstTimeLoading = false;
    int m_loadingPriority = PRIORITY_NORMAL;
    bool m_isListening = false;
    std::shared_ptr<engine::AsyncOperation> m_loadOperation;
    LoadingProgress m_progress;
    bool m_isSongDownloading = false;
    // The quarter of the bar last written to the log.
    int m_loggedQuarter = 0;
};

}  // namespace Harbix::Gildrun
