#pragma once
// Routines: C++20 coroutines stepped by the frame loop, owned by a component.
//
//   Routine IEBlink() {
//       co_await WaitForSeconds(0.5f);      // game time (follows the time scale)
//       co_await WaitForSecondsRealtime(1); // wall time of the frame loop
//       co_await NextFrame();
//       co_await EndOfFrame();
//       co_await WaitUntil([&] { return ready; });
//       co_await IEOther();                 // runs another routine to its end first
//   }
//   component->StartCoroutine(IEBlink());
//
// Waits started in a frame resume at the earliest in the next frame's routine step (after
// Update); EndOfFrame resumes at the end of the same frame. An exception ends that routine only
// (logged). Frames come from a small free-list allocator so restarting routines is cheap.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/object.h"

namespace engine {

struct RoutineTask;

struct RoutineHandle {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

class [[nodiscard]] Routine {
  public:
    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    bool Valid() const { return static_cast<bool>(m_handle); }
    Handle Release() { return std::exchange(m_handle, {}); }

    // Awaiting a routine runs it inside the awaiting one.
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume();

  private:
    Handle m_handle;
};

enum class WaitKind : std::uint8_t { None, NextFrame, ScaledTime, RealTime, EndOfFrame, Until };

// Bookkeeping of one started routine; owned by the world's scheduler.
struct RoutineTask {
    std::uint32_t id = 0;
    ObjectId owner;
    Routine::Handle root;
    std::coroutine_handle<> leaf;  // innermost routine, the one to resume
    WaitKind wait = WaitKind::None;
    double until = 0.0;  // target time of a timed wait
    std::int64_t suspendFrame = 0;
    const std::function<bool()>* condition = nullptr;  // lives in the awaiting frame
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

namespace detail {
RoutineTask* TaskOf(std::coroutine_handle<Routine::promise_type> h);
void Suspend(RoutineTask* task, WaitKind kind, double until,
             const std::function<bool()>* condition);
double ScaledNow();
double RealNow();
}  // namespace detail

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::Suspend(detail::TaskOf(h), WaitKind::NextFrame, 0, nullptr);
    }
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::Suspend(detail::TaskOf(h), WaitKind::EndOfFrame, 0, nullptr);
    }
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::Suspend(detail::TaskOf(h), WaitKind::ScaledTime, detail::ScaledNow() + seconds,
                        nullptr);
    }
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::Suspend(detail::TaskOf(h), WaitKind::RealTime, detail::RealNow() + seconds,
                        nullptr);
    }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return condition && condition(); }
    void await_suspend(Routine::Handle h) const {
        detail::Suspend(detail::TaskOf(h), WaitKind::Until, 0, &condition);
    }
    void await_resume() const noexcept {}
};

struct WaitWhile : WaitUntil {
    explicit WaitWhile(std::function<bool()> c) : WaitUntil([c = std::move(c)] { return !c(); }) {}
};

}  // namespace engine
