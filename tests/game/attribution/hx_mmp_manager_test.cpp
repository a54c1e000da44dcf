// The attribution manager: sends that wait for the bridge, the SDK start-up it may do itself,
// the parameters of its event helpers, and the attribution it reports to analytics.
#include "game/attribution/hx_mmp_manager.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/io/json_text.h"
#include "game/attribution/hx_mmp_event.h"
#include "game/base/event_dispatcher.h"
#include "game/base/main_thread_dispatcher.h"
#include "services/attribution/attribution_sdk.h"
#include "tests/support/fake_ports.h"
#include "tests/support/game_world_fixture.h"
#include "tests/support/parsed_json.h"

namespace Harbix::testing {
namespace {

using Json = nlohmann::ordered_json;

// Runs the manager against the real SDK layer, which writes its records as JSON lines under the
// data folder, and a fake analytics port whose events are kept in memory. SDK records are written
// on another thread, so tests wait for them through Records.
class MMPManagerTest : public GameWorldTest {
  protected:
    MMPManagerTest() : GameWorldTest(0.1f) {}

    void StartWorld() override {
        CreatePlainWorld();
        Enter(0);
        MainThreadDispatcher::Instance().Initialize();
        services::AttributionSettings settings;
        // Attribution is off by default here, so it adds no events to the tests that do not look
        // for it; the attribution test configures its own settings.
        settings.attributionAvailable = false;
        services::Adjust::Configure(settings);
        tracking.Reinstall();
        // Each event becomes one JSON object holding its name and parameters. The ordered type
        // keeps the parameters in the order sent.
        tracking->logEvent = [this](std::string_view name, const Gildrun::EventParams& params) {
            analytics.push_back({{"event", name}, {"params", Json::object()}});
            for (const auto& [key, value] : params) analytics.back()["params"][key] = value;
        };
    }
    // Clearing the list keeps the reports of an earlier launch out of the next case's count.
    void ForgetLaunch() override { analytics.clear(); }

    // Events the manager sent on to the tracking layer.
    std::vector<Json> analytics;
    Gildrun::ScopedPort<Gildrun::IAnalytics, Gildrun::FakeAnalytics> tracking;

    // A manager set up as its scene object would be, before it wakes.
    Hx_MMPManager& Create(bool manualSetup, bool waitCallback,
                          const std::function<void(Hx_MMPManager&)>& setup = {}) {
        // The scope lasts until the method returns, so every field is set before it closes. The
        // caller's setup runs last and can replace the values given above it.
        engine::World::BuildScope scope;
        Hx_MMPManager* manager =
            engine::GameObject::Create("Hx_MMPManager")->AddComponent<Hx_MMPManager>();
        manager->m_isManualSetup = manualSetup;
        manager->m_isWaitCallbackSetup = waitCallback;
        manager->m_appID = "app1";
        if (setup) setup(*manager);
        return *manager;
    }

