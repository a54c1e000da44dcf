/*
 * Checks how a canvas derives its scale from a reference size, a screen size and a match weight
 * between width and height.
 */
#include <gtest/gtest.h>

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

TEST(CanvasScaler, degenerate_sizes_fall_back_to_one) {
    // A zero screen has no finite logarithm and a zero reference would be a divisor, so both must
    // give the neutral scale.
    EXPECT_EQ(CanvasScaler::ScaleFactor({1080, 1920}, 0.5f, {0, 0}), 1.0f);
    EXPECT_EQ(CanvasScaler::ScaleFactor({0, 1920}, 0.5f, {540, 960}), 1.0f);
}

}  // namespace
