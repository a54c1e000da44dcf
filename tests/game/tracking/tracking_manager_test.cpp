// The tracking manager: events held until the analytics service has started, the running counts
// kept across launches, checkpoints, ad revenue, and what is forwarded to attribution.
#include "game/tracking/tracking_manager.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/io/player_prefs.h"
#include "game/attribution/hx_mmp_manager.h"
#include "tests/game/tracking/tracking_test_support.h"

namespace Harbix::testing {
namespace {

using Strings = std::vector<std::string>;

TEST_F(TrackingTest, events_wait_for_the_service_and_go_out_in_the_order_logged) {
    TrackingManager& tracking = TrackingManager::Instance();
    tracking.LogEvent("first");
    tracking.LogEventAccumulated("game_open", {});
    std::thread worker([&tracking] {
        tracking.LogEvent("from_worker", "unit-1");
        tracking.LogEventAccumulated("game_open", {"source", "sdk"});
    });
    // Joining before the next call fixes the order across the two threads, so the test can compare
    // exact positions.
    worker.join();
    tracking.LogEvent("last", "progress", 0.25);
    // A frame on its own must not flush the queue: all five events stay until the service has
    // started.
    Tick();
    EXPECT_EQ(tracking.QueuedEventCount(), 5u);
    EXPECT_TRUE(Sent().empty());

    StartAnalytics();
    EXPECT_EQ(tracking.QueuedEventCount(), 0u);
    const std::vector<SentEvent> sent = Sent();
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[0].name, "first");
    EXPECT_TRUE(sent[0].params.empty());
    // Each accumulated event keeps the count it had when it was logged.
    EXPECT_EQ(sent[1].name, "game_open");
    // The caller passed no parameters, so these two are what the manager adds itself. The count is
    // the value before this event, so the first one logged carries 0.
    EXPECT_EQ(sent[1].params, (Params{{"connection", "online"}, {"accumulated_count", "0"}}));
    EXPECT_EQ(sent[2].name, "from_worker");
    EXPECT_EQ(sent[2].params, (Params{{"id", "unit-1"}}));
    // The manager's own parameters come after the caller's. The worker's "game_open" is the second
    // of that name, hence 1.
    EXPECT_EQ(sent[3].params,
              (Params{{"source", "sdk"}, {"connection", "online"}, {"accumulated_count", "1"}}));
    EXPECT_EQ(sent[4].name, "last");
    EXPECT_EQ(sent[4].params, (Params{{"progress", "0.25"}}));

    // Once the service is up, the main thread sends at once; another thread's event goes out by
    // the next frame.
    tracking.LogEvent("direct");
    EXPECT_EQ(SentNames().back(), "direct");
    std::thread late([&tracking] { tracking.LogEvent("late_worker"); });
    late.join();
    Tick();
    EXPECT_EQ(SentNames().back(), "late_worker");
}

TEST_F(TrackingTest, running_counts_survive_a_restart_and_odd_pairs_send_nothing) {
    StartAnalytics();
    // The two calls send counts 0 and 1 and leave 2 stored for the next launch.
    TrackingManager::Instance().LogEventAccumulated("level_fail", {"level_name", "3"});
    TrackingManager::Instance().LogEventAccumulated("level_fail", {"level_name", "3"});
    // Closing and reopening the preferences file makes the count come from disk, not from values
    // still held in memory.
    Relaunch([this] {
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::Open(dir / "prefs.sqlite");
    });
    StartAnalytics();
    engine::Network::SetReachability(engine::NetworkReachability::NotReachable);
    TrackingManager& tracking = TrackingManager::Instance();
    // Three strings leave "extra" without a value. Here the whole event is dropped and the counter
    // stays at 2, whereas LogEvent with a list drops just the unpaired string.
    tracking.LogEventAccumulated("level_fail", {"level_name", "3", "extra"});
    EXPECT_EQ(engine::PlayerPrefs::GetInt("level_fail"), 2);
    tracking.LogEventAccumulated("level_fail", {"level_name", "3"});

    const std::vector<SentEvent> sent = Sent("level_fail");
    // Two events from before the relaunch and one after it; the list of sent events carries on
    // across the relaunch.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2].params,
              (Params{{"level_name", "3"}, {"connection", "offline"}, {"accumulated_count", "2"}}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("level_fail"), 3);
    // Reading the count also advances it: the call returns the stored 3 and leaves 4 behind.
    // Calling it merely to look would shift the numbers of later events.
    EXPECT_EQ(tracking.GetEventAccumulatedCount("level_fail"), 3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("level_fail"), 4);

    // A counter at the top of its range stays there.
    engine::PlayerPrefs::SetInt("game_open", std::numeric_limits<int>::max());
    tracking.LogEventAccumulated("game_open", {});
    EXPECT_EQ(engine::PlayerPrefs::GetInt("game_open"), std::numeric_limits<int>::max());
}

TEST_F(TrackingTest, parameter_forms_keep_their_order) {
    StartAnalytics();
    TrackingManager& tracking = TrackingManager::Instance();
    // Five strings make two pairs; the fifth has no value and is left out while the event still
    // goes out.
    tracking.LogEvent("pairs", Strings{"a", "1", "b", "2", "unpaired"});
    // The keys run backwards through the alphabet, so a sorted container on the way would change
    // the order and fail the test. The last value does not fit in 32 bits and must arrive in full.
    tracking.LogEvent("typed", std::vector<TrackingManager::Parameter>{
                                   {"z", "text"}, {"y", 42}, {"x", 1.5}, {"w", 9000000000LL}});
    tracking.LogEvent("one", "screen", "home");
    // The argument becomes the end of the event name, so "continue" gives "view_ads_to_continue".
    tracking.LogAdsRewarded("continue");

    const std::vector<SentEvent> sent = Sent();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].params, (Params{{"a", "1"}, {"b", "2"}}));
    EXPECT_EQ(sent[1].params,
              (Params{{"z", "text"}, {"y", "42"}, {"x", "1.5"}, {"w", "9000000000"}}));
    EXPECT_EQ(sent[2].params, (Params{{"screen", "home"}}));
    EXPECT_EQ(sent[3].name, "view_ads_to_continue");
}

