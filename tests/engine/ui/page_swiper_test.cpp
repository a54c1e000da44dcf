/*
 * Drives a PageSwiper with three 1000-wide pages by calling its drag handlers directly, then ticks
 * the world and compares the page index, the position in page units and the x of the page objects.
 * The fixture is built anew for each test and logs page notices in a shared list, so a test can
 * tell which moves counted as page changes. Options are set on the swiper before the drag or page
 * change they should affect, and an animated move needs further ticks to settle.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/page_swiper.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {

using namespace engine;
using namespace engine::ui;
using ui_test::kStep;

class PageSwiperTest : public ui_test::UiTest {
  protected:
    PageSwiperTest() {
        RectTransform* viewport =
            Rect(canvasObject, "Pages", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 800});
        swiper = viewport->gameObject().AddComponent<PageSwiper>();
        for (int i = 0; i < 3; ++i)
            pages.push_back(Picture(&viewport->gameObject(), "Page", {}, {1000, 800}));
        // Hooked up before the first tick, yet the tests expect no entry for the starting page:
        // the list holds just the later changes.
        swiper->onPageChanged = [this](int page) { changes.push_back(page); };
        world.Tick(kStep);
    }
    // Plays one whole drag and lets it settle. A negative dx pulls the next page in; speed is the
    // release velocity, so 0 leaves the decision to the distance. In the eased test 30 steps fill
    // 0.5 s, so 120 ticks give a move two seconds to end.
    void Swipe(float dx, float speed = 0.0f) {
        swiper->OnBeginDrag();
        swiper->OnDrag({dx, 0});
        swiper->OnEndDrag({speed, 0});
        for (int i = 0; i < 120; ++i) world.Tick(kStep);
    }
    // At position p, page i sits at (i - p) page widths: with p = 1, page 0 is at -1000 and page 1
    // at 0.
    float PageX(int i) const { return pages[i]->gameObject().transform().LocalPosition().x; }
    static float SmoothStep(float t) { return t * t * (3.0f - 2.0f * t); }

    PageSwiper* swiper = nullptr;
    std::vector<Image*> pages;
    std::vector<int> changes;
};

TEST_F(PageSwiperTest, a_swipe_past_the_threshold_turns_one_page_and_snaps) {
    EXPECT_EQ(PageX(1), 1000.0f);
    Swipe(-150.0f);  // 15% of a page: snaps back
    EXPECT_EQ(swiper->CurrentPage(), 0);
    EXPECT_EQ(swiper->Position(), 0.0f);
    Swipe(-250.0f);
    EXPECT_EQ(swiper->CurrentPage(), 1);
    EXPECT_EQ(swiper->Position(), 1.0f);
    EXPECT_EQ(PageX(1), 0.0f);
    EXPECT_EQ(PageX(0), -1000.0f);
    Swipe(-50.0f, -3000.0f);  // short but fast
    EXPECT_EQ(swiper->CurrentPage(), 2);
    Swipe(-900.0f);  // no page after the last
    EXPECT_EQ(swiper->CurrentPage(), 2);
    Swipe(400.0f);
    EXPECT_EQ(swiper->CurrentPage(), 1);
    // The snap back and the swipe beyond the last page leave no entry.
    EXPECT_EQ(changes, (std::vector<int>{1, 2, 1}));
}

TEST_F(PageSwiperTest, setting_the_page_clamps_and_can_jump) {
    swiper->SetCurrentPage(7, false);
    EXPECT_EQ(swiper->CurrentPage(), 2);
    // Read without a tick in between: a jump places the pages within the call.
    EXPECT_EQ(PageX(2), 0.0f);
    swiper->SetCurrentPage(-1, true);
    // The index and its notice switch at the call, while the position still has to travel from 2
    // to 0.
    EXPECT_EQ(swiper->CurrentPage(), 0);
    world.Tick(kStep);
    EXPECT_GT(swiper->Position(), 0.0f);  // on its way
    EXPECT_EQ(changes, (std::vector<int>{2, 0}));
}

TEST_F(PageSwiperTest, the_release_options_decide_whether_a_drag_turns) {
    struct Case {
        const char* name;
        bool turnAtThreshold, flicks, dragPastEnds;
        int from;
        float dx, speed;
        int page;
    };
    // A drag of 200 is exactly the threshold, 0.2 of a 1000-wide page, and 199 falls just under
    // it. The drags of 50 are far too short to turn by distance, so speed and the flicks option
    // decide them.
    const Case cases[] = {
        {"exactly the threshold snaps back", false, true, false, 0, -200.0f, 0.0f, 0},
        {"exactly the threshold turns when asked", true, true, false, 0, -200.0f, 0.0f, 1},
        {"and back, by the finger's travel", true, true, true, 1, 200.0f, 0.0f, 0},
        {"just short of it never turns", true, true, true, 0, -199.0f, 0.0f, 0},
        {"a flick turns", false, true, false, 0, -50.0f, -3000.0f, 1},
        {"a flick without flicks does not", false, false, false, 0, -50.0f, -3000.0f, 0},
        {"past the last page there is none", true, false, true, 2, -600.0f, 0.0f, 2},
        {"before the first there is none", true, false, true, 0, 600.0f, 0.0f, 0},
    };
    for (const Case& c : cases) {
        swiper->turnAtThreshold = c.turnAtThreshold;
        swiper->flicks = c.flicks;
        swiper->dragPastEnds = c.dragPastEnds;
        // A jump puts the pages at rest on the start page, wherever the previous case ended.
        swiper->SetCurrentPage(c.from, false);
        Swipe(c.dx, c.speed);
        EXPECT_EQ(swiper->CurrentPage(), c.page) << c.name;
        EXPECT_EQ(swiper->Position(), static_cast<float>(c.page)) << c.name;
    }
}

TEST_F(PageSwiperTest, the_drag_options_decide_where_the_pages_follow_the_finger_from) {
    // The pages are caught on their way from page 0 to page 1 and dragged 0.3 pages back.
    struct Case {
        const char* name;
        bool dragPastEnds, dragFromRest;
        bool fromCaught;  // else from page 0
        float position;   // pages, added to where they start from
    };
    const Case cases[] = {
        {"held at the first page", false, false, false, 0.0f},
        {"past the first page", true, false, true, -0.3f},
        {"from the page they move to", false, true, false, 0.7f},
        {"from there, past the ends too", true, true, false, 0.7f},
    };
    for (const Case& c : cases) {
        swiper->dragPastEnds = c.dragPastEnds;
        swiper->dragFromRest = c.dragFromRest;
        swiper->SetCurrentPage(0, false);
        swiper->SetCurrentPage(1, true);
        world.Tick(kStep);
        const float caught = swiper->Position();
        ASSERT_GT(caught, 0.0f) << c.name;
        // Caught below 0.3, a drag back by 0.3 would cross page 0 (0.1 - 0.3 = -0.2), so holding
        // at the end and passing it give different positions.
        ASSERT_LT(caught, 0.3f) << c.name;
        swiper->OnBeginDrag();
        swiper->OnDrag({300.0f, 0});
        // With dragFromRest the drag counts from page 1, the target of the move: 1 - 0.3 = 0.7,
        // wherever the pages were caught.
        const float expected = (c.fromCaught ? caught : 0.0f) + c.position;
        EXPECT_FLOAT_EQ(swiper->Position(), expected) << c.name;
        world.Tick(kStep);  // held, the pages stay with the finger
        EXPECT_FLOAT_EQ(PageX(0), -expected * 1000.0f) << c.name;
        swiper->OnEndDrag({});
    }
}

TEST_F(PageSwiperTest, an_eased_move_takes_its_duration_along_a_smoothstep) {
    swiper->easeDuration = 0.5f;
    const int frames = 30;
    swiper->OnBeginDrag();
    swiper->OnDrag({-300.0f, 0});
    swiper->OnEndDrag({});
    EXPECT_EQ(swiper->CurrentPage(), 1);
    for (int frame = 1; frame <= frames; ++frame) {
        world.Tick(kStep);
        const float t = static_cast<float>(frame) / frames;
        // Released at 0.3, the move has 0.7 left: at frame 15, t and SmoothStep(t) are both 0.5,
        // giving 0.65.
        ASSERT_NEAR(swiper->Position(), 0.3f + 0.7f * SmoothStep(t), 1e-4f) << "frame " << frame;
    }
    // One tick beyond the duration, since summed float steps can end a hair short of it and the
    // next checks want exact values.
    world.Tick(kStep);
    EXPECT_EQ(swiper->Position(), 1.0f);
    EXPECT_EQ(PageX(1), 0.0f);
    // A spring back and a page set with animation ease the same way.
    swiper->OnBeginDrag();
    swiper->OnDrag({100.0f, 0});
    swiper->OnEndDrag({});
    for (int frame = 0; frame < frames / 2; ++frame) world.Tick(kStep);
    // Dragged from 1.0 to 0.9, then halfway back: 0.9 + 0.1 * 0.5 = 0.95.
    EXPECT_NEAR(swiper->Position(), 0.95f, 1e-4f);
    // The <= makes this 16 ticks, 31 in all, again one more than the duration.
    for (int frame = 0; frame <= frames / 2; ++frame) world.Tick(kStep);
    EXPECT_EQ(swiper->Position(), 1.0f);
    swiper->SetCurrentPage(0, true);
    for (int frame = 0; frame < frames / 2; ++frame) world.Tick(kStep);
    EXPECT_NEAR(swiper->Position(), 0.5f, 1e-4f);
    EXPECT_EQ(changes, (std::vector<int>{1, 0}));
}

TEST_F(PageSwiperTest, pages_a_screen_width_apart_and_fewer_pages_than_children) {
    // The canvas is 1080 wide, the viewport 1000.
    swiper->pageStep = PageSwiper::PageStep::ScreenWidth;
    swiper->maxPages = 2;
    world.Tick(kStep);
    EXPECT_EQ(swiper->PageWidth(), 1080.0f);
    EXPECT_EQ(swiper->PageCount(), 2);
    EXPECT_EQ(PageX(1), 1080.0f);
    EXPECT_EQ(PageX(2), 2160.0f);  // laid out beyond, never reached
    // 210 is more than 200, a fifth of the viewport, but less than 216, a fifth of the 1080 page
    // step, so the page stays.
    Swipe(-210.0f);                // a fifth of the viewport, not of the screen
    EXPECT_EQ(swiper->CurrentPage(), 0);
    Swipe(-900.0f);
    // Page 1 is the last one with maxPages at 2, so this second swipe changes nothing although a
    // third child exists.
    Swipe(-900.0f);
    EXPECT_EQ(swiper->CurrentPage(), 1);
    EXPECT_EQ(PageX(1), 0.0f);
    EXPECT_EQ(PageX(2), 1080.0f);
    swiper->SetCurrentPage(5, false);
    EXPECT_EQ(swiper->CurrentPage(), 1);
}

}  // namespace
