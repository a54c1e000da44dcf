#pragma once
// The thread on which an ad SDK stand-in delivers its callbacks. Work is posted with a delay and
// runs on the worker, never inside Post(), oldest first among work that is due at the same time.
// Work may post more work. Destruction stops the thread; work not yet run is dropped.
//
// A headless session whose frames run faster than the clock can make workers stepped instead:
// workers made after SetStepped(true) have no thread and a clock of their own, moved on by
// AdvanceAll (the session's frame step); due work then runs inside AdvanceAll on its caller's
// thread, so the SDKs' delays count in frame time and runs repeat exactly.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace services {

class CallbackWorker {
  public:
    CallbackWorker();
    ~CallbackWorker();
    CallbackWorker(const CallbackWorker&) = delete;
    CallbackWorker& operator=(const CallbackWorker&) = delete;

    // Negative, NaN and huge delays are clamped to [0, MAX_DELAY_SECONDS].
    void Post(double delaySeconds, std::function<void()> work);
    bool IsWorkerThread() const;

    static constexpr double MAX_DELAY_SECONDS = 24.0 * 3600.0;

    // For workers made from now on.
    static void SetStepped(bool stepped);
    // Moves every stepped worker's clock on and runs what falls due, work posted meanwhile with
    // no delay included.
    static void AdvanceAll(double seconds);

  private:
    using Clock = std::chrono::steady_clock;
    struct Item {
        Clock::time_point due;
        std::uint64_t order = 0;
        std::function<void()> work;
    };
    void Run();
    void Advance(double seconds);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<Item> m_items;  // a heap on (due, order)
    std::uint64_t m_nextOrder = 0;
    bool m_stopping = false;
    const bool m_stepped;
    Clock::time_point m_steppedNow{};  // the stepped clock
    std::thread::id m_steppingThread;
    std::thread m_thread;  // last: started once the rest exists (none when stepped)
};

}  // namespace services
