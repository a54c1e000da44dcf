// A saw hit as the player lives it: the hit's feedback, the revive popup after it, and the
// runner's grace after a granted continue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/platform/haptics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "game/audio/vibration_setting.h"
#include "game/player/camera_folow.h"
#include "game/player/grace_blink.h"
#include "game/player/hit_feedback.h"
#include "game/road/saw_behaviour.h"
#include "game/rules/hazard_grace.h"
#include "tests/game/run/run_fixture.h"

namespace Harbix::Gildrun::testing {
namespace {

using engine::GameObject;

// Offers a run that has just been continued after a saw hit, so that a test can begin inside the
// grace. Tests that build their own scene use only Frames from it.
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
        // Places the song 1 s behind the road, so that the continue takes it to 18 and the road to
        // 19.
        song->time = 20.0f;
        Listen(EventInGameConfig::OnGamePause);
        first->OntriggerSaw();
        // A failed ASSERT returns from this helper only and the calling test carries on;
        // GoogleTest also needs the helper to return void.
        ASSERT_EQ(MainGameState::MainGamePlayState, GameState::Paused);
        PostEvent(counter, EventInGameConfig::OnGameContinue);
        ASSERT_EQ(MainGameState::MainGamePlayState, GameState::Playing);
        continuedAt = mapLoader->TimeCurrentRoad;
        // Forgets the pause just caused, so that later checks count only hits after the continue.
        counter->received.clear();
    }

    // Counts frames, not road time, so it also passes time while the run is paused. Adding 0.5
    // rounds to the nearest frame, where the cast alone would turn 59.99 into 59.
    void Frames(float seconds) { Tick(static_cast<int>(seconds / kFrame + 0.5f)); }

    SawBehaviour* first = nullptr;
    SawBehaviour* second = nullptr;
    // Road clock right after the continue; the grace is measured from here.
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

// Continued at 19 s, the grace ends at 21 s, so 1.9 tries the saws at about 20.9 and 2.1 at about
// 21.1. The 0.1 s margins keep whole-frame steps from crossing the edge.
TEST_P(ReviveGraceEdgeTest, saws_let_the_runner_through_for_two_seconds_of_run) {
    HitAndContinue();
    EXPECT_TRUE(HazardGrace::Protects());
    RunUntil(continuedAt + GetParam().after);
    // The first saw is tried before the second, because once the second has paused the run,
    // silence from the first would prove nothing. At 2.1 s the grace no longer explains that
    // silence.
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
    // Switches the state without posting events, since OnGameContinue would rewind the road and
    // spoil the comparison.
    MainGameState::SetStatePause();
    // Longer than the whole grace, so one counted in frame time would have run out.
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
        // Off before the run starts, so a blink that simply enabled every part at its end would
        // fail.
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
    // Read back instead of assumed to be 19, because this test does not place the song before the
    // hit.
    const float continuedAt = mapLoader->TimeCurrentRoad;
    int hiddenFrames = 0;
    int shownFrames = 0;
    // Stops about a frame short of the end, so that the body being whole again is not counted as
    // part of the blink.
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
    // Half a blink period, the stretch for which the body stays shown or hidden. The cases fit
    // halves counted back from the end of the grace: 0.5 of a half lies in number 0, shown, and
    // 1.5 in number 1, hidden. The full 2 s is shown, and slightly less is already hidden. With no
    // time left the body is shown.
    const float half = 0.5f / GraceBlink::kBlinksPerSecond;
    const Case cases[] = {{0.0f, true},        {-1.0f, true},
                          {2.0f, true},        {2.0f - 0.5f * half, false},
                          {0.5f * half, true}, {1.5f * half, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        EXPECT_EQ(GraceBlink::ShownAt(c.left), c.shown);
    }
}

// A hit flashes the screen, shakes the camera and pulses the phone (when vibration is on) at
// once, while the run stands paused; the revive popup opens once that is over.
struct HitCase {
    const char* name;
    // 1 is on and 0 is off, the reverse of MUSIC_STATUS, where 1 means off.
    int vibration;
    int heavyPulses;
};
class HitFeedbackTest : public ReviveGraceTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitFeedbackTest, a_hit_is_felt_before_the_revive_popup_opens) {
    engine::PlayerPrefs::SetInt(VibrationSetting::VIBRATION_STATUS, GetParam().vibration);
    // The counts are static, so pulses from earlier tests would otherwise be included.
    engine::Haptics::ResetCounts();
    Build(TwoNotes());
    HitFeedback* feedback = nullptr;
    CameraFolow* follow = nullptr;
    engine::ui::Image* flash = nullptr;
    {
        engine::World::BuildScope scope;
        GameObject* camera = GameObject::Create("Camera");
        camera->transform().SetPosition({0.0f, 5.0f, -7.0f});
        follow = camera->AddComponent<CameraFolow>();
        follow->m_targetPos = player;
        flash = GameObject::Create("Flash")->AddComponent<engine::ui::Image>();
        feedback = player->AddComponent<HitFeedback>();
        feedback->m_flash = flash;
        feedback->m_camera = follow;
        manager->m_hitFeedback = feedback;
    }
    Tick();
    Touch();
    RunUntil(5.0f);
    EXPECT_FALSE(flash->gameObject().ActiveSelf());
    // Taken after some running, as the camera follows the player and need not be where it was
    // placed. The shake must end back here.
    const glm::vec3 cameraAtRest = follow->transform().Position();
    popups.clear();

