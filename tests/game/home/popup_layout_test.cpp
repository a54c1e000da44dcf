#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/templates.h"
#include "engine/io/player_prefs.h"
#include "engine/platform/device_info.h"
#include "game/home/ui_pop_up_rate_us.h"
#include "game/rules/gildrun_config.h"
#include "tests/game/profile/progression_test_support.h"
#include "tests/game/ui/popup_tap_check.h"

namespace Harbix::testing {
namespace {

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
            manager->DisablePopUp(popup);
        }
    }
}

}  // namespace
}  // namespace Harbix::testing
