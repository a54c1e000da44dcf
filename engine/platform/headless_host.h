#pragma once
// The game loop without a window: it owns the world and ticks it with a fixed step (1/60 s
// unless told), as fast as the machine goes or, on request, paced to the machine's clock so that
// worker threads (downloads, ad loads) get real time to answer.
//
// "Frame time" below is the sum of fixed steps, unaffected by the game's time scale. Once the
// game has asked to quit, no further frames run until the next launch.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/world.h"

namespace engine {

class HeadlessHost {
  public:
    static constexpr float kDefaultStep = 1.0f / 60.0f;

    explicit HeadlessHost(float step = kDefaultStep);
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    World& GetWorld() { return *m_world; }
    float Step() const { return m_step; }
    // A step that is not a positive finite number is refused with a warning.
    void SetStep(float seconds);

    // Frames over all launches: during a frame, its number (1 for the first); between frames,
    // the last one's. Frames() may be read from any thread. Seconds() is their frame time.
    std::int64_t Frames() const { return m_frames.load(); }
    double Seconds() const { return m_seconds; }

    // Each returns false when the game quit before the work was done.
    bool RunFrame();
    bool RunFrames(int count);
    // Whole frames covering `seconds` of frame time.
    bool RunSeconds(double seconds);
    // Like RunSeconds, but each frame waits for its moment on the machine's clock.
    bool RunRealSeconds(double seconds);
    // Frames until `done` holds (checked before each frame, so none may run) or `timeoutSeconds`
    // of frame time have passed; true when `done` was met.
    bool RunUntil(const std::function<bool()>& done, double timeoutSeconds, bool paced = false);

    // Called after every frame, e.g. to record what the frame changed.
    void SetFrameObserver(std::function<void()> observer) { m_observer = std::move(observer); }

    // Ends the game as the OS ends a process (the world goes without another frame), resets the
    // process statics, runs `betweenLaunches`, then starts a fresh world. Whatever boots the game
    // into it is the caller's business.
    void Relaunch(const std::function<void()>& betweenLaunches = {});
    // Destroys the world without another frame, for an orderly exit; only Relaunch makes a new
    // one, and nothing else may be called until then.
    void EndWorld();

  private:
    void MakeWorld();
    bool Run(double seconds, const std::function<bool()>* done, bool paced);

    float m_step;
    std::unique_ptr<World> m_world;
    std::atomic<std::int64_t> m_frames{0};
    double m_seconds = 0.0;
    std::function<void()> m_observer;
};

}  // namespace engine
