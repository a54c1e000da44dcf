// The song events: the order in which songs were first started, and the per-song counts.
#include <string>
#include <vector>

#include "engine/io/player_prefs.h"
#include "game/profile/hx_player_prefs_define.h"
#include "game/rules/song_data_model.h"
#include "game/tracking/tracking_manager.h"
#include "tests/game/tracking/tracking_test_support.h"

namespace Harbix::testing {
namespace {

// Sets only the three fields these tests depend on; everything else in the model keeps its
// default.
SongDataModel Song(int id, std::string name, PriceType price) {
    SongDataModel song;
    song.ID = id;
    song.SongNameDownload = std::move(name);
    song.Price = ItemPrice(price, 0);
    return song;
}

class TrackingSongsTest : public TrackingTest {
  protected:
    // The base SetUp comes first because StartAnalytics ticks the world that it builds.
    // StartAnalytics asserts that the service came up, and a fatal failure in SetUp keeps the test
    // body from running against a service that records nothing.
    void SetUp() override {
        TrackingTest::SetUp();
        StartAnalytics();
    }
    // Gives the value of the first parameter with this name. A missing one yields the marker below
    // instead of an empty string, so a failed comparison shows whether the parameter was empty or
    // was not sent.
    std::string Value(const SentEvent& event, const std::string& name) const {
        for (const auto& [key, value] : event.params) {
            if (key == name) return value;
        }
        return "<absent>";
    }
};

TEST_F(TrackingSongsTest, the_first_fifty_songs_report_their_order_and_the_51st_does_not) {
    // Forty-nine distinct songs have been started on this device before.
    engine::PlayerPrefs::SetInt(HxPlayerPrefsDefine::MAX_INDEX_OF_SONG, 49);
    TrackingManager& tracking = TrackingManager::Instance();
    // With 49 stored, song 7 becomes number 50 and song 8 number 51. The third call starts song 7
    // again, which must not use up a number.
    tracking.LogSongStart(Song(7, "song_seven", PriceType::Coin), "home", "");
    tracking.LogSongStart(Song(8, "song_eight", PriceType::Ads), "result", "hard");
    tracking.LogSongStart(Song(7, "song_seven", PriceType::Coin), "replay", "");

    // The order event goes out ahead of the song_start that caused it. It appears once in the
    // list: song 8 is past fifty, and the replay of song 7 is not a first start.
    EXPECT_EQ(SentNames(), (std::vector<std::string>{"y_play_song_with_order_50", "song_start",
                                                     "song_start", "song_start"}));
    const std::vector<SentEvent> order = Sent("y_play_song_with_order_50");
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(order[0].params, (Params{{"song_name", "song_seven"}}));

    const std::vector<SentEvent> starts = Sent("song_start");
    ASSERT_EQ(starts.size(), 3u);
    // Params is a vector of pairs, so this comparison also fixes the order of the parameters. The
    // empty mode passed in is reported as "normal".
    EXPECT_EQ(starts[0].params, (Params{{"song_name", "song_seven"},
                                        {"song_mode", "normal"},
                                        {"song_unlock_type", "Coin"},
                                        {"song_play_type", "home"},
                                        {"song_order", "50"},
                                        {"connection", "online"},
                                        {"accumulated_count", "0"}}));
    EXPECT_EQ(Value(starts[1], "song_order"), "51");
    EXPECT_EQ(Value(starts[1], "song_mode"), "hard");
    EXPECT_EQ(Value(starts[1], "song_unlock_type"), "Ads");
    EXPECT_EQ(Value(starts[1], "accumulated_count"), "0");
    // A song keeps its number; its own count goes on.
    EXPECT_EQ(Value(starts[2], "song_order"), "50");
    // The count sent is the number of starts before this one, so the second start of song 7
    // reports 1 while the stored count below is already 2.
    EXPECT_EQ(Value(starts[2], "accumulated_count"), "1");
    // Two new songs raise the stored maximum from 49 to 51; the replay leaves it alone.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(HxPlayerPrefsDefine::MAX_INDEX_OF_SONG), 51);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("song_start_7"), 2);
}

TEST_F(TrackingSongsTest, later_song_events_reuse_the_started_play_type_and_mode) {
    TrackingManager& tracking = TrackingManager::Instance();
    const SongDataModel song = Song(3, "song_three", PriceType::Free);
    tracking.LogSongStart(song, "next_song", "");
    // The calls after the start carry no play type or mode, so "next_song" and "normal" in the
    // events below can come only from what LogSongStart kept.
    tracking.LogSongFail(song, 42, 118, "obstacle");
    tracking.LogSongEnd(song, 42, 118, "quit");
    tracking.LogSongCompleted(song);
    // A song never started gets the next number when an event needs it.
    EXPECT_EQ(tracking.GetSongOrder(99), "2");
    // Asking again must give the same number, which shows that the first request stored it and did
    // not just read the next free one.
    EXPECT_EQ(tracking.GetSongOrder(99), "2");

    const std::vector<SentEvent> fail = Sent("song_fail");
    ASSERT_EQ(fail.size(), 1u);
    // The order is 1 because no song was numbered before this one. The count is 0 even though the
    // song has been started once.
    EXPECT_EQ(fail[0].params, (Params{{"song_name", "song_three"},
                                      {"song_unlock_type", "Free"},
                                      {"song_play_type", "next_song"},
                                      {"song_mode", "normal"},
                                      {"song_order", "1"},
                                      {"song_progress", "42"},
                                      {"song_last_note", "118"},
                                      {"die_reason", "obstacle"},
                                      {"connection", "online"},
                                      {"accumulated_count", "0"}}));
    const std::vector<SentEvent> end = Sent("song_end");
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(Value(end[0], "die_reason"), "quit");
    const std::vector<SentEvent> completed = Sent("song_completed");
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(Value(completed[0], "song_play_type"), "next_song");
    EXPECT_EQ(Value(completed[0], "song_mode"), "normal");
}

}  // namespace
}  // namespace Harbix::testing
