/*
 * Steps coroutines through the frame loop. Start takes over a routine's frame, ties it to a
 * recycled RoutineTask and runs it up to its first wait. A wait records in the task what it is
 * waiting for, and the two resume passes poll those records and continue the leaf, the innermost
 * routine. Awaiting another routine moves the leaf down to it; its end moves the leaf back up. A
 * null root marks a dead task, whose entry stays in m_active until Compact runs outside any
 * Resume.
 */
#include "engine/core/routine.h"

#include <array>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// Free lists of coroutine frames by 64-byte size class; routines restart often (per spawned
// item, per popup) and their frames are small. Guarded because a routine may be created on a
// foreign thread before it is handed to the main thread.
class FrameAllocator {
  public:
    static constexpr std::size_t kGranule = 64;
    static constexpr std::size_t kClasses = 64;  // frames up to 4 KiB are recycled

    void* Allocate(std::size_t size) {
        // Rounds up to whole granules: 100 bytes is class 2, a 128-byte block. Class 63, up to
        // 4032 bytes, is the last one recycled.
        const std::size_t cls = (size + kGranule - 1) / kGranule;
        if (cls < kClasses) {
            std::lock_guard lock(m_mutex);
            auto& list = m_free[cls];
            if (!list.empty()) {
                void* p = list.back();
                list.pop_back();
                return p;
            }
            // Allocates the full class size, not the requested one, so the block fits any later
            // frame of its class.
            return ::operator new(cls* kGranule);
        }
        return ::operator new(size);
    }

    void Free(void* p, std::size_t size) {
        // Must match the rounding in Allocate, or a block would land in a list whose frames are
        // larger than it.
        const std::size_t cls = (size + kGranule - 1) / kGranule;
        if (cls < kClasses) {
            std::lock_guard lock(m_mutex);
            m_free[cls].push_back(p);
            return;
        }
        ::operator delete(p);
    }

  private:
    std::mutex m_mutex;
    std::array<std::vector<void*>, kClasses> m_free;
};

// Never destroyed: routines held by other statics (the main-thread dispatcher's queue) free
// their frames during static destruction, after an allocator with a destructor would be gone.
FrameAllocator& Frames() {
    static FrameAllocator* allocator = new FrameAllocator;
    return *allocator;
}

// Slack in seconds, so that rounding in the clock sums doesn't push a due wait into another frame.
constexpr double kTimeEpsilon = 1e-5;

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    return Frames().Allocate(size);
}

void Routine::promise_type::operator delete(void* p, std::size_t size) {
    Frames().Free(p, size);
}

// Hands control straight to the awaiting routine, making it the leaf first so that its next wait
// resumes the right frame. A root has no continuation: it is marked finished and control returns
// to Resume, which destroys the frame.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& promise = h.promise();
    if (promise.continuation) {
        if (promise.task) promise.task->leaf = promise.continuation;
        return promise.continuation;
    }
    if (promise.task) promise.task->finished = true;
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_handle) m_handle.destroy();
        m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) m_handle.destroy();
}

// The child shares its parent's task and starts at once, within the same step, because its handle
// is returned for resumption.
std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = m_handle.promise();
    child.task = parent.promise().task;
    child.continuation = parent;
    if (child.task) child.task->leaf = m_handle;
    return m_handle;
}

// Rethrows the child's exception inside the parent, which may catch it; uncaught, it climbs level
// by level to the root, where Finish logs it.
void Routine::await_resume() {
    if (m_handle && m_handle.promise().error) std::rethrow_exception(m_handle.promise().error);
}

namespace detail {

RoutineTask* TaskOf(std::coroutine_handle<Routine::promise_type> h) {
    return h.promise().task;
}

void Suspend(RoutineTask* task, WaitKind kind, double until,
             const std::function<bool()>* condition) {
    if (!task) {
        Log::Error("A routine awaited outside the scheduler; it will not resume");
        return;
    }
    task->wait = kind;
    task->until = until;
    task->condition = condition;
    // Lets ResumeFrameWaits pass over a wait begun in the current frame.
    task->suspendFrame = Time::FrameCount();
}

double ScaledNow() {
    return Time::TimeSinceStart();
}
double RealNow() {
    return Time::RealTimeSinceStart();
}

}  // namespace detail

RoutineScheduler::RoutineScheduler() {
    m_active.reserve(256);
    m_storage.reserve(256);
    m_free.reserve(256);
}

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

RoutineHandle RoutineScheduler::Start(ObjectId owner, Routine routine) {
    RoutineTask* task;
    if (!m_free.empty()) {
        task = m_free.back();
        m_free.pop_back();
    } else {
        m_storage.push_back(std::make_unique<RoutineTask>());
        task = m_storage.back().get();
    }
    *task = RoutineTask{};
    task->id = m_nextId++;
    // Id 0 means a null handle, so the counter skips it on wrapping.
    if (m_nextId == 0) m_nextId = 1;
    task->owner = owner;
    task->root = routine.Release();
    task->root.promise().task = task;
    task->leaf = task->root;
    m_active.push_back(task);
    const RoutineHandle handle{task->id};
    // The routine may end within this step; the returned handle is still nonzero, and Stop finds
    // nothing to do for it.
    Resume(*task);  // the first step runs now
    return handle;
}

