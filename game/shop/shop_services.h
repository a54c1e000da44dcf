#pragma once
// What the catalogue shop asks of subsystems it does not own: analytics and the notification
// popup. Each entry defaults to a stand-in; the shop scene connects the real ones, tests replace
// them to observe the calls. Rewarded ads and scene loads go through ProgressionServices, as for
// the upgrade popup. Reset on a process restart.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Harbix::Gildrun {

struct ShopServices {
    // TrackingManager.LogEvent: string parameters as alternating names and values.
    std::function<void(std::string_view eventName, const std::vector<std::string>& params)>
        LogEvent;
    // UIPopUpManager.CreateNotificationPopUp(title, description, none).
    std::function<void(std::string title, std::string description)> ShowNotification;
    // A uniform draw in [0, count) for the random wing; count is at least 1.
    std::function<int(int count)> RandomIndex;

    static ShopServices& Get();
};

}  // namespace Harbix::Gildrun
