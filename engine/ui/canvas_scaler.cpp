/*
 * Computes pixels per canvas unit from a reference and a screen size, either blending the width
 * and height ratios or taking the smaller; a size that isn't positive gives 1.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_layout.h"

namespace engine::ui {

float CanvasScaler::ScaleFactor() const {
    return ScaleFactorFor(DeviceScreenSize());
}

float CanvasScaler::ScaleFactor(glm::vec2 referenceResolution, float match, glm::vec2 screenSize) {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenSize.x <= 0.0f ||
        screenSize.y <= 0.0f) {
        return 1.0f;
    }
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    const float m = std::clamp(match, 0.0f, 1.0f);
    // Blending logarithms makes opposite ratios cancel: 2 in width and 0.5 in height give 1 at
    // match 0.5, where a plain average gives 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * m);
}

float CanvasScaler::FitFactor(glm::vec2 referenceResolution, glm::vec2 screenSize) {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenSize.x <= 0.0f ||
        screenSize.y <= 0.0f) {
        return 1.0f;
    }
    return std::min(screenSize.x / referenceResolution.x, screenSize.y / referenceResolution.y);
}

}  // namespace engine::ui
