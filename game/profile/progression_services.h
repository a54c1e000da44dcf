#pragma once
// What the upgrade and offline-earnings popups ask of subsystems that join later: the ads
// manager's rewarded video, accumulated analytics events and the scene manager. Each entry
// defaults to a stand-in that logs what would happen; the owner replaces it when it exists, and
// tests replace them to observe the calls. Reset on a process restart.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Harbix::Gildrun {

struct ProgressionServices {
    // AdsManager.ViewRewardedVideo(onSuccess, none, none, true): onSuccess runs once, on the main
    // thread, when the reward is earned, and never when it is not. The stand-in grants at once.
    std::function<void(std::function<void()> onSuccess)> ViewRewardedVideo;
    // The same request when the caller must also hear that no reward came (closed early, no
    // fill, offline): exactly one of the two runs, once, on the main thread.
    std::function<void(std::function<void()> onSuccess, std::function<void()> onFailure)>
        ViewRewardedVideoOrFail;
    // TrackingManager.LogEventAccumulated: parameters as alternating names and values.
    std::function<void(std::string_view eventName, const std::vector<std::string>& params)>
        LogEventAccumulated;
    // HxSceneManager.LoadScene(sceneIndex, no loading action, loadAsync = true).
    std::function<void(int sceneIndex)> LoadSceneAsync;

    static ProgressionServices& Get();
    // Back to the stand-ins.
    static void Reset();
};

}  // namespace Harbix::Gildrun
