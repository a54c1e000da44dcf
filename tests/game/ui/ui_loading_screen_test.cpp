/*
 * Drives the loading overlay through its label animation, its time limit, its callbacks and scene
 * changes. The overlay is a single instance reached through Instance(), so the tests steer it with
 * OnLoadingScreen and OffLoadingScreen and let time pass by ticking the world. Its built-in word,
 * the localisation tables and the resource roots are shared by the whole process, which is why
 * they are put back between tests and between cases.
 */
#include "game/ui/ui_loading_screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/process_statics.h"
#include "engine/core/world.h"
#include "engine/input/pointer_click_handler.h"
#include "engine/io/resources.h"
#include "engine/ui/text.h"
#include "game/ui/script_localization.h"

namespace {

using Harbix::UILoadingScreen;

class LoadingScreenTest : public ::testing::Test {
  protected:
    // Exact in binary, so that step counts are exact: 0.3 s of dots take 5 steps.
    static constexpr float kStep = 0.0625f;

    void SetUp() override {
        engine::ResetProcessStatics();
        UILoadingScreen::TEXT_LOADING = "Loading ";
        world.Scenes().Register(0, "First", [] {});
        world.Scenes().Register(1, "Second", [] {});
        world.Scenes().LoadScene(0);
        world.Tick(kStep);
    }
    void TearDown() override {
        engine::Resources::SetRoots({});
        engine::ResetProcessStatics();
    }
    // Whole steps of the frame loop, in real (unscaled) time.
    void TickFor(float seconds) {
        // Rounds to the nearest whole step: 9.8 s is 156.8 steps, so 157 are run, which is 9.8125
        // s.
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) world.Tick(kStep);
    }
    // Looks at the overlay's visual object, not at the component, which lives on while nothing is
    // shown.
    bool OverlayShown(UILoadingScreen& screen) { return screen.m_loadingObj->ActiveSelf(); }

    engine::World world;
};

TEST_F(LoadingScreenTest, label_steps_through_three_dots) {
    struct Case {
        const char* name;
        bool withTables;
        std::string word;
    };
    const std::filesystem::path empty = std::filesystem::temp_directory_path();
    // The two words differ by a trailing space, so the label shows which source it came from.
    for (const Case& c :
         {Case{"localised", true, "Loading"}, Case{"built in", false, "Loading "}}) {
        SCOPED_TRACE(c.name);
        UILoadingScreen::TEXT_LOADING = "Loading ";
        // Tables already loaded are dropped, so that the changed roots below can take effect.
        Harbix::ScriptLocalization::ClearTables();
        // Without tables the term has no text and the built-in word stays.
        if (!c.withTables) engine::Resources::SetRoots({empty / "gildrun-no-tables"});
        UILoadingScreen& screen = UILoadingScreen::Instance();
        screen.OnLoadingScreen(true, false);
        std::vector<std::string> seen;
        for (int step = 0; step < 5; ++step) {
            // Five steps are 0.3125 s, just past the 0.3 s a change of dots takes, so each round
            // sees exactly one change.
            TickFor(5 * kStep);
            seen.push_back(screen.m_txtLoading->text);
        }
        EXPECT_EQ(seen, (std::vector<std::string>{c.word + ".", c.word + "..", c.word + "...",
                                                  c.word, c.word + "."}));
        // The instance is destroyed and a tick run, so that the next case gets a new overlay that
        // picks its word afresh.
        engine::GameObject::Destroy(&screen.gameObject());
        world.Tick(kStep);
        engine::Resources::SetRoots({});
    }
}

TEST_F(LoadingScreenTest, a_plain_wait_gives_up_after_ten_seconds_unless_kept) {
    UILoadingScreen& screen = UILoadingScreen::Instance();
    screen.OnLoadingScreen(false, false);
    TickFor(9.8f);
    EXPECT_TRUE(screen.IsLoading());
    // Six more steps bring the wait to 10.1875 s, just over the limit of ten.
    TickFor(0.4f);
    EXPECT_FALSE(screen.IsLoading());
    EXPECT_FALSE(OverlayShown(screen));

    screen.OnLoadingScreen(true, true);
    TickFor(12.0f);
    EXPECT_TRUE(screen.IsLoading());
    EXPECT_TRUE(screen.m_adsNotice->ActiveSelf());
    screen.OffLoadingScreen(false, false);
    EXPECT_FALSE(OverlayShown(screen));
}

TEST_F(LoadingScreenTest, callbacks_run_once_with_the_result) {
    UILoadingScreen& screen = UILoadingScreen::Instance();
    screen.OnLoadingScreen(false, false);  // keepLoading stays false for the next waits
    std::vector<std::string> calls;
    auto success = [&] { calls.push_back("success"); };
    auto failed = [&] { calls.push_back("failed"); };

    screen.OnLoadingScreen(success, failed, false);
    // Ending the wait by hand runs the success callback and uses it up; the later waits add only
    // failures.
    screen.OffLoadingScreen(true, true);
    // The time limit ends a wait without a cancel button as a failure.
    screen.OnLoadingScreen(success, failed, false);
    TickFor(10.5f);
    // A cancel button keeps the wait up until it is pressed.
    screen.OnLoadingScreen(success, failed, true);
    TickFor(10.5f);
    EXPECT_TRUE(screen.IsLoading());
    EXPECT_GT(engine::SendPointerClick(*screen.m_btnCancle), 0);
    screen.OffLoadingScreen(true, true);  // nothing left to run
    // One entry for each of the three waits: ended by hand, timed out, cancelled. A callback left
    // over from an earlier wait would show up as an extra entry.
    EXPECT_EQ(calls, (std::vector<std::string>{"success", "failed", "failed"}));
}

TEST_F(LoadingScreenTest, a_scene_load_takes_down_a_wait_that_is_not_kept) {
    UILoadingScreen& screen = UILoadingScreen::Instance();
    screen.OnLoadingScreen(true, false);
    world.Scenes().LoadScene(1);
    world.Tick(kStep);
    EXPECT_TRUE(screen.IsLoading());

    // The same overlay is switched from kept to not kept, so the second scene load is the one that
    // ends the wait.
    screen.OnLoadingScreen(false, false);
    world.Scenes().LoadScene(0);
    world.Tick(kStep);
    EXPECT_FALSE(screen.IsLoading());
    EXPECT_EQ(UILoadingScreen::InstanceIfExists(), &screen) << "the overlay outlives scenes";
}

}  // namespace
