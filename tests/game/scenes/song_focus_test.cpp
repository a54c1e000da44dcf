/*
 * Checks how a song reacts when the window loses and regains focus. RegisterGame sets the game up
 * in a fresh world, after which the tests speak only to SoundManager and AppFocus and read
 * IsPlaying to see the outcome. The hold for focus and the pause set by the game have to stay
 * separate, or coming back would restart a song the game had stopped.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/process_statics.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/io/player_prefs.h"
#include "engine/platform/app_focus.h"
#include "game/audio/sound_manager.h"
#include "game/scenes/game_boot.h"

namespace Harbix::Gildrun {
namespace {

class SongFocusTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::ResetProcessStatics();
        std::string pattern =
            (std::filesystem::temp_directory_path() / "gildrun-focus-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        engine::PlayerPrefs::Open(m_dir / "prefs.sqlite");
        // The clear comes before RegisterGame so that it can't wipe anything that call registers.
        engine::Templates::Clear();
        RegisterGame(world);
    }
    void TearDown() override {
        engine::PlayerPrefs::Close();
        engine::ResetProcessStatics();
        std::filesystem::remove_all(m_dir);
    }

    engine::World world;
    std::filesystem::path m_dir;
};

TEST_F(SongFocusTest, a_playing_song_holds_while_the_window_is_away_and_goes_on_after) {
    SoundManager& sound = SoundManager::Instance();
    sound.PlaySong(0.f);
    engine::AppFocus::Report(false);
    EXPECT_FALSE(sound.m_fmodHelper.IsPlaying);
    engine::AppFocus::Report(false);  // told twice: still one hold
    // One return ends the hold although the loss was reported twice, so reports aren't counted
    // against each other.
    engine::AppFocus::Report(true);
    EXPECT_TRUE(sound.m_fmodHelper.IsPlaying);
}

TEST_F(SongFocusTest, a_song_the_game_paused_stays_paused_when_the_window_comes_back) {
    SoundManager& sound = SoundManager::Instance();
    sound.PlaySong(0.f);
    sound.SetPauseSong(true);
    engine::AppFocus::Report(false);
    engine::AppFocus::Report(true);
    EXPECT_FALSE(sound.m_fmodHelper.IsPlaying);
}

}  // namespace
}  // namespace Harbix::Gildrun