TEST_F(TrackingTest, checkpoints_are_sent_once_per_install_and_ltv_names_are_built) {
    StartAnalytics();
    TrackingManager& tracking = TrackingManager::Instance();
    std::vector<std::string> notified;
    // The name arrives as a view, so it is copied into a string that stays valid after the
    // callback returns.
    tracking.OnLogLTVCheckpoint.push_back(
        [&notified](std::string_view name) { notified.emplace_back(name); });

    // The second 5 sends nothing because that checkpoint is already marked. Index 20 is sent and
    // 21 is not, and single digits are padded, so 5 gives "checkpoint_05".
    for (int index : {5, 5, 1, 20, 21}) tracking.LogCheckpoint(index);
    const struct {
        int day;
        // The name holds the day and the checkpoint in hundredths, padded to three digits: day 3
        // with 0.1 gives "LTV_D3_010". In binary floating point 0.29 * 100 comes out just below
        // 29, so cutting off the fraction would give 028; the expected 029 needs rounding.
        double checkpoint;
    } ltv[] = {{3, 0.1}, {0, 0.05}, {1, 1.2}, {0, 0.29}, {7, 0.0}};
    for (const auto& c : ltv) tracking.LogLTVCheckPoint(c.day, c.checkpoint);
    // Neither NaN nor 1e300 can be turned into an integer number of hundredths. Both calls must
    // send no event and notify no listener, and a warning is expected in the log.
    tracking.LogLTVCheckPoint(0, std::nan(""));
    tracking.LogLTVCheckPoint(0, 1e300);

    const Strings ltvNames{"LTV_D3_010", "LTV_D0_005", "LTV_D1_120", "LTV_D0_029", "LTV_D7_000"};
    Strings expected{"checkpoint_05", "checkpoint_01", "checkpoint_20"};
    expected.insert(expected.end(), ltvNames.begin(), ltvNames.end());
    EXPECT_EQ(SentNames(), expected);
    // Listeners get the LTV names alone, in the order sent; ordinary checkpoints do not reach
    // them.
    EXPECT_EQ(notified, ltvNames);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "LTV checkpoint"));

    // The checkpoint marks belong to the install.
    Relaunch();
    StartAnalytics();
    TrackingManager::Instance().LogCheckpoint(5);
    // Completing a level also logs the checkpoint with the same number, after the
    // "level_completed" event itself.
    TrackingManager::Instance().LogLevelCompleted(6);
    const Strings names = SentNames();
    EXPECT_EQ(Strings(names.end() - 2, names.end()), (Strings{"level_completed", "checkpoint_06"}));
}

