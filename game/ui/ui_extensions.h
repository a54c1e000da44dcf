#pragma once
// Conversions between the screen, the 3D world and a canvas's units.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Camera;
namespace ui {
class Canvas;
class CanvasScaler;
}  // namespace ui
}  // namespace engine

namespace Harbix::Gildrun {

class UIExtensions {
  public:
    // The scaler's canvas scale factor on the device's screen: 2 ^ (log2(w / rw) +
    // (log2(h / rh) - log2(w / rw)) * match), the match clamped to 0..1.
    static float GetScaleFactor(const engine::ui::CanvasScaler& scaler);
    // Where `target` appears through `camera`, in the canvas's centred units; points off the
    // screen are held at its edge.
    static glm::vec2 UIToWorldPosition(const engine::ui::Canvas& canvas,
                                       const engine::Camera& camera, glm::vec3 target);
    // The main camera's view of `worldPos` as a point of the canvas (its centred units, z 0);
    // the canvas's centre without a main camera.
    static glm::vec3 WorldToUISpace(const engine::ui::Canvas& parentCanvas, glm::vec3 worldPos);
};

}  // namespace Harbix::Gildrun
