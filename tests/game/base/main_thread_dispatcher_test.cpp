/*
 * Checks a work queue that other threads may add to and the frame loop empties on the thread that
 * ticks the world. Each test enqueues closures or a routine, ticks the world and compares the
 * order in which they wrote to `calls`. The queue is reached through static functions and can hold
 * work before a dispatcher exists, so the fixture first makes sure that nothing is left in it.
 */
#include "game/base/main_thread_dispatcher.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "tests/support/log_capture.h"

namespace {

using engine::World;

class MainThreadDispatcherTest : public ::testing::Test {
  protected:
    // A leftover action would run in this test's first tick and write through a fixture that is
    // gone. The fatal assertion keeps the test body from running in that case.
    void SetUp() override { ASSERT_EQ(MainThreadDispatcher::PendingCount(), 0u); }

    World world;
    std::vector<std::string> calls;
    std::vector<std::thread::id> threads;
};

TEST_F(MainThreadDispatcherTest, actions_from_a_worker_run_on_the_main_thread_in_order) {
    MainThreadDispatcher::Instance().Initialize();
    world.Tick(1.0f / 60);
    std::thread worker([this] {
        for (int i = 0; i < 3; ++i) {
            MainThreadDispatcher::Enqueue([this, i] {
                calls.push_back("worker" + std::to_string(i));
                threads.push_back(std::this_thread::get_id());
            });
        }
    });
    // Joining before the next Enqueue fixes the expected order: all three worker entries are
    // queued ahead of "main".
    worker.join();
    MainThreadDispatcher::Enqueue([this] { calls.push_back("main"); });
    // Enqueue must not run the action itself, even when the caller is already on the main thread.
    EXPECT_TRUE(calls.empty());

    world.Tick(1.0f / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"worker0", "worker1", "worker2", "main"}));
    for (const auto& id : threads) EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_EQ(MainThreadDispatcher::PendingCount(), 0u);
}

TEST_F(MainThreadDispatcherTest, work_enqueued_by_a_drained_action_runs_in_the_same_drain) {
    MainThreadDispatcher::Instance().Initialize();
    MainThreadDispatcher::Enqueue([this] {
        calls.push_back("outer");
        MainThreadDispatcher::Enqueue([this] { calls.push_back("inner"); });
    });
    MainThreadDispatcher::Enqueue([this] { calls.push_back("second"); });
    world.Tick(1.0f / 60);
    // "second" was already waiting when "outer" added "inner", so the nested action goes behind
    // it, yet one tick runs all three.
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "second", "inner"}));
}

// Joining a worker inside an action, as destroying an SDK does, while that worker enqueues.
TEST_F(MainThreadDispatcherTest, an_action_may_wait_for_a_thread_that_enqueues) {
    MainThreadDispatcher::Instance().Initialize();
    MainThreadDispatcher::Enqueue([this] {
        calls.push_back("joins");
        std::thread worker([this] {
            // If the dispatcher held its queue lock while running an action, this call would wait
            // for the lock and join() for this call, and the tick would never return.
            MainThreadDispatcher::Enqueue([this] { calls.push_back("from the worker"); });
        });
        worker.join();
    });
    world.Tick(1.0f / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"joins", "from the worker"}));
}

TEST_F(MainThreadDispatcherTest, a_failing_action_ends_only_itself) {
    MainThreadDispatcher::Instance().Initialize();
    MainThreadDispatcher::Enqueue([] { throw std::runtime_error("callback failed"); });
    MainThreadDispatcher::Enqueue([this] { calls.push_back("after"); });
    LogCapture log;
    world.Tick(1.0f / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"after"}));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, engine::LogLevel::Error);
}

// The routine keeps a reference and uses it again after suspending, so the vector must live until
// the last step.
engine::Routine Steps(std::vector<std::string>& calls) {
    calls.push_back("step1");
    co_await engine::NextFrame();
    calls.push_back("step2");
}

TEST_F(MainThreadDispatcherTest, an_enqueued_routine_is_stepped_by_the_frame_loop) {
    MainThreadDispatcher::Instance().Initialize();
    std::thread worker([this] { MainThreadDispatcher::Enqueue(Steps(calls)); });
    worker.join();
    world.Tick(1.0f / 60);
    // The first tick stops at NextFrame; the step after it belongs to the following tick.
    EXPECT_EQ(calls, (std::vector<std::string>{"step1"}));
    world.Tick(1.0f / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"step1", "step2"}));
}

TEST_F(MainThreadDispatcherTest, work_queued_before_a_dispatcher_exists_waits_for_one) {
    MainThreadDispatcher::Enqueue([this] { calls.push_back("early"); });
    world.Tick(1.0f / 60);
    EXPECT_TRUE(calls.empty());
    // InstanceIfExists only looks, so this check does not create the dispatcher whose absence it
    // tests.
    EXPECT_EQ(MainThreadDispatcher::InstanceIfExists(), nullptr);

    MainThreadDispatcher::Instance().Initialize();
    world.Tick(1.0f / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"early"}));
}

}  // namespace
