#pragma once
// A world with the game's own start-up scenes (splash and loading screens) and plain stand-ins
// for the others, a private data folder and preference store, a stopped wall clock, and the ad
// and tracking hooks recorded. The analytics service never becomes available, so the remote
// configuration completes only when a test says so.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/wall_clock.h"
#include "game/rules/scene_id.h"
#include "game/scenes/scene_builders.h"
#include "services/analytics/analytics_service.h"
#include "tests/support/fake_ports.h"
#include "tests/support/game_world_fixture.h"

namespace Harbix::testing {

struct LoggedEvent {
    std::string name;
    int activeScene = -1;  // build index of the scene active when it was logged
};

class StartupTest : public GameWorldTest {
  protected:
    static constexpr float kStep = 0.02f;

    StartupTest() : GameWorldTest(kStep) {}

    void PrepareLaunch() override { engine::WallClock::SetLocal({2024, 3, 9, 7, 5, 30}); }

    void StartWorld() override {
        services::AnalyticsSettings analytics;
        analytics.dependenciesAvailable = false;
        services::AnalyticsService::Instance().Configure(analytics);
        world.emplace();
        engine::SceneManager& scenes = world->Scenes();
        scenes.Register(Gildrun::SceneID::SplashScreen, "SplashScreen", Gildrun::BuildSplashScene);
        scenes.Register(Gildrun::SceneID::LoadingScene, "LoadingScene", Gildrun::BuildLoadingScene);
        scenes.Register(Gildrun::SceneID::MenuHome, "MenuHome",
                        [] { engine::GameObject::Create("MenuHome"); });
        scenes.Register(Gildrun::SceneID::MainGame, "MainGame",
                        [] { engine::GameObject::Create("MainGame"); });
        scenes.SetBackgroundLoadFrames(3);
        InstallRecorders();
    }
    void ForgetLaunch() override {
        events.clear();
        adPolls = 0;
        adShows = 0;
        startTime.reset();
    }

    void InstallRecorders() {
        analytics.Reinstall();
        ads.Reinstall();
        analytics->logEvent = [this](std::string_view name, const Gildrun::EventParams&) {
            events.push_back({std::string(name), ActiveScene()});
        };
        ads->isInitSDKSuccess = [this] {
            if (!startTime) {
                startTime = engine::Time::TimeSinceStart();
                if (onSequenceStart) onSequenceStart();
            }
            return true;
        };
        ads->isAppOpenAdsLoaded = [this] {
            ++adPolls;
            return adLoadedAfterPolls >= 0 && adPolls > adLoadedAfterPolls;
        };
        ads->showAppOpenAds = [this] { ++adShows; };
    }

    int ActiveScene() { return world->Scenes().ActiveScene().buildIndex; }
    double SinceStart() const {
        return startTime ? engine::Time::TimeSinceStart() - *startTime : 0.0;
    }

    // Ticks until the scene is active or `seconds` have passed; calls `each` after every tick.
    bool TickUntilScene(int sceneIndex, float seconds, const std::function<void()>& each = {}) {
        for (float t = 0.0f; t < seconds; t += kStep) {
            world->Tick(kStep);
            if (each) each();
            if (ActiveScene() == sceneIndex) return true;
        }
        return false;
    }
    bool Logged(std::string_view name) const {
        for (const LoggedEvent& e : events) {
            if (e.name == name) return true;
        }
        return false;
    }

    std::vector<LoggedEvent> events;
    // Runs on the sequence's first ad SDK check, after the managers have initialised.
    std::function<void()> onSequenceStart;
    std::optional<double> startTime;
    int adPolls = 0;
    Gildrun::ScopedPort<Gildrun::IAnalytics, Gildrun::FakeAnalytics> analytics;
    Gildrun::ScopedPort<Gildrun::IAds, Gildrun::FakeAds> ads;
    int adLoadedAfterPolls = -1;  // never
    int adShows = 0;
};

}  // namespace Harbix::testing
