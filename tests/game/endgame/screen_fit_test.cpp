// Every popup of the home and of the run's end fits every screen shape: its buttons and coin
// counters on the screen and clear of each other, from the smallest phone to landscape.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/io/player_prefs.h"
#include "engine/platform/device_info.h"
#include "engine/ui/event_system.h"
#include "game/endgame/ui_pop_up_endgame_reward.h"
#include "game/endgame/ui_pop_up_progess.h"
#include "game/home/ui_pop_up_rate_us.h"
#include "game/player/player_score_manager.h"
#include "game/rules/gildrun_config.h"
#include "game/ui/common_pop_up_templates.h"
#include "tests/game/endgame/finale_popup_test_support.h"
#include "tests/game/ui/screen_fit_check.h"

namespace Harbix::testing {
namespace {

class ScreenFitTest : public FinalePopupTest {
  protected:
    void SetUp() override {
        FinalePopupTest::SetUp();
        Gildrun::UIPopUpRateUs::RegisterTemplate();
        Gildrun::UIPopUpProgess::RegisterTemplate();
        Gildrun::UIPopUpEndgameReward::RegisterTemplate();
        // Every upgrade card and the offline claims show.
        profile->SetCurrentLevel(4);
        engine::PlayerPrefs::SetInt(Gildrun::GildrunConfig::COIN_OFFLINE, 120);
        Gildrun::PlayerScoreManager::PlayerScore = 100;
    }
    void TearDown() override {
        engine::DeviceInfo::ResetToDefaults();
        FinalePopupTest::TearDown();
    }
    engine::GameObject* Open(std::string_view path) {
        engine::GameObject* popup =
            manager->CreatePopUp(path, Gildrun::PopUpAppearType::None, 0.4f, {}, true, true);
        // The progress popup shows its buttons once the run hands it over.
        if (auto* progress = popup ? popup->GetComponent<Gildrun::UIPopUpProgess>() : nullptr) {
            progress->Init([] {});
        }
        world->Tick(kStep);
        return popup;
    }
};

constexpr std::string_view kPopups[] = {
    Gildrun::UIPopUpUpgrade::ResourcePathUIPopUpUpgrade,
    Gildrun::UIPopUpOfflineEarning::ResourcePathUIPopUpEarning,
    Gildrun::UIPopUpRateUs::UI_POPUP_RATE_US,
    Gildrun::CommonPopUpTemplates::ResourcePathUIPopUpSetting,
    Gildrun::CommonPopUpTemplates::UI_POPUP_UPDATE_GAME,
    Gildrun::CommonPopUpTemplates::ResourcePathUIPopUpNotify,
    Gildrun::UIPopUpRevive::ResourcePathUIPopUpRevive,
    Gildrun::UIPopUpEndgameLose::ResourcePathUIPopUpEndgameLose,
    Gildrun::UIPopUpProgess::ResourcePathUIPopUpProgess,
    Gildrun::UIPopUpEndgameReward::ResourcePathUIPopUpReward,
};

std::string SizeName(glm::ivec2 s) {
    return std::to_string(s.x) + "x" + std::to_string(s.y);
}

TEST_F(ScreenFitTest, every_popup_keeps_its_controls_on_screen_and_apart_on_every_shape) {
    for (glm::ivec2 screen : screen_fit::kScreens) {
        engine::DeviceInfo::SetScreenSize(screen.x, screen.y);
        for (std::string_view path : kPopups) {
            engine::GameObject* popup = Open(path);
            ASSERT_NE(popup, nullptr) << path;
            EXPECT_GT(screen_fit::ExpectControlsFit(*popup, glm::vec2(screen),
                                                    std::string(path) + " on " + SizeName(screen)),
                      0)
                << path;
            manager->DisablePopUp(popup);
        }
    }
}

// The layout is worked out from the screen of the frame: the frame after a resize (a phone
// turned, a window dragged) already fits the new size, whichever size came before.
TEST_F(ScreenFitTest, the_frame_after_a_resize_lays_the_home_out_for_the_new_size) {
    engine::DeviceInfo::SetScreenSize(540, 960);
    engine::GameObject* home = Open(Gildrun::UIPopUpUpgrade::ResourcePathUIPopUpUpgrade);
    ASSERT_NE(home, nullptr);
    for (glm::ivec2 screen : screen_fit::kScreens) {
        engine::DeviceInfo::SetScreenSize(screen.x, screen.y);
        world->Tick(kStep);
        screen_fit::ExpectControlsFit(*home, glm::vec2(screen),
                                      "home after a resize to " + SizeName(screen));
        // Where a tap lands follows at once too.
        engine::GameObject* play =
            world->Find("PopupCanvas/PopUpParent/UI_PopUp_Upgrade/ButtonClose");
        ASSERT_NE(play, nullptr);
        const glm::vec4 rect = engine::ui::ScreenRectOf(*play, glm::vec2(screen));
        const glm::vec2 centre(rect.x + 0.5f * rect.z, rect.y + 0.5f * rect.w);
        EXPECT_EQ(engine::ui::ClickTargetOf(engine::ui::HitTest(*world, glm::vec2(screen), centre)),
                  play)
            << SizeName(screen);
    }
}

}  // namespace
}  // namespace Harbix::testing
