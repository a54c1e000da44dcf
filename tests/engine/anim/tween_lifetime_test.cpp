// Tweens outliving what they animate, handles outliving tweens, and callbacks that change the
// tween table while it is being stepped. Meant to run under AddressSanitizer.
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "tests/engine/anim/tween_fixture.h"

namespace {

using anim_test::TweenTest;
using engine::Component;
using engine::Ease;
using engine::GameObject;
using engine::Sequence;
using engine::Tween;
namespace Tweens = engine::Tweens;

// An owner for float tweens. Their setters write alpha through a raw pointer, so such a tween must
// stop once the component is destroyed.
class Fader : public Component {
  public:
    float alpha = 1.0f;
};

TEST_F(TweenTest, tween_of_a_destroyed_target_stops_quietly_without_its_callbacks) {
    GameObject* go = GameObject::Create("coin");
    int updates = 0;
    bool completed = false;
    Tween t = Tweens::Move(go, {0, 0, 10}, 0.5f).OnUpdate([&] { ++updates; }).OnComplete([&] {
        completed = true;
    });
    Run(10);
    EXPECT_EQ(updates, 10);
    GameObject::Destroy(go);  // gone at the end of this frame
    // The coin lasts until the end of this frame, yet its tween must not update in it any more.
    // The 40 frames that follow are more than the 20 left of the 30-frame tween, so a late
    // OnComplete would show.
    Run(1);
    Run(40);
    EXPECT_EQ(updates, 10);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(t.IsActive());
    // Tweens() is the fixture's method, while Tweens:: names the namespace; a name in front of ::
    // is looked up without regard to functions, so both work in one test.
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, float_tween_owned_by_a_destroyed_component_never_calls_its_setter_again) {
    GameObject* go = GameObject::Create("image");
    auto* fader = go->AddComponent<Fader>();
    int writes = 0;
    Tweens::Fade(
        fader, [fader] { return fader->alpha; },
        [fader, &writes](float a) {
            fader->alpha = a;
            ++writes;
        },
        0.0f, 1.0f);
    Run(5);
    GameObject::Destroy(fader);
    Run(60);  // a write through the dead pointer would be a use after free
    EXPECT_EQ(writes, 5);
}

TEST_F(TweenTest, sequence_stops_without_callbacks_when_a_child_target_dies) {
    GameObject* coin = GameObject::Create("coin");
    bool arrived = false;
    Sequence s = Tweens::CreateSequence();
    s.Append(Tweens::Move(coin, {1, 0, 0}, 0.2f))
        .Append(Tweens::Move(coin, {2, 0, 0}, 0.2f))
        .AppendCallback([&] { arrived = true; });
    Run(5);
    // Unlike Destroy this does not wait for the end of the frame, and it strikes 5 frames into the
    // first move of 12. The final callback does not use the coin, but it is dropped with the whole
    // sequence.
    engine::World::Current().DestroyImmediate(coin);
    Run(60);
    EXPECT_FALSE(arrived);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, handle_to_a_finished_tween_does_not_touch_the_tween_reusing_its_slot) {
    GameObject* go = GameObject::Create("box");
    Tween old = Tweens::LocalMoveX(go, 1.0f, 0.1f);
    RunSeconds(0.1f);
    ASSERT_FALSE(old.IsActive());
    Tween fresh = Tweens::LocalMoveX(go, 5.0f, 0.5f);
    ASSERT_EQ(fresh.Id().slot, old.Id().slot);  // the pooled record was reused
    // Each call would leave a mark if it reached the new tween: Kill(true) or Pause would end
    // IsPlaying, three loops would keep it from being done after 0.5 s, and the callback would
    // fail the test. The slot alone therefore cannot be what a handle is checked by.
    old.Kill(true);
    old.Pause().SetEase(Ease::InQuad).SetLoops(3).OnComplete([] { FAIL(); });
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_FLOAT_EQ(fresh.Duration(), 0.5f);
    RunSeconds(0.5f);
    EXPECT_EQ(go->transform().LocalPosition().x, 5.0f);
}

TEST(TweenHandle, handle_from_a_world_that_is_gone_is_inactive_in_the_next_one) {
    // Declared outside the block so that it outlives its world. The test does without the fixture,
    // whose own world would be alive beside these two.
    Tween stale;
    {
        engine::World first;
        stale = Tweens::Delay(1.0f, [] {});
        EXPECT_TRUE(stale.IsActive());
    }
    engine::World second;
    Tween live = Tweens::Delay(1.0f, [] {});
    EXPECT_EQ(live.Id().slot, stale.Id().slot);
    EXPECT_FALSE(stale.IsActive());
    stale.Kill();
    EXPECT_TRUE(live.IsActive());
    Tween never;
    EXPECT_FALSE(never.IsActive());
    never.Kill(true);
}

TEST_F(TweenTest, kill_tweens_of_stops_tweens_and_sequences_animating_the_target_only) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    auto* fader = a->AddComponent<Fader>();
    Tween move = Tweens::Move(a, {1, 1, 1}, 1.0f);
    Tween fade = Tweens::Float(
        fader, [fader] { return fader->alpha; }, [fader](float v) { fader->alpha = v; }, 0.0f,
        1.0f);
    Sequence s = Tweens::CreateSequence();
    s.AppendInterval(0.2f).Append(Tweens::Scale(a, 2.0f, 1.0f));
    Tween other = Tweens::Move(b, {1, 1, 1}, 1.0f);
    Run(2);
    // The three are the move on the object itself, the fade owned by one of its components, and
    // the sequence, which counts once and not again for its child. After 2 frames the sequence is
    // still in its 0.2 s interval, so a child that has not started yet is found as well.
    EXPECT_EQ(Tweens::KillTweensOf(a), 3);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(s.IsActive());
    EXPECT_TRUE(other.IsActive());
    // With true the tween is completed before it goes, which takes b to (1, 1, 1) after 2 frames
    // of 60.
    EXPECT_EQ(Tweens::KillTweensOf(b, true), 1);
    EXPECT_EQ(b->transform().Position(), glm::vec3(1, 1, 1));
}

