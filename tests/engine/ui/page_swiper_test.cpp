/*
 * Feeds drag callbacks straight to a three-page swiper, without the event system, and checks which
 * page it settles on and what it reports. Each swipe is followed by two seconds of ticks for the
 * snap to finish, so positions can be compared exactly. Distances are in canvas units with a page
 * 1000 wide, while Position counts in pages.
 */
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
        swiper->onPageChanged = [this](int page) { changes.push_back(page); };
        // The pages are all created at zero; by the end of this tick they must stand side by side,
        // page 1 at x = 1000.
        world.Tick(kStep);
    }
    void Swipe(float dx, float speed = 0.0f) {
        swiper->OnBeginDrag();
        swiper->OnDrag({dx, 0});
        swiper->OnEndDrag({speed, 0});
        for (int i = 0; i < 120; ++i) world.Tick(kStep);
    }
    float PageX(int i) const { return pages[i]->gameObject().transform().LocalPosition().x; }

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
    // Swipes that snap back or run past the last page report nothing.
    EXPECT_EQ(changes, (std::vector<int>{1, 2, 1}));
}

TEST_F(PageSwiperTest, setting_the_page_clamps_and_can_jump) {
    swiper->SetCurrentPage(7, false);
    EXPECT_EQ(swiper->CurrentPage(), 2);
    EXPECT_EQ(PageX(2), 0.0f);
    swiper->SetCurrentPage(-1, true);
    // The page number changes at once and is the clamped one, while Position still has to glide
    // down from 2.
    EXPECT_EQ(swiper->CurrentPage(), 0);
    world.Tick(kStep);
    EXPECT_GT(swiper->Position(), 0.0f);  // on its way
    EXPECT_EQ(changes, (std::vector<int>{2, 0}));
}

}  // namespace
