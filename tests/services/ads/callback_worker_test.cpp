// The stepped worker a headless session uses: work runs only when the session's clock passes its
// delay, in order, on the caller's thread, and work it posts without delay follows at once.
#include "services/ads/callback_worker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

namespace services {
namespace {

class SteppedWorkerTest : public ::testing::Test {
  protected:
    void SetUp() override { CallbackWorker::SetStepped(true); }
    void TearDown() override { CallbackWorker::SetStepped(false); }
};

TEST_F(SteppedWorkerTest, WorkRunsWhenTheSteppedClockPassesItsDelay) {
    auto worker = std::make_unique<CallbackWorker>();
    std::string ran;
    const std::thread::id caller = std::this_thread::get_id();
    worker->Post(1.0, [&] { ran += "b"; });
    worker->Post(0.5, [&] {
        ran += "a";
        EXPECT_EQ(std::this_thread::get_id(), caller);
        EXPECT_TRUE(worker->IsWorkerThread());
        worker->Post(0.0, [&] { ran += "+"; });  // follows in the same step
    });
    worker->Post(1.0, [&] { ran += "c"; });  // same due time: posting order
    EXPECT_EQ(ran, "");                      // never inside Post

    CallbackWorker::AdvanceAll(0.4);
    EXPECT_EQ(ran, "");
    CallbackWorker::AdvanceAll(0.2);
    EXPECT_EQ(ran, "a+");
    CallbackWorker::AdvanceAll(0.4);
    EXPECT_EQ(ran, "a+bc");
    EXPECT_FALSE(worker->IsWorkerThread());

    // A worker that is gone is no longer stepped; its pending work is dropped.
    worker->Post(0.1, [&] { ran += "x"; });
    worker.reset();
    CallbackWorker::AdvanceAll(1.0);
    EXPECT_EQ(ran, "a+bc");
}

}  // namespace
}  // namespace services
