/*
 * Checks the pacing rules of the host: the frame rate chosen for a display and the limits put on a
 * measured frame time.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/platform/sdl_host.h"

namespace {

using engine::SdlHost;

TEST(SdlHostPacing, the_frame_rate_follows_fast_displays_and_never_drops_below_60) {
    struct Case {
        int displayHz;
        int fps;
    };
    // Zero gives 60 just as the slow 50 Hz display does.
    for (const Case c : {Case{90, 90}, Case{50, 60}, Case{60, 60}, Case{144, 144}, Case{0, 60}}) {
        EXPECT_EQ(SdlHost::DefaultFrameRate(c.displayHz), c.fps) << c.displayHz << " Hz";
    }
}

TEST(SdlHostPacing, frame_times_are_clamped_to_a_short_positive_step) {
    EXPECT_FLOAT_EQ(SdlHost::ClampFrameSeconds(1.0 / 60.0), 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(SdlHost::ClampFrameSeconds(3.0), SdlHost::kMaxFrameSeconds);
    const float stalled = SdlHost::ClampFrameSeconds(0.0);
    EXPECT_GT(stalled, 0.0f);
    EXPECT_GT(SdlHost::ClampFrameSeconds(-0.5), 0.0f);
    // A comparison with NaN is false, so this also fails if NaN is passed through.
    EXPECT_LE(SdlHost::ClampFrameSeconds(std::numeric_limits<double>::quiet_NaN()),
              SdlHost::kMaxFrameSeconds);
}

}  // namespace
