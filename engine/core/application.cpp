/*
 * Keeps the process-wide settings in one file-local struct that the static accessors read and
 * write directly, storing values as given.
 */
#include "engine/core/application.h"

namespace engine {
namespace {
struct AppState {
    int targetFrameRate = -1;
    int vsync = 1;
    int sleepTimeout = 0;
    bool quit = false;
};
AppState g_app;
}  // namespace

int Application::TargetFrameRate() {
    return g_app.targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    g_app.targetFrameRate = fps;
}
int Application::VSyncCount() {
    return g_app.vsync;
}
void Application::SetVSyncCount(int count) {
    g_app.vsync = count;
}
int Application::SleepTimeout() {
    return g_app.sleepTimeout;
}
void Application::SetSleepTimeout(int timeout) {
    g_app.sleepTimeout = timeout;
}
bool Application::QuitRequested() {
    return g_app.quit;
}
void Application::Quit() {
    g_app.quit = true;
}
void Application::Reset() {
    // Assigning a fresh struct brings back the initialisers above, so a newly added field is
    // covered too.
    g_app = AppState{};
}

}  // namespace engine
