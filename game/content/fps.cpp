#include "game/content/fps.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/content/hx_game_config.h"

namespace {
constexpr std::size_t kTextCapacity = 64;
}

FPS::FPS() {
    m_showFps.reserve(kTextCapacity);
}

void FPS::Start() {
    if (Harbix::HxGameConfig::Instance().IsDebugMode) gameObject().SetActive(false);
}

void FPS::Update() {
    // Real frame time: the time scale (slowed during the throw) is not the frame rate.
    deltaTime += (engine::Time::UnscaledDeltaTime() - deltaTime) * kSmoothing;
    const float ms = deltaTime * 1000.0f;
    const float fps = deltaTime > 0.0f ? 1.0f / deltaTime : 0.0f;
    // Formatted in place: this runs every frame and must not allocate.
    char text[kTextCapacity];
    const int length = std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", ms, fps);
    if (length > 0) m_showFps.assign(text, std::min<std::size_t>(length, sizeof text - 1));
}
