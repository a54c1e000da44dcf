/*
 * Runs tweens frame by frame through the fixture's Run and RunSeconds and checks the values they
 * write to transforms or hand to callbacks. Thirty frames make half a second of real time, so
 * frame counts are picked to stop just before, at or just past a tween's end. Values in mid-flight
 * are compared with ranges or tolerances, while end values are mostly compared exactly, because a
 * finished tween must land on its target and not merely near it. The time scale is global state,
 * so tests that change it affect every scaled tween that is alive.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "tests/engine/anim/tween_fixture.h"

namespace {

using anim_test::kStep;
using anim_test::TweenTest;
using engine::Ease;
using engine::GameObject;
using engine::Time;
using engine::Tween;
namespace Tweens = engine::Tweens;

TEST_F(TweenTest, move_reaches_its_target_exactly_and_completes_once) {
    GameObject* go = GameObject::Create("box");
    go->transform().SetPosition({1, 2, 3});
    int completions = 0;
    Tween t = Tweens::Move(go, {4.1f, -2.3f, 7.7f}, 0.5f).OnComplete([&] { ++completions; });
    // Fifteen frames are 0.25 s, half of the tween, so x has to lie strictly between 1 and 4.1
    // whatever the default ease is.
    Run(15);
    EXPECT_TRUE(t.IsActive());
    const glm::vec3 mid = go->transform().Position();
    EXPECT_GT(mid.x, 1.0f);
    EXPECT_LT(mid.x, 4.1f);
    // This makes 31 frames, one more than 0.5 s needs, so rounding in the summed steps cannot
    // leave the tween a hair short of its end.
    Run(16);
    // The comparison is exact on purpose: 4.1, -2.3 and 7.7 have no exact float form, so a last
    // step that only added up differences could miss them by a bit.
    EXPECT_EQ(go->transform().Position(), glm::vec3(4.1f, -2.3f, 7.7f));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
    // Further frames must find nothing left to run, neither a second callback nor a tween still
    // counted as active.
    Run(10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, scaled_tween_follows_the_time_scale_and_unscaled_ignores_it) {
    GameObject* scaled = GameObject::Create("scaled");
    GameObject* unscaled = GameObject::Create("unscaled");
    Tweens::LocalMoveX(scaled, 10.0f, 0.5f).SetEase(Ease::Linear);
    Tweens::LocalMoveX(unscaled, 10.0f, 0.5f).SetEase(Ease::Linear).SetUpdate(true);
    // The scale changes after both tweens exist, so it has to be taken into account on each frame
    // and not fixed at creation.
    Time::SetTimeScale(0.2f);
    Run(30);  // 0.5 s of real time, 0.1 s of game time
    EXPECT_FLOAT_EQ(unscaled->transform().LocalPosition().x, 10.0f);
    // 0.1 s of game time is a fifth of the 0.5 s duration, and a linear ease turns that into 10 *
    // 0.2 = 2.
    EXPECT_NEAR(scaled->transform().LocalPosition().x, 2.0f, 0.01f);
    // Now 160 frames have passed, about 2.67 s of real time or 0.53 s of game time, just enough to
    // finish the scaled tween.
    Run(130);
    EXPECT_FLOAT_EQ(scaled->transform().LocalPosition().x, 10.0f);
}

TEST_F(TweenTest, local_axis_move_changes_only_that_axis) {
    GameObject* go = GameObject::Create("body");
    go->transform().SetLocalPosition({1, 0, 5});
    Tweens::LocalMoveY(go, 2.5f, 0.5f).SetEase(Ease::OutSine);
    Run(15);
    go->transform().SetLocalPosition({3, go->transform().LocalPosition().y, 5});  // moved meanwhile
    RunSeconds(0.5f);
    // x = 3 was written in mid-tween. A tween that stored the whole start vector would put x back
    // to 1.
    EXPECT_EQ(go->transform().LocalPosition(), glm::vec3(3, 2.5f, 5));
}

TEST_F(TweenTest, jump_arcs_above_the_line_and_lands_on_the_point) {
    GameObject* go = GameObject::Create("weapon");
    Tweens::Jump(go, {4, 0, 8}, 2.0f, 1, 1.0f).SetEase(Ease::Linear);
    // Half of the 1 s jump: x is halfway to 4, and the single arc of height 2 is at its top over a
    // line that stays at y = 0.
    Run(30);
    const glm::vec3 top = go->transform().Position();
    EXPECT_NEAR(top.x, 2.0f, 0.01f);
    EXPECT_NEAR(top.y, 2.0f, 0.01f);
    RunSeconds(0.5f);
    EXPECT_EQ(go->transform().Position(), glm::vec3(4, 0, 8));
}

TEST_F(TweenTest, rotate_turns_to_euler_angles) {
    GameObject* go = GameObject::Create("visual");
    Tweens::LocalRotate(go, glm::vec3(0, 90, 0), 0.1f);
    RunSeconds(0.1f);
    const glm::vec3 euler = go->transform().LocalEulerAngles();
    EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
    EXPECT_NEAR(euler.y, 90.0f, 1e-3f);
    EXPECT_NEAR(euler.z, 0.0f, 1e-3f);
}

TEST_F(TweenTest, punch_scale_wobbles_around_the_start_scale_and_returns_to_it) {
    GameObject* go = GameObject::Create("digits");
    go->transform().SetLocalScale({2, 2, 2});
    bool done = false;
    Tweens::PunchScale(go, {0.1f, 0.1f, 0.1f}, 0.2f, 10, 1.0f).OnComplete([&] { done = true; });
    float highest = 2.0f;
    float lowest = 2.0f;
    // Twelve frames cover the 0.2 s punch. The scale is sampled after each one, since the swings
    // are gone by the time the tween ends.
    for (int i = 0; i < 12; ++i) {
        Run(1);
        highest = std::max(highest, go->transform().LocalScale().x);
        lowest = std::min(lowest, go->transform().LocalScale().x);
    }
    EXPECT_TRUE(done);
    // The punch adds up to 0.1 to a scale of 2, so 2.05 asks for at least half of it to show at a
    // sampled frame.
    EXPECT_GT(highest, 2.05f);
    EXPECT_LT(lowest, 1.99f);  // elasticity 1 swings back past the start
    EXPECT_EQ(go->transform().LocalScale(), glm::vec3(2, 2, 2));
}

TEST_F(TweenTest, counter_counts_up_and_ends_exactly_at_its_end_value) {
    std::vector<int> seen;
    Tweens::Counter(40, 60, 1.0f, [&](int v) { seen.push_back(v); });
    float last = 0.0f;
    Tweens::Value(0.1f, 0.3f, 0.7f, [&](float v) { last = v; }).SetEase(Ease::InOutSine);
    RunSeconds(1.0f);
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // The first call may already be past the start, so only a lower bound is checked here, while
    // the last value must be exactly 60.
    EXPECT_GE(seen.front(), 40);
    EXPECT_EQ(seen.back(), 60);
    EXPECT_EQ(last, 0.3f);
}

TEST_F(TweenTest, float_tween_starts_from_the_getter_value_when_it_starts) {
    float alpha = 1.0f;
    Tweens::Fade(
        nullptr, [&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 0.2f)
        .SetDelay(0.5f)
        .SetEase(Ease::Linear);
    // Six frames are 0.1 s, well inside the 0.5 s delay, so the fade has not yet read its start
    // value.
    Run(6);
    alpha = 0.5f;  // changed during the delay: the fade starts from here
    Run(30);       // 0.1 s into the fade
    // Halfway through the 0.2 s fade from 0.5 to 0 gives 0.25. A start value read at creation
    // would give 0.5 instead.
    EXPECT_NEAR(alpha, 0.25f, 0.01f);
    RunSeconds(0.2f);
    EXPECT_EQ(alpha, 0.0f);
}

TEST_F(TweenTest, delay_calls_back_after_its_time_and_unscaled_delay_runs_in_slow_motion) {
    int scaled = 0;
    int unscaled = 0;
    Tweens::Delay(0.5f, [&] { ++scaled; });
    Tweens::Delay(0.5f, [&] { ++unscaled; }).SetUpdate(true);
    // A scale of 0 stops game time altogether, so only the delay that runs on unscaled time can
    // expire.
    Time::SetTimeScale(0.0f);
    RunSeconds(0.5f);
    EXPECT_EQ(unscaled, 1);
    EXPECT_EQ(scaled, 0);
    Time::SetTimeScale(1.0f);
    // The scaled delay gained nothing while time stood still and needs its full 0.5 s from here.
    RunSeconds(0.5f);
    EXPECT_EQ(scaled, 1);
}

TEST_F(TweenTest, pause_holds_the_value_and_play_resumes_from_there) {
    GameObject* go = GameObject::Create("box");
    Tween t = Tweens::LocalMoveX(go, 1.0f, 0.5f).SetEase(Ease::Linear);
    Run(15);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    const float held = go->transform().LocalPosition().x;
    Run(60);
    EXPECT_EQ(go->transform().LocalPosition().x, held);
    EXPECT_TRUE(t.IsActive());
    t.Play();
    // With the 15 frames before the pause this makes 29 of the 30 needed, so the value is still
    // short of 1. The 60 paused frames must not count.
    Run(14);
    EXPECT_LT(go->transform().LocalPosition().x, 1.0f);
    Run(2);
    EXPECT_EQ(go->transform().LocalPosition().x, 1.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, kill_with_complete_snaps_to_the_end_and_calls_on_complete_once) {
    GameObject* go = GameObject::Create("box");
    int completions = 0;
    Tween t = Tweens::Scale(go, 3.0f, 1.0f).OnComplete([&] { ++completions; });
    Run(5);
    t.Kill(true);
    EXPECT_EQ(go->transform().LocalScale(), glm::vec3(3.0f));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
    // The handle now refers to a finished tween, and killing it again must not repeat the
    // callback.
    t.Kill(true);
    Run(60);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, kill_without_complete_leaves_the_value_where_it_was) {
    GameObject* go = GameObject::Create("box");
    bool completed = false;
    Tween t = Tweens::LocalMoveZ(go, -15.0f, 1.0f).OnComplete([&] { completed = true; });
    Run(10);
    const float z = go->transform().LocalPosition().z;
    t.Kill();
    Run(60);
    EXPECT_EQ(go->transform().LocalPosition().z, z);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, kill_with_complete_from_its_own_update_completes_once) {
    GameObject* go = GameObject::Create("box");
    int completions = 0;
    // Declared before the assignment so that the callback can capture it by reference. The
    // callback first runs inside Run, when t already holds the tween.
    Tween t;
    t = Tweens::LocalMoveX(go, 5.0f, 1.0f).OnUpdate([&] { t.Kill(true); }).OnComplete([&] {
        ++completions;
    });
    Run(3);
    // Kill(true) is called while the tween is being updated, so the completion it triggers and the
    // normal end of the update must not both count.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(go->transform().LocalPosition().x, 5.0f);
}

TEST_F(TweenTest, custom_ease_curve_and_function_shape_the_progress) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    // Keys are pairs of progress and value: at half time the curve is on its middle key, 0.9,
    // while the cubic function below gives 0.5 * 0.5 * 0.5 = 0.125.
    Tweens::LocalMoveX(a, 1.0f, 1.0f).SetEase(engine::AnimationCurve{{0, 0}, {0.5f, 0.9f}, {1, 1}});
    Tweens::LocalMoveX(b, 1.0f, 1.0f).SetEase([](float t) { return t * t * t; });
    Run(30);
    EXPECT_NEAR(a->transform().LocalPosition().x, 0.9f, 0.01f);
    EXPECT_NEAR(b->transform().LocalPosition().x, 0.125f, 0.01f);
    RunSeconds(0.5f);
    EXPECT_EQ(a->transform().LocalPosition().x, 1.0f);
    EXPECT_EQ(b->transform().LocalPosition().x, 1.0f);
}

TEST_F(TweenTest, inactive_target_keeps_its_tween_running) {
    GameObject* go = GameObject::Create("popup");
    // Deactivating the target neither pauses nor kills a tween, so the value still arrives on
    // time.
    go->SetActive(false);
    Tweens::LocalMoveY(go, 1.0f, 0.2f);
    RunSeconds(0.2f);
    EXPECT_EQ(go->transform().LocalPosition().y, 1.0f);
}

}  // namespace
