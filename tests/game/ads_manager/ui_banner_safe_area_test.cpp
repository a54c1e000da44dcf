// Screens make room for the ad banner while it shows: the home's buttons are never under it.
#include "game/ads_manager/ui_banner_safe_area.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/device_info.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_layout.h"
#include "game/home/ui_pop_up_upgrade.h"
#include "game/ui/common_pop_up_templates.h"
#include "game/ui/ui_pop_up_manager.h"
#include "tests/game/ads_manager/ads_manager_test_support.h"

namespace Harbix::testing {
namespace {

using Gildrun::UIBannerSafeArea;
using Gildrun::UIPopUpUpgrade;

// Rects are x, y, width, height. The comparisons are strict, so touching edges do not count: a
// button that starts at y 84 is clear of a banner covering 0 to 84.
bool Intersect(glm::vec4 a, glm::vec4 b) {
    return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
}

class BannerSafeAreaTest : public AdsManagerTest {
  protected:
    void TearDown() override {
        engine::DeviceInfo::ResetToDefaults();
        AdsManagerTest::TearDown();
    }
    // The home as the main game shows it: the upgrade popup on the popup layer's canvas.
    engine::GameObject* OpenHome() {
        Gildrun::UIPopUpManager* layer = Gildrun::CommonPopUpTemplates::CreatePopUpLayer();
        // The safe area is put on the canvas before the popup is created there, so the home opens
        // on a canvas that already makes room.
        safeArea = UIBannerSafeArea::AddTo(*layer->PopupCanvas.Get());
        // The template must be registered before CreatePopUp asks for it by its path.
        UIPopUpUpgrade::RegisterTemplate();
        return layer->CreatePopUp(UIPopUpUpgrade::ResourcePathUIPopUpUpgrade,
                                  Gildrun::PopUpAppearType::None, 0.4f, {}, true, false);
    }
    void SetBanner(bool showing) {
        // The controller changes before the event is posted, so a listener that asks it during the
        // event sees the new state.
        Controller().bannerShowing = showing;
        EventDispatcher::Instance().PostEvent(showing ? HxEventID::BannerShown
                                                      : HxEventID::BannerHidden);
        world->Tick(kStep);
    }
    UIBannerSafeArea* safeArea = nullptr;
};

TEST_F(BannerSafeAreaTest,
       a_shown_banner_never_covers_the_home_buttons_and_a_hidden_one_gives_room_back) {
    struct Case {
        const char* name;
        int width, height;
        int bannerPosition;  // 1 bottom, 2 top
        int bannerPixels;
        // Laid out for the whole screen, the banner's strip would be over some of them (a tall
        // phone has room below the home's buttons anyway).
        bool coveredWithoutRoom;
    };
    const Case cases[] = {
        {"540x960 bottom", 540, 960, 1, 84, true},
        {"360x640 bottom", 360, 640, 1, 50, true},
        {"1080x2400 bottom", 1080, 2400, 1, 131, false},
        {"540x960 top", 540, 960, 2, 84, true},
    };
    // One home serves all the cases; each case then overwrites the position in the live config.
    Configure([](Gildrun::RemoteConfigDataModel& remote) { remote.BannerPosition = 1; });
    engine::GameObject* home = OpenHome();
    ASSERT_NE(home, nullptr);
    const std::string names[] = {"ButtonListSong", "ButtonShopSkin", "ButtonSetting"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::DeviceInfo::SetScreenSize(c.width, c.height);
        Gildrun::RemoteConfig::Current().BannerPosition = c.bannerPosition;
        Controller().bannerHeight = c.bannerPixels;
        const bool top = c.bannerPosition == 2;
        const glm::vec2 screen(static_cast<float>(c.width), static_cast<float>(c.height));
        // Screen y grows upwards from the bottom edge: at 540x960 a top banner of 84 pixels covers
        // 876 to 960, and a bottom one 0 to 84.
        const glm::vec4 banner(0.0f, top ? screen.y - static_cast<float>(c.bannerPixels) : 0.0f,
                               screen.x, static_cast<float>(c.bannerPixels));

        glm::vec4 before[3];
        bool anyCovered = false;
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* button = &home->transform().Find(names[i])->gameObject();
            // The banner is hidden here, in later cases because the previous one ended by hiding
            // it, so this is the layout without room made.
            before[i] = engine::ui::ScreenRectOf(*button, screen);
            anyCovered = anyCovered || Intersect(before[i], banner);
        }
        // Where this is true, the check after showing the banner proves that the buttons moved
        // rather than that they were clear from the start.
        EXPECT_EQ(anyCovered, c.coveredWithoutRoom);

        SetBanner(true);
        // The covered height is in screen pixels, the same 84 the controller gives, not scaled to
        // canvas units.
        EXPECT_EQ(top ? safeArea->CoveredTop() : safeArea->CoveredBottom(),
                  static_cast<float>(c.bannerPixels));
        for (const std::string& name : names) {
            engine::GameObject& button = home->transform().Find(name)->gameObject();
            const glm::vec4 rect = engine::ui::ScreenRectOf(button, screen);
            EXPECT_FALSE(Intersect(rect, banner)) << name;
            // Still on screen and what a finger on it reaches.
            EXPECT_TRUE(rect.x >= 0.0f && rect.y >= 0.0f && rect.x + rect.z <= screen.x &&
                        rect.y + rect.w <= screen.y)
                << name;
            engine::GameObject* hit =
                engine::ui::HitTest(*world, screen, engine::ui::ScreenPositionOf(button));
            // The hit may be a child drawn on the button, so the object that would take the click
            // is compared instead.
            EXPECT_EQ(engine::ui::ClickTargetOf(hit), &button) << name;
        }

        SetBanner(false);
        for (int i = 0; i < 3; ++i) {
            const engine::GameObject& button = home->transform().Find(names[i])->gameObject();
            // The rect must match exactly, so showing and hiding leaves no drift for the next case
            // to start from.
            EXPECT_EQ(engine::ui::ScreenRectOf(button, screen), before[i]) << names[i];
        }
    }
}

TEST_F(BannerSafeAreaTest, a_screen_opened_while_the_banner_shows_makes_room_at_once) {
    Configure([](Gildrun::RemoteConfigDataModel& remote) { remote.BannerPosition = 1; });
    // Only the controller's flag is set and no event is posted, so the safe area has to ask for
    // the state itself when it is added.
    Controller().bannerShowing = true;
    engine::GameObject* home = OpenHome();
    ASSERT_NE(home, nullptr);
    // This test sets no height; 150 is what the support controller starts with. No tick has passed
    // since the home opened.
    EXPECT_EQ(safeArea->CoveredBottom(), 150.0f);
    // A banner that went while nobody listened: the next refresh gives the room back.
    Controller().bannerShowing = false;
    // Refresh reads the controller again, which is how a missed hidden event is made good.
    safeArea->Refresh();
    EXPECT_EQ(safeArea->CoveredBottom(), 0.0f);
}

}  // namespace
}  // namespace Harbix::testing
