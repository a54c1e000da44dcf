// The balloon road of the throw finale: the row the upgrades extend, the reveal as the road comes
// closer, the numbers, the pops, and the end trigger that starts the finale.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "game/base/event_dispatcher_extension.h"
#include "game/finale/list_ballon.h"
#include "game/finale/score_to_sprite.h"
#include "game/finale/trigger_bong_bay.h"
#include "game/finale/trigger_end_game.h"
#include "game/road/text_mesh.h"
#include "game/rules/finale_tuning.h"
#include "game/scenes/end_road_templates.h"
#include "tests/game/road/track_fixture.h"

namespace Harbix::Gildrun::testing {
namespace {

using engine::GameObject;
constexpr int kTemplate = FinaleTuning::kTemplateBalloons;

// The z is relative to the parent, so the spacing checks hold wherever the end road itself stands.
float LocalZ(const engine::Handle<GameObject>& object) {
    return object->transform().LocalPosition().z;
}

// What a display shows: its active digit slots, left to right.
std::string Shown(const ScoreToSprite* display) {
    // Hidden slots are skipped, so 17 on a three-slot display reads "17" without padding. A
    // missing display gives "(none)", which fails the comparison with a readable message instead
    // of crashing the test.
    std::string out;
    if (!display) return "(none)";
    for (const auto& slot : display->imgNumber) {
        if (slot->ActiveSelf()) out += slot->GetComponent<TextMesh>()->text;
    }
    return out;
}

std::string ShownOn(const engine::Handle<GameObject>& holder) {
    return Shown(holder->GetComponentInChildren<ScoreToSprite>(true));
}

// Builds the end road on the fixture's road and records what the finale posts: the end roads sent
// with OnSetRoadEndgame and the number of OnPauseCamera events. `row` belongs to the road
// MakeEndRoad made last, so once that road is destroyed it must not be used until the next call.
class ThrowFinaleTest : public TrackFixture {
  protected:
    void SetUp() override {
        TrackFixture::SetUp();
        // The road sits under the scene's root, as in the game scene.
        scene = GameObject::Create("MainGame");
        // The end trigger test reads the parent to tell whether the finale has taken the end road
        // off the moving road, so `road` needs a parent of its own to hand it to.
        road->transform().SetParent(&scene->transform(), false);
        EventDispatcher::Instance().RegisterListener(
            EventInGameConfig::OnSetRoadEndgame,
            EventCallback::Make(this, 10, [this](const EventPayload& p) {
                endRoadPosts.push_back(p.GetGameObject());
            }));
        EventDispatcher::Instance().RegisterListener(
            EventInGameConfig::OnPauseCamera,
            EventCallback::Make(this, 11, [this](const EventPayload&) { ++cameraPauses; }));
    }
    void TearDown() override {
        // The time scale is global and the finale can leave it slowed, so it is put back here even
        // when a failed assertion ended the test early.
        engine::Time::SetTimeScale(1.0f);
        TrackFixture::TearDown();
    }

    // The classic end road as the road builder makes it, at end-road z on the road.
    GameObject* MakeEndRoad(int strength, int distance, float z = 200.0f) {
        // The levels are stored before the road is dressed, because the row takes its length and
        // its numbers from them.
        engine::PlayerPrefs::SetInt(GildrunConfig::BASE_UPGRADE[0], strength);
        engine::PlayerPrefs::SetInt(GildrunConfig::BASE_UPGRADE[2], distance);
        GameObject* root = nullptr;
        {
            engine::World::BuildScope scope;
            root = GameObject::Create("Road_EndGame", road);
            root->transform().SetLocalPosition({0.0f, 0.0f, z});
            DressThrowEndRoad(*root, "Road_EndGame");
        }
        row = root->transform().Find("Bongbay")->gameObject().GetComponent<ListBallon>();
        return root;
    }

