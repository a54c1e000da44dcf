/*
 * Opens the common popups in a world with a working UI and touches them at screen positions, so
 * that layout, hit testing and button handling are checked together. Popups come from the manager,
 * a frame passes so they can settle, and then a touch or a hit test is aimed at a point on the
 * device screen. The results are read from the popup's own labels and images, or from the object
 * that would receive the tap.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_layout.h"
#include "game/ui/ui_pop_up_notification.h"
#include "game/ui/ui_pop_up_setting.h"
#include "game/ui/ui_style.h"
#include "tests/game/ui/popup_tap_check.h"
#include "tests/game/ui/ui_test_support.h"

namespace {

using Harbix::Gildrun::CommonPopUpTemplates;
using Harbix::Gildrun::PopUpAppearType;
using Harbix::Gildrun::UIPopUpNotification;
using Harbix::Gildrun::UIPopUpSetting;

class PopUpLayoutTest : public PopUpWorldTest {
  protected:
    // The popup opens with appear type None, and a frame passes before the caller measures
    // anything.
    engine::GameObject* Open(std::string_view path) {
        engine::GameObject* popup = manager->CreatePopUp(path, PopUpAppearType::None);
        world.Tick(kStep);
        return popup;
    }
    // A finger down and up on a screen point, a frame each.
    void TouchAt(glm::vec2 point) {
        // Both phases use finger 0 and the same point, with a frame after each, so the UI sees a
        // press and then a release on the same target.
        engine::Input::InjectTouch(0, engine::TouchPhase::Began, point);
        world.Tick(kStep);
        engine::Input::InjectTouch(0, engine::TouchPhase::Ended, point);
        world.Tick(kStep);
    }
    glm::vec2 Screen() const { return engine::ui::DeviceScreenSize(); }
};

TEST_F(PopUpLayoutTest, every_common_popup_button_is_thumb_sized_on_screen_and_uncovered) {
    struct Case {
        std::string_view path;
        int buttons;
    };
    // Each popup is listed with the number of buttons it must have.
    const Case cases[] = {
        {CommonPopUpTemplates::ResourcePathUIPopUpSetting, 4},
        {CommonPopUpTemplates::UI_POPUP_UPDATE_GAME, 2},
        {CommonPopUpTemplates::ResourcePathUIPopUpNotify, 2},
    };
    for (const Case& c : cases) {
        // One screen is 9:16 and the other a taller 9:20, so a layout that fits only one of the
        // two shapes fails.
        for (glm::ivec2 screen : {glm::ivec2(540, 960), glm::ivec2(1080, 2400)}) {
            // The size is set before the popup is created, so its first layout is already made for
            // this screen.
            engine::DeviceInfo::SetScreenSize(screen.x, screen.y);
            engine::GameObject* popup = Open(c.path);
            ASSERT_NE(popup, nullptr) << c.path;
            // The helper returns how many buttons it went through. Comparing that with the table
            // catches a button that has disappeared, which checking the existing ones would not.
            EXPECT_EQ(ExpectButtonsTappable(world, *popup), c.buttons)
                << c.path << " on " << screen.x << "x" << screen.y;
            // The popup is closed before the next round, so it cannot cover the buttons of the one
            // opened after it.
            manager->DisablePopUp(popup);
        }
    }
}

TEST_F(PopUpLayoutTest, a_finger_on_a_switch_flips_it_and_its_face_shows_the_new_state) {
    auto* setting =
        manager->CreatePopUp<UIPopUpSetting>(CommonPopUpTemplates::ResourcePathUIPopUpSetting);
    world.Tick(kStep);
    ASSERT_NE(setting, nullptr);
    const auto sound = static_cast<std::size_t>(UIPopUpSetting::kSound);
    ASSERT_EQ(setting->m_txtToggles[sound]->text, "ON");
    engine::GameObject* button = world.Find("PopupCanvas/PopUpParent/UI_PopUp_Setting/ButtonSound");
    ASSERT_NE(button, nullptr);

    // The touch goes to where the button is on screen instead of calling its handler, so a button
    // that is covered or misplaced fails here.
    TouchAt(engine::ui::ScreenPositionOf(*button));
    // Entry 0 of the state sprites is the off face. The switch starts at ON, so the first touch
    // must bring sprite, label and colour to off together, and the second must restore the label
    // and the colour.
    EXPECT_EQ(setting->m_arrayToggles[sound], setting->m_toggleState[0]);
    EXPECT_EQ(setting->m_txtToggles[sound]->text, "OFF");
    EXPECT_EQ(setting->m_imageToggles[sound]->color, Harbix::Gildrun::UIStyle::kGrey);
    EXPECT_EQ(setting->m_imageToggles[sound]->sprite, setting->m_toggleState[0]);

    TouchAt(engine::ui::ScreenPositionOf(*button));
    EXPECT_EQ(setting->m_txtToggles[sound]->text, "ON");
    EXPECT_EQ(setting->m_imageToggles[sound]->color, Harbix::Gildrun::UIStyle::kGreen);
}

TEST_F(PopUpLayoutTest, the_dim_background_takes_taps_around_a_popup_only_while_one_shows) {
    manager->CreateNotificationPopUp("No ads", "Try again later");
    world.Tick(kStep);
    auto* notify =
        world.Find("PopupCanvas/PopUpParent/UI_PopUp_Notify")->GetComponent<UIPopUpNotification>();
    ASSERT_NE(notify, nullptr);
    EXPECT_EQ(notify->m_titleLabel->text, "No ads");
    EXPECT_EQ(notify->m_descriptionLabel->text, "Try again later");

    // A point this close to the corner lies outside the popup's own panel, so only the background
    // can take it.
    const glm::vec2 corner(3.0f, 3.0f);
    EXPECT_EQ(engine::ui::HitTest(world, Screen(), corner), world.Find("PopupCanvas/BlackBG"));
    EXPECT_TRUE(Tap("PopupCanvas/PopUpParent/UI_PopUp_Notify/ButtonConfirm"));
    world.Tick(kStep);
    // After the confirm button closes the popup, the same point hits nothing. A background left
    // active would go on swallowing taps meant for the screen below.
    EXPECT_EQ(engine::ui::HitTest(world, Screen(), corner), nullptr);
}

}  // namespace
