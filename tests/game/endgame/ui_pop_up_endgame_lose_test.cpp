/*
 * Opens the lose popup, taps its replay button and follows the result: a saved replay mark, a
 * hidden popup and the main game scene one frame later. A repeated replay in between must leave
 * the mark alone.
 */
#include "game/endgame/ui_pop_up_endgame_lose.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/io/player_prefs.h"
#include "game/profile/hx_player_prefs_define.h"
#include "game/rules/scene_id.h"
#include "tests/game/endgame/finale_popup_test_support.h"

namespace Harbix::testing {
namespace {

using Gildrun::SceneID;
using Gildrun::UIPopUpEndgameLose;

const std::string kPopUp = "UI_PopUp_Endgame_Lose";

TEST_F(FinalePopupTest, replay_marks_the_replay_loads_the_main_game_and_ignores_a_second_tap) {
    UIPopUpEndgameLose* popup = manager->CreatePopUp<UIPopUpEndgameLose>(
        UIPopUpEndgameLose::ResourcePathUIPopUpEndgameLose, Gildrun::PopUpAppearType::None, 0.4f,
        {}, true, true);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(banners, 1);
    const std::string key(HxPlayerPrefsDefine::IS_START_GAME_BY_REPLAY);
    ASSERT_TRUE(Tap(kPopUp + "/ButtonReplay"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(key, 0), 1);
    EXPECT_FALSE(IsShown(kPopUp));

    // A second replay before the scene changes does nothing.
    engine::PlayerPrefs::SetInt(key, 0);
    // Called directly because the popup is already hidden and has no button to tap. The mark was
    // cleared just before, so a second write would show as 1.
    popup->Replay();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(key, 0), 0);
    TickFrames(1);
    EXPECT_EQ(ActiveScene(), SceneID::MainGame);
}

}  // namespace
}  // namespace Harbix::testing
