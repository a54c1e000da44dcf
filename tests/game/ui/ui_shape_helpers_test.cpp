/*
 * Covers three small helpers: the scaler that picks a canvas match value from the screen shape,
 * the functions that place and size rectangles, and the lookup of localised terms. The tests share
 * only a world with one empty scene. Screen size and language are process state, so the fixture
 * resets its statics before and after each test and puts the device back to its defaults.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/process_statics.h"
#include "engine/core/world.h"
#include "engine/platform/device_info.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/canvas_auto_scaler.h"
#include "game/ui/excute_rec_tranform.h"
#include "game/ui/script_localization.h"

namespace {

using engine::GameObject;
using Harbix::Gildrun::CanvasAutoScaler;
using Harbix::Gildrun::ExcuteRecTranform;

class ShapeHelpersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::ResetProcessStatics();
        world.Scenes().Register(0, "Main", [] {});
        world.Scenes().LoadScene(0);
        world.Tick(1.0f / 60.0f);
    }
    void TearDown() override {
        engine::DeviceInfo::ResetToDefaults();
        engine::ResetProcessStatics();
    }
    engine::World world;
};

TEST_F(ShapeHelpersTest, canvas_follows_width_on_tablets_and_height_on_phones) {
    struct Case {
        const char* name;
        int width, height;
        bool manual;
        float match;
    };
    // Width over height is 0.45 for the phone and 0.75 for the tablet. The three match values all
    // differ, so the result tells which path was taken.
    const Case cases[] = {
        {"phone 1080 x 2400", 1080, 2400, false, 0.25f},
        {"tablet 1536 x 2048", 1536, 2048, false, 0.75f},
        {"manual keeps the scaler's", 1536, 2048, true, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::DeviceInfo::SetScreenSize(c.width, c.height);
        engine::ui::CanvasScaler* scaler = nullptr;
        {
            // As a template builds it: the fields are set before it wakes.
            engine::World::BuildScope scope;
            GameObject* canvas = GameObject::Create(c.name);
            canvas->AddComponent<engine::ui::Canvas>();
            scaler = canvas->AddComponent<engine::ui::CanvasScaler>();
            scaler->matchWidthOrHeight = 0.5f;
            auto* shape = canvas->AddComponent<CanvasAutoScaler>();
            shape->m_isManualScale = c.manual;
            shape->m_scaleTablet = 0.75f;
            shape->m_scaleMobile = 0.25f;
        }
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.match);
    }
}

TEST_F(ShapeHelpersTest, rectangles_are_placed_by_their_corners_and_grow_around_the_pivot) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    auto* rect = GameObject::Create("Box", canvas)->AddComponent<engine::ui::RectTransform>();
    rect->pivot = {0.25f, 0.75f};
    rect->sizeDelta = {200.0f, 100.0f};

    // The pivot lies a quarter of 200 from the left and three quarters of 100 from the bottom, so
    // it lands at 10 + 50 = 60 and 20 + 75 = 95.
    ExcuteRecTranform::SetLeftBottomPosition(*rect, {10.0f, 20.0f});
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(60.0f, 95.0f));
    // Seen from the right top corner the pivot is 150 to the left and 25 down: 10 - 150 = -140 and
    // 20 - 25 = -5.
    ExcuteRecTranform::SetRightTopPosition(*rect, {10.0f, 20.0f});
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(-140.0f, -5.0f));

    // The pivot stays put: the box grows a quarter to the left and three quarters to the right.
    ExcuteRecTranform::SetPositionOfPivot(*rect, {0.0f, 0.0f});
    ExcuteRecTranform::SetHeight(*rect, 62.0f);
    ExcuteRecTranform::SetWidth(*rect, 400.0f);
    EXPECT_EQ(ExcuteRecTranform::GetSize(*rect), glm::vec2(400.0f, 62.0f));
    // Width 400 splits into 100 left and 300 right of the pivot, height 62 into 46.5 below and
    // 15.5 above. These values are exact in binary, so plain equality works.
    EXPECT_EQ(rect->OffsetMin(), glm::vec2(-100.0f, -46.5f));
    EXPECT_EQ(rect->OffsetMax(), glm::vec2(300.0f, 15.5f));
}

TEST_F(ShapeHelpersTest, terms_fall_back_to_english_and_missing_ones_read_empty) {
    using Harbix::ScriptLocalization;
    EXPECT_EQ(ScriptLocalization::LOADING(), "Loading");
    EXPECT_EQ(ScriptLocalization::FAILED(), "Failed");
    // No German table: English.
    ScriptLocalization::SetCurrentLanguage("de");
    EXPECT_EQ(ScriptLocalization::THANKS_FOR_REVIEW(), "Thank you for your review!");
    // A code that is not a plain language code never names a resource.
    ScriptLocalization::SetCurrentLanguage("../../RemoteConfigData");
    // The language was "de" before this call, so a refused code leads to English and does not keep
    // the previous choice.
    EXPECT_EQ(ScriptLocalization::CurrentLanguage(), "en");
    // The loading screen relies on this empty result to keep its built-in word.
    EXPECT_EQ(ScriptLocalization::Get("NOT_A_TERM"), "");
}

}  // namespace
