#pragma once
// The thread on which an ad SDK stand-in delivers its callbacks. Work is posted with a delay and
// runs on the worker, never inside Post(), oldest first among work that is due at the same time.
// Work may post more work. Destruction stops the thread; work not yet run is dropped.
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
    bool IsWorkerThread() const { return std::this_thread::get_id() == m_thread.get_id(); }

    static constexpr double MAX_DELAY_SECONDS = 24.0 * 3600.0;

  private:
    using Clock = std::chrono::steady_clock;
    struct Item {
        Clock::time_point due;
        std::uint64_t order = 0;
        std::function<void()> work;
    };
    void Run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<Item> m_items;  // a heap on (due, order)
    std::uint64_t m_nextOrder = 0;
    bool m_stopping = false;
    std::thread m_thread;  // last: started once the rest exists
};

}  // namespace services
