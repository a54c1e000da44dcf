/*
 * Drives RunPause through its button, back key, focus and resume handlers and checks what each
 * does to the run. A held run has zero time scale, zero road speed and a paused song; resuming
 * goes through a 3, 2, 1 countdown that must itself run on unscaled time. Each test builds the
 * scene, ticks once for Start, usually touches to begin playing, and then calls the handlers
 * directly. The results are read from the static game state, the road clock and the fake song's
 * records.
 */
#include "game/run/run_pause.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/run/ui_pop_up_pause.h"
#include "tests/game/run/run_fixture.h"

namespace Harbix::Gildrun::testing {
namespace {

using engine::GameObject;

class RunPauseTest : public RunFixture {
  protected:
    void BuildWithPause(float songLength = 100.0f) {
        // Set before Build, so the length is in place when the components start. The default of
        // 100 s lies well past the last note at 60 s, so the song does not run out during a test.
        song->length = songLength;
        Build({MakeNote(SoundType::Monney, 1.0f), MakeNote(SoundType::Cake, 60.0f)});
        // Build's own scope closed when it returned. No Tick has run in between, so the pause
        // object starts in the same first frame as the rest.
        engine::World::BuildScope scope;
        pause = GameObject::Create("RunPause")->AddComponent<RunPause>();
        pause->m_mainGameManager = manager;
        button = GameObject::Create("ButtonPause");
        pause->m_buttonPause = button;
        countdown = GameObject::Create("PauseCountdown");
        pause->m_objCountdown = countdown;
        // The text sits on the countdown object itself, so hiding that object hides the number
        // too.
        number = countdown->AddComponent<engine::ui::Text>();
        pause->m_txtCountdown = number;
    }
    int PausePopups() const {
        // Counts popups opened so far, not those still open; closing one does not lower it.
        return static_cast<int>(
            std::count(popups.begin(), popups.end(), UIPopUpPause::ResourcePathUIPopUpPause));
    }
    // The added half rounds to the nearest frame instead of cutting off: 1.05 s is 63 frames even
    // if the division gives 62.99.
    void TickSeconds(float seconds) { Tick(static_cast<int>(seconds / kFrame + 0.5f)); }
    // Up to the frame whose routine step ends the countdown, which runs after the road's.
    void TickUntilResumed() {
        // Gives up after 1000 frames, about 16.7 s, without failing, so callers check the state
        // afterwards.
        for (int limit = 1000; pause->IsPaused() && limit > 0; --limit) Tick();
    }

