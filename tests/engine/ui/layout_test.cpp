/*
 * Checks where UI objects end up, in canvas units and in screen pixels, and which object a screen
 * point reaches. Rectangles are (x, y, width, height) measured from the lower left corner with y
 * upwards; canvas coordinates start at the canvas centre, screen coordinates at the lower left of
 * the screen. On the 540 x 960 screen a canvas point converts as 0.5 * p + (270, 480), which most
 * expected values spell out. No test ticks the world: positions are read straight after a change
 * and must already reflect it.
 */
#include <gtest/gtest.h>
#include <glm/gtc/epsilon.hpp>

#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "tests/engine/ui/ui_test_support.h"
#include "tests/support/log_capture.h"

namespace {

using namespace engine;
using namespace engine::ui;

// The tolerance is absolute and applies to each component, so it means a thousandth of a unit or
// of a pixel, depending on the rectangles passed in.
bool Near(glm::vec4 a, glm::vec4 b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-3f));
}

::testing::AssertionResult RectIs(glm::vec4 actual, glm::vec4 expected) {
    // Returning an AssertionResult instead of a bool makes a failed EXPECT_TRUE print both
    // rectangles.
    if (Near(actual, expected)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w
           << ") instead of (" << expected.x << ", " << expected.y << ", " << expected.z << ", "
           << expected.w << ")";
}

class LayoutTest : public ui_test::UiTest {};

// Inputs of one RectTransform and the canvas rectangle they should give. For the top left corner:
// the anchor is at (-540, 960), the offset (20, -40) moves the pivot to (-520, 920), and as the
// pivot is the top left of a 300 x 150 box, its lower left is (-520, 770).
struct AnchorCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    glm::vec4 canvasRect;
};

TEST_F(LayoutTest, anchors_pivot_and_size_place_the_rectangle) {
    // The canvas is 1080 x 1920 units around its centre; the screen 540 x 960 pixels.
    const AnchorCase cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {200, 100},
         {0, 0},
         {-100, -50, 200, 100}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-100, -200},
         {0, 0},
         {-490, -860, 980, 1720}},
        {"top left corner", {0, 1}, {0, 1}, {0, 1}, {300, 150}, {20, -40}, {-520, 770, 300, 150}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 200}, {0, 50}, {-540, -910, 1080, 200}},
        {"pivot at its right bottom",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {1, 0},
         {100, 100},
         {0, 0},
         {-100, 0, 100, 100}},
    };
    for (const AnchorCase& c : cases) {
        RectTransform* rt =
            Rect(canvasObject, c.name, c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta, c.anchored);
        EXPECT_TRUE(RectIs(rt->CanvasRect(), c.canvasRect)) << c.name;
        // The bottom strip, for instance, goes from (-540, -910, 1080, 200) to (0, 25, 540, 100):
        // the centre offset applies to the position only, not to the size.
        const glm::vec4 screen(c.canvasRect.x * 0.5f + 270.0f, c.canvasRect.y * 0.5f + 480.0f,
                               c.canvasRect.z * 0.5f, c.canvasRect.w * 0.5f);
        EXPECT_TRUE(RectIs(rt->ScreenRect(), screen)) << c.name;
    }
}

