#pragma once
// The profile world with the end-of-run popup templates, the bus events and tracking lines they
// send, and rewarded ads that are granted at once unless holdAds is set; then each request waits
// until the test grants or refuses it.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/base/event_dispatcher.h"
#include "game/endgame/ui_pop_up_endgame_lose.h"
#include "game/endgame/ui_pop_up_revive.h"
#include "game/rules/event_in_game_config.h"
#include "tests/game/profile/progression_test_support.h"
#include "tests/support/fake_ports.h"

namespace Harbix::testing {

class FinalePopupTest : public ProgressionTest {
  protected:
    struct PendingAd {
        std::function<void()> onSuccess;
        std::function<void()> onFailure;
    };

    void SetUp() override {
        ProgressionTest::SetUp();
        Gildrun::UIPopUpRevive::RegisterTemplate();
        Gildrun::UIPopUpEndgameLose::RegisterTemplate();
        // The profile's and the progression's fakes, answering for these popups now.
        analytics->logEvent = [this](std::string_view name, const Gildrun::EventParams& params) {
            std::string line(name);
            for (const auto& [key, value] : params) line += " " + key + "=" + value;
            tracked.push_back(line);
        };
        ads->showBanner = [this] { ++banners; };
        ads->viewRewardedVideo = [this](std::function<void()> onSuccess,
                                        std::function<void()> onFailure) {
            ++adRequests;
            if (holdAds) {
                held.push_back({std::move(onSuccess), std::move(onFailure)});
            } else if (onSuccess) {
                onSuccess();
            }
        };
        EventDispatcher& bus = EventDispatcher::Instance();
        bus.RegisterListener(Gildrun::EventInGameConfig::OnGameContinue,
                             EventCallback::Make(this, 10, [this](const EventPayload&) {
                                 runEvents.emplace_back("continue");
                             }));
        bus.RegisterListener(Gildrun::EventInGameConfig::OnPlayerDie,
                             EventCallback::Make(this, 11, [this](const EventPayload& payload) {
                                 runEvents.push_back(payload.GetBool() ? "die true" : "die false");
                             }));
    }

    void Answer(bool granted) {
        std::vector<PendingAd> ads = std::move(held);
        held.clear();
        for (PendingAd& ad : ads) {
            if (granted) {
                ad.onSuccess();
            } else {
                ad.onFailure();
            }
        }
    }

    void TickFrames(int frames) {
        for (int i = 0; i < frames; ++i) world->Tick(kStep);
    }
    int ActiveScene() { return world->Scenes().ActiveScene().buildIndex; }

    std::vector<std::string> tracked;  // "name key=value ..."
    std::vector<std::string> runEvents;
    std::vector<PendingAd> held;
    int banners = 0;
};

}  // namespace Harbix::testing
