#include "apps/sim/autoplay_run.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "apps/sim/report.h"
#include "apps/sim/session.h"
#include "apps/sim/temp_dir.h"
#include "autoplay/autoplay_songs.h"
#include "game/base/event_dispatcher.h"
#include "game/rules/event_in_game_config.h"

namespace gildrun::sim {
namespace {

using Harbix::Gildrun::EventInGameConfig;
using Harbix::Gildrun::GameState;

// A whole run of the first packed song in a fresh data folder, with saw hits made on cue: the
// run manager pauses on "ongamepause" whoever posts it, so the hits come after the `first` and
// `second` money gain.
RunRecord PlayWithHitsAfterGains(int first, int second) {
    std::optional<TempDir> dir = TempDir::Create();
    if (!dir) return {};
    Report report("autoplay");
    // Outlives the session: the bus keeps the listener until the world goes.
    int gains = 0;
    Session session(report, dir->Path(), engine::HeadlessHost::kDefaultStep, 1);
    session.Launch();
    std::string error;
    const std::optional<autoplay::AutoplaySongs> songs =
        autoplay::AutoplaySongs::Load(std::nullopt, error);
    if (!songs) {
        ADD_FAILURE() << error;
        return {};
    }
    EventDispatcher::Instance().RegisterListener(
        EventInGameConfig::OnUpdateScore,
        EventCallback::Make(&gains, 0, [&gains, first, second](const EventPayload& payload) {
            if (payload.GetInt() <= 0) return;
            ++gains;
            if (gains == first || gains == second) {
                EventDispatcher::Instance().PostEvent(EventInGameConfig::OnGamePause);
            }
        }));
    // At skill 0 the runner keeps to the middle, where the song's first notes lie.
    AutoplayRun run(session, {0.0f, std::nullopt});
    // The start-up brings the ad SDK up, so the revive's rewarded video can be shown.
    if (const std::optional<std::string> failure = run.WaitForStartUp()) {
        ADD_FAILURE() << *failure;
        return {};
    }
    RunRecord record = run.Play(songs->ForRun(0));
    session.Finish();
    return record;
}

TEST(AutoplayRun, continues_after_the_first_saw_hit_and_ends_at_the_second) {
    const RunRecord record = PlayWithHitsAfterGains(2, 3);
    ASSERT_TRUE(record.ok) << record.failure;
    EXPECT_EQ(record.sawHits, 2);
    EXPECT_EQ(record.pauses, 2);
    EXPECT_EQ(record.endedBy, "saw");
    // Continued once (back to playing), then left paused at the declined revive.
    ASSERT_GE(record.states.size(), 4u);
    EXPECT_EQ(record.states[record.states.size() - 2].state, GameState::Playing);
    EXPECT_EQ(record.states.back().state, GameState::Paused);
    EXPECT_LT(record.roadClockEnd, record.songLength);
    EXPECT_EQ(record.ToJson()["ended_by"], "saw");
}

}  // namespace
}  // namespace gildrun::sim
