/*
 * Covers how sequences lay tweens out in time and how loops repeat them. A test builds a sequence,
 * steps the world by whole frames, then compares object positions and the order of recorded
 * callbacks with a timeline worked out by hand. One frame is 1/60 s, so 0.25 s is 15 frames and
 * many expected values are exact fractions of a tween. Sequences must be put together before their
 * first step, as later changes are refused.
 */
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "tests/engine/anim/tween_fixture.h"

namespace {

using anim_test::kStep;
using anim_test::TweenTest;
using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::Sequence;
using engine::Time;
using engine::Tween;
namespace Tweens = engine::Tweens;

// One callback that fired, with the world's time at that moment.
struct Event {
    std::string name;
    double time;
};

class SequenceTest : public TweenTest {
  protected:
    // Returns a callback that notes its name and time. The name is copied into it, since it runs
    // long after Mark has returned.
    std::function<void()> Mark(std::string name) {
        return [this, name] { events.push_back({name, Time::TimeSinceStart()}); };
    }
    std::vector<Event> events;
};

TEST_F(SequenceTest, places_appends_joins_inserts_intervals_and_callbacks_on_its_timeline) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    Sequence s = Tweens::CreateSequence();
    // A runs from 0 to 0.5 with B joined at its start. The interval ends at 0.75, where the
    // callback fires and C begins, ending at 1.25. D is inserted at 0.1 and ends at 0.3, so it
    // does not lengthen the whole.
    s.Append(Tweens::LocalMoveX(a, 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete(Mark("A")))
        .Join(Tweens::LocalMoveY(b, 1.0f, 0.25f).OnComplete(Mark("B")))
        .AppendInterval(0.25f)
        .AppendCallback(Mark("callback"))
        .Append(Tweens::LocalMoveX(a, 3.0f, 0.5f).SetEase(Ease::Linear).OnComplete(Mark("C")))
        .Insert(0.1f, Tweens::Delay(0.2f, Mark("D")));
    s.OnComplete(Mark("sequence"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.25f);

    // At 1.0 s C is halfway from 1 to 3, which gives 2. Had it taken its start when it was
    // created, at x 0, it would stand at 1.5.
    Run(60);
    // C started from where A left the object, when the sequence reached it.
    EXPECT_NEAR(a->transform().LocalPosition().x, 2.0f, 1e-4f);
    Run(20);

    const std::vector<std::pair<std::string, double>> expected = {
        {"B", 0.25}, {"D", 0.3}, {"A", 0.5}, {"callback", 0.75}, {"C", 1.25}, {"sequence", 1.25}};
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(events[i].name, expected[i].first);
        // Fired in the first frame at or after its time.
        EXPECT_GE(events[i].time, expected[i].second - 1e-6);
        // One frame of slack, as a callback can fire on a frame boundary at the earliest.
        EXPECT_LT(events[i].time, expected[i].second + kStep);
    }
    EXPECT_EQ(a->transform().LocalPosition().x, 3.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, nested_sequence_plays_inside_its_parent) {
    GameObject* go = GameObject::Create("coin");
    Sequence inner = Tweens::CreateSequence();
    // The inner sequence is complete before it is appended, so its 0.2 s counts in the parent: the
    // move runs from 0.2 to 0.3.
    inner.AppendInterval(0.2f).AppendCallback(Mark("inner"));
    Sequence outer = Tweens::CreateSequence();
    outer.AppendCallback(Mark("start")).Append(inner).Append(Tweens::LocalMoveX(go, 1.0f, 0.1f));
    outer.OnComplete(Mark("outer"));
    RunSeconds(0.3f);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].name, "start");
    EXPECT_EQ(events[1].name, "inner");
    EXPECT_NEAR(events[1].time, 0.2, kStep);
    EXPECT_EQ(events[2].name, "outer");
    EXPECT_EQ(go->transform().LocalPosition().x, 1.0f);
}

TEST_F(SequenceTest, kill_with_complete_runs_the_rest_in_order_and_completes_once) {
    GameObject* go = GameObject::Create("camera");
    int completions = 0;
    Sequence s = Tweens::CreateSequence();
    s.Append(Tweens::LocalMoveZ(go, -15.0f, 2.5f))
        .AppendCallback(Mark("arrived"))
        .Append(Tweens::LocalRotate(go, glm::vec3(19, 0, 0), 0.5f));
    s.OnComplete([&] { ++completions; });
    Run(10);
    // About 0.17 s into a 2.5 s move. Completing has to finish the move, fire the callback and
    // apply the rotation that has not started yet.
    s.Kill(true);
    EXPECT_EQ(completions, 1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(go->transform().LocalPosition().z, -15.0f);
    EXPECT_NEAR(go->transform().LocalEulerAngles().x, 19.0f, 1e-3f);
    // Runs past the 3 s the sequence would have taken, to catch a second completion.
    Run(200);
    EXPECT_EQ(completions, 1);
}

TEST_F(SequenceTest, a_started_sequence_or_tween_cannot_be_rearranged) {
    GameObject* go = GameObject::Create("box");
    Sequence s = Tweens::CreateSequence();
    s.AppendInterval(1.0f);
    Tween running = Tweens::LocalMoveX(go, 1.0f, 0.2f);
    // One step makes both s and running count as started. The two refusals below differ: first the
    // receiving sequence is playing, then the tween being added.
    Run(1);
    Tween late = Tweens::LocalMoveY(go, 1.0f, 0.2f);
    s.Append(late);  // refused: the sequence is playing
    Sequence fresh = Tweens::CreateSequence();
    fresh.Append(running);  // refused: the tween is playing
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    EXPECT_FLOAT_EQ(fresh.Duration(), 0.0f);
    RunSeconds(0.2f);
    // Both went on by themselves.
    EXPECT_EQ(go->transform().LocalPosition(), glm::vec3(1, 1, 0));
}

struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    float atTwoThirds;  // value 40 frames in (a third into the second loop)
    float atEnd;
};

