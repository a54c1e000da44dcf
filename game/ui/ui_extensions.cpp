/*
 * Projects world points through a camera to screen pixels and maps those to canvas units, using
 * the device's screen size for both steps.
 */
#include "game/ui/ui_extensions.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_layout.h"

namespace Harbix::Gildrun {

float UIExtensions::GetScaleFactor(const engine::ui::CanvasScaler& scaler) {
    return scaler.ScaleFactor();
}

// Clamps the point to a 0..1 share of the screen, then moves the origin to the centre: 0.75 across
// a canvas 1000 units wide gives 750 - 500 = 250.
glm::vec2 UIExtensions::UIToWorldPosition(const engine::ui::Canvas& canvas,
                                          const engine::Camera& camera, glm::vec3 target) {
    const glm::vec2 screen = engine::ui::DeviceScreenSize();
    const glm::vec3 point = camera.WorldToScreenPoint(target, screen);
    const glm::vec2 viewport{std::clamp(point.x / screen.x, 0.0f, 1.0f),
                             std::clamp(point.y / screen.y, 0.0f, 1.0f)};
    const glm::vec2 canvasSize = engine::ui::SpaceOf(canvas, screen).CanvasSize();
    return viewport * canvasSize - 0.5f * canvasSize;
}

// Unlike UIToWorldPosition, the screen point is not clamped before the conversion.
glm::vec3 UIExtensions::WorldToUISpace(const engine::ui::Canvas& parentCanvas, glm::vec3 worldPos) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return glm::vec3(0.0f);
    const glm::vec2 screen = engine::ui::DeviceScreenSize();
    const glm::vec3 point = camera->WorldToScreenPoint(worldPos, screen);
    const glm::vec2 local = engine::ui::SpaceOf(parentCanvas, screen).ToCanvas({point.x, point.y});
    return {local.x, local.y, 0.0f};
}

}  // namespace Harbix::Gildrun