    GameObject* scene = nullptr;
    ListBallon* row = nullptr;
    std::vector<GameObject*> endRoadPosts;
    int cameraPauses = 0;
};

TEST_F(ThrowFinaleTest, UpgradesExtendTheRowAndMoveTheEndMarker) {
    struct Case {
        int strength, distance, balloons, plates, firstNumber;
    };
    // Strength 3 still adds nothing, and strength 4 adds the first balloon. The first number
    // follows the distance level: 3 * 0 + 11 = 11 and 3 * 2 + 11 = 17.
    for (const Case& c : {Case{0, 0, 0, 0, 11}, Case{3, 0, 0, 0, 11}, Case{4, 0, 1, 2, 11},
                          Case{5, 2, 9, 10, 17}}) {
        SCOPED_TRACE("strength " + std::to_string(c.strength) + " distance " +
                     std::to_string(c.distance));
        GameObject* root = MakeEndRoad(c.strength, c.distance);
        const std::size_t balloons = kTemplate + c.balloons;
        // The template's plates reach one past its balloons, under the end marker.
        const std::size_t plates = kTemplate + 1 + c.plates;
        ASSERT_EQ(row->m_listBallon.size(), balloons);
        EXPECT_EQ(row->m_gobjlistBallon.size(), balloons);
        EXPECT_EQ(row->m_listParticle.size(), balloons);
        // The end marker is an extra last entry of m_listRoad, while the number, material and
        // renderer lists hold plates only. This size is asserted because the loops below index by
        // it.
        ASSERT_EQ(row->m_listRoad.size(), plates + 1);
        EXPECT_EQ(row->m_listRoad.back(), row->m_gobjEnd);
        EXPECT_EQ(row->m_numberRoad.size(), plates);
        EXPECT_EQ(row->m_listMaterial.size(), plates);
        EXPECT_EQ(row->m_listMeshRenderer.size(), plates);
        for (std::size_t i = 0; i < balloons; ++i) {
            ASSERT_TRUE(row->m_gobjlistBallon[i] && row->m_listParticle[i]) << i;
            // Balloons are built hidden; they come out as the road approaches or when ActiveBallon
            // is called.
            EXPECT_FALSE(row->m_listBallon[i]->ActiveSelf()) << i;
            EXPECT_NEAR(LocalZ(row->m_listBallon[i]),
                        FinaleTuning::kFirstBalloonLocalZ + FinaleTuning::kBalloonSpacing * i,
                        1e-3f);
        }
        for (std::size_t i = 0; i < plates; ++i) {
            ASSERT_TRUE(row->m_numberRoad[i] && row->m_listMeshRenderer[i]) << i;
            // The number has to stay the first child of its plate.
            EXPECT_EQ(row->m_numberRoad[i]->transform().GetSiblingIndex(), 0);
            EXPECT_NEAR(LocalZ(row->m_listRoad[i]), LocalZ(row->m_listBallon[0]) + 9.66f * i,
                        1e-3f);
        }
        // The marker shares its z with the first plate that has no balloon. With one added balloon
        // that is the plate at index kTemplate + 1.
        EXPECT_NEAR(LocalZ(row->m_gobjEnd),
                    FinaleTuning::kFirstBalloonLocalZ + 9.66f * (kTemplate + c.balloons), 1e-3f);

        row->ActiveBallon();
        EXPECT_EQ(ShownOn(row->m_listBallon[0]), std::to_string(c.firstNumber));
        // The tick after Destroy clears this road away before the next case builds another with
        // the same name and parent.
        engine::GameObject::Destroy(root);
        world.Tick(kStep);
    }
}

TEST_F(ThrowFinaleTest, BalloonsAppearInRoadOrderThenAllAtOnceNumberedFromTheDistanceLevel) {
    GameObject* root = MakeEndRoad(0, 1);
    // Counts the unbroken run from the start of the row where both the balloon and its plate are
    // out. A balloon revealed out of order is not counted, so the count also checks the order.
    const auto revealed = [&] {
        int count = 0;
        while (count < static_cast<int>(row->m_listBallon.size()) &&
               row->m_listBallon[count]->ActiveSelf() && row->m_listRoad[count]->ActiveSelf()) {
            ++count;
        }
        return count;
    };
    // Each call runs one frame, so calling it twice with the same z tells a limit per frame from a
    // limit by distance.
    const auto at = [&](float z) {
        root->transform().SetLocalPosition({0.0f, 0.0f, z});
        world.Tick(kStep);
        return revealed();
    };
    EXPECT_EQ(at(48.5f), 0);
    // The first balloon comes out somewhere between 48.5 and 48.0, and moving on to 45.0 is not
    // yet enough for the second.
    EXPECT_EQ(at(48.0f), 1);
    EXPECT_EQ(at(45.0f), 1);
    EXPECT_EQ(at(40.0f), 2);  // one balloon a frame
    // The road stands still here. The third balloon was already close enough but had to wait for
    // its own frame, and one more frame at this z adds nothing.
    EXPECT_EQ(at(40.0f), 3);
    EXPECT_EQ(at(40.0f), 3);
    // The count also stops at a hidden plate, so the fourth balloon is checked by itself.
    EXPECT_FALSE(row->m_listBallon[3]->ActiveSelf());
    EXPECT_FALSE(row->m_gobjEnd->ActiveSelf());

    // ActiveBallon brings out the rest at once, however far away it is. At distance level 1 the
    // numbers start at 3 * 1 + 11 = 14 and the row is three balloons longer than the template.
    row->ActiveBallon();
    const int first = 3 * 1 + 11;
    for (std::size_t i = 0; i < row->m_listBallon.size(); ++i) {
        EXPECT_TRUE(row->m_listBallon[i]->ActiveSelf()) << i;
        EXPECT_EQ(ShownOn(row->m_listBallon[i]), std::to_string(first + static_cast<int>(i))) << i;
    }
    // The marker is the last entry of m_listRoad, so this loop covers it too.
    for (const auto& plate : row->m_listRoad) EXPECT_TRUE(plate->ActiveSelf());
    const int count = static_cast<int>(row->m_listBallon.size());
    EXPECT_EQ(count, kTemplate + 3);
    // The marker carries on the count: it shows the number that one more balloon would have had.
    EXPECT_EQ(ShownOn(row->m_gobjEnd), std::to_string(first + count));
}

TEST_F(ThrowFinaleTest, OnlyTheWeaponPopsAnArmedBalloonAndReachesTheEndMarker) {
    MakeEndRoad(0, 2, 0.0f);
    row->ActiveBallon();
    // Being visible is not enough for a balloon to pop in play, so the row is armed by this event.
    // The triggers then hold their numbers, from 3 * 2 + 11 = 17 upwards.
    PostEvent(row, EventInGameConfig::OnSetUpBallon);
    for (std::size_t i = 0; i < row->m_listBallon.size(); ++i) {
        const auto* trigger = row->m_listBallon[i]->GetComponent<TriggerBongBay>();
        ASSERT_NE(trigger, nullptr) << i;
        EXPECT_EQ(trigger->m_intNumber, 17 + static_cast<int>(i));
    }
    const std::size_t k = 2;
    engine::GameObject* balloon = row->m_listBallon[k].Get();
    engine::MeshRenderer* plate = row->m_listMeshRenderer[k].Get();
    const glm::vec4 unlit = plate->color;
    // If the plate had its lit colour from the start, the colour checks below could not tell a
    // popped balloon from an untouched one.
    ASSERT_NE(unlit, row->m_listMaterial[k]);
    world.Tick(kStep);
    // Sounds from revealing and arming the row are dropped, so Sounds() reports only what the
    // touches below cause.
    engine::Audio::Backend().ClearEventLog();

    Touch(*balloon->GetComponent<TriggerBongBay>());
    // The player tries the marker as well as the balloon. That the marker ignored it shows further
    // down, where cameraPauses is still 0.
    player->transform().SetPosition(row->m_gobjEnd->transform().Position());
    world.Tick(kStep);
    EXPECT_TRUE(row->m_gobjlistBallon[k]->ActiveSelf());
    EXPECT_EQ(plate->color, unlit);
    EXPECT_FALSE(row->m_numberRoad[k]->ActiveSelf());
    EXPECT_TRUE(Sounds().empty());
    Leave();

    GameObject* weapon = MakePlayer(GildrunConfig::TagWeapon);
    world.Tick(kStep);
    weapon->transform().SetPosition(balloon->transform().Position());
    world.Tick(kStep);
    // One hit has to do all of this together: hide the balloon, play its particles, light the
    // plate and show the number, here 17 + 2 = 19 for index 2.
    EXPECT_FALSE(row->m_gobjlistBallon[k]->ActiveSelf());
    EXPECT_TRUE(row->m_listParticle[k]->IsPlaying());
    EXPECT_EQ(plate->color, row->m_listMaterial[k]);
    EXPECT_TRUE(row->m_numberRoad[k]->ActiveSelf());
    EXPECT_EQ(ShownOn(row->m_numberRoad[k]), "19");
    EXPECT_EQ(Sounds(), std::vector<std::string>{"event:/SFX/explode_balloon"});
    // The hit must not reach the neighbour, which stays whole.
    EXPECT_TRUE(row->m_gobjlistBallon[k + 1]->ActiveSelf());

    EXPECT_EQ(cameraPauses, 0);
    weapon->transform().SetPosition(row->m_gobjEnd->transform().Position());
    world.Tick(kStep);
    EXPECT_EQ(cameraPauses, 1);
}

TEST(ScoreToSpriteTest, ShowsDigitsRightAlignedWithTheirShadows) {
    engine::World world;
    ScoreToSprite* display = ScoreToSprite::Create(nullptr, 3, 1.0f, glm::vec4(1.0f));
    struct Case {
        int score;
        std::vector<std::string> slots;  // "" for a hidden slot
    };
    // Digits fill the slots from the right and unused slots on the left are hidden. A negative
    // score shows as 0, and a score too long for the slots keeps its last digits: 98765 shows 765.
    for (const Case& c :
         {Case{0, {"", "", "0"}}, Case{7, {"", "", "7"}}, Case{45, {"", "4", "5"}},
          Case{120, {"1", "2", "0"}}, Case{-3, {"", "", "0"}}, Case{98765, {"7", "6", "5"}}}) {
        SCOPED_TRACE(c.score);
        display->DisplayScore(c.score);
        for (std::size_t k = 0; k < 3; ++k) {
            // The shadow layer has to match the number layer slot by slot.
            for (const auto* layer : {&display->imgNumber, &display->m_imgFade}) {
                const GameObject* slot = (*layer)[k].Get();
                EXPECT_EQ(slot->ActiveSelf() ? slot->GetComponent<TextMesh>()->text : "",
                          c.slots[k]);
            }
        }
    }
    // The punch ends where it started.
    for (int i = 0; i < 30; ++i) world.Tick(1.0f / 60.0f);
    // The 30 ticks add up to half a second. The scale must be exactly one again, or repeated
    // scores would gradually resize the display.
    EXPECT_EQ(display->transform().LocalScale(), glm::vec3(1.0f));

    display->CantFade = false;
    // The last score was 98765, which lit the first shadow slot. Showing 7 would hide that slot if
    // the shadows still followed, so finding it active proves they were left alone.
    display->DisplayScore(7);
    EXPECT_TRUE(display->m_imgFade[0]->ActiveSelf());  // left as the last shown score had it
}

TEST_F(ThrowFinaleTest, EndTriggerStartsTheFinaleAndSlowsDownUntilTheRunIsLost) {
    for (const bool lost : {true, false}) {
        SCOPED_TRACE(lost ? "lost before" : "no verdict yet");
        GameObject* root = MakeEndRoad(0, 0, 0.0f);
        auto* endGame =
            root->transform().Find("TriggerEndGame")->gameObject().GetComponent<TriggerEndGame>();
        world.Tick(kStep);
        PostEvent(endGame, EventInGameConfig::CheckGameLose, lost);
        engine::Audio::Backend().ClearEventLog();
        // The records are emptied right before the touch, so the sounds and posts checked below
        // come from the trigger.
        endRoadPosts.clear();

        // The player enters off centre, at x = 2, so that the check for x = 0 later proves the
        // finale moved it to the middle.
        player->transform().SetPosition({2.0f, 0.0f, endGame->transform().Position().z});
        world.Tick(kStep);
        EXPECT_TRUE(endGame->m_particle1->ActiveSelf());
        EXPECT_TRUE(endGame->m_particle2->GetComponent<engine::ParticleEffect>()->IsPlaying());
        EXPECT_TRUE(row->m_gobjEnd->ActiveSelf());  // every balloon and the marker are out
        // Exactly one post is expected, and it carries the root of the end road rather than the
        // trigger.
        EXPECT_EQ(endRoadPosts, std::vector<GameObject*>{root});
        const std::vector<std::string> sounds = Sounds();
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), "event:/SFX/music_bg_endgame"),
                  sounds.end());
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), "event:/SFX/fireworks_shot"),
                  sounds.end());
        EXPECT_EQ(Pulses(), 0);

        for (int i = 0; i < 40; ++i) world.Tick(kStep);
        EXPECT_FLOAT_EQ(player->transform().Position().x, 0.0f);
        // A run already lost keeps normal speed and leaves the end road on the road. Otherwise
        // time slows and the end road moves up to the scene root.
        if (lost) {
            EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
            EXPECT_EQ(root->transform().Parent(), &road->transform());
        } else {
            EXPECT_FLOAT_EQ(engine::Time::TimeScale(), TriggerEndGame::SLOW_MOTION_SCALE);
            EXPECT_EQ(root->transform().Parent(), &scene->transform());
            for (int i = 0; i < 90; ++i) world.Tick(0.5f);  // 9 s of slowed game time
            EXPECT_NEAR(root->transform().Position().z, FinaleTuning::kEndRoadRestZ, 1e-3f);
            // The verdict arrives when the road stops: a won run stays slow for the throw, a
            // lost one has no throw to end the slow motion.
            PostEvent(endGame, EventInGameConfig::CheckGameLose, false);
            EXPECT_FLOAT_EQ(engine::Time::TimeScale(), TriggerEndGame::SLOW_MOTION_SCALE);
            PostEvent(endGame, EventInGameConfig::CheckGameLose, true);
            EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
        }
        // The player leaves and the time scale is reset before the road goes, so the second case
        // starts from the same state as the first.
        Leave();
        engine::Time::SetTimeScale(1.0f);
        engine::GameObject::Destroy(root);
        world.Tick(kStep);
    }
}

}  // namespace
}  // namespace Harbix::Gildrun::testing