// Lets GoogleTest show the case's name instead of its raw bytes.
void PrintTo(const LoopCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds the parameter through WithParamInterface, because TweenTest already derives from the test
// base class.
class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, loops_restart_or_play_back_and_complete_once_at_the_end) {
    const LoopCase& c = GetParam();
    GameObject* go = GameObject::Create("box");
    int completions = 0;
    Tweens::LocalMoveX(go, 1.0f, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(c.loops, c.type)
        .OnComplete([&] { ++completions; });
    Run(40);
    EXPECT_NEAR(go->transform().LocalPosition().x, c.atTwoThirds, 1e-4f);
    // A loop is 30 frames: the rest of all loops plus one for rounding, which is 21 frames for two
    // loops and 51 for three.
    Run(30 * c.loops - 40 + 1);
    EXPECT_EQ(go->transform().LocalPosition().x, c.atEnd);
    EXPECT_EQ(completions, 1);
}

// After 40 frames the second loop is a third done: Restart stands at 1/3, Yoyo on its way back at
// 2/3. An even number of Yoyo loops ends at the start, an odd number at the target.
INSTANTIATE_TEST_SUITE_P(
    Cases, TweenLoops,
    ::testing::Values(LoopCase{"restart_twice", LoopType::Restart, 2, 1.0f / 3.0f, 1.0f},
                      LoopCase{"yoyo_twice", LoopType::Yoyo, 2, 2.0f / 3.0f, 0.0f},
                      LoopCase{"yoyo_three_times", LoopType::Yoyo, 3, 2.0f / 3.0f, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, infinite_yoyo_keeps_going_until_killed) {
    GameObject* go = GameObject::Create("needle");
    bool completed = false;
    Tween t = Tweens::LocalMoveX(go, 1.0f, 0.5f)
                  .SetEase(Ease::Linear)
                  .SetLoops(-1, LoopType::Yoyo)
                  .OnComplete([&] { completed = true; });
    Run(600);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(completed);
    const float x = go->transform().LocalPosition().x;
    EXPECT_GE(x, 0.0f);
    EXPECT_LE(x, 1.0f);
    // Even a tween without an end completes when killed with true.
    t.Kill(true);
    EXPECT_TRUE(completed);
}

TEST_F(SequenceTest, looping_sequence_rewinds_its_tweens_and_fires_callbacks_every_loop) {
    GameObject* go = GameObject::Create("pet");
    go->transform().SetLocalPosition({0, 0, 0});
    Sequence s = Tweens::CreateSequence();
    s.Append(Tweens::LocalMoveX(go, 1.0f, 0.25f).SetEase(Ease::Linear))
        .Append(Tweens::LocalMoveX(go, 2.0f, 0.25f).SetEase(Ease::Linear))
        .AppendCallback(Mark("end of pass"));
    s.SetLoops(2, LoopType::Restart);
    // A pass takes 30 frames, so 3 frames remain: 0.05 / 0.25 = 0.2. The first tween has to start
    // again from 0, not from the 2 where the pass ended.
    Run(33);  // 0.05 s into the second loop: back near the start
    EXPECT_NEAR(go->transform().LocalPosition().x, 0.2f, 1e-3f);
    Run(30);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(go->transform().LocalPosition().x, 2.0f);

    Sequence yoyo = Tweens::CreateSequence();
    yoyo.Append(Tweens::LocalMoveX(go, 3.0f, 0.25f).SetEase(Ease::Linear));
    yoyo.SetLoops(2, LoopType::Yoyo);
    // 15 frames from 2 up to 3, then 6 frames back: 3 - 0.1 / 0.25 = 2.6.
    Run(21);  // 0.1 s into the way back
    EXPECT_NEAR(go->transform().LocalPosition().x, 2.6f, 1e-3f);
    Run(10);
    EXPECT_EQ(go->transform().LocalPosition().x, 2.0f);
    EXPECT_FALSE(yoyo.IsActive());
}

}  // namespace
