#include "game/base/main_thread_dispatcher.h"

#include <deque>
#include <mutex>
#include <utility>

#include "engine/core/process_statics.h"

namespace {

// Made once per process, on whichever thread first enqueues (function statics are thread-safe).
struct ExecutionQueue {
    std::recursive_mutex lock;
    std::deque<engine::Routine> items;
};

ExecutionQueue& TheQueue() {
    static ExecutionQueue queue;
    return queue;
}

}  // namespace

engine::Routine MainThreadDispatcher::ActionWrapper(std::function<void()> action) {
    if (action) action();
    co_await engine::NextFrame();
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    Enqueue(ActionWrapper(std::move(action)));
}

void MainThreadDispatcher::Enqueue(engine::Routine action) {
    if (!action.Valid()) return;
    ExecutionQueue& queue = TheQueue();
    const std::lock_guard hold(queue.lock);
    queue.items.push_back(std::move(action));
}

std::size_t MainThreadDispatcher::PendingCount() {
    ExecutionQueue& queue = TheQueue();
    const std::lock_guard hold(queue.lock);
    return queue.items.size();
}

void MainThreadDispatcher::InitSingleton() {
    // Main thread: a headless restart starts with an empty queue, as a fresh process does.
    static const bool resetRegistered = [] {
        engine::RegisterStaticReset([] {
            ExecutionQueue& queue = TheQueue();
            const std::lock_guard hold(queue.lock);
            queue.items.clear();
        });
        return true;
    }();
    (void)resetRegistered;
}

void MainThreadDispatcher::Update() {
    ExecutionQueue& queue = TheQueue();
    // The lock is held only to take an item, never while it runs: an action that waits for a
    // thread which is enqueuing (joining an SDK's worker, say) would otherwise wait forever.
    while (true) {
        engine::Routine next;
        {
            const std::lock_guard hold(queue.lock);
            if (queue.items.empty()) return;
            next = std::move(queue.items.front());
            queue.items.pop_front();
        }
        StartCoroutine(std::move(next));
    }
}
