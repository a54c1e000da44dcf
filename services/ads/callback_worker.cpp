/*
 * Runs posted work in due order, on a thread of its own or, for a stepped worker, inside
 * AdvanceAll on the caller's thread. Post puts an item on a heap guarded by m_mutex; Run or
 * Advance takes due items off and calls them with that mutex released, so work can itself call
 * Post. Stepped workers are found through a process-wide registry. The mode is fixed at
 * construction, so SetStepped must come before the workers it is meant for.
 */
#include "services/ads/callback_worker.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

namespace services {

namespace {

// The standard heap functions keep the greatest item in front, so the reversed comparison puts the
// earliest due there. On equal times the lower order wins: item 4 runs before item 5.
template <class Item>
bool Later(const Item& a, const Item& b) {
    if (a.due != b.due) return a.due > b.due;
    return a.order > b.order;
}

std::atomic<bool>& SteppedFlag() {
    static std::atomic<bool> stepped{false};
    return stepped;
}

// Stepped workers; recursive, since due work may make or drop an SDK (and its worker).
std::recursive_mutex& RegistryMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

// The pointers do not own their workers: the constructor adds one and the destructor removes it.
// RegistryMutex must be held for any access.
std::vector<CallbackWorker*>& Registry() {
    static std::vector<CallbackWorker*> workers;
    return workers;
}

}  // namespace

CallbackWorker::CallbackWorker() : m_stepped(SteppedFlag().load()) {
    if (m_stepped) {
        std::lock_guard lock(RegistryMutex());
        Registry().push_back(this);
        return;
    }
    m_thread = std::thread([this] { Run(); });
}

CallbackWorker::~CallbackWorker() {
    {
        // Setting the flag under the lock keeps Run from missing the wake-up between testing
        // m_stopping and starting to wait.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    if (m_stepped) {
        std::lock_guard lock(RegistryMutex());
        auto& workers = Registry();
        workers.erase(std::remove(workers.begin(), workers.end(), this), workers.end());
    } else {
        m_wake.notify_all();
        // Waits for an item that is already running, so a threaded worker must not be destroyed by
        // its own work.
        m_thread.join();
    }
    // Dropped work may hold callbacks whose captures expect to be destroyed off the lock.
    std::vector<Item> dropped;
    {
        std::lock_guard lock(m_mutex);
        dropped.swap(m_items);
    }
}

void CallbackWorker::Post(double delaySeconds, std::function<void()> work) {
    // Written as a negation so that NaN, for which the comparison is false, also becomes 0.
    if (!(delaySeconds > 0.0)) delaySeconds = 0.0;
    delaySeconds = std::min(delaySeconds, MAX_DELAY_SECONDS);
    const auto delay =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(delaySeconds));
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping) return;
        // In stepped mode the delay counts from the end of the current step. If AdvanceAll(1.0) on
        // a new worker runs work due at 0.2 that posts more with a delay of 0.3, that is due at
        // 1.3, not 0.5.
        const auto due = (m_stepped ? m_steppedNow : Clock::now()) + delay;
        m_items.push_back({due, m_nextOrder++, std::move(work)});
        std::push_heap(m_items.begin(), m_items.end(), Later<Item>);
    }
    m_wake.notify_all();
}

void CallbackWorker::Run() {
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (m_items.empty()) {
            m_wake.wait(lock);
            continue;
        }
        const auto due = m_items.front().due;
        if (Clock::now() < due) {
            // Post can end this wait early with an item due sooner, so the loop looks at the front
            // again after waking.
            m_wake.wait_until(lock, due);
            continue;
        }
        std::pop_heap(m_items.begin(), m_items.end(), Later<Item>);
        std::function<void()> work = std::move(m_items.back().work);
        m_items.pop_back();
        lock.unlock();
        if (work) work();
        work = nullptr;  // captures released before the lock is taken again
        lock.lock();
    }
}

}  // namespace services

namespace services {

bool CallbackWorker::IsWorkerThread() const {
    const std::thread::id self = std::this_thread::get_id();
    // Outside Advance the stepping id is the default one, which matches no running thread, so the
    // answer is then false.
    return m_stepped ? self == m_steppingThread : self == m_thread.get_id();
}

void CallbackWorker::SetStepped(bool stepped) {
    SteppedFlag().store(stepped);
}

void CallbackWorker::AdvanceAll(double seconds) {
    // Held for the whole step: a stepped worker being destroyed on another thread has to wait here
    // before it can unregister, so its pointer stays valid.
    std::lock_guard lock(RegistryMutex());
    // By index and looked up again each time: due work may add or remove workers.
    std::vector<CallbackWorker*> workers = Registry();
    for (CallbackWorker* worker : workers) {
        const auto& current = Registry();
        // Work run by an earlier worker may have destroyed this one, so the pointer is only
        // compared until it is found.
        if (std::find(current.begin(), current.end(), worker) == current.end()) continue;
        worker->Advance(seconds);
    }
}

void CallbackWorker::Advance(double seconds) {
    if (!(seconds > 0.0)) seconds = 0.0;
    std::unique_lock lock(m_mutex);
    m_steppedNow += std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(std::min(seconds, MAX_DELAY_SECONDS)));
    m_steppingThread = std::this_thread::get_id();
    while (!m_stopping && !m_items.empty() && m_items.front().due <= m_steppedNow) {
        std::pop_heap(m_items.begin(), m_items.end(), Later<Item>);
        std::function<void()> work = std::move(m_items.back().work);
        m_items.pop_back();
        lock.unlock();
        if (work) work();
        work = nullptr;
        lock.lock();
    }
    m_steppingThread = {};
}

}  // namespace services
