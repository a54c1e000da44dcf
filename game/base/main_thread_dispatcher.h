#pragma once
// Hands work from other threads (ad SDK callbacks, download progress) to the main thread.
// Enqueue may be called from any thread; it only appends to a process-wide queue and never
// touches the world, so it does not create the dispatcher either. The dispatcher drains the
// queue in its Update, in enqueue order, taking the queue's lock for each item but not while it
// runs; work enqueued during the drain (by a drained action or another thread) runs in the same
// drain. Work queued before a dispatcher exists
// waits for one (the game creates it at start-up with Initialize()).
//
// Each item becomes a routine on the dispatcher's object: an action runs in its routine's
// first step, that is during the drain, and the routine ends one frame later.
#include <functional>
#include <string_view>

#include "engine/core/routine.h"
#include "game/base/singleton_mono.h"

class MainThreadDispatcher : public SingletonMono<MainThreadDispatcher> {
  public:
    static constexpr std::string_view kTypeName = "MainThreadDispatcher";

    static void Enqueue(std::function<void()> action);
    // A routine may be made on any thread (the engine's frame allocator is locked).
    static void Enqueue(engine::Routine action);

    // Nothing to set up; calling it brings the dispatcher into existence (main thread).
    void Initialize() {}

    static std::size_t PendingCount();

    void Update() override;

  protected:
    void InitSingleton() override;

  private:
    static engine::Routine ActionWrapper(std::function<void()> action);
};
