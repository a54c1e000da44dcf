/*
 * Rasterises short texts and counts pixels by channel to check the fill and the outline, then
 * checks what is left in the outputs when there is no image. Red holds the coverage of the fill
 * and green that of the outline, which also lies under the fill. The null backend is held to the
 * same rule as a failed rasterisation: return false, empty the pixels and set the size to zero.
 */
#include "engine/render/text_rasterizer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/null_render_backend.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

struct Coverage {
    int fill = 0;
    int outlineOnly = 0;
    int fillOutsideOutline = 0;
};

Coverage Count(const std::vector<std::uint8_t>& rgba) {
    Coverage c;
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        // The thresholds leave out faint edge pixels: above 128 counts as covered and below 16 as
        // bare.
        if (rgba[i] > 128) ++c.fill;
        if (rgba[i + 1] > 128 && rgba[i] < 16) ++c.outlineOnly;
        // Wherever there is fill, the outline must cover at least as much, or the glyph would show
        // an edge without a border.
        if (rgba[i] > 16 && rgba[i + 1] < rgba[i]) ++c.fillOutsideOutline;
    }
    return c;
}

TEST(TextRasterizer, an_outline_surrounds_the_fill_and_widens_the_image) {
    TextRasterizer rasterizer;
    ASSERT_TRUE(rasterizer.Ready()) << "needs fonts-dejavu-core";
    std::vector<std::uint8_t> plain;
    std::vector<std::uint8_t> outlined;
    glm::ivec2 plainSize{0};
    glm::ivec2 outlinedSize{0};
    ASSERT_TRUE(rasterizer.Rasterize("x100", 32, 0, plain, plainSize));
    ASSERT_TRUE(rasterizer.Rasterize("x100", 32, 3, outlined, outlinedSize));
    EXPECT_EQ(plain.size(), static_cast<std::size_t>(plainSize.x * plainSize.y * 4));
    // An outline of 3 pixels adds 3 on each side, so both dimensions grow by 6.
    EXPECT_EQ(outlinedSize, plainSize + glm::ivec2(6));
    const Coverage p = Count(plain);
    const Coverage o = Count(outlined);
    EXPECT_GT(p.fill, 50);
    EXPECT_NEAR(o.fill, p.fill, p.fill / 10);
    EXPECT_EQ(p.outlineOnly, 0);
    EXPECT_GT(o.outlineOnly, 50);
    EXPECT_EQ(o.fillOutsideOutline, 0);
}

TEST(TextRasterizer, nothing_to_draw_and_a_missing_font_give_no_image) {
    TextRasterizer rasterizer;
    // The outputs start out filled, so the checks show that a failed call clears them and does not
    // just leave them alone.
    std::vector<std::uint8_t> rgba{1, 2, 3};
    glm::ivec2 size{5, 5};
    EXPECT_FALSE(rasterizer.Rasterize("", 32, 0, rgba, size));
    EXPECT_TRUE(rgba.empty());
    EXPECT_EQ(size, glm::ivec2(0));

    // Starts capturing before the broken rasteriser exists, so an error logged by its constructor
    // counts too. Two failed calls must still give a single error.
    LogCapture log;
    TextRasterizer broken("/nonexistent/font.ttf");
    EXPECT_FALSE(broken.Rasterize("x2", 32, 0, rgba, size));
    EXPECT_FALSE(broken.Rasterize("x3", 32, 0, rgba, size));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST(NullRenderBackend, renders_nothing_and_has_no_pixels) {
    NullRenderBackend renderer;
    std::vector<std::uint8_t> rgba{1};
    glm::ivec2 size{3, 3};
    EXPECT_FALSE(renderer.ReadPixels(rgba, size));
    EXPECT_TRUE(rgba.empty());
    EXPECT_EQ(size, glm::ivec2(0));
}

}  // namespace
}  // namespace engine