    // Starts the SDK as something outside the manager would.
    static void StartSdkOutside() {
        // A failed ASSERT returns from this helper alone; the calling test goes on.
        ASSERT_TRUE(services::Adjust::Start(
            services::AdjustConfig("outside", services::AdjustEnvironment::Production)));
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Tick(0.1f);
    }
    // Frames until `done`, with a little real time for the SDK's thread; bounded against hangs.
    bool TickUntil(const std::function<bool()>& done) {
        // At most 2000 frames of 0.1 s pass, with about a millisecond of real time each. If the
        // condition already holds, no frame runs.
        for (int i = 0; i < 2000 && !done(); ++i) {
            Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked once more, so a condition met in the very last frame still counts.
        return done();
    }

    std::vector<Json> Lines(const char* file) const {
        std::vector<Json> lines;
        // The file is read afresh each time, and one that does not exist yet simply gives no
        // lines.
        std::ifstream in(dir / "data" / file);
        for (std::string line; std::getline(in, line);) lines.push_back(ParsedJson(line));
        return lines;
    }
    // Waits for at least this many records but returns all that are there, so the callers' exact
    // size checks catch missing records as well as extra ones.
    std::vector<Json> Records(std::size_t count) {
        TickUntil([&] { return Lines("attribution.jsonl").size() >= count; });
        return Lines("attribution.jsonl");
    }
};

TEST_F(MMPManagerTest, sends_before_the_ad_sdk_is_ready_are_queued_and_flushed_in_order) {
    // This manager starts the SDK itself, but not before the ads SDK reports success.
    Hx_MMPManager& manager =
        Create(true, true, [](Hx_MMPManager& m) { m.EventLevelStart = "lvl_start"; });
    EXPECT_FALSE(Hx_MMPManager::IsInitCompleted());

    manager.LogEvent(Hx_MMPEvent::INTERS_AD_ELIGIBLE);
    std::thread sdkThread([] { Hx_MMPManager::LogAdRevenue("AdMob", 0.01, "USD"); });
    // Joining at once fixes the revenue's place in the queue as second, though it was sent from
    // another thread.
    sdkThread.join();
    manager.LogEventWithLevel(manager.EventLevelStart, 3);
    manager.LogEvent("");
    manager.LogEvent(manager.EventLevelFail, {"level_name", "3"});  // no token: silent
    // The three are the eligible event, the revenue and the level start; the empty token was
    // dropped without taking a place.
    EXPECT_EQ(Hx_MMPManager::QueuedEventCount(), 3u);

    // Ten frames make a full second, longer than the flush delay, so the queue is held by the
    // missing ready event and not by time.
    Tick(10);
    EXPECT_FALSE(services::Adjust::IsStarted());
    EXPECT_EQ(Hx_MMPManager::QueuedEventCount(), 3u);

    EventDispatcher::Instance().PostEvent(HxEventID::AdsSDKInitSuccess);
    // No frame runs between the post and these checks: the SDK starts inside the event's handler.
    EXPECT_TRUE(services::Adjust::IsStarted());
    EXPECT_TRUE(Hx_MMPManager::IsInitCompleted());
    manager.LogEvent("direct");  // ahead of the backlog, which waits half a second
    Tick();
    // One frame is 0.1 s, still inside the half second, so the backlog has not moved.
    EXPECT_EQ(Hx_MMPManager::QueuedEventCount(), 3u);
    ASSERT_TRUE(TickUntil([] { return Hx_MMPManager::QueuedEventCount() == 0; }));
    // A second ready event starts nothing again.
    EventDispatcher::Instance().PostEvent(HxEventID::AdsSDKInitSuccess);

    // Five records are expected: the start, the direct event and the three from the queue. A
    // second start would push the others out of place.
    const std::vector<Json> lines = Records(5);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["kind"], "start");
    EXPECT_EQ(lines[0]["app_token"], "app1");
    EXPECT_EQ(lines[0]["environment"], "production");
    EXPECT_EQ(lines[0]["log_level"], "suppress");
    EXPECT_EQ(lines[0]["launch_deferred_deeplink"], true);
    EXPECT_EQ(lines[1]["token"], "direct");
    EXPECT_EQ(lines[2]["token"], "aj_inters_ad_eligible");
    EXPECT_EQ(lines[3]["kind"], "ad_revenue");
    EXPECT_EQ(lines[3]["source"], "applovin_max_sdk");  // whichever network paid
    EXPECT_DOUBLE_EQ(lines[3]["revenue"].get<double>(), 0.01);
    EXPECT_EQ(lines[3]["currency"], "USD");
    EXPECT_EQ(lines[4]["token"], "lvl_start");
    // The level was passed as the number 3 and leaves as the text "3".
    EXPECT_EQ(engine::DumpJsonText(lines[4]["partner_parameters"]), R"({"level_name":"3"})");
}

TEST_F(MMPManagerTest, without_manual_setup_the_bridge_is_ready_at_once_and_the_sdk_left_alone) {
    Hx_MMPManager::LogAdRevenue("AppLovin", 0.5, "EUR");  // before any manager
    // The queue is static, so a send made before any manager exists is kept for later.
    EXPECT_EQ(Hx_MMPManager::QueuedEventCount(), 1u);
    Create(false, false);
    EXPECT_TRUE(Hx_MMPManager::IsInitCompleted());
    EXPECT_FALSE(services::Adjust::IsStarted());

    StartSdkOutside();
    ASSERT_TRUE(TickUntil([] { return Hx_MMPManager::QueuedEventCount() == 0; }));
    const std::vector<Json> lines = Records(2);
    ASSERT_EQ(lines.size(), 2u);
    // The token is "outside" and not the "app1" given by Create, which shows that the manager did
    // not start the SDK. The revenue queued earlier follows the start record.
    EXPECT_EQ(lines[0]["app_token"], "outside");
    EXPECT_EQ(lines[1]["kind"], "ad_revenue");
    EXPECT_EQ(lines[1]["currency"], "EUR");
}

TEST_F(MMPManagerTest, event_helpers_send_their_token_with_ordered_partner_parameters) {
    // The tokens are filled in during setup because the helpers send nothing while theirs is
    // empty.
    Hx_MMPManager& manager = Create(false, false, [](Hx_MMPManager& m) {
        m.EventCurrencyEarn = "t_earn";
        m.EventCurrencySpend = "t_spend";
        m.EventLevelCompleted = "t_done";
        m.EventUserJourney = "t_journey";
        m.EventRewardedShow = "t_rewarded";
    });
    StartSdkOutside();
    struct Case {
        std::function<void()> send;
        const char* token;
        const char* parameters;
    };
    // The expected text follows the order in which parameters are sent, not that of the arguments:
    // the currency helpers take the source before the level but send it last. Numbers become text,
    // negative ones and zero included.
    const Case cases[] = {
        {[&] { manager.LogCurrencyEarn("coin", 250, "daily gift", 7); }, "t_earn",
         R"({"currency":"coin","value":"250","level_name":"7","source":"daily gift"})"},
        {[&] { manager.LogCurrencySpend("coin", -40, "skin_3", 0); }, "t_spend",
         R"({"currency":"coin","value":"-40","level_name":"0","source":"skin_3"})"},
        {[&] { manager.LogEventWithLevel(manager.EventLevelCompleted, 12); }, "t_done",
         R"({"level_name":"12"})"},
        {[&] { manager.LogEventUserJourney("open_shop", 4); }, "t_journey",
         R"({"id":"open_shop","level_name":"4"})"},
        {[&] { manager.LogEventAdsRewarded(5, "revive"); }, "t_rewarded",
         R"({"level_name":"5","source":"revive"})"},
        {[&] {
             // Parameters are read as name and value pairs, so the "b" left without a value is
             // dropped and one pair remains.
             manager.LogEvent("odd", {"a", "1", "b"});
         },
         "odd", R"({"a":"1"})"},
        {[&] { manager.LogEvent("plain"); }, "plain", "{}"},
    };
    for (const Case& c : cases) c.send();

    // The first record is the SDK start, so seven cases make eight records and case i is found at
    // i + 1.
    const std::vector<Json> lines = Records(1 + std::size(cases));
    ASSERT_EQ(lines.size(), 1 + std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(lines[i + 1]["token"], cases[i].token);
        // Comparing text also checks the order of the keys.
        EXPECT_EQ(engine::DumpJsonText(lines[i + 1]["partner_parameters"]), cases[i].parameters);
    }
}

TEST_F(MMPManagerTest, helpers_with_empty_tokens_send_nothing) {
    Hx_MMPManager& manager = Create(false, false);
    StartSdkOutside();
    manager.LogEventWithLevel(manager.EventLevelStart, 1);
    manager.LogEventUserJourney("open_shop", 1);
    manager.LogEventAdsRewarded(1, "revive");
    manager.LogCurrencyEarn("coin", 1, "s", 1);
    manager.LogCurrencySpend("coin", 1, "s", 1);
    manager.LogEvent("");
    // The marker is sent last. Finding it right after the start record shows that the calls before
    // it sent nothing, rather than being late.
    manager.LogEvent("marker");
    // Calls with empty tokens must not be parked in the queue either.
    EXPECT_EQ(Hx_MMPManager::QueuedEventCount(), 0u);
    const std::vector<Json> lines = Records(2);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["token"], "marker");
}

TEST_F(MMPManagerTest, the_attribution_received_is_reported_to_analytics) {
    struct Case {
        const char* campaign;
        const char* reported;
    };
    for (const Case& c : {Case{"", "unknown"}, Case{"summer_sale", "summer_sale"}}) {
        SCOPED_TRACE(c.campaign);
        Relaunch();
        // Fresh settings leave attribution available, unlike those of StartWorld, and the zero
        // delay lets it arrive without a long wait.
        services::AttributionSettings settings;
        settings.attributionDelaySeconds = 0.0f;
        settings.attribution.campaign = c.campaign;
        services::Adjust::Configure(settings);
        // The manager starts the SDK itself without waiting for the ads SDK, so the settings have
        // to be in place before this call.
        Create(true, false);

        // The list is filtered anew on every call, since analytics may also hold other events and
        // grows while frames pass.
        auto reports = [&] {
            std::vector<Json> found;
            for (const Json& line : analytics) {
                if (line["event"] == "mmp_attribution") found.push_back(line);
            }
            return found;
        };
        ASSERT_TRUE(TickUntil([&] { return !reports().empty(); }));
        const std::vector<Json> found = reports();
        // One report is expected per launch. An empty campaign is reported as "unknown", and the
        // id is the single parameter.
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(engine::DumpJsonText(found[0]["params"]),
                  engine::DumpJsonText(Json({{"id", c.reported}})));
    }
}

}  // namespace
}  // namespace Harbix::testing
