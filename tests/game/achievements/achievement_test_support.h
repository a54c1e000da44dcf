/*
 * Builds achievement and property rows in memory, writes them as JSON tables and starts the
 * manager over them. A test calls Define first and Start second, then drives the manager and lets
 * Settle run the frames it needs. Coin earnings reach the test through the analytics port, whose
 * hook fills a list that is emptied between launches.
 */
#pragma once
// A world with the game's scene indices, a private data folder, preference store and resource
// folder for the achievement tables, a stopped wall clock and a loaded profile whose coin
// earnings are recorded. Relaunch ends the world as the process would end and starts again on
// the same files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/io/json_record.h"
#include "engine/io/resources.h"
#include "engine/platform/wall_clock.h"
#include "game/achievements/achievement_manager.h"
#include "game/profile/profile_manager.h"
#include "game/rules/scene_id.h"
#include "tests/support/fake_ports.h"
#include "tests/support/game_world_fixture.h"

namespace Harbix::Achievement::testing {

// The defaulted equality compares all four fields, so a test can match a whole list of earnings,
// order included.
struct Earned {
    std::string currency;
    long long value = 0;
    std::string source;
    int level = 0;
    friend bool operator==(const Earned&, const Earned&) = default;
};

inline PropertyModel Prop(std::string id, AchievementTag tag = AchievementTag::Once,
                          int current = 0) {
    PropertyModel p;
    p.ID = std::move(id);
    p.CurrentValue = current;
    p.Tag = tag;
    return p;
}

inline OperatorModel Cond(std::string property, int target, bool soloUse = false) {
    OperatorModel c;
    c.PropertyID = std::move(property);
    c.TargetValue = target;
    c.IsSoloUse = soloUse;
    return c;
}

inline AchievementDataModel Ach(std::string id, std::vector<OperatorModel> conditions,
                                AchievementTag tag = AchievementTag::Once,
                                std::vector<RewardDataModel> rewards = {}) {
    AchievementDataModel a;
    a.ID = std::move(id);
    a.ListConditions = std::move(conditions);
    a.Tag = tag;
    a.ListReward = std::move(rewards);
    return a;
}

class AchievementTest : public Harbix::testing::GameWorldTest {
  protected:
    void PrepareLaunch() override {
        engine::WallClock::SetLocal({2026, 3, 10, 12, 0, 0});
        engine::Resources::SetRoot(dir / "resources");
    }

    // The hook is set after Reinstall, so it sits on the analytics port in use, and before the
    // profile initialises, so an earning made during loading would be recorded too.
    void StartWorld() override {
        CreatePlainWorld();
        Enter(Gildrun::SceneID::MenuHome);
        analytics.Reinstall();
        analytics->logVirtualCurrencyEarn = [this](std::string_view c, long long v,
                                                   std::string_view source, int level) {
            // The views are copied into strings because the text behind them may be gone once the
            // call returns.
            earned.push_back({std::string(c), v, std::string(source), level});
        };
        Profile().Initialize();
    }
    // Whatever the profile was asked to save is on disk before the world ends.
    void Relaunch() {
        Settle();
        GameWorldTest::Relaunch();
    }
    void ForgetLaunch() override { earned.clear(); }
    void Settle() {
        // Steps simulated time rather than waiting: frames run while t is below 0.5, so the last
        // one may pass half a second by less than a step.
        for (float t = 0.0f; t < 0.5f; t += kStep) world->Tick(kStep);
    }

    static ProfileManager& Profile() { return ProfileManager::Instance(); }
    AchievementManager& Start() {
        AchievementManager& manager = AchievementManager::Instance();
        manager.Initialize();
        return manager;
    }

    void WriteResource(const std::string& name, const std::string& text) {
        // The name may hold folders: "Database/Achievement" becomes
        // resources/Database/Achievement.json. The parent folders are made first because a file
        // stream does not create them.
        const std::filesystem::path file = dir / "resources" / (name + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // Replaces both tables whole, so rows from an earlier call do not remain.
    void Define(std::vector<AchievementDataModel> achievements,
                std::vector<PropertyModel> properties) {
        WriteResource("Database/Achievement",
                      engine::ToJsonText(AchievementModelList{std::move(achievements)}));
        WriteResource("Database/AchievementProperty",
                      engine::ToJsonText(PropertyModelList{std::move(properties)}));
    }

    // The saved counters as the profile holds them.
    static std::optional<int> SavedValue(std::string_view id) {
        PropertyModelList list;
        // Text that does not parse and an id that is not in the list both give no value, which
        // keeps them apart from a saved counter of 0.
        if (!engine::FromJsonText(Profile().AchievementPropertiesValue(), list)) {
            return std::nullopt;
        }
        for (const PropertyModel& p : list.ListProperty) {
            if (p.ID == id) return p.CurrentValue;
        }
        return std::nullopt;
    }
    // The result points into the caller's vector, so that vector must outlive it unchanged. An
    // unknown id gives null.
    static const AchievementDataModel* Record(const std::vector<AchievementDataModel>& records,
                                              std::string_view id) {
        for (const AchievementDataModel& r : records) {
            if (r.ID == id) return &r;
        }
        return nullptr;
    }

    std::vector<Earned> earned;
    Gildrun::ScopedPort<Gildrun::IAnalytics, Gildrun::FakeAnalytics> analytics;
};

}  // namespace Harbix::Achievement::testing
