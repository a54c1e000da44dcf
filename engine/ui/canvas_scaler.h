#pragma once
// Scales a canvas with the screen: the canvas keeps the reference resolution's width (match 0),
// its height (match 1) or a blend in log space between the two. In Fit mode the canvas matches
// whichever of the two keeps the whole reference rectangle on the screen, so the canvas is at
// least the reference size both ways and only grows along the screen's longer side.
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/component.h"

namespace engine::ui {

enum class ScaleMode : unsigned char {
    MatchWidthOrHeight,
    Fit,
};

class CanvasScaler : public Component {
  public:
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    ScaleMode mode = ScaleMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;  // 0..1, in MatchWidthOrHeight mode

    float ScaleFactorFor(glm::vec2 screenSize) const {
        return mode == ScaleMode::Fit
                   ? FitFactor(referenceResolution, screenSize)
                   : ScaleFactor(referenceResolution, matchWidthOrHeight, screenSize);
    }
    // For the device's current screen.
    float ScaleFactor() const;

    static float ScaleFactor(glm::vec2 referenceResolution, float match, glm::vec2 screenSize);
    static float FitFactor(glm::vec2 referenceResolution, glm::vec2 screenSize);

    std::string_view TypeName() const override { return "CanvasScaler"; }
};

}  // namespace engine::ui
