/*
 * Keeps one process-wide focus flag and one listener, and calls the listener when a report changes
 * the flag.
 */
#include "engine/platform/app_focus.h"

#include <utility>

#include "engine/core/process_statics.h"

namespace engine {
namespace {

struct FocusState {
    AppFocus::Listener listener;
    bool hasFocus = true;
};

FocusState& State() {
    static FocusState state;
    static const bool resetRegistered = [] {
        // Registered once, on first use, so a statics reset brings back focus and drops the
        // listener.
        RegisterStaticReset([] { state = FocusState{}; });
        return true;
    }();
    (void)resetRegistered;
    return state;
}

}  // namespace

void AppFocus::SetListener(Listener listener) {
    State().listener = std::move(listener);
}

bool AppFocus::HasFocus() {
    return State().hasFocus;
}

void AppFocus::Report(bool hasFocus) {
    FocusState& state = State();
    if (state.hasFocus == hasFocus) return;
    state.hasFocus = hasFocus;
    if (!state.listener) return;
    // Held outside while it runs, so it may replace itself; put back unless it did.
    Listener listener = std::move(state.listener);
    // A moved-from std::function has an unspecified value, so it is emptied for the check after
    // the call.
    state.listener = nullptr;
    listener(hasFocus);
    if (!state.listener) state.listener = std::move(listener);
}

}  // namespace engine
