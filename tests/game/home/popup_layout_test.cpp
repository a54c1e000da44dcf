/*
 * Opens the home popups on several screen sizes and checks that taps land where a player would
 * expect. The screen size is set before a popup is created, and a tick follows before anything is
 * measured. The first test checks the buttons of single popups; the second stacks the settings on
 * the home panel and follows one screen point through opening and closing.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/templates.h"
#include "engine/io/player_prefs.h"
#include "engine/platform/device_info.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_layout.h"
#include "game/home/ui_pop_up_rate_us.h"
#include "game/rules/gildrun_config.h"
#include "game/ui/common_pop_up_templates.h"
#include "tests/game/profile/progression_test_support.h"
#include "tests/game/ui/popup_tap_check.h"

namespace Harbix::testing {
namespace {

// The screen size is global device state, so it is put back before the base fixture tears down.
class ProfilePopUpLayoutTest : public ProgressionTest {
  protected:
    void TearDown() override {
        engine::DeviceInfo::ResetToDefaults();
        ProgressionTest::TearDown();
    }
};

// With every button showing: level 4 shows all upgrades, stored offline coins show the claims.
TEST_F(ProfilePopUpLayoutTest, every_button_is_thumb_sized_on_screen_and_uncovered) {
    Gildrun::UIPopUpRateUs::RegisterTemplate();
    profile->SetCurrentLevel(4);
    engine::PlayerPrefs::SetInt(Gildrun::GildrunConfig::COIN_OFFLINE, 120);
    // The exact count catches a button that vanished or stayed hidden, which a check of the
    // visible ones alone would miss. For the offline earnings the three are claim, reward and
    // close.
    struct Case {
        std::string_view path;
        int buttons;
    };
    const Case cases[] = {
        {Gildrun::UIPopUpUpgrade::ResourcePathUIPopUpUpgrade, 7},
        {Gildrun::UIPopUpOfflineEarning::ResourcePathUIPopUpEarning, 3},
        {Gildrun::UIPopUpRateUs::UI_POPUP_RATE_US, 9},
    };
    for (const Case& c : cases) {
        for (glm::ivec2 screen : {glm::ivec2(540, 960), glm::ivec2(1080, 2400)}) {
            engine::DeviceInfo::SetScreenSize(screen.x, screen.y);
            engine::GameObject* popup = manager->CreatePopUp(c.path);
            world->Tick(kStep);
            ASSERT_NE(popup, nullptr) << c.path;
            EXPECT_EQ(ExpectButtonsTappable(*world, *popup), c.buttons)
                << c.path << " on " << screen.x << "x" << screen.y;
            // Each popup is closed before the next opens, or it could cover the buttons being
            // checked.
            manager->DisablePopUp(popup);
        }
    }
}

// The settings open over the home panel as the run opens them (the panel without the dim, the
// settings with it): they draw above every part of the panel, take the taps there, and the
// panel is dimmed and deaf under them until they close.
TEST_F(ProfilePopUpLayoutTest, settings_over_the_home_panel_draw_above_it_and_dim_it) {
    profile->SetCurrentLevel(0);
    for (glm::ivec2 screen : {glm::ivec2(540, 960), glm::ivec2(360, 640), glm::ivec2(1080, 2400)}) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        engine::DeviceInfo::SetScreenSize(screen.x, screen.y);
        // The last argument decides on the dim: false here for the home panel, true for the
        // settings below.
        engine::GameObject* home =
            manager->CreatePopUp(Gildrun::UIPopUpUpgrade::ResourcePathUIPopUpUpgrade,
                                 Gildrun::PopUpAppearType::None, 0.4f, {}, true, false);
        world->Tick(kStep);
        const glm::vec2 size = engine::ui::DeviceScreenSize();
        engine::GameObject* songs =
            world->Find("PopupCanvas/PopUpParent/UI_PopUp_Upgrade/ButtonListSong");
        ASSERT_NE(songs, nullptr);
        // This point is hit three times: it has to reach the song button, then the dim while the
        // settings are open, then the button again.
        const glm::vec2 onSongs = engine::ui::ScreenPositionOf(*songs);
        // The hit is resolved to its click target before comparing, as the topmost object may be a
        // part inside the button.
        EXPECT_EQ(engine::ui::ClickTargetOf(engine::ui::HitTest(*world, size, onSongs)), songs);

        engine::GameObject* settings =
            manager->CreatePopUp(Gildrun::CommonPopUpTemplates::ResourcePathUIPopUpSetting,
                                 Gildrun::PopUpAppearType::None, 0.4f, {}, true, true);
        world->Tick(kStep);
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(ExpectButtonsTappable(*world, *settings), 4);
        // Where the home panel's sheet and its caption lie under the settings panel.
        for (std::string_view part : {"Sheet", "TxtUpgrades", "TxtLocked"}) {
            engine::GameObject* o =
                world->Find("PopupCanvas/PopUpParent/UI_PopUp_Upgrade/" + std::string(part));
            ASSERT_NE(o, nullptr) << part;
            engine::GameObject* hit =
                engine::ui::HitTest(*world, size, engine::ui::ScreenPositionOf(*o));
            ASSERT_NE(hit, nullptr) << part;
            // Either the settings panel or the dim may be on top. Anything else means that a part
            // of the home panel shows through and would take taps.
            EXPECT_TRUE(hit->transform().IsChildOf(settings->transform()) ||
                        hit->Name() == "StackDim")
                << part << " shows through, under " << hit->Name();
        }
        engine::GameObject* dim = world->Find("PopupCanvas/PopUpParent/StackDim");
        ASSERT_NE(dim, nullptr);
        // The raw hit is compared here, without looking for a click target: the dim itself must
        // stop the tap.
        EXPECT_EQ(engine::ui::HitTest(*world, size, onSongs), dim);
        EXPECT_GT(dim->transform().GetSiblingIndex(), home->transform().GetSiblingIndex());
        // Later siblings draw above earlier ones, so the dim has to sit above the home panel and
        // directly below the settings.
        EXPECT_EQ(dim->transform().GetSiblingIndex() + 1, settings->transform().GetSiblingIndex());

        manager->DisablePopUp(settings);
        world->Tick(kStep);
        // The dim is switched off along with the settings; left active, it would go on swallowing
        // taps meant for the home panel.
        EXPECT_FALSE(dim->ActiveSelf());
        EXPECT_EQ(engine::ui::ClickTargetOf(engine::ui::HitTest(*world, size, onSongs)), songs);
        manager->DisablePopUp(home);
    }
}

}  // namespace
}  // namespace Harbix::testing
