/*
 * Builds UI hierarchies and checks the flat list of draw items made from them: the order of items,
 * what is left out, the scaling to pixels, the tint of buttons and the absence of allocations. The
 * fixture's draw list is refilled by each build, so a test changes the hierarchy, builds again and
 * looks at the new items. The screen is 540 by 960 throughout, at which the fixture's canvas
 * scales by one half.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/draw_list_builder.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_support.h"
#include "tests/support/allocation_counter.h"

namespace {

using namespace engine;
using namespace engine::ui;

class DrawListTest : public ui_test::UiTest {
  protected:
    // Rebuilds the list and names each item by its text or its sprite, so that the order can be
    // compared as plain strings. The names are copies and stay valid after the next build.
    std::vector<std::string> DrawnSprites() {
        BuildDrawList(world, {540, 960}, list);
        std::vector<std::string> out;
        for (const DrawItem& item : list.Items()) {
            out.emplace_back(item.kind == DrawItem::Kind::Text ? item.text : item.sprite);
        }
        return out;
    }
    Canvas* MakeCanvas(const char* name, int order) {
        GameObject* o = GameObject::Create(name);
        auto* c = o->AddComponent<Canvas>();
        c->sortingOrder = order;
        return c;
    }
    DrawList list;
};

TEST_F(DrawListTest, canvases_draw_by_sorting_order_then_hierarchy) {
    Canvas* popups = MakeCanvas("Popups", 10);
    Canvas* early = MakeCanvas("Early", 0);  // same order as the fixture's canvas, woke later
    Picture(&popups->gameObject(), "PopupBg", {}, {10, 10})->sprite = "popup";
    Picture(&early->gameObject(), "EarlyBg", {}, {10, 10})->sprite = "early";
    GameObject* panel = &Picture(canvasObject, "Panel", {}, {10, 10})->gameObject();
    panel->GetComponent<Image>()->sprite = "panel";
    Picture(panel, "A", {}, {10, 10})->sprite = "panel/a";
    auto* label = Plain(panel, "Label")->AddComponent<Text>();
    label->text = "label";
    Picture(canvasObject, "Last", {}, {10, 10})->sprite = "last";

    // Within a canvas a parent comes before its children, and a whole subtree before the next
    // sibling, so "label" precedes "last". Between canvases of equal order the one that woke first
    // is drawn first.
    EXPECT_EQ(DrawnSprites(),
              (std::vector<std::string>{"panel", "panel/a", "label", "last", "early", "popup"}));

    popups->sortingOrder = -1;
    // A changed order takes effect at the next build, without waking the canvas again.
    EXPECT_EQ(DrawnSprites().front(), "popup");
}

// Each object but "Shown" has its own reason to be missing: inactive object, disabled component,
// alpha of 0, nothing filled, no canvas above it, or an inactive canvas.
TEST_F(DrawListTest, hidden_things_are_left_out) {
    Picture(canvasObject, "Inactive", {}, {10, 10})->gameObject().SetActive(false);
    Picture(canvasObject, "Disabled", {}, {10, 10})->SetEnabled(false);
    Picture(canvasObject, "Clear", {}, {10, 10})->color.a = 0.0f;
    auto* empty = Picture(canvasObject, "Empty", {}, {10, 10});
    empty->fillMethod = FillMethod::Radial;
    empty->fillAmount = 0.0f;
    Picture(canvasObject, "Shown", {}, {10, 10})->sprite = "shown";
    GameObject* stray = GameObject::Create("NoCanvas");
    Picture(stray, "Stray", {}, {10, 10});
    GameObject* offCanvas = GameObject::Create("OffCanvas");
    offCanvas->AddComponent<Canvas>();
    Picture(offCanvas, "Off", {}, {10, 10});
    offCanvas->SetActive(false);

    EXPECT_EQ(DrawnSprites(), std::vector<std::string>{"shown"});
}

TEST_F(DrawListTest, items_carry_pixels_scaled_by_the_canvas) {
    auto* image = Picture(canvasObject, "Bar", {100, 0, 0}, {400, 40});
    image->cornerRadius = 20.0f;
    image->fillMethod = FillMethod::Horizontal;
    image->fillAmount = 0.25f;
    auto* text = Plain(canvasObject, "Score")->AddComponent<Text>();
    text->text = "12";
    text->fontSize = 80.0f;
    text->outlineWidth = 4.0f;
    text->alignment = TextAlign::Left;

    BuildDrawList(world, {540, 960}, list);
    ASSERT_EQ(list.Items().size(), 2u);
    const DrawItem& bar = list.Items()[0];
    // At scale 0.5 the offset of 100 becomes 50 and the size 400 by 40 becomes 200 by 20. From the
    // screen centre (270, 480), less half the size, the corner is at (220, 470).
    EXPECT_EQ(bar.rect, glm::vec4(270 + 50 - 100, 480 - 10, 200, 20));
    EXPECT_EQ(bar.cornerRadius, 10.0f);
    EXPECT_EQ(bar.fillMethod, FillMethod::Horizontal);
    EXPECT_EQ(bar.fillAmount, 0.25f);
    const DrawItem& score = list.Items()[1];
    // Font size and outline width scale like the geometry: 80 to 40 and 4 to 2.
    EXPECT_EQ(score.fontSize, 40.0f);
    EXPECT_EQ(score.outlineWidth, 2.0f);
    EXPECT_EQ(score.align, TextAlign::Left);
}

TEST_F(DrawListTest, a_held_button_tints_its_image) {
    auto* image = Picture(canvasObject, "Play", {}, {100, 100});
    auto* button = image->gameObject().AddComponent<Button>();
    BuildDrawList(world, {540, 960}, list);
    // The image is white, so the tint of the button shows unchanged in the item's colour.
    EXPECT_EQ(list.Items()[0].color, glm::vec4(1.0f));
    button->interactable = false;
    // No tick lies between the change and this build, so the tint must come from the button's
    // state at build time.
    BuildDrawList(world, {540, 960}, list);
    EXPECT_EQ(list.Items()[0].color, button->disabledColor);
}

TEST_F(DrawListTest, a_steady_frame_allocates_nothing) {
    for (int i = 0; i < 20; ++i) {
        GameObject* row = &Picture(canvasObject, "Row", {0, i * 50.0f, 0}, {100, 40})->gameObject();
        auto* label = Plain(row, "Label")->AddComponent<Text>();
        // The text is long enough that copying it into a string would allocate, which would show
        // up in the count.
        label->text = "a label longer than small-string storage";
    }
    // This first build lets the list grow to its full size, so that later builds can reuse the
    // storage.
    BuildDrawList(world, {540, 960}, list);
    AllocationScope scope;
    for (int frame = 0; frame < 3; ++frame) BuildDrawList(world, {540, 960}, list);
    EXPECT_EQ(scope.Count(), 0);
    // 20 rows with an image and a label each. It shows that the builds that allocated nothing did
    // produce the full list.
    EXPECT_EQ(list.Items().size(), 40u);
}

}  // namespace
