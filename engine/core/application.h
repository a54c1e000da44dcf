#pragma once
// Process-level settings the game asks for and the platform loop honours: frame pacing,
// vertical sync, screen sleep, quitting.
namespace engine {

class Application {
  public:
    static constexpr int kSleepNever = -1;

    static int TargetFrameRate();  // -1: as fast as the platform goes
    static void SetTargetFrameRate(int fps);
    static int VSyncCount();  // 0: off
    static void SetVSyncCount(int count);
    static int SleepTimeout();  // kSleepNever, or seconds
    static void SetSleepTimeout(int timeout);
    static bool QuitRequested();
    static void Quit();
    static void Reset();  // a fresh process's values
};

}  // namespace engine