TEST_F(TrackingTest, ad_revenue_of_the_second_network_is_reported_only_under_the_games_name) {
    StartAnalytics();
    TrackingManager& tracking = TrackingManager::Instance();
    // This platform produces two events with equal parameters, "hx_ad_impression" first and then
    // "ad_impression". The "Admob" call below produces just the first kind, which makes three
    // events in all.
    tracking.LogAdImpression("AppLovin", "TestNetwork", "unit-7", "INTER", 0.0042, "USD");
    tracking.LogAdImpression("Admob", "", "unit-9", "APP_OPEN", 0.5, "EUR");

    const std::vector<SentEvent> sent = Sent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].name, "hx_ad_impression");
    EXPECT_EQ(sent[1].name, "ad_impression");
    EXPECT_EQ(sent[2].name, "hx_ad_impression");
    // The revenue is sent as short decimal text, "0.0042", without padding zeros or an exponent.
    const Params expected{{"ad_platform", "AppLovin"}, {"ad_source", "TestNetwork"},
                          {"ad_unit_name", "unit-7"},  {"ad_format", "INTER"},
                          {"value", "0.0042"},         {"currency", "USD"}};
    EXPECT_EQ(sent[0].params, expected);
    EXPECT_EQ(sent[1].params, expected);
    // An empty ad source is still sent as a parameter with an empty value, so the set of keys is
    // the same for both platforms.
    EXPECT_EQ(sent[2].params, (Params{{"ad_platform", "Admob"},
                                      {"ad_source", ""},
                                      {"ad_unit_name", "unit-9"},
                                      {"ad_format", "APP_OPEN"},
                                      {"value", "0.5"},
                                      {"currency", "EUR"}}));
}

TEST_F(TrackingTest, level_and_currency_events_are_forwarded_to_attribution) {
    {
        engine::World::BuildScope scope;
        Hx_MMPManager* mmp =
            engine::GameObject::Create("Hx_MMPManager")->AddComponent<Hx_MMPManager>();
        // The fields are filled in before the first Tick, after which the manager must report that
        // its initialisation is complete.
        mmp->m_isManualSetup = true;
        mmp->m_appID = "app1";
        mmp->EventCurrencyEarn = "tok_earn";
        mmp->EventCurrencySpend = "tok_spend";
        mmp->EventLevelStart = "tok_level_start";
    }
    Tick();
    ASSERT_TRUE(Hx_MMPManager::IsInitCompleted());
    StartAnalytics();
    TrackingManager& tracking = TrackingManager::Instance();
    tracking.LogVirtualCurrencyEarn("coin", 250, "daily_reward", 7);
    // More coins than the attribution layer's integer holds: it gets the largest it can.
    tracking.LogVirtualCurrencySpend("coin", 5'000'000'000LL, "skin", 8);
    tracking.LogLevelStart(4);
    tracking.LogLevelFail(4);  // no token: analytics only

    const std::vector<SentEvent> sent = Sent();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].name, "earn_virtual_currency");
    EXPECT_EQ(sent[0].params, (Params{{"virtual_currency_name", "coin"},
                                      {"value", "250"},
                                      {"source", "daily_reward"},
                                      {"level", "7"}}));
    EXPECT_EQ(sent[1].name, "spend_virtual_currency");
    // Analytics gets the full 64-bit amount; the limit to 2147483647 applies just to the
    // attribution record checked further down.
    EXPECT_EQ(sent[1].params, (Params{{"virtual_currency_name", "coin"},
                                      {"value", "5000000000"},
                                      {"item_name", "skin"},
                                      {"level", "8"}}));
    EXPECT_EQ(sent[2].name, "level_start");
    EXPECT_EQ(sent[2].params, (Params{{"level", "4"}}));
    EXPECT_EQ(sent[3].name, "level_fail");

    std::vector<Json> records;
    // Each try ticks a frame and reads the file again. It stops at four or more lines, and the
    // size check after it then rejects any surplus record.
    ASSERT_TRUE(TickUntil([&] {
        records = Lines("attribution.jsonl");
        return records.size() >= 4;
    }));
    ASSERT_EQ(records.size(), 4u);  // the start, then the three tokened events
    // Attribution uses its own key names: "virtual_currency_name" becomes "currency" and "level"
    // becomes "level_name", while "value" and "source" stay the same.
    EXPECT_EQ(records[1]["token"], "tok_earn");
    EXPECT_EQ(records[1]["partner_parameters"]["currency"], "coin");
    EXPECT_EQ(records[1]["partner_parameters"]["value"], "250");
    EXPECT_EQ(records[1]["partner_parameters"]["source"], "daily_reward");
    EXPECT_EQ(records[1]["partner_parameters"]["level_name"], "7");
    EXPECT_EQ(records[2]["token"], "tok_spend");
    EXPECT_EQ(records[2]["partner_parameters"]["value"], "2147483647");
    // A spend has no source of its own, so the item name "skin" is sent under that key.
    EXPECT_EQ(records[2]["partner_parameters"]["source"], "skin");
    EXPECT_EQ(records[3]["token"], "tok_level_start");
    EXPECT_EQ(records[3]["partner_parameters"]["level_name"], "4");
}

}  // namespace
}  // namespace Harbix::testing