TEST_F(TweenTest, callbacks_may_create_and_kill_tweens_during_the_step) {
    GameObject* go = GameObject::Create("box");
    std::vector<Tween> victims;
    for (int i = 0; i < 20; ++i) victims.push_back(Tweens::Delay(1.0f, [] { FAIL(); }));
    int chained = 0;
    Tweens::Delay(0.1f, [&] {
        // The victims sit in the same table that is being stepped at this moment, and the 51
        // tweens made below are added to it during the same pass.
        for (auto& v : victims) v.Kill();
        // Created during the step: first stepped in the next frame, so it cannot finish now.
        for (int i = 0; i < 50; ++i) Tweens::Delay(0.0f, [&] { ++chained; });
        Tweens::LocalMoveX(go, 2.0f, 0.1f);
    });
    Run(6);  // the delay fires in frame 6
    EXPECT_EQ(chained, 0);
    Run(1);
    EXPECT_EQ(chained, 50);
    RunSeconds(0.1f);
    EXPECT_EQ(go->transform().LocalPosition().x, 2.0f);
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, tweens_left_anywhere_in_a_mostly_free_table_keep_running) {
    // More tweens than the table was made for, then most of them killed: the survivors sit in
    // the first slots, the last ones, or scattered, with free slots between.
    struct Case {
        const char* name;
        bool (*survives)(int index);
    };
    const Case cases[] = {
        {"the last ones", [](int i) { return i >= 190; }},
        {"the first and the last", [](int i) { return i == 0 || i == 199; }},
        {"every seventh", [](int i) { return i % 7 == 3; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Tween> tweens;
        int fired = 0;
        int survivors = 0;
        for (int i = 0; i < 200; ++i) tweens.push_back(Tweens::Delay(0.1f, [&] { ++fired; }));
        for (int i = 0; i < 200; ++i) {
            if (c.survives(i))
                ++survivors;
            else
                tweens[static_cast<std::size_t>(i)].Kill();
        }
        Run(1);
        // Made now, in slots just freed below the survivors: they run too.
        for (int i = 0; i < 3; ++i) Tweens::Delay(0.05f, [&] { ++fired; });
        RunSeconds(0.2f);
        // Survivors number 10, 2 and 29 for the three cases, so 13, 5 and 32 callbacks are
        // expected. The cases share one world, and the check below makes sure that none leaves a
        // running tween to the next.
        EXPECT_EQ(fired, survivors + 3);
        EXPECT_EQ(Tweens().ActiveCount(), 0u);
    }
}

TEST_F(TweenTest, bad_input_gives_an_inactive_handle_not_a_crash) {
    EXPECT_FALSE(Tweens::Move(nullptr, {1, 1, 1}, 1.0f).IsActive());
    EXPECT_FALSE(Tweens::Float(
                     nullptr, nullptr, [](float) {}, 1.0f, 1.0f)
                     .IsActive());
    EXPECT_FALSE(Tweens::Counter(0, 1, 1.0f, nullptr).IsActive());
    GameObject* go = GameObject::Create("box");
    bool done = false;
    // No elapsed time ever compares as greater than or equal to NaN, so a tween that kept this
    // duration would never end. The callback is attached after the tween is made and still fires,
    // on the first step.
    Tweens::Scale(go, 2.0f, std::numeric_limits<float>::quiet_NaN()).OnComplete([&] {
        done = true;
    });
    Run(1);
    EXPECT_TRUE(done);  // treated as an instant tween
    EXPECT_EQ(go->transform().LocalScale(), glm::vec3(2.0f));
}

}  // namespace
