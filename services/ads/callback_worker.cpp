#include "services/ads/callback_worker.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace services {

namespace {

template <class Item>
bool Later(const Item& a, const Item& b) {
    if (a.due != b.due) return a.due > b.due;
    return a.order > b.order;
}

}  // namespace

CallbackWorker::CallbackWorker() : m_thread([this] { Run(); }) {}

CallbackWorker::~CallbackWorker() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
    // Dropped work may hold callbacks whose captures expect to be destroyed off the lock.
    std::vector<Item> dropped;
    {
        std::lock_guard lock(m_mutex);
        dropped.swap(m_items);
    }
}

void CallbackWorker::Post(double delaySeconds, std::function<void()> work) {
    if (!(delaySeconds > 0.0)) delaySeconds = 0.0;
    delaySeconds = std::min(delaySeconds, MAX_DELAY_SECONDS);
    const auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(delaySeconds));
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping) return;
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