TEST_F(LayoutTest, offsets_and_size_changes_move_the_right_edges) {
    RectTransform* corner =
        Rect(canvasObject, "Corner", {0, 1}, {0, 1}, {0, 1}, {300, 150}, {20, -40});
    // Offsets run from the anchors to the corners of the rectangle. The top left is at (20, -40)
    // from the anchor and the box is 300 x 150, which puts the lower left at (20, -190) and the
    // upper right at (320, -40).
    EXPECT_EQ(corner->OffsetMin(), glm::vec2(20, -190));
    EXPECT_EQ(corner->OffsetMax(), glm::vec2(320, -40));
    // Height changes around the pivot: the top edge stays.
    corner->SetHeight(75.0f);
    EXPECT_TRUE(RectIs(corner->CanvasRect(), {-520, 845, 300, 75}));

    RectTransform* board = Rect(canvasObject, "Board", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    // With stretched anchors each offset moves its own corner. The corners go from (-540, -960)
    // and (540, 960) to (-530, -940) and (510, 920), hence 1040 x 1860. Setting the second offset
    // must not disturb the first, which is read back below.
    board->SetOffsetMin({10, 20});
    board->SetOffsetMax({-30, -40});
    EXPECT_TRUE(RectIs(board->CanvasRect(), {-530, -940, 1040, 1860}));
    EXPECT_EQ(board->OffsetMin(), glm::vec2(10, 20));
    EXPECT_EQ(board->OffsetMax(), glm::vec2(-30, -40));
}

TEST_F(LayoutTest, anchored_rectangles_follow_a_resized_screen) {
    RectTransform* corner =
        Rect(canvasObject, "Corner", {0, 1}, {0, 1}, {0, 1}, {300, 150}, {20, -40});
    DeviceInfo::SetScreenSize(1080, 2400);  // factor 1: the canvas grows to 1080 x 2400
    // The top edge is now 1200 units above the centre instead of 960, so the box rises by 240,
    // from 770 to 1010. Its distance from the corner stays the same.
    EXPECT_TRUE(RectIs(corner->CanvasRect(), {-520, 1010, 300, 150}));
    EXPECT_TRUE(RectIs(corner->ScreenRect(), {20, 2210, 300, 150}));
}

TEST_F(LayoutTest, objects_without_rect_transform_sit_at_their_parents_centre) {
    GameObject* panel = &Picture(canvasObject, "Panel", {100, 200, 0}, {400, 300})->gameObject();
    panel->transform().SetLocalScale({2, 2, 1});
    GameObject* icon = &Picture(panel, "Icon", {10, 20, 0}, {50, 50})->gameObject();
    const glm::vec2 screen(540, 960);
    // The parent's scale applies to both offset and size: the icon's centre is (100 + 2 * 10, 200
    // + 2 * 20) = (120, 240) and its 50 units become 100. The lower left is then (70, 190), and
    // the size on the screen 50 pixels.
    EXPECT_TRUE(
        RectIs(ScreenRectOf(*icon, screen), {(70 * 0.5f) + 270, (190 * 0.5f) + 480, 50, 50}));
    EXPECT_EQ(ScreenPositionOf(*icon), glm::vec2(330, 600));

    // Under a RectTransform with its pivot at the bottom left, the centre is still the anchor.
    RectTransform* box = Rect(canvasObject, "Box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
    GameObject* dot = &Picture(&box->gameObject(), "Dot", {10, 0, 0}, {20, 20})->gameObject();
    // The box spans 0 to 200 both ways, so its centre is (100, 100) and the dot's centre (110,
    // 100). Measured from the pivot instead, the dot would land 100 units too low and too far
    // left.
    EXPECT_TRUE(RectIs(ScreenRectOf(*dot, screen), {100 * 0.5f + 270, 90 * 0.5f + 480, 10, 10}));

    // A text without a size takes a box estimated from its characters and font size.
    auto* label = Plain(canvasObject, "Label")->AddComponent<Text>();
    label->text = "abcd";
    label->fontSize = 40.0f;
    // Four characters at 0.55 of the font size give 88 units, or 44 pixels; one line at 1.25 of it
    // gives 50 units, or 25 pixels.
    EXPECT_NEAR(ScreenRectOf(label->gameObject(), screen).z, 4 * 0.55f * 40 * 0.5f, 1e-3f);
    EXPECT_NEAR(ScreenRectOf(label->gameObject(), screen).w, 1.25f * 40 * 0.5f, 1e-3f);
}

TEST_F(LayoutTest, screen_and_local_points_convert_both_ways) {
    GameObject* panel = &Picture(canvasObject, "Panel", {100, 200, 0}, {400, 300})->gameObject();
    // The local point is measured from the panel's centre: (100 + 40, 200 - 20) = (140, 180)
    // units, which is (70, 90) pixels from the screen centre.
    const glm::vec2 screen = LocalToScreenPoint(*panel, {40, -20});
    EXPECT_EQ(screen, glm::vec2(270 + 70, 480 + 90));
    EXPECT_EQ(ScreenToLocalPoint(*panel, screen), glm::vec2(40, -20));
}

// A needle turned about its hub: children swing with it, and points convert through the turn.
TEST_F(LayoutTest, a_turn_swings_the_object_and_its_children_about_its_origin) {
    GameObject* hub = Plain(canvasObject, "Hub", {100, 0, 0});
    hub->transform().SetLocalEulerAngles({0, 0, 90});
    GameObject* face = &Picture(hub, "Face", {0, 200, 0}, {20, 400})->gameObject();
    // Straight up from the hub turned a quarter counter-clockwise points left: 200 units, 100
    // pixels, left of the hub at (270 + 50, 480).
    const glm::vec2 faceCentre = ScreenPositionOf(*face);
    // Compared with a tolerance, since the sine and cosine of the turn are not exact in floats.
    EXPECT_NEAR(faceCentre.x, 320.0f - 100.0f, 1e-3f);
    EXPECT_NEAR(faceCentre.y, 480.0f, 1e-3f);
    const glm::vec2 screen = LocalToScreenPoint(*hub, {0, 200});
    EXPECT_NEAR(screen.x, 220.0f, 1e-3f);
    EXPECT_NEAR(screen.y, 480.0f, 1e-3f);
    const glm::vec2 back = ScreenToLocalPoint(*hub, screen);
    EXPECT_NEAR(back.x, 0.0f, 1e-3f);
    EXPECT_NEAR(back.y, 200.0f, 1e-3f);

    UiFrame frame;
    CanvasSpace space;
    // The frame is read only if the call succeeds, so a failure has to end the test here.
    ASSERT_TRUE(FrameOf(*face, glm::vec2(540, 960), frame, space));
    EXPECT_NEAR(frame.angle, glm::radians(90.0f), 1e-5f);
    // The rectangle is kept unturned around the origin; the drawing turns it.
    EXPECT_TRUE(RectIs(frame.CanvasRect(), {-100 - 10, -200, 20, 400}));
}

// The result (-1, -1) lies outside the screen, whose lower left is (0, 0). The warning has to name
// the object so that it can be found.
TEST_F(LayoutTest, an_object_under_no_canvas_has_no_screen_position) {
    LogCapture log;
    GameObject* stray = GameObject::Create("Stray");
    EXPECT_EQ(ScreenPositionOf(*stray), glm::vec2(-1, -1));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Stray"));
}

}  // namespace

namespace {

// Both strips are in screen pixels, not canvas units, so 75 covers 75 of the 960 rows.
struct CoveredCase {
    const char* name;
    float bottom, top;  // screen pixels covered
    bool fits;          // false: the strips are ignored
};

// A 540 x 960 screen; a bottom bar anchored to the canvas's bottom edge, a button placed from the
// centre near the bottom, a label near the top.
TEST_F(LayoutTest, a_covered_strip_fits_the_whole_canvas_into_the_rest_of_the_screen) {
    scaler->matchWidthOrHeight = 0.5f;
    RectTransform* bar = Rect(canvasObject, "Bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 130});
    bar->gameObject().AddComponent<Image>();
    // Before any strip is covered, the button fills rows 17.5 to 82.5 and the label rows 905 to
    // 955, so the banners below would hide most of one or all of the other. The button's right
    // edge stays left of the canvas centre, which leaves the middle of the bar free for the hit
    // test.
    Image* button = Picture(canvasObject, "Button", {-230, -860, 0}, {420, 130});
    Image* label = Picture(canvasObject, "Label", {0, 900, 0}, {300, 100});
    const glm::vec2 screen(540, 960);
    // Taken while nothing is covered; the ignored strips and the final reset are compared with
    // these.
    const glm::vec4 barBefore = ScreenRectOf(bar->gameObject(), screen);
    const glm::vec4 buttonBefore = ScreenRectOf(button->gameObject(), screen);
    const glm::vec4 labelBefore = ScreenRectOf(label->gameObject(), screen);

    const CoveredCase cases[] = {
        {"bottom banner", 75, 0, true}, {"top banner", 0, 90, true},
        {"both", 50, 40, true},         {"nearly the whole screen", 800, 0, false},
        {"negative", -100, 0, false},
    };
    for (const CoveredCase& c : cases) {
        canvas->coveredBottom = c.bottom;
        canvas->coveredTop = c.top;
        for (const Image* image : {bar->gameObject().GetComponent<Image>(), button, label}) {
            const glm::vec4 r = ScreenRectOf(image->gameObject(), screen);
            if (c.fits) {
                EXPECT_GE(r.y, c.bottom - 1e-3f) << c.name << " " << image->gameObject().Name();
                EXPECT_LE(r.y + r.w, screen.y - c.top + 1e-3f)
                    << c.name << " " << image->gameObject().Name();
                // A tap at its new middle reaches it; the covered strip reaches nothing.
                EXPECT_EQ(HitTest(world, screen, {r.x + 0.5f * r.z, r.y + 0.5f * r.w}),
                          &image->gameObject())
                    << c.name;
            }
        }
        if (c.fits) {
            // A bar across the canvas still spans the screen.
            const glm::vec4 across = ScreenRectOf(bar->gameObject(), screen);
            EXPECT_NEAR(across.x, 0.0f, 1e-3f) << c.name;
            EXPECT_NEAR(across.z, screen.x, 1e-3f) << c.name;
            // Shrunk evenly, so the layout keeps its proportions.
            const glm::vec4 b = ScreenRectOf(button->gameObject(), screen);
            // For the bottom banner this is (960 - 75) / 960 = 0.921875, so the button's 210
            // pixels of width shrink to about 193.6. The bar keeps all 540 because it is anchored
            // to both sides.
            const float fit = (screen.y - c.bottom - c.top) / screen.y;
            EXPECT_NEAR(b.z, buttonBefore.z * fit, 1e-3f) << c.name;
            EXPECT_NEAR(b.w, buttonBefore.w * fit, 1e-3f) << c.name;
            // Uncovered, the bar fills rows 0 to 65 and would be hit at half of 75. With no bottom
            // strip the point would fall on the bar's own edge, so that case is skipped.
            if (c.bottom > 0) {
                EXPECT_EQ(HitTest(world, screen, {270, 0.5f * c.bottom}), nullptr) << c.name;
            }
        } else {
            EXPECT_TRUE(RectIs(ScreenRectOf(button->gameObject(), screen), buttonBefore)) << c.name;
        }
    }
    // Clearing the strips must bring back the first layout, so nothing from the earlier cases may
    // stay behind.
    canvas->coveredBottom = 0;
    canvas->coveredTop = 0;
    EXPECT_TRUE(RectIs(ScreenRectOf(bar->gameObject(), screen), barBefore));
    EXPECT_TRUE(RectIs(ScreenRectOf(button->gameObject(), screen), buttonBefore));
    EXPECT_TRUE(RectIs(ScreenRectOf(label->gameObject(), screen), labelBefore));
}

}  // namespace
