// The loading bar's stages: the song's share (large for a download), then the scene's; the value
// never falls back and is full only at the end.
#include "game/startup/loading_progress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Harbix::testing {
namespace {

using Gildrun::LoadingProgress;

// Replays scripted reports against a fresh bar and checks the percentage after each one, together
// with two rules that hold at every step: the value does not fall and does not exceed 1.
TEST(LoadingProgressTest, stages_fill_their_share_and_never_go_back) {
    enum class Op { Song, SongDone, Scene, Complete };
    struct Step {
        Op op;
        // Read for Song and Scene steps; SongDone and Complete take no argument.
        float value;
        int percent;
    };
    struct Case {
        const char* name;
        bool downloading;
        std::vector<Step> steps;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A download gives the song 80 points, so 0.25 shows 20, and the scene the remaining 20. A
    // scene report is full at 0.9, so 0.45 is half: 80 + 10 = 90. Without a download the song's
    // share is 10 and the scene's 90, so 0.45 gives 10 + 45 = 55. NaN is ignored and 7.0 is
    // clamped to a full song share.
    const std::vector<Case> cases = {
        {"download then scene",
         true,
         {{Op::Song, 0.0f, 0},
          {Op::Song, 0.25f, 20},
          {Op::Song, 0.5f, 40},
          {Op::Song, 1.0f, 80},
          {Op::SongDone, 0.0f, 80},
          {Op::Scene, 0.45f, 90},
          {Op::Scene, 0.9f, 100},
          {Op::Complete, 0.0f, 100}}},
        {"a report that goes back is ignored",
         true,
         {{Op::Song, 0.6f, 48}, {Op::Song, 0.3f, 48}, {Op::Song, nan, 48}, {Op::Song, 7.0f, 80}}},
        {"a song on the device leaves the bar to the scene",
         false,
         {{Op::SongDone, 0.0f, 10},
          {Op::Scene, 0.0f, 10},
          {Op::Scene, 0.45f, 55},
          {Op::Scene, 0.3f, 55},
          {Op::Complete, 0.0f, 100}}},
        {"complete without any report", false, {{Op::Complete, 0.0f, 100}, {Op::Scene, 0.0f, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadingProgress bar;
        bar.Begin(c.downloading);
        EXPECT_EQ(bar.Percent(), 0);
        float last = 0.0f;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            const Step& step = c.steps[i];
            switch (step.op) {
                case Op::Song:
                    bar.SetSongFraction(step.value);
                    break;
                case Op::SongDone:
                    bar.SongDone();
                    break;
                case Op::Scene:
                    bar.SetSceneFraction(step.value);
                    break;
                case Op::Complete:
                    bar.Complete();
                    break;
            }
            EXPECT_EQ(bar.Percent(), step.percent);
            EXPECT_GE(bar.Value(), last);
            EXPECT_LE(bar.Value(), 1.0f);
            // Kept across steps, so a fall is caught even where the rounded percentage would hide
            // it.
            last = bar.Value();
        }
    }
    // Begin empties the bar for the next load.
    LoadingProgress bar;
    // The bar is filled first because a new one is already at 0 and would not show that Begin
    // resets it, past the rule that the value never falls.
    bar.Complete();
    bar.Begin(true);
    EXPECT_EQ(bar.Percent(), 0);
}

}  // namespace
}  // namespace Harbix::testing
