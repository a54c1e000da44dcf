/*
 * Checks the percentiles of recorded frame times, in seconds, for a full recorder and for an empty
 * one.
 */
#include <gtest/gtest.h>

#include "apps/gildrun/frame_times.h"

namespace gildrun::app {
namespace {

TEST(FrameTimes, percentiles_take_the_nearest_rank_and_ignore_frames_past_capacity) {
    FrameTimes times(100);
    // Added largest first, so the ranks must come from sorted times: rank 50 of 100 is 50 ms.
    for (int i = 100; i >= 1; --i) times.Add(i / 1000.0);  // 1..100 ms, in any order
    // Were this frame kept, the 100th percentile would be 5 s.
    times.Add(5.0);                                        // beyond the capacity
    EXPECT_TRUE(times.Full());
    EXPECT_DOUBLE_EQ(times.Percentile(50), 0.050);
    EXPECT_DOUBLE_EQ(times.Percentile(90), 0.090);
    EXPECT_DOUBLE_EQ(times.Percentile(99), 0.099);
    EXPECT_DOUBLE_EQ(times.Percentile(100), 0.100);
    EXPECT_DOUBLE_EQ(times.Percentile(0), 0.001);
}

TEST(FrameTimes, no_frames_report_zero) {
    const FrameTimes times(4);
    EXPECT_DOUBLE_EQ(times.Percentile(99), 0.0);
    EXPECT_FALSE(times.Full());
}

}  // namespace
}  // namespace gildrun::app
