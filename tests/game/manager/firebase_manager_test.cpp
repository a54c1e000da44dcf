// The remote configuration service at start-up: the dependency check, the fetch, and its values
// applied field by field onto the configuration in effect.
#include <string>

#include "game/base/event_dispatcher.h"
#include "game/content/launch_addresses.h"
#include "game/content/remote_config.h"
#include "game/manager/firebase_manager.h"
#include "tests/game/manager/game_data_test_support.h"

namespace Harbix::testing {
namespace {

class FirebaseManagerTest : public GameDataTest {
  protected:
    void SetUp() override {
        // The base set-up starts the world, and StartWorld switches the analytics service off, so
        // UseService(true) has to come after it.
        GameDataTest::SetUp();
        // Gives two fields known local values, so a test can tell a kept value from a fetched one.
        Packed("RemoteConfigData", R"({"PlayerMoveSpeed":20,"RateMinStar":4})");
        // This address is shared by the whole process, which is why TearDown clears it again.
        LaunchAddresses::RemoteConfigUrl() = server.Url() + "/remote.json";
        UseService(true);
        for (HxEventID id :
             {HxEventID::FirebaseInitSuccess, HxEventID::FirebaseLoadRemoteCompleted}) {
            EventDispatcher::Instance().RegisterListener(
                id, EventCallback::Make(this, static_cast<int>(id),
                                        [this, id](const EventPayload&) { ++posted[id]; }));
        }
    }
    void TearDown() override {
        LaunchAddresses::RemoteConfigUrl().clear();
        GameDataTest::TearDown();
    }
    static void UseService(bool available) {
        services::AnalyticsSettings settings;
        settings.dependenciesAvailable = available;
        settings.dependencyCheckSeconds = 0.0f;
        settings.fetchTimeoutMs = 2000;
        services::AnalyticsService::Instance().Configure(settings);
    }
    // Counts add up from SetUp and are not reset, so this returns at once if the event was already
    // posted; it does not wait for a further one.
    bool WaitFor(HxEventID id) {
        return TickUntil([this, id] { return posted[id] > 0; });
    }

    std::map<HxEventID, int> posted;
};

TEST_F(FirebaseManagerTest, fetched_values_replace_only_the_fields_they_convert_for) {
    // Numbers written as text convert ("0.25"), but values that do not fit their field are
    // refused. 4294967297 is 2^32 + 1 and would turn into 1 if cut to 32 bits; 1e30 is beyond an
    // int and 1e300 beyond a float. "many" is no number and "perhaps" no boolean.
    server.Put("/remote.json", R"({
        "IsUseNewCharacter": true,
        "IDGamePlayVerion": 0,
        "ABSegment": "b",
        "InterstitialTimeShow": 45.5,
        "MusicTimeLatency": "0.25",
        "LocalizeSupport": "{\"ListCountry\":[\"VN\"]}",
        "BannerPosition": 1e30,
        "SongIndex": 4294967297,
        "ContinueTimeClose": 1e300,
        "RateMinStar": "many",
        "SongUseRegion": "perhaps"
    })");
    GameManager& game = Launch();
    FirebaseManager& firebase = FirebaseManager::Instance();
    ASSERT_TRUE(WaitFor(HxEventID::FirebaseLoadRemoteCompleted));
    EXPECT_TRUE(firebase.IsLoadRemoteCompleted);
    EXPECT_TRUE(FirebaseManager::IsInitSuccess());
    EXPECT_EQ(posted[HxEventID::FirebaseInitSuccess], 1);

    const Gildrun::RemoteConfigDataModel& config = Gildrun::RemoteConfig::Current();
    // Both names lead to the same record, so code holding a reference from either one sees the
    // fetched values.
    EXPECT_EQ(&config, &game.RemoteConfigData());
    // Converted and applied.
    EXPECT_TRUE(config.IsUseNewCharacter);
    EXPECT_EQ(config.IDGamePlayVerion, 0);
    EXPECT_EQ(config.ABSegment, "b");
    EXPECT_FLOAT_EQ(config.InterstitialTimeShow, 45.5f);
    EXPECT_FLOAT_EQ(config.MusicTimeLatency, 0.25f);
    // LocalizeSupport arrives as JSON inside a string; this shows it was parsed again after the
    // fetch, not just stored.
    EXPECT_EQ(game.m_localizeSupport.ListCountry, std::vector<std::string>{"VN"});
    // Not held by the service, or not fitting the field: kept.
    EXPECT_FLOAT_EQ(config.PlayerMoveSpeed, 20.0f);
    EXPECT_EQ(config.BannerPosition, 0);
    EXPECT_EQ(config.SongIndex, 0);
    EXPECT_FLOAT_EQ(config.ContinueTimeClose, 5.0f);
    // 4 is the packed value, so a refused field keeps what was in effect before the fetch.
    EXPECT_EQ(config.RateMinStar, 4);
    EXPECT_TRUE(config.SongUseRegion);

