/*
 * Drives the world with fixed steps and no window. RunSeconds, RunRealSeconds and RunUntil all go
 * through Run, which turns a duration into a frame count and calls RunFrame, where the quit check,
 * the tick and the observer happen in that order. Relaunch swaps the world but keeps the frame
 * count, the frame time, the step and the observer.
 */
#include "engine/platform/headless_host.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/process_statics.h"
#include "engine/input/input.h"

namespace engine {

// The default goes in first, so a refused step still leaves a usable one.
HeadlessHost::HeadlessHost(float step) : m_step(kDefaultStep) {
    SetStep(step);
    MakeWorld();
}

HeadlessHost::~HeadlessHost() = default;

void HeadlessHost::SetStep(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        Log::Warning("HeadlessHost: frame step refused; keeping " + std::to_string(m_step) + " s");
        return;
    }
    m_step = seconds;
}

void HeadlessHost::MakeWorld() {
    m_world = std::make_unique<World>();
    // Installed up front so that injections never add a system while the world iterates them.
    m_world->System<Input>();
}

bool HeadlessHost::RunFrame() {
    if (Application::QuitRequested()) return false;
    // Counted before the tick, so code inside the frame already sees its own number.
    ++m_frames;
    m_world->Tick(m_step);
    m_seconds += m_step;
    if (m_observer) m_observer();
    return true;
}

bool HeadlessHost::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        if (!RunFrame()) return false;
    }
    return true;
}

bool HeadlessHost::RunSeconds(double seconds) {
    return Run(seconds, nullptr, false);
}

bool HeadlessHost::RunRealSeconds(double seconds) {
    return Run(seconds, nullptr, true);
}

bool HeadlessHost::RunUntil(const std::function<bool()>& done, double timeoutSeconds, bool paced) {
    return Run(timeoutSeconds, &done, paced);
}

bool HeadlessHost::Run(double seconds, const std::function<bool()>* done, bool paced) {
    if (!std::isfinite(seconds) || seconds < 0.0) seconds = 0.0;
    // The slack keeps float steps (0.02f is a hair below 0.02) from adding a frame.
    const auto frames = static_cast<std::int64_t>(std::ceil(seconds / m_step - 1e-3));
    using Clock = std::chrono::steady_clock;
    // One second at 0.02f divides to just over 50; less the slack it rounds up to 50 frames, not
    // 51.
    const auto start = Clock::now();
    const auto step = std::chrono::duration<double>(m_step);
    for (std::int64_t i = 0; i < frames; ++i) {
        if (done && (*done)()) return true;
        if (paced) {
            // Moments are counted from the start rather than from the last frame, so sleep errors
            // do not add up.
            std::this_thread::sleep_until(
                start + std::chrono::duration_cast<Clock::duration>(step * static_cast<double>(i)));
        }
        if (!RunFrame()) return false;
    }
    // The last frame may have met the condition, and with no frames to run this is its only check.
    if (done) return (*done)();
    return true;
}

void HeadlessHost::EndWorld() {
    m_world.reset();
}

void HeadlessHost::Relaunch(const std::function<void()>& betweenLaunches) {
    // The old world goes before the resets, so its teardown still sees the game's statics.
    EndWorld();
    ResetProcessStatics();
    Application::Reset();
    if (betweenLaunches) betweenLaunches();
    MakeWorld();
}

}  // namespace engine
