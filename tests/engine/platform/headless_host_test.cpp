/*
 * Checks a host that runs the game in fixed steps: how many frames a span of time takes, when
 * waiting stops, when injected input arrives and what a relaunch clears. The host's frame count
 * runs on across relaunches, while the engine's own count starts again.
 */
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/process_statics.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/headless_host.h"

namespace {

using namespace engine;

struct FrameCounter : Component {
    int updates = 0;
    void Update() override { ++updates; }
};

TEST(HeadlessHost, runs_whole_fixed_steps_and_time_adds_them_up) {
    struct Case {
        float step;
        double seconds;
        int frames;
    };
    // A part step costs a whole frame, so 0.25 s at 0.1 takes 3. The float 0.02f is slightly below
    // 0.02, which puts 1.0 / 0.02f just above 50, and still 50 frames are expected, not 51.
    const Case cases[] = {
        {1.0f / 60.0f, 1.0, 60}, {0.02f, 1.0, 50}, {0.1f, 0.25, 3}, {0.1f, 0.0, 0}};
    for (const Case& c : cases) {
        HeadlessHost host(c.step);
        auto* counter = GameObject::Create("Counter")->AddComponent<FrameCounter>();
        Time::SetTimeScale(0.5f);  // frame time ignores the game's time scale
        EXPECT_TRUE(host.RunSeconds(c.seconds));
        EXPECT_EQ(host.Frames(), c.frames) << c.step;
        EXPECT_EQ(Time::FrameCount(), c.frames);
        EXPECT_EQ(counter->updates, c.frames);
        EXPECT_NEAR(Time::RealTimeSinceStart(), c.frames * c.step, 1e-4);
        EXPECT_NEAR(Time::TimeSinceStart(), c.frames * c.step * 0.5, 1e-4);
        EXPECT_NEAR(host.Seconds(), c.frames * c.step, 1e-4);
        Time::SetTimeScale(1.0f);
    }
}

TEST(HeadlessHost, run_until_stops_when_met_or_at_the_timeout) {
    HeadlessHost host;
    EXPECT_TRUE(host.RunUntil([] { return Time::FrameCount() >= 5; }, 1.0));
    EXPECT_EQ(host.Frames(), 5);
    EXPECT_TRUE(host.RunUntil([] { return true; }, 1.0));
    EXPECT_EQ(host.Frames(), 5);  // already met: no frame
    EXPECT_FALSE(host.RunUntil([] { return false; }, 0.5));
    // The timeout of 0.5 s is 30 frames at the default 1/60 step, on top of the 5 already run.
    EXPECT_EQ(host.Frames(), 35);
}

TEST(HeadlessHost, input_injected_between_frames_reaches_the_next_frame) {
    HeadlessHost host;
    Input::InjectKey(Key::Back, true);
    // Injected input waits for the start of the next frame.
    EXPECT_FALSE(Input::GetKeyDown(Key::Back));
    host.RunFrame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Back));
}

TEST(HeadlessHost, relaunch_starts_a_fresh_world_after_resetting_statics) {
    // Static, so the lambdas need no capture and the registered one has a valid counter even if it
    // runs after this test.
    static int resets = 0;
    static int launchesSeen = 0;
    resets = 0;
    RegisterStaticReset([] { ++resets; });
    HeadlessHost host;
    GameObject::Create("Old");
    host.RunFrames(3);
    Application::Quit();
    EXPECT_FALSE(host.RunFrame());  // a quit game runs no more frames
    EXPECT_EQ(host.Frames(), 3);

    host.Relaunch([] { ++launchesSeen; });
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(launchesSeen, 1);
    EXPECT_FALSE(Application::QuitRequested());
    EXPECT_EQ(host.GetWorld().Find("Old"), nullptr);
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_TRUE(host.RunFrames(2));
    EXPECT_EQ(host.Frames(), 5);  // counted over both launches
}

}  // namespace
