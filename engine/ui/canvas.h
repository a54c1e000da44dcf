#pragma once
// The root of a UI tree drawn over the 3D view. Canvases draw in ascending sortingOrder (ties:
// the one that woke first); within a canvas, parents before children and siblings in order. A
// canvas inside another canvas's tree is laid out and drawn as part of that tree.
//
// Canvas units have their origin at the canvas's centre, +y up; one unit is scaleFactor screen
// pixels (the CanvasScaler's factor when the object has one).
#include <cstdint>
#include <string_view>

#include "engine/core/component.h"

namespace engine::ui {

enum class RenderMode : std::uint8_t {
    ScreenSpaceOverlay,
    // Drawn the same way here (over the 3D view); kept so that code converting through a
    // camera knows which canvases mean it.
    ScreenSpaceCamera,
};

class Canvas : public Component {
  public:
    int sortingOrder = 0;
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Used when the object has no CanvasScaler.
    float scaleFactor = 1.0f;
    // Screen pixels at the bottom and at the top that something drawn over the game covers (an
    // ad banner). The whole tree is laid out in the rest of the screen, scaled down to fit its
    // height (what stretches across the canvas or is anchored to its sides still reaches the
    // screen's sides), so nothing on the canvas lies under such a strip. A strip that would
    // leave less than a quarter of the screen is ignored.
    float coveredBottom = 0.0f;
    float coveredTop = 0.0f;

    // Pixels per canvas unit on a screen of that size.
    float ScaleFactorFor(glm::vec2 screenSize) const;
    // False for a canvas nested in another canvas's tree.
    bool IsRoot() const;
    std::uint64_t WakeSerial() const { return m_wakeSerial; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    std::string_view TypeName() const override { return "Canvas"; }

  private:
    std::uint64_t m_wakeSerial = 0;
};

}  // namespace engine::ui