    RunPause* pause = nullptr;
    GameObject* button = nullptr;
    GameObject* countdown = nullptr;
    engine::ui::Text* number = nullptr;
};

TEST_F(RunPauseTest, a_pause_holds_the_run_and_the_countdown_resumes_it_rewound) {
    BuildWithPause();
    Tick();
    EXPECT_FALSE(button->ActiveSelf());  // nothing to pause before the first touch
    Touch();
    EXPECT_TRUE(button->ActiveSelf());
    RunUntil(21.0f);
    // The fake song does not move on its own. At 20 s against 21 s of road, it trails by the one
    // second the road runs before the song starts.
    song->time = 20.0f;
    const float platesZ = plates->transform().Position().z;

    pause->OnButtonPause();
    EXPECT_TRUE(pause->IsPaused());
    EXPECT_EQ(MainGameState::MainGamePlayState, GameState::Paused);
    EXPECT_FLOAT_EQ(mapLoader->RoadSpeed, 0.0f);
    EXPECT_EQ(song->pauses, 1);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(PausePopups(), 1);

    // Nothing moves; a touch, a saw's pause and the button again change nothing.
    const float clock = mapLoader->TimeCurrentRoad;
    // Frames still pass here; it is the zero time scale and road speed that must keep the clock
    // and the plates in place.
    TickSeconds(2.0f);
    Touch();
    pause->OnButtonPause();
    EXPECT_FLOAT_EQ(mapLoader->TimeCurrentRoad, clock);
    EXPECT_FLOAT_EQ(plates->transform().Position().z, platesZ);
    EXPECT_EQ(MainGameState::MainGamePlayState, GameState::Paused);
    EXPECT_EQ(song->pauses, 1);

    // 3, 2, 1 on unscaled time, the run still held meanwhile.
    song->plays.clear();
    pause->OnButtonResume();
    EXPECT_TRUE(countdown->ActiveSelf());
    EXPECT_EQ(number->text, "3");
    // 63 frames, just past the one-second mark, so the check does not fall on the very frame where
    // the number changes.
    TickSeconds(1.05f);
    EXPECT_EQ(number->text, "2");
    TickSeconds(1.0f);
    EXPECT_EQ(number->text, "1");
    EXPECT_FLOAT_EQ(mapLoader->TimeCurrentRoad, clock);
    EXPECT_TRUE(song->plays.empty());
    TickUntilResumed();

    // Then on as a continue goes on: 2 s back on both clocks.
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_FALSE(countdown->ActiveSelf());
    EXPECT_EQ(MainGameState::MainGamePlayState, GameState::Playing);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(mapLoader->RoadSpeed, 13.0f);
    // A fatal check, because back() on an empty vector is undefined.
    ASSERT_EQ(song->plays.size(), 1u);
    // The song goes from 20 s back to 18 s, and the road to 18 + 1 = 19 s. The match is exact
    // because the wait stopped on the resuming frame, after the road had already taken its step.
    EXPECT_FLOAT_EQ(song->plays.back(), 18.0f);
    EXPECT_FLOAT_EQ(mapLoader->TimeCurrentRoad, 19.0f);
}

// Only a playing run pauses: the button, the back key and a lost focus leave any other be.
enum class Moment { BeforeTheFirstTouch, AtARevive, AfterTheRoadEnd };
struct NotPlaying {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    Moment moment;
};

class RunPauseNotPlayingTest : public RunPauseTest,
                               public ::testing::WithParamInterface<NotPlaying> {};

TEST_P(RunPauseNotPlayingTest, the_run_is_left_as_it_is) {
    BuildWithPause();
    Tick();
    if (GetParam().moment != Moment::BeforeTheFirstTouch) {
        Touch();
        Tick(30);
    }
    if (GetParam().moment == Moment::AtARevive) PostEvent(counter, EventInGameConfig::OnGamePause);
    if (GetParam().moment == Moment::AfterTheRoadEnd) {
        // The state is set directly, which spares the test from playing to the end of the road.
        MainGameState::MainGamePlayState = GameState::GameOver;
    }
    // Taken after the moment is set up: the revive case may already have changed the state and
    // paused the song, so the handlers are compared with this and not with zero.
    const GameState state = MainGameState::MainGamePlayState;
    const int songPauses = song->pauses;
    pause->OnButtonPause();
    pause->OnButtonBackKey();
    pause->OnApplicationFocus(false);
    pause->OnApplicationFocus(true);
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_EQ(PausePopups(), 0);
    EXPECT_EQ(MainGameState::MainGamePlayState, state);
    EXPECT_EQ(song->pauses, songPauses);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    States, RunPauseNotPlayingTest,
    ::testing::Values(NotPlaying{"before_the_first_touch", Moment::BeforeTheFirstTouch},
                      NotPlaying{"at_a_revive", Moment::AtARevive},
                      NotPlaying{"after_the_road_end", Moment::AfterTheRoadEnd}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunPauseTest, a_lost_focus_or_back_during_the_countdown_shows_the_pause_again) {
    BuildWithPause();
    Tick();
    Touch();
    RunUntil(10.0f);
    pause->OnApplicationFocus(false);
    EXPECT_EQ(PausePopups(), 1);
    // Regaining focus must neither resume the run nor open a second popup.
    pause->OnApplicationFocus(true);  // back: still paused, waiting for the player
    EXPECT_TRUE(pause->IsPaused());
    EXPECT_EQ(PausePopups(), 1);

    pause->OnButtonResume();
    // Halfway through the three seconds, so the countdown is surely still running when focus is
    // lost.
    TickSeconds(1.5f);
    pause->OnApplicationFocus(false);
    EXPECT_EQ(PausePopups(), 2);
    EXPECT_FALSE(pause->IsCountingDown());
    EXPECT_FALSE(countdown->ActiveSelf());
    // Longer than the 1.5 s that were left, so a countdown that had not really been stopped would
    // have resumed the run by now.
    TickSeconds(3.0f);
    EXPECT_EQ(MainGameState::MainGamePlayState, GameState::Paused);

    pause->OnButtonResume();
    TickSeconds(0.5f);
    pause->OnButtonBackKey();
    EXPECT_EQ(PausePopups(), 3);
    TickSeconds(3.0f);
    EXPECT_TRUE(pause->IsPaused());
}

// Held in the second before the song starts, the road stays where it was: a rewind to the song's
// start would move it ahead of its own start countdown.
TEST_F(RunPauseTest, a_pause_before_the_song_starts_resumes_where_it_was) {
    BuildWithPause();
    Tick();
    Touch();
    // The song starts at 1 s of road, so at 0.5 s it has not been played yet and plays is still
    // empty.
    RunUntil(0.5f);
    const float clock = mapLoader->TimeCurrentRoad;
    pause->OnButtonPause();
    pause->OnButtonResume();
    TickUntilResumed();
    // TickUntilResumed can give up quietly, and an unchanged clock would then prove nothing.
    ASSERT_EQ(MainGameState::MainGamePlayState, GameState::Playing);
    EXPECT_FLOAT_EQ(mapLoader->TimeCurrentRoad, clock);
    EXPECT_TRUE(song->plays.empty());
}

TEST_F(RunPauseTest, leaving_the_scene_while_paused_gives_back_the_time_scale) {
    BuildWithPause();
    Tick();
    Touch();
    RunUntil(5.0f);
    pause->OnButtonPause();
    // Shows that the scale really was zero; otherwise the last check would pass without any
    // restoring.
    ASSERT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    GameObject::Destroy(&pause->gameObject());
    // The time scale is checked only after a frame, which lets the destruction take effect. It is
    // shared by the whole process, so a zero left behind would freeze the next scene.
    Tick();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

}  // namespace
}  // namespace Harbix::Gildrun::testing