    PostEvent(counter, EventInGameConfig::OnGamePause);
    EXPECT_EQ(MainGameState::MainGamePlayState, GameState::Paused);
    // No frame has run since the event, so the pulse, flash and shake must all start while it is
    // being handled.
    EXPECT_EQ(engine::Haptics::Count(engine::HapticImpact::Heavy), GetParam().heavyPulses);
    EXPECT_TRUE(flash->gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(flash->color.a, HitFeedback::kFlashAlpha);
    EXPECT_TRUE(follow->IsShaking());
    EXPECT_TRUE(popups.empty()) << "the popup waits for the flash";

    // The run is still paused, so the shake and the fade have to advance without the road clock.
    Tick(3);
    EXPECT_NE(follow->transform().Position(), cameraAtRest) << "shaken";
    EXPECT_LT(flash->color.a, HitFeedback::kFlashAlpha) << "fading";
    // With the three frames above, this goes just past the delay, when the popup is open and the
    // feedback over.
    Frames(MainGameManager::kReviveDelay);
    EXPECT_EQ(popups, std::vector<std::string>{std::string(RunPopupPath::Revive)});
    EXPECT_FALSE(feedback->IsPlaying());
    EXPECT_FALSE(flash->gameObject().ActiveSelf());
    EXPECT_FALSE(follow->IsShaking());
    EXPECT_NEAR(glm::distance(follow->transform().Position(), cameraAtRest), 0.0f, 1e-4f);
    EXPECT_EQ(feedback->PlayCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Vibration, HitFeedbackTest,
                         ::testing::Values(HitCase{"vibration_on", 1, 1},
                                           HitCase{"vibration_off", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The bot answers a revive it cannot find yet as a granted continue: the popup must not open
// over the running road afterwards.
TEST_F(ReviveGraceTest, a_continue_before_the_popup_opens_keeps_it_closed) {
    Build(TwoNotes());
    Tick();
    Touch();
    RunUntil(5.0f);
    popups.clear();
    PostEvent(counter, EventInGameConfig::OnGamePause);
    // A single frame is shorter than the delay, so the continue arrives with the popup still
    // pending.
    Tick();
    PostEvent(counter, EventInGameConfig::OnGameContinue);
    Frames(1.0f);
    EXPECT_TRUE(popups.empty());
    EXPECT_EQ(MainGameState::MainGamePlayState, GameState::Playing);
}

}  // namespace
}  // namespace Harbix::Gildrun::testing
