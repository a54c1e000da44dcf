#pragma once
// A game world with the analytics service that starts when asked, and the events it recorded.
#include <chrono>
#include <filesystem>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "game/base/event_dispatcher.h"
#include "game/manager/firebase_manager.h"
#include "game/tracking/tracking_manager.h"
#include "services/analytics/analytics_service.h"
#include "services/attribution/attribution_sdk.h"
#include "tests/support/game_world_fixture.h"

namespace Harbix::testing {

using Json = nlohmann::ordered_json;
using Params = std::vector<std::pair<std::string, std::string>>;

struct SentEvent {
    std::string name;
    Params params;
};

class TrackingTest : public GameWorldTest {
  protected:
    // The services are configured before anything starts them. Analytics gets no dependency check
    // delay, so StartAnalytics needs few frames, and attribution is set as unavailable.
    void StartWorld() override {
        std::filesystem::create_directories(dir / "data");
        CreatePlainWorld();
        Enter(0);
        services::AnalyticsSettings analytics;
        analytics.dependencyCheckSeconds = 0.0f;
        services::AnalyticsService::Instance().Configure(analytics);
        services::AttributionSettings attribution;
        attribution.attributionAvailable = false;
        services::Adjust::Configure(attribution);
    }

    // Starts the analytics wrapper and waits until it has reported success.
    void StartAnalytics() {
        // Asking for the instance is enough to set the start going. The ticks below carry it
        // through.
        FirebaseManager::Instance();
        ASSERT_TRUE(TickUntil([] { return FirebaseManager::IsInitSuccess(); }));
    }

    void Tick() { world->Tick(kStep); }
    // Frames until `done`, with a little real time for the services' threads; bounded.
    bool TickUntil(const std::function<bool()>& done) {
        // Up to 2000 frames with at least a millisecond of sleep each, so a condition that is
        // never met fails after a few seconds instead of hanging. It is evaluated once more at the
        // end, so it must bear being called repeatedly.
        for (int i = 0; i < 2000 && !done(); ++i) {
            Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    // The lines of a JSON-lines file in the data folder (tracking_test_support.cpp).
    std::vector<Json> Lines(const char* file) const;
    // What reached the analytics service, in order.
    std::vector<SentEvent> Sent() const;
    std::vector<SentEvent> Sent(const std::string& name) const {
        std::vector<SentEvent> matching;
        for (SentEvent& event : Sent()) {
            if (event.name == name) matching.push_back(std::move(event));
        }
        return matching;
    }
    std::vector<std::string> SentNames() const {
        std::vector<std::string> names;
        for (const SentEvent& event : Sent()) names.push_back(event.name);
        return names;
    }
};

}  // namespace Harbix::testing
