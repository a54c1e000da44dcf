#pragma once
// A rewarded video asked for by a popup. The answer can come long after the tap: it is dropped
// (and logged) when the popup is gone, hidden, or has moved on as `movedOn` tells (a later
// opening, a choice already made), so a late reward never acts on the wrong opening.
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/ports/ports.h"

namespace Harbix::Gildrun {

// `movedOn(popup)`, `onReward(popup)` and `onNoReward(popup)` take the popup by reference.
// Always true: exactly one of the answers comes (unless the popup has moved on by then).
template <class PopUp, class MovedOn, class OnReward, class OnNoReward>
bool RequestRewardedVideo(PopUp& popup, std::string_view tag, MovedOn movedOn, OnReward onReward,
                          OnNoReward onNoReward) {
    const engine::Handle<PopUp> self(&popup);
    auto current = [self, tag, movedOn]() -> PopUp* {
        PopUp* p = self.Get();
        if (!p || movedOn(*p) || !p->gameObject().ActiveInHierarchy()) {
            engine::Log::Info(std::string(tag) + "ad answered after the popup had moved on");
            return nullptr;
        }
        return p;
    };
    Ports::Ads().ViewRewardedVideo(
        [current, onReward] {
            if (PopUp* p = current()) onReward(*p);
        },
        [current, onNoReward] {
            if (PopUp* p = current()) onNoReward(*p);
        });
    return true;
}

}  // namespace Harbix::Gildrun
