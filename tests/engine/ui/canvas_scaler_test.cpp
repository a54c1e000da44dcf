#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/canvas_scaler.h"

namespace {

using engine::ui::CanvasScaler;

struct ScaleCase {
    glm::vec2 screen;
    float match;
    float expected;
};

TEST(CanvasScaler, blends_width_and_height_factors_in_log_space) {
    const glm::vec2 reference(1080.0f, 1920.0f);
    // For 1080 by 2400 the width factor is 1 and the height factor 2400 / 1920 = 1.25. Halfway in
    // log space is sqrt(1.25) = 1.118, where a plain average would give 1.125.
    const ScaleCase cases[] = {
        {{540, 960}, 0.0f, 0.5f},
        {{540, 960}, 0.5f, 0.5f},
        {{540, 960}, 1.0f, 0.5f},
        {{1080, 2400}, 0.0f, 1.0f},
        {{1080, 2400}, 0.5f, 1.118034f},
        {{1080, 2400}, 1.0f, 1.25f},
        // Match outside 0..1 is clamped.
        {{1080, 2400}, 3.0f, 1.25f},
        {{1080, 2400}, -1.0f, 1.0f},
    };
    for (const ScaleCase& c : cases) {
        EXPECT_NEAR(CanvasScaler::ScaleFactor(reference, c.match, c.screen), c.expected, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

// Fit keeps the whole reference on the screen: the canvas is never smaller than it either way.
TEST(CanvasScaler, fit_mode_matches_the_side_that_keeps_the_reference_inside) {
    const glm::vec2 reference(1080.0f, 1920.0f);
    CanvasScaler scaler;
    scaler.mode = engine::ui::ScaleMode::Fit;
    scaler.matchWidthOrHeight = 0.5f;  // ignored in this mode
    for (glm::vec2 screen :
         {glm::vec2(360, 640), glm::vec2(540, 960), glm::vec2(1080, 2400), glm::vec2(1440, 3200),
          glm::vec2(768, 1024), glm::vec2(800, 600), glm::vec2(2400, 1080)}) {
        const float factor = scaler.ScaleFactorFor(screen);
        const glm::vec2 canvas = screen / factor;
        EXPECT_GE(canvas.x, reference.x - 0.01f) << screen.x << "x" << screen.y;
        EXPECT_GE(canvas.y, reference.y - 0.01f) << screen.x << "x" << screen.y;
        // And one side matches exactly: nothing is shrunk more than it has to be.
        EXPECT_NEAR(std::min(canvas.x / reference.x, canvas.y / reference.y), 1.0f, 1e-4f)
            << screen.x << "x" << screen.y;
    }
}

TEST(CanvasScaler, degenerate_sizes_fall_back_to_one) {
    EXPECT_EQ(CanvasScaler::ScaleFactor({1080, 1920}, 0.5f, {0, 0}), 1.0f);
    EXPECT_EQ(CanvasScaler::ScaleFactor({0, 1920}, 0.5f, {540, 960}), 1.0f);
    EXPECT_EQ(CanvasScaler::FitFactor({1080, 1920}, {0, 960}), 1.0f);
}

}  // namespace