void RoutineScheduler::Resume(RoutineTask& task) {
    task.wait = WaitKind::None;
    // The condition lives in the awaiting frame and may be gone once the routine moves on.
    task.condition = nullptr;
    // A running coroutine must not be destroyed, so while this is set the stop methods only raise
    // stopRequested and the check below finishes the task.
    task.running = true;
    // A depth, not a flag, since a routine can start another and nest Resume calls.
    ++m_passDepth;
    task.leaf.resume();
    --m_passDepth;
    task.running = false;
    if (task.finished || task.stopRequested) Finish(task);
}

void RoutineScheduler::Finish(RoutineTask& task) {
    if (!task.root) return;
    // A stopped routine's error is dropped; only one that ran to its end is logged.
    if (task.finished && !task.stopRequested) {
        if (std::exception_ptr error = task.root.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Log::Error(std::string("A routine failed and was ended: ") + e.what());
            } catch (...) {
                Log::Error("A routine failed and was ended");
            }
        }
    }
    task.root.destroy();  // destroys awaited child routines with it
    task.root = {};
    task.finished = true;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (std::size_t i = 0; i < m_active.size(); ++i) {
        RoutineTask* task = m_active[i];
        if (task->id != handle.id || !task->root) continue;
        task->stopRequested = true;
        if (!task->running) Finish(*task);
        return;
    }
}

// Goes through the whole list, as one owner can have several routines. Dead entries wait for the
// next Compact.
void RoutineScheduler::StopOwnedBy(ObjectId owner) {
    for (std::size_t i = 0; i < m_active.size(); ++i) {
        RoutineTask* task = m_active[i];
        if (task->owner != owner || !task->root) continue;
        task->stopRequested = true;
        if (!task->running) Finish(*task);
    }
}

void RoutineScheduler::StopAll() {
    for (std::size_t i = 0; i < m_active.size(); ++i) {
        RoutineTask* task = m_active[i];
        if (!task->root) continue;
        task->stopRequested = true;
        if (!task->running) Finish(*task);
    }
    // Inside a routine's step the list is left alone, because a loop further up the stack may be
    // indexing it.
    if (m_passDepth == 0) Compact();
}

void RoutineScheduler::ResumeFrameWaits() {
    const std::int64_t frame = Time::FrameCount();
    // New routines may be appended while iterating; they waited this frame, so they are skipped.
    for (std::size_t i = 0; i < m_active.size(); ++i) {
        // Refers to the task itself, not the list element, so it stays valid when a started
        // routine makes m_active reallocate.
        RoutineTask& task = *m_active[i];
        if (!task.root || task.running || task.suspendFrame >= frame) continue;
        bool ready = false;
        switch (task.wait) {
            case WaitKind::NextFrame:
                ready = true;
                break;
            case WaitKind::ScaledTime:
                ready = Time::TimeSinceStart() + kTimeEpsilon >= task.until;
                // WaitForSeconds(0.5f) begun at 2.0 has until = 2.5 and is already due at
                // 2.499995.
                break;
            case WaitKind::RealTime:
                ready = Time::RealTimeSinceStart() + kTimeEpsilon >= task.until;
                break;
            case WaitKind::Until:
                ready = !task.condition || (*task.condition)();
                break;
            case WaitKind::EndOfFrame:
            case WaitKind::None:
                break;
        }
        // Checked again because the condition just called may have stopped this very routine.
        if (ready && task.root && !task.stopRequested) Resume(task);
    }
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    for (std::size_t i = 0; i < m_active.size(); ++i) {
        RoutineTask& task = *m_active[i];
        // No suspendFrame test here: a wait begun earlier in this frame is due now, even that of a
        // routine appended during this loop.
        if (task.root && !task.running && task.wait == WaitKind::EndOfFrame) Resume(task);
    }
    Compact();
}

// Closes the gaps in place and keeps the start order: A, dead, C becomes A, C, and the dead task
// goes to m_free for Start to reuse.
void RoutineScheduler::Compact() {
    if (m_passDepth != 0) return;
    std::size_t out = 0;
    for (RoutineTask* task : m_active) {
        if (task->root) {
            m_active[out++] = task;
        } else {
            m_free.push_back(task);
        }
    }
    m_active.resize(out);
}

// Counts suspended routines too, but not dead entries still awaiting Compact.
std::size_t RoutineScheduler::RunningCount() const {
    std::size_t n = 0;
    for (const RoutineTask* task : m_active) n += task->root ? 1 : 0;
    return n;
}

}  // namespace engine
