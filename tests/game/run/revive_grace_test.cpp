// The runner's grace after a granted continue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "game/player/grace_blink.h"
#include "game/road/saw_behaviour.h"
#include "game/rules/hazard_grace.h"
#include "tests/game/run/run_fixture.h"

namespace Harbix::Gildrun::testing {
namespace {

using engine::GameObject;

class ReviveGraceTest : public RunFixture {
  protected:
    // A playing run paused by a saw at road clock 21 and continued: the road clock is then 19.
    void HitAndContinue() {
        song->length = 100.0f;
        Build({MakeNote(SoundType::Monney, 1.0f), MakeNote(SoundType::Cake, 60.0f)});
        {
            engine::World::BuildScope scope;
            first = GameObject::Create("SawFirst")->AddComponent<SawBehaviour>();
            second = GameObject::Create("SawSecond")->AddComponent<SawBehaviour>();
        }
        Tick();
        Touch();
        RunUntil(21.0f);
        song->time = 20.0f;
        Listen(EventInGameConfig::OnGamePause);
        first->OntriggerSaw();
        ASSERT_EQ(MainGameState::MainGamePlayState, GameState::Paused);
        PostEvent(counter, EventInGameConfig::OnGameContinue);
        ASSERT_EQ(MainGameState::MainGamePlayState, GameState::Playing);
        continuedAt = mapLoader->TimeCurrentRoad;
        counter->received.clear();
    }

    void Frames(float seconds) { Tick(static_cast<int>(seconds / kFrame + 0.5f)); }

    SawBehaviour* first = nullptr;
    SawBehaviour* second = nullptr;
    float continuedAt = 0.0f;
};

// The grace is measured on the road clock from the continue: 2 s, however long the run stands
// paused meanwhile; the saw that stopped the run stays harmless after it.
struct GraceEdge {
    const char* name;
    float after;  // road-clock seconds after the continue
    bool pauses;
};
class ReviveGraceEdgeTest : public ReviveGraceTest,
                            public ::testing::WithParamInterface<GraceEdge> {};

TEST_P(ReviveGraceEdgeTest, saws_let_the_runner_through_for_two_seconds_of_run) {
    HitAndContinue();
    EXPECT_TRUE(HazardGrace::Protects());
    RunUntil(continuedAt + GetParam().after);
    first->OntriggerSaw();
    EXPECT_TRUE(counter->received.empty()) << "the saw that stopped the run";
    second->OntriggerSaw();
    EXPECT_EQ(counter->received.size(), GetParam().pauses ? 1u : 0u);
    EXPECT_EQ(MainGameState::MainGamePlayState,
              GetParam().pauses ? GameState::Paused : GameState::Playing);
}

INSTANTIATE_TEST_SUITE_P(Edges, ReviveGraceEdgeTest,
                         ::testing::Values(GraceEdge{"at_once", 0.05f, false},
                                           GraceEdge{"just_inside", 1.9f, false},
                                           GraceEdge{"just_after", 2.1f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReviveGraceTest, a_pause_during_the_grace_does_not_use_it_up) {
    HitAndContinue();
    RunUntil(continuedAt + 1.0f);
    const float left = HazardGrace::Remaining();
    EXPECT_NEAR(left, 1.0f, 2.0f * kFrame);
    MainGameState::SetStatePause();
    Frames(5.0f);
    EXPECT_FLOAT_EQ(HazardGrace::Remaining(), left);
    MainGameState::SetStatePlaying();
    RunUntil(continuedAt + 2.0f + kFrame);
    EXPECT_FALSE(HazardGrace::Protects());
}

// The body blinks through the grace and is whole after it; what was hidden before stays so.
TEST_F(ReviveGraceTest, the_runner_blinks_through_the_grace) {
    song->length = 100.0f;
    GraceBlink* blink = nullptr;
    std::vector<engine::MeshRenderer*> parts;
    engine::MeshRenderer* hidden = nullptr;
    Build({MakeNote(SoundType::Monney, 1.0f), MakeNote(SoundType::Cake, 60.0f)});
    {
        engine::World::BuildScope scope;
        GameObject* body = GameObject::Create("Body", player);
        for (const char* name : {"Look", "Head"}) {
            parts.push_back(GameObject::Create(name, body)->AddComponent<engine::MeshRenderer>());
        }
        hidden = GameObject::Create("Off", body)->AddComponent<engine::MeshRenderer>();
        hidden->SetEnabled(false);
        blink = player->AddComponent<GraceBlink>();
        blink->m_body = body;
    }
    Tick();
    Touch();
    RunUntil(21.0f);
    PostEvent(counter, EventInGameConfig::OnGamePause);
    Frames(1.0f);
    EXPECT_FALSE(blink->IsBlinking()) << "no grace while the popup is open";
    PostEvent(counter, EventInGameConfig::OnGameContinue);
    const float continuedAt = mapLoader->TimeCurrentRoad;
    int hiddenFrames = 0;
    int shownFrames = 0;
    while (mapLoader->TimeCurrentRoad < continuedAt + HazardGrace::kSeconds - kFrame) {
        Tick();
        const bool shown = parts[0]->Enabled();
        EXPECT_EQ(parts[1]->Enabled(), shown);
        (shown ? shownFrames : hiddenFrames) += 1;
    }
    EXPECT_GT(hiddenFrames, 20);
    EXPECT_GT(shownFrames, 20);
    Tick(3);
    EXPECT_FALSE(blink->IsBlinking());
    for (engine::MeshRenderer* part : parts) EXPECT_TRUE(part->Enabled());
    EXPECT_FALSE(hidden->Enabled());
}

TEST_F(ReviveGraceTest, blink_phase_counts_down_and_ends_shown) {
    struct Case {
        float left;
        bool shown;
    };
    const float half = 0.5f / GraceBlink::kBlinksPerSecond;
    const Case cases[] = {{0.0f, true},        {-1.0f, true},
                          {2.0f, true},        {2.0f - 0.5f * half, false},
                          {0.5f * half, true}, {1.5f * half, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        EXPECT_EQ(GraceBlink::ShownAt(c.left), c.shown);
    }
}

}  // namespace
}  // namespace Harbix::Gildrun::testing
