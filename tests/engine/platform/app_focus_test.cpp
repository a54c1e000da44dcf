/*
 * Checks that the focus listener hears changes but not repeats, and that a reset of the process
 * statics restores focus and drops the listener. The state is static, so each test begins with a
 * reset.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/process_statics.h"
#include "engine/platform/app_focus.h"

namespace {

using engine::AppFocus;

TEST(AppFocus, the_listener_hears_changes_only_and_a_relaunch_forgets_it) {
    engine::ResetProcessStatics();
    std::vector<bool> heard;
    AppFocus::SetListener([&](bool hasFocus) { heard.push_back(hasFocus); });
    AppFocus::Report(true);  // already focused
    AppFocus::Report(false);
    AppFocus::Report(false);
    AppFocus::Report(true);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));

    AppFocus::Report(false);
    engine::ResetProcessStatics();
    EXPECT_TRUE(AppFocus::HasFocus());
    AppFocus::Report(false);
    EXPECT_EQ(heard.size(), 3u);
}

TEST(AppFocus, a_listener_keeps_its_own_state_between_changes) {
    engine::ResetProcessStatics();
    int changes = 0;
    // The count lives in the stored lambda itself, so it reaches 2 only if the same copy is called
    // both times.
    AppFocus::SetListener([&changes, seen = 0](bool) mutable { changes = ++seen; });
    AppFocus::Report(false);
    AppFocus::Report(true);
    EXPECT_EQ(changes, 2);
    // The listener refers to a local, so it must go before the test returns.
    engine::ResetProcessStatics();
}

}  // namespace
