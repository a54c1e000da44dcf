#pragma once
// Whether the game has the player's attention: the window has the input focus (on a phone, the
// app is in the foreground). The platform reports changes; the game registers what to do about
// them, e.g. hold the song while the player is away. Main thread only.
#include <functional>

namespace engine {

class AppFocus {
  public:
    using Listener = std::function<void(bool hasFocus)>;

    // One listener; a new one replaces the old, an empty one removes it. A relaunch removes it.
    static void SetListener(Listener listener);
    // True until the platform says otherwise.
    static bool HasFocus();
    // From the platform: the listener hears changes only, never the same state twice.
    static void Report(bool hasFocus);
};

}  // namespace engine