    // Cached for the next launch.
    Gildrun::RemoteConfigDataModel saved;
    const std::optional<std::string> text = Saved("RemoteConfigData");
    ASSERT_TRUE(text);
    ASSERT_TRUE(engine::FromJsonText(*text, saved));
    EXPECT_EQ(saved.IDGamePlayVerion, 0);
    // The service did not send this field, so its presence shows that the merged configuration is
    // saved, not just the fetched part.
    EXPECT_FLOAT_EQ(saved.PlayerMoveSpeed, 20.0f);
    EXPECT_EQ(server.Hits("/remote.json"), 1);

    // The flag belongs to the process.
    Relaunch();
    // The cached file outlives the relaunch, but the success flag stays false until Initialize has
    // run again.
    EXPECT_FALSE(FirebaseManager::IsInitSuccess());
}

// Offline the configuration wait ends at once, and analytics still starts (recording locally)
// without asking for the remote configuration.
TEST_F(FirebaseManagerTest, without_network_the_wait_ends_at_once_and_analytics_starts) {
    // Has to be set before the first Initialize, which decides there and then whether to wait.
    engine::Network::SetReachability(engine::NetworkReachability::NotReachable);
    FirebaseManager& firebase = FirebaseManager::Instance();
    firebase.Initialize();
    EXPECT_TRUE(firebase.IsLoadRemoteCompleted);
    // No frame has run yet, so the event is posted from inside Initialize itself.
    EXPECT_EQ(posted[HxEventID::FirebaseLoadRemoteCompleted], 1);
    // A second call must not post the completed event again; the count is checked once more after
    // analytics has started.
    firebase.Initialize();
    ASSERT_TRUE(WaitFor(HxEventID::FirebaseInitSuccess));
    EXPECT_TRUE(FirebaseManager::IsInitSuccess());
    EXPECT_EQ(posted[HxEventID::FirebaseLoadRemoteCompleted], 1);
    EXPECT_EQ(server.Hits("/remote.json"), 0);
}

TEST_F(FirebaseManagerTest, an_unavailable_service_ends_the_wait_without_completing) {
    UseService(false);
    FirebaseManager& firebase = FirebaseManager::Instance();
    firebase.Initialize();
    ASSERT_TRUE(WaitFor(HxEventID::FirebaseLoadRemoteCompleted));
    // The event arrives while the flag stays false, so a listener may stop waiting but cannot take
    // the event as proof that values were loaded.
    EXPECT_FALSE(firebase.IsLoadRemoteCompleted);
    EXPECT_FALSE(FirebaseManager::IsInitSuccess());
    EXPECT_EQ(posted[HxEventID::FirebaseInitSuccess], 0);
}

TEST_F(FirebaseManagerTest, a_failed_fetch_keeps_the_local_configuration) {
    server.Put("/remote.json", "gone", 404);
    Launch();
    FirebaseManager& firebase = FirebaseManager::Instance();
    ASSERT_TRUE(WaitFor(HxEventID::FirebaseInitSuccess));
    // This path posts no completed event, so the log line is the one sign that the fetch is over;
    // checking earlier would pass without testing anything.
    ASSERT_TRUE(TickUntil([this] { return Logged("fetch did not succeed"); }));
    EXPECT_FALSE(firebase.IsLoadRemoteCompleted);
    EXPECT_EQ(posted[HxEventID::FirebaseLoadRemoteCompleted], 0);
    EXPECT_FLOAT_EQ(Gildrun::RemoteConfig::Current().PlayerMoveSpeed, 20.0f);
    // Nothing is cached after a failure, so the next launch reads the packed configuration again.
    EXPECT_FALSE(Saved("RemoteConfigData"));
}

}  // namespace
}  // namespace Harbix::testing
