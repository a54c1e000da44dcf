/*
 * Checks a list that shows many rows with a few row objects, binding them to new indexes as it
 * scrolls. The fixture's builder counts the objects made and its binder records the indexes bound,
 * so the tests can see what work a scroll caused. Scrolling is driven by drag callbacks, by the
 * normalized position or by injected pointer input. Offsets grow towards later rows.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/recycling_list_view.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {

using namespace engine;
using namespace engine::ui;
using ui_test::kStep;

class ListViewTest : public ui_test::UiTest {
  protected:
    ListViewTest() {
        RectTransform* viewport =
            Rect(canvasObject, "List", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 1000});
        list = viewport->gameObject().AddComponent<RecyclingListView>();
        list->rowSize = 200.0f;
        list->rowBuilder = [this](GameObject& parent) {
            ++built;
            return &Picture(&parent, "Row", {}, {600, 200})->gameObject();
        };
        list->rowBinder = [this](GameObject&, int index) { bound.push_back(index); };
    }

    // Index shown by each active row, with the row's centre in canvas units from the list's.
    int RowShowing(int index) const {
        for (int slot = 0; slot < list->RowObjectCount(); ++slot) {
            if (list->RowIndexOf(slot) == index) return slot;
        }
        return -1;
    }
    float CentreOf(int index) const {
        // Call this only for an index on show: RowShowing returns -1 for others, and its result
        // goes straight to RowObject.
        const GameObject* row = list->RowObject(RowShowing(index));
        // The list is centred on the screen, so subtracting 480 pixels and doubling gives units
        // from the list's centre.
        return (ScreenPositionOf(*row).y - 480.0f) * 2.0f;
    }

    RecyclingListView* list = nullptr;
    int built = 0;
    std::vector<int> bound;
};

TEST_F(ListViewTest, keeps_only_the_visible_rows_plus_one_and_rebinds_as_it_scrolls) {
    list->SetRowCount(100);
    // Five rows fill the viewport, and a sixth is needed once a scroll leaves parts of two rows at
    // the edges.
    EXPECT_EQ(built, 6);  // 1000 units of viewport, 200 a row
    EXPECT_EQ(list->gameObject().transform().ChildCount(), 6);
    EXPECT_EQ(bound, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_FLOAT_EQ(CentreOf(0), 400.0f);

    bound.clear();
    list->OnBeginDrag();
    list->OnDrag({0, 250});  // finger up: later rows come in
    list->OnEndDrag({0, 0});
    EXPECT_EQ(bound, std::vector<int>{6});  // only the row that scrolled off is reused
    EXPECT_EQ(RowShowing(0), -1);
    EXPECT_FLOAT_EQ(CentreOf(1), 500 - 300 + 250.0f);

    bound.clear();
    list->SetNormalizedPosition(1.0f);
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 100 * 200 - 1000.0f);
    // Rows 95 to 99 fill the last 1000 units and there is no row 100, so the sixth object is not
    // bound.
    EXPECT_EQ(bound, (std::vector<int>{95, 96, 97, 98, 99}));
    EXPECT_FLOAT_EQ(CentreOf(99), -400.0f);  // the last row sits at the bottom
    EXPECT_EQ(built, 6);

    list->OnBeginDrag();
    list->OnDrag({0, 500});  // past the end: held there
    EXPECT_FLOAT_EQ(list->NormalizedPosition(), 1.0f);
}

TEST_F(ListViewTest, a_short_list_builds_only_its_rows) {
    list->SetRowCount(3);
    EXPECT_EQ(built, 3);
    // 600 units of rows leave nothing to scroll in a viewport of 1000, and the position is then
    // plain 0.
    EXPECT_EQ(list->NormalizedPosition(), 0.0f);
    list->SetRowCount(0);
    for (int slot = 0; slot < list->RowObjectCount(); ++slot)
        EXPECT_FALSE(list->RowObject(slot)->ActiveSelf());
}

TEST_F(ListViewTest, a_fling_glides_slower_and_slower_then_stops) {
    list->SetRowCount(100);
    list->OnBeginDrag();
    list->OnEndDrag({0, 2000});
    world.Tick(kStep);
    const float first = list->ScrollOffset();
    const float speed = list->Velocity();
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(speed, 2000.0f);
    for (int i = 0; i < 600; ++i) world.Tick(kStep);
    // Decay alone would leave about 0.000004 units/s after these ten seconds, so an exact zero
    // needs a cutoff.
    EXPECT_EQ(list->Velocity(), 0.0f);
    const float rest = list->ScrollOffset();
    world.Tick(kStep);
    EXPECT_EQ(list->ScrollOffset(), rest);
    // Gliding from 2000 units/s decaying to 13.5% a second covers about v / ln(1/0.135).
    EXPECT_NEAR(rest, 2000.0f / 2.0025f, 30.0f);
}

TEST_F(ListViewTest, a_finger_drag_scrolls_it_through_the_event_system) {
    list->SetRowCount(100);
    const glm::vec2 at = ScreenPositionOf(*list->RowObject(RowShowing(2)));
    Input::InjectPointer(PointerAction::Down, at);
    world.Tick(kStep);
    Input::InjectPointer(PointerAction::Move, at + glm::vec2(0, 100));
    world.Tick(kStep);
    // No release is injected, so no glide can add to the offset.
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 200.0f);  // 100 pixels, two units a pixel
}

}  // namespace
