/*
 * Checks coroutines that run on behalf of a component: when each kind of wait resumes, how nested
 * routines return and what ends a routine early. StartCoroutine runs the body at once up to its
 * first wait, and later steps happen inside World::Tick, so counts include one step before any
 * frame. Routines report through pointers to fixture members or test locals, which must outlive
 * them. Whether a coroutine's frame still exists is seen from a counter kept by one of its locals.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/routine_scheduler.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace {

using namespace engine;

constexpr float kStep = 1.0f / 60;

// Has no behaviour of its own; it is there because a coroutine needs a component as its owner.
struct Host : Component {};

class RoutineTest : public ::testing::Test {
  protected:
    void SetUp() override { host = GameObject::Create("host")->AddComponent<Host>(); }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(kStep);
    }
    // Declared before the world: routines still running at the end touch them as they die.
    int alive = 0;
    int ticks = 0;
    World world;
    Host* host = nullptr;
};

// The frame number is written only after the wait, so a caller's -1 means that the routine is
// still waiting.
Routine WaitThenMark(float seconds, bool realTime, std::int64_t* frameDone) {
    if (realTime) {
        co_await WaitForSecondsRealtime(seconds);
    } else {
        co_await WaitForSeconds(seconds);
    }
    *frameDone = Time::FrameCount();
}

TEST_F(RoutineTest, scaled_waits_follow_the_time_scale_and_real_waits_do_not) {
    Time::SetTimeScale(0.2f);
    std::int64_t scaledDone = -1, realDone = -1;
    host->StartCoroutine(WaitThenMark(1.0f, false, &scaledDone));
    host->StartCoroutine(WaitThenMark(1.0f, true, &realDone));
    RunFrames(60);
    // The wait must end on frame 60 itself, not one later through rounding of the summed steps.
    EXPECT_EQ(realDone, 60);  // one real second at 60 frames per second
    EXPECT_EQ(scaledDone, -1);
    RunFrames(240);
    // Each frame adds 1/60 * 0.2 s, so one scaled second takes 60 / 0.2 = 300 frames, the last one
    // run here.
    EXPECT_EQ(scaledDone, 300);  // five times as many frames under a 0.2 scale
}

Routine Steps(std::vector<std::string>* log, bool* ready) {
    log->push_back("first step runs at start");
    co_await NextFrame();
    log->push_back("next frame");
    co_await WaitUntil([ready] { return *ready; });
    log->push_back("condition met");
    co_await EndOfFrame();
    log->push_back("end of frame");
}

Routine Outer(std::vector<std::string>* log, bool* ready) {
    co_await Steps(log, ready);
    log->push_back("after nested routine");
}

TEST_F(RoutineTest, awaits_resume_in_their_phase_and_nested_routines_finish_first) {
    std::vector<std::string> log;
    bool ready = false;
    host->StartCoroutine(Outer(&log, &ready));
    // The first line is logged before any frame, even though the step lies in a nested routine.
    EXPECT_EQ(log.size(), 1u);
    RunFrames(3);
    // Only the NextFrame wait has passed. The condition is still false, so two more frames change
    // nothing.
    EXPECT_EQ(log.size(), 2u);
    ready = true;
    // One frame is enough for the rest: the condition is met, the end of the same frame follows,
    // and the outer routine goes on straight after the inner one.
    RunFrames(1);
    EXPECT_EQ(log,
              (std::vector<std::string>{"first step runs at start", "next frame", "condition met",
                                        "end of frame", "after nested routine"}));
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

// Counts up when built and down when destroyed, so as a local of a coroutine it shows whether that
// coroutine's frame is still alive.
struct Probe {
    int* alive;
    explicit Probe(int* a) : alive(a) { ++*alive; }
    ~Probe() { --*alive; }
};

Routine Forever(int* alive, int* ticks) {
    Probe probe(alive);
    for (;;) {
        ++*ticks;
        co_await NextFrame();
    }
}

TEST_F(RoutineTest, routines_stop_with_their_owner_deactivated_or_destroyed) {
    host->StartCoroutine(Forever(&alive, &ticks));
    RunFrames(2);
    EXPECT_EQ(alive, 1);
    host->gameObject().SetActive(false);
    EXPECT_EQ(alive, 0);  // the frame was destroyed with its locals
    const int ticksWhenStopped = ticks;
    // Reactivating the owner does not bring the routine back, so the tick count must stay where it
    // was.
    host->gameObject().SetActive(true);
    RunFrames(2);
    EXPECT_EQ(ticks, ticksWhenStopped);

    host->StartCoroutine(Forever(&alive, &ticks));
    GameObject::Destroy(&host->gameObject());
    RunFrames(1);
    EXPECT_EQ(alive, 0);
}

TEST_F(RoutineTest, disabling_only_the_component_keeps_its_routines) {
    host->StartCoroutine(Forever(&alive, &ticks));
    host->SetEnabled(false);
    RunFrames(3);
    // One step at the start and one for each of three frames. Disabling the component does not
    // stop them, unlike deactivating its object.
    EXPECT_EQ(ticks, 4);
}

Routine StopsItsOwner(Host* host, bool* afterStop) {
    co_await NextFrame();
    host->gameObject().SetActive(false);  // stops this very routine
    // The routine is stopped while its own code is running, so it gets only as far as this wait
    // and never resumes.
    co_await NextFrame();
    *afterStop = true;
}

Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("boom");
}

TEST_F(RoutineTest, a_routine_that_stops_itself_or_throws_ends_alone) {
    bool afterStop = false;
    host->StartCoroutine(StopsItsOwner(host, &afterStop));
    Host* other = GameObject::Create("other")->AddComponent<Host>();
    other->StartCoroutine(Throws());
    other->StartCoroutine(Forever(&alive, &ticks));
    // All three routines take their second step in the first of these frames, where one stops
    // itself and one throws. The remaining one has to keep running beside them.
    RunFrames(3);
    EXPECT_FALSE(afterStop);
    EXPECT_EQ(alive, 1);
    // One step at the start plus three frames, so the exception in a routine of the same owner
    // cost it no step.
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(world.Routines().RunningCount(), 1u);
}

TEST_F(RoutineTest, stop_coroutine_by_handle_and_start_on_inactive_object_is_refused) {
    RoutineHandle h = host->StartCoroutine(Forever(&alive, &ticks));
    host->StopCoroutine(h);
    EXPECT_EQ(alive, 0);
    host->gameObject().SetActive(false);
    // An inactive owner gets an empty handle back, and the count of 0 below shows that no routine
    // was left behind.
    EXPECT_FALSE(host->StartCoroutine(Forever(&alive, &ticks)));
    EXPECT_EQ(alive, 0);
}

}  // namespace
