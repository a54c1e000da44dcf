#pragma once
// A world with the game's scene indices, a private data folder and preference store, a stopped
// wall clock and the profile's outside calls recorded. Relaunch ends the world as the process
// would end and starts a new one on the same files.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/io/json_record.h"
#include "engine/io/save_file.h"
#include "engine/platform/wall_clock.h"
#include "game/base/event_dispatcher.h"
#include "game/content/hx_game_config.h"
#include "game/content/remote_config.h"
#include "game/profile/profile_manager.h"
#include "game/rules/scene_id.h"
#include "tests/support/fake_ports.h"
#include "tests/support/game_world_fixture.h"

namespace Harbix::testing {

// Serves both directions: sourceOrItem holds the source of an earning or the item of a spending.
struct CurrencyCall {
    std::string currency;
    long long value = 0;
    std::string sourceOrItem;
    int level = 0;
    // The defaulted comparison lets tests compare whole call lists, and a field added later joins
    // it by itself.
    friend bool operator==(const CurrencyCall&, const CurrencyCall&) = default;
};

// What the profile told the outside world.
struct Recorded {
    std::vector<CurrencyCall> earned;
    std::vector<CurrencyCall> spent;
    std::vector<std::pair<int, double>> ltv;
    std::vector<std::string> events;  // "name" or "name id=value"
    int reviewRequests = 0;
    int reloads = 0;
};

class ProfileTest : public GameWorldTest {
  protected:
    // Expected day counts and date texts in the tests rest on this moment; changing it shifts them
    // all.
    void PrepareLaunch() override { SetClock({2026, 3, 10, 12, 0, 0}); }

    void StartWorld() override {
        CreatePlainWorld();
        Enter(Gildrun::SceneID::MenuHome);
        InstallRecorders();
    }
    // Assigns in place, so recorders that are already installed go on writing to the same object.
    void ForgetLaunch() override { recorded = Recorded{}; }

    void InstallRecorders() {
        analytics.Reinstall();
        review.Reinstall();
        scenes.Reinstall();
        Gildrun::FakeAnalytics& s = *analytics;
        s.logVirtualCurrencyEarn = [this](std::string_view c, long long v, std::string_view src,
                                          int level) {
            recorded.earned.push_back({std::string(c), v, std::string(src), level});
        };
        s.logVirtualCurrencySpend = [this](std::string_view c, long long v, std::string_view item,
                                           int level) {
            recorded.spent.push_back({std::string(c), v, std::string(item), level});
        };
        s.logLTVCheckPoint = [this](int day, double checkpoint) {
            recorded.ltv.emplace_back(day, checkpoint);
        };
        s.logEvent = [this](std::string_view name, const Gildrun::EventParams& params) {
            std::string line(name);
            for (const auto& [key, value] : params) line += " " + key + "=" + value;
            recorded.events.push_back(std::move(line));
        };
        review->requestReview = [this] { ++recorded.reviewRequests; };
        // A record sync that reloads the game goes back to the home menu.
        scenes->loadScene = [this](int sceneIndex) {
            if (sceneIndex == Gildrun::SceneID::MenuHome) ++recorded.reloads;
        };
    }

    ProfileManager& Launch() {
        ProfileManager& profile = ProfileManager::Instance();
        profile.Initialize();
        return profile;
    }

    // Advances in whole steps until the time is reached, so it may run slightly past it. Zero or
    // less ticks nothing.
    void TickFor(float seconds) {
        for (float t = 0.0f; t < seconds; t += kStep) world->Tick(kStep);
    }
    // Long enough for any requested write to be on disk.
    void Settle() { TickFor(0.5f); }

    static void SetClock(const engine::DateTime& local) { engine::WallClock::SetLocal(local); }

    static const engine::SaveSettings& Settings() { return HxGameConfig::SaveSetting(); }
    std::filesystem::path UserDataPath() const { return dir / "data" / "user_data"; }

    // A failed load and text that does not map to a record both give nullopt, so callers must have
    // a value before they dereference the result.
    static std::optional<UserDataModel> Parse(const engine::LoadResult& loaded) {
        if (loaded.status != engine::LoadResult::Ok) return std::nullopt;
        UserDataModel record;
        if (!engine::FromJsonText(loaded.value, record)) return std::nullopt;
        return record;
    }
    // The record in "user_data" and in the copy kept from before its last save.
    static std::optional<UserDataModel> Saved() {
        return Parse(engine::SaveFile::LoadEntry("MyData", "user_data", Settings()));
    }
    static std::optional<UserDataModel> SavedBackup() {
        return Parse(engine::SaveFile::LoadEntryFromBackup("MyData", "user_data", Settings()));
    }
    // A failed assertion leaves only this helper; the calling test runs on unless it checks for
    // the failure.
    static void WriteRecordText(std::string_view text) {
        ASSERT_TRUE(engine::SaveFile::SaveEntry("MyData", text, "user_data", Settings()));
    }

    // Counts CoinChanged posts from the moment it is called.
    int* CountCoinChanged() {
        coinChanged = 0;
        EventDispatcher::Instance().RegisterListener(
            HxEventID::CoinChanged,
            EventCallback::Make(this, 1, [this](const EventPayload&) { ++coinChanged; }));
        // Points at the fixture's own counter, so the caller sees later posts without asking
        // again.
        return &coinChanged;
    }

    Recorded recorded;
    Gildrun::ScopedPort<Gildrun::IAnalytics, Gildrun::FakeAnalytics> analytics;
    Gildrun::ScopedPort<Gildrun::IReview, Gildrun::FakeReview> review;
    Gildrun::ScopedPort<Gildrun::ISceneLoader, Gildrun::FakeSceneLoader> scenes;
    int coinChanged = 0;
};

}  // namespace Harbix::testing
