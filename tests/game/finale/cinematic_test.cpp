/*
 * Drives the finale with posted events and fixed frames, then checks the camera framings, the
 * weapon handover, the staircase climb and the money counter. CinematicTest builds a camera with
 * its cinematic, follow and rig components, and records four outgoing events together with the
 * last weapon and step position they carried. StaircaseTest reuses those records on an end road of
 * thirty steps, with a runner and a stack of ten. Moves, delays and lights advance only while the
 * world ticks, so a test builds its scene, posts an event, runs some time and then reads positions
 * and counts. Two plain tests check the score thresholds and the share arithmetic without a scene.
 */
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/anim/tweens.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/io/player_prefs.h"
#include "engine/physics/constant_force.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/text.h"
#include "game/base/event_dispatcher.h"
#include "game/content/remote_config.h"
#include "game/finale/camera_rig.h"
#include "game/finale/cinematic_tuning.h"
#include "game/finale/cut_scene_end_game.h"
#include "game/finale/end_game_step_item.h"
#include "game/finale/list_ballon.h"
#include "game/finale/score_to_sprite.h"
#include "game/finale/start_cinematic.h"
#include "game/player/camera_folow.h"
#include "game/player/player_animation_controller.h"
#include "game/player/player_money_collect_controller.h"
#include "game/player/player_score_manager.h"
#include "game/road/spin_object.h"
#include "game/rules/event_in_game_config.h"
#include "game/rules/finale_tuning.h"
#include "game/rules/gildrun_config.h"
#include "game/scenes/end_road_templates.h"
#include "tests/game/road/track_fixture.h"

namespace Harbix::Gildrun::testing {
namespace {

using engine::GameObject;
namespace Tuning = CinematicTuning;

// Local position of the camera before any finale move, so a check against another framing can pass
// only after the camera has really moved there.
constexpr glm::vec3 kCameraStart{0.0f, 5.2f, -7.0f};

// Compares axis by axis, so the tolerance is a limit per component and not a distance. Euler
// angles are compared as plain numbers too: 359 and -1 would count as different.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The game camera with its finale work, the holders it picks from and the events it posts.
class CinematicTest : public TrackFixture {
  protected:
    // The base fixture comes first, then the config is reset and the weapon templates are
    // registered, so a test starts from default settings and the finale has weapons to create.
    void SetUp() override {
        TrackFixture::SetUp();
        RemoteConfig::Reset();
        RegisterWeaponTemplates();
        // Registers one listener per event. All four share this fixture as owner, so 100 + key
        // gives each callback its own number. The lambda keeps the id as a view, which means the
        // text behind it must outlive the listener, as the event constants do.
        auto record = [this](std::string_view id, int key) {
            EventDispatcher::Instance().RegisterListener(
                id, EventCallback::Make(this, 100 + key, [this, id](const EventPayload& p) {
                    posted.emplace_back(id);
                    // Besides the name, the payload of these two events is kept, and a later post
                    // overwrites it.
                    if (id == EventInGameConfig::OnSetUpWeapon) weapon = p.GetGameObject();
                    if (id == EventInGameConfig::OnSetCameraSpreadMoney) {
                        cameraStep = p.GetVector3();
                    }
                }));
        };
        record(EventInGameConfig::OnSetUpWeapon, 0);
        record(EventInGameConfig::OnPlayerDance, 1);
        record(EventInGameConfig::OnOpenPopUpReward, 2);
        record(EventInGameConfig::OnSetCameraSpreadMoney, 3);
    }
    void TearDown() override {
        // BuildCamera writes to the global config, so it is reset here as well; otherwise the
        // version and character choice would leak into whatever test runs next.
        RemoteConfig::Reset();
        TrackFixture::TearDown();
    }

    // Version 0 is the classic gameplay.
    void BuildCamera(int version, bool newCharacter = false) {
        // Both switches are set before any component exists, so the cinematic can't see the values
        // of an earlier case.
        RemoteConfig::Current().IDGamePlayVerion = version;
        RemoteConfig::Current().IsUseNewCharacter = newCharacter;
        // The scope stays open until the function returns, so every reference below is assigned
        // while the scene is still being built.
        engine::World::BuildScope scope;
        GameObject* root = GameObject::Create("Scene");
        camera = GameObject::Create("Main Camera", root);
        camera->transform().SetLocalPosition(kCameraStart);
        follow = camera->AddComponent<CameraFolow>();
        follow->m_targetPos = player;
        cinematic = camera->AddComponent<StartCinematic>();
        cinematic->m_cameraFolow = follow;
        cinematic->m_vtPositionEnd = Tuning::kPositionEnd;
        cinematic->m_vtPositionThrow = Tuning::kPositionThrow;
        cinematic->m_vtRotation = Tuning::kRotationThrow;
        water = GameObject::Create("Water", camera);
        cinematic->m_gobjWater = water;
        // The two lists run parallel: entry i of either one is the hand for weapon i, and the
        // character switch decides which list is used. All holders hang under the player.
        for (int i = 0; i < 3; ++i) {
            classic[i] = GameObject::Create("Classic" + std::to_string(i), player);
            fresh[i] = GameObject::Create("New" + std::to_string(i), player);
            cinematic->m_parentThrow.emplace_back(classic[i]);
            cinematic->m_parentThrow2.emplace_back(fresh[i]);
        }
        auto* looks =
            GameObject::Create("Looks", player)->AddComponent<PlayerAnimationController>();
        // These holders belong to looks, not weapons: entry i is the hand of look i. The newer
        // gameplay therefore picks by the visible look, whatever weapon the score gives.
        for (int i = 0; i < 3; ++i) {
            GameObject* look = GameObject::Create("Look" + std::to_string(i), &looks->gameObject());
            looks->m_animPlayerVer2.emplace_back(look->AddComponent<engine::Animator>());
            models[i] = GameObject::Create("Hand", look);
            cinematic->m_arrayPosHoldWeapon.emplace_back(models[i]);
        }
        cinematic->m_playerAnimController = looks;
        target = GameObject::Create("CameraTarget", root);
        cinematic->m_targetPosCamera = target;
        rig = camera->AddComponent<FinaleCameraRig>();
        rig->m_lookAt = player;
        rig->m_pathDuration = Tuning::kRigPathDuration;
        // The rig's callback goes through a handle and checks it before the call, so a path that
        // ends after the cinematic is gone does nothing.
        const engine::Handle<StartCinematic> dance(cinematic);
        rig->m_onPathEnd = [dance] {
            if (StartCinematic* c = dance.Get()) c->OnPlayerDance();
        };
        // The rig waits disabled, because the follow component moves the camera until the
        // staircase event switches the two over.
        rig->SetEnabled(false);
        cinematic->m_cameraRig = rig;
    }

    enum class Hand { Classic, New, Model };
    // Maps a table case to the object expected to hold the weapon. The index means the weapon for
    // Classic and New, but the look for Model.
    GameObject* HolderOf(Hand hand, int index) const {
        const auto i = static_cast<std::size_t>(index);
        return hand == Hand::Classic ? classic[i] : hand == Hand::New ? fresh[i] : models[i];
    }

    // Leaves exactly one look active, which is how the newer gameplay knows whose hand to use. An
    // index outside 0 to 2 would hide all three.
    void ShowLook(int index) {
        auto* looks = cinematic->m_playerAnimController.Get();
        for (int i = 0; i < 3; ++i) {
            looks->m_animPlayerVer2[static_cast<std::size_t>(i)]->gameObject().SetActive(i ==
                                                                                         index);
        }
    }

    // Rounds the frame count up, so at least the asked time passes and the end may lie a fraction
    // of a step later. Checks just before a deadline need a margin for that.
    void Run(float seconds) {
        const int frames = static_cast<int>(std::ceil(seconds / kStep));
        for (int i = 0; i < frames; ++i) world.Tick(kStep);
    }
    // Counts over the whole test, unless the test clears the records between its cases.
    int Count(std::string_view id) const {
        int n = 0;
        for (const std::string& p : posted) n += p == id ? 1 : 0;
        return n;
    }
    void Post(std::string_view id, const EventPayload& payload = {}) {
        EventDispatcher::Instance().PostEvent(id, payload);
    }

    GameObject* camera = nullptr;
    GameObject* water = nullptr;
    GameObject* target = nullptr;
    CameraFolow* follow = nullptr;
    StartCinematic* cinematic = nullptr;
    FinaleCameraRig* rig = nullptr;
    std::array<GameObject*, 3> classic{};
    std::array<GameObject*, 3> fresh{};
    std::array<GameObject*, 3> models{};
    std::vector<std::string> posted;
    // Stays null until OnSetUpWeapon arrives, so a null here means the handover has not happened.
    GameObject* weapon = nullptr;
    glm::vec3 cameraStep{0.0f};
};

// The cases sit on both sides of the two limits: 99 still gives the first weapon and 100 the
// second, 149 still the second and 150 the third. Scores well above the last limit keep the third.
TEST(StartCinematicWeapon, ScoreChoosesTheWeapon) {
    const struct {
        int score;
        std::string_view weapon;
    } cases[] = {{50, "Dinosaur_Toy"}, {99, "Dinosaur_Toy"}, {100, "Chicken_Toy"},
                 {120, "Chicken_Toy"}, {149, "Chicken_Toy"}, {150, "Football"},
                 {160, "Football"},    {190, "Football"}};
    for (const auto& c : cases) {
        EXPECT_EQ(GildrunConfig::WeaponName[static_cast<std::size_t>(
                      StartCinematic::WeaponIndex(c.score))],
                  c.weapon)
            << c.score;
    }
}

// Checks which hand receives the weapon under each config. With score 120 the weapon index is 1,
// so the classic and new lists use holder 1. In the last case look 2 is visible, so its hand,
// model 2, is expected instead.
TEST_F(CinematicTest, FinaleStartHandsOverAHiddenWeaponInTheRightHand) {
    // Score 120 takes weapon 1; the newer gameplay holds it in the visible look's hand.
    const struct {
        int version;
        bool newCharacter;
        int look;
        Hand hand;
        int holder;
    } cases[] = {
        {0, false, 0, Hand::Classic, 1}, {0, true, 0, Hand::New, 1}, {1, false, 2, Hand::Model, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "version " << c.version << " new " << c.newCharacter);
        // The fixture and its listeners live through all cases, so the records of the previous
        // camera must go or the counts below would add up.
        posted.clear();
        weapon = nullptr;
        BuildCamera(c.version, c.newCharacter);
        world.Tick(kStep);
        ShowLook(c.look);
        Post(EventInGameConfig::OnSetCameraEndGame, 120);

        // The handover is tied to the arrival of the camera: nothing after 0.1 s, exactly one
        // weapon after about 0.25 s in total.
        Run(0.1f);
        EXPECT_EQ(Count(EventInGameConfig::OnSetUpWeapon), 0) << "before the camera arrives";
        Run(0.15f);
        ASSERT_EQ(Count(EventInGameConfig::OnSetUpWeapon), 1);
        ASSERT_NE(weapon, nullptr);
        EXPECT_EQ(weapon->Name(), "Chicken_Toy");
        // The weapon arrives inactive, already tagged and parented, so whoever receives it decides
        // when it appears.
        EXPECT_FALSE(weapon->ActiveSelf());
        EXPECT_EQ(weapon->Tag(), GildrunConfig::TagWeapon);
        GameObject* holder = HolderOf(c.hand, c.holder);
        EXPECT_EQ(weapon->transform().Parent(), &holder->transform());
        ExpectNear(camera->transform().LocalPosition(), Tuning::kPositionEnd);
        EXPECT_FALSE(follow->Enabled());
        // The water has left the camera by now and no longer moves with it. The throw framing
        // attaches it again, as the next test shows.
        EXPECT_EQ(water->transform().Parent(), nullptr);
        // Only this case's camera listens from here on.
        camera->SetActive(false);
    }
}

// Posts the throw framing 0.1 s into the finale start, while that move is still under way. The new
// framing has to replace the old move together with its arrival step; if that step survived, a
// weapon would be handed over in the middle of the throw.
TEST_F(CinematicTest, ThrowFramingCutsTheFinaleStartShortAndSettlesTheEndRoad) {
    BuildCamera(0);
    GameObject* endRoad = GameObject::Create("Road_EndGame");
    // Placed away from its rest position, so the check below proves that the framing moves the
    // road.
    endRoad->transform().SetPosition({0.0f, 0.0f, 4.0f});
    world.Tick(kStep);
    Post(EventInGameConfig::OnSetRoadEndgame, &endRoad->transform());
    Post(EventInGameConfig::OnSetCameraEndGame, 60);
    Run(0.1f);
    Post(EventInGameConfig::OnSetCameraThrowWeapon);
    EXPECT_EQ(water->transform().Parent(), &camera->transform());

    // The framing has two stages: the camera first settles at the throw position while the road
    // comes to rest, then pulls back to the overview position and angles.
    Run(Tuning::kThrowSettle);
    EXPECT_EQ(Count(EventInGameConfig::OnSetUpWeapon), 0) << "the cut move never arrives";
    EXPECT_NEAR(endRoad->transform().Position().z, FinaleTuning::kEndRoadRestZ, 1e-3f);
    ExpectNear(camera->transform().LocalPosition(), Tuning::kPositionThrow, 0.05f);

    Run(Tuning::kThrowPullBack + 0.05f);
    ExpectNear(camera->transform().LocalPosition(), Tuning::kOverviewPosition);
    ExpectNear(camera->transform().LocalEulerAngles(), Tuning::kOverviewEuler, 0.05f);
}

// Follows one throw through all camera stages: start, flight, pause and final framing. The test
// itself plays the thrower, by showing the weapon, releasing it from the hand and starting its
// spin.
TEST_F(CinematicTest, FlightFollowsTheWeaponUntilItStops) {
    BuildCamera(0);
    world.Tick(kStep);
    Post(EventInGameConfig::OnSetCameraEndGame, 160);
    Run(0.25f);
    ASSERT_NE(weapon, nullptr);
    weapon->SetActive(true);
    weapon->transform().SetParent(nullptr, true);
    world.Tick(kStep);  // the weapon's spin waits for its cue from here on
    // Gives the weapon a torque and a spin, so the pause further down has something to clear.
    weapon->GetComponent<engine::ConstantForce>()->SetTorque({700.0f, 0.0f, 0.0f});
    weapon->GetComponent<SpinObject>()->SetSpin(true);

    const float force = 100.0f;
    Post(EventInGameConfig::OnSetUpOffset, force);
    // The flight takes longer the harder the throw: the time grows in a straight line with the
    // force, on top of a fixed base. The cinematic keeps the result in smoothSpeed, which is used
    // below as seconds.
    const float flight =
        Tuning::kSmoothSpeed * force / Tuning::kFlightDivisor + Tuning::kFlightBase;
    EXPECT_FLOAT_EQ(cinematic->smoothSpeed, flight);
    Run(Tuning::kFlightLead + 0.05f);
    ExpectNear(water->transform().Position(), Tuning::kWaterFlightPosition, 0.05f);
    // Half the flight time puts the pause in the middle of the move, so the camera must still be
    // short of its goal, the scene position of the force minus the trail.
    Run(flight * 0.5f);
    Post(EventInGameConfig::OnPauseCamera);
    const float stoppedAt = camera->transform().LocalPosition().z;
    EXPECT_LT(stoppedAt, FinaleTuning::ToSceneZ(force - Tuning::kFlightTrail));
    // Holding the same z for another half second shows that the pause ended the move and did not
    // merely delay it.
    Run(0.5f);
    EXPECT_FLOAT_EQ(camera->transform().LocalPosition().z, stoppedAt);
    // Pausing also hands the weapon to physics: gravity is on and some forward speed remains,
    // while torque and spin are gone, so it falls onward without turning under its own drive.
    auto* body = weapon->GetComponent<engine::Rigidbody>();
    EXPECT_TRUE(body->UseGravity());
    EXPECT_GT(body->Velocity().z, 0.0f);
    EXPECT_FALSE(weapon->GetComponent<SpinObject>()->m_isSpin);
    ExpectNear(weapon->GetComponent<engine::ConstantForce>()->Torque(), glm::vec3(0.0f));

    // The throw finale's own popup asks for the rewards: the final framing only dances.
    Post(EventInGameConfig::OnSetCameraReset);
    // Runs a full second past the point where a delayed reward request would be due, so the zero
    // below means no request was made, not that it was still waiting.
    Run(Tuning::kResetMove + Tuning::kDelayShowProgess + 1.0f);
    EXPECT_EQ(Count(EventInGameConfig::OnPlayerDance), 1);
    EXPECT_EQ(Count(EventInGameConfig::OnOpenPopUpReward), 0);
    ExpectNear(camera->transform().LocalPosition(), Tuning::kOverviewPosition);
}

// Walks the chain of the staircase ending: the step event enables the rig, the rig's path ends,
// its callback starts the dance, and the dance asks for the rewards after a delay.
TEST_F(CinematicTest, StairsFramingEndsInADanceAndOneRewardRequest) {
    BuildCamera(1);
    world.Tick(kStep);
    const glm::vec3 step{0.0f, 3.0f, 20.0f};
    Post(EventInGameConfig::OnSetCameraSpreadMoney, step);
    EXPECT_TRUE(rig->Enabled());
    EXPECT_FALSE(follow->Enabled());
    // The camera goal lies 5 above and 15 before the step: 3 + 5 = 8 and 20 - 15 = 5.
    ExpectNear(target->transform().Position(), {0.0f, 8.0f, 5.0f});

    Run(Tuning::kRigPathDuration + 0.05f);
    ExpectNear(camera->transform().Position(), {0.0f, 8.0f, 5.0f});
    EXPECT_EQ(Count(EventInGameConfig::OnPlayerDance), 1);
    // The dance began about 0.05 s ago, so this run stops roughly 0.15 s before the reward delay
    // is over and the next one passes it by the same margin. The last five seconds catch a
    // repeated request.
    Run(Tuning::kDelayShowProgess - 0.2f);
    EXPECT_EQ(Count(EventInGameConfig::OnOpenPopUpReward), 0);
    Run(0.3f);
    EXPECT_EQ(Count(EventInGameConfig::OnOpenPopUpReward), 1);
    Run(5.0f);
    EXPECT_EQ(Count(EventInGameConfig::OnOpenPopUpReward), 1);
}

// While the player aims, the camera frames the whole balloon row of the end road at rest, with
// the runner small at the left above the aiming gauge, on every phone shape.
TEST_F(CinematicTest, AimingFramesEveryBalloonWithTheRunnerSmallInTheCorner) {
    BuildCamera(0);
    auto* lens = camera->AddComponent<engine::Camera>();
    GameObject* endRoad = nullptr;
    {
        engine::World::BuildScope scope;
        endRoad = GameObject::Create("Road_EndGame");
        DressThrowEndRoad(*endRoad, "Road_EndGame");
    }
    // Put straight at its rest position, so the picture is the one the player aims in, without
    // waiting for the road to travel.
    endRoad->transform().SetPosition({0.0f, 0.0f, FinaleTuning::kEndRoadRestZ});
    player->transform().SetPosition(glm::vec3(0.0f));
    Post(EventInGameConfig::OnSetCameraEndGame, 150);
    // Lets the finale start move finish; projecting earlier would measure a camera still on its
    // way.
    Run(Tuning::kFinaleStartMove + 0.1f);

    const auto* row = endRoad->GetComponentInChildren<ListBallon>(true);
    ASSERT_NE(row, nullptr);
    ASSERT_GE(row->m_listBallon.size(), static_cast<std::size_t>(FinaleTuning::kTemplateBalloons));
    // Each balloon's body, as its box's corners.
    std::vector<glm::vec3> corners;
    for (const auto& balloon : row->m_listBallon) {
        // A balloon may keep its visible part in a child named Body. Without one the balloon
        // object itself is measured, and without a renderer a half size of 1 is assumed.
        const GameObject* body = balloon->transform().Find("Body")
                                     ? &balloon->transform().Find("Body")->gameObject()
                                     : balloon.Get();
        const glm::vec3 centre = body->transform().Position();
        const glm::vec3 half = body->GetComponent<engine::MeshRenderer>()
                                   ? body->GetComponent<engine::MeshRenderer>()->size * 0.5f
                                   : glm::vec3(1.0f);
        // Takes four corners in the plane through the centre and ignores the depth of the box. A
        // size of 2 by 4, for example, gives offsets of 1 sideways and 2 up and down.
        for (float sx : {-1.0f, 1.0f}) {
            for (float sy : {-1.0f, 1.0f})
                corners.push_back(centre + half * glm::vec3(sx, sy, 0.0f));
        }
    }
    const struct {
        const char* shape;
        glm::vec2 screen;
    } phones[] = {
        {"9:16", {1080.0f, 1920.0f}}, {"9:20", {1080.0f, 2400.0f}}, {"3:4", {1536.0f, 2048.0f}}};
    for (const auto& phone : phones) {
        SCOPED_TRACE(phone.shape);
        for (const glm::vec3& corner : corners) {
            const glm::vec3 p = lens->WorldToScreenPoint(corner, phone.screen);
            // The depth is checked as well as x and y, since a point behind the camera or beyond
            // the far plane can still land on screen coordinates that look valid.
            EXPECT_GT(p.z, lens->nearClipPlane);
            EXPECT_LT(p.z, lens->farClipPlane);
            EXPECT_GE(p.x, 0.0f);
            EXPECT_LE(p.x, phone.screen.x);
            EXPECT_GE(p.y, 0.0f);
            EXPECT_LE(p.y, phone.screen.y);
        }
        // The runner, feet to head: small at the left, above the aiming gauge's bottom third.
        const glm::vec3 feet = lens->WorldToScreenPoint(glm::vec3(0.0f), phone.screen);
        const glm::vec3 head = lens->WorldToScreenPoint({0.0f, 1.9f, 0.0f}, phone.screen);
        // On the 1080 by 1920 screen this means feet above 729.6 and head below 1152, a figure
        // shorter than 384, and feet between 108 and 324 from the left edge. The limits are
        // fractions, so they scale with each shape.
        EXPECT_GT(feet.y, phone.screen.y * 0.38f);
        EXPECT_LT(head.y, phone.screen.y * 0.6f);
        EXPECT_LT(head.y - feet.y, phone.screen.y * 0.2f);
        EXPECT_GT(feet.x, phone.screen.x * 0.1f);
        EXPECT_LT(feet.x, phone.screen.x * 0.3f);
    }
}

// The new end road at rest (its origin 26 units behind the runner), with its staircase built.
class StaircaseTest : public CinematicTest {
  protected:
    // The distance level is stored before the road is dressed and initialised, because the step
    // numbers depend on it. The assertion on InitEndRoad leaves only this function, so a calling
    // test would still carry on after a failure.
    void Build(int distanceLevel) {
        engine::PlayerPrefs::SetInt(GildrunConfig::BASE_UPGRADE[2], distanceLevel);
        {
            engine::World::BuildScope scope;
            endRoad = GameObject::Create("Road_EndGame_New");
            endRoad->transform().SetPosition({0.0f, 0.0f, -26.0f});
            DressStepsEndRoad(*endRoad, "Road_EndGame_New");
            moneyObject = GameObject::Create("Money");
            money = moneyObject->AddComponent<PlayerMoneyCollectController>();
        }
        player->transform().SetPosition(glm::vec3(0.0f));
        staircase = endRoad->GetComponent<CutSceneEndGame>();
        ASSERT_TRUE(CutSceneEndGame::InitEndRoad(endRoad, player, money));
        world.Tick(kStep);
        // Ten units make the shares easy to follow: with step 5 as target, each step after the
        // first costs two.
        money->m_currentMoneyCount = 10;
    }

    EndGameStepItem* Step(int i) const {
        return staircase->m_arraySteps[static_cast<std::size_t>(i)].Get();
    }
    // Joins the digits of the active slots in order. Unused slots are hidden and must be skipped,
    // or a two-digit number would pick up leftover text.
    static std::string Shown(const EndGameStepItem& step) {
        std::string out;
        for (const auto& slot : step.m_score->imgNumber) {
            if (slot->ActiveSelf()) out += slot->GetComponent<engine::TextMesh>()->text;
        }
        return out;
    }
    // A step counts as lit when its money object is active.
    int Lit() const {
        int n = 0;
        for (const auto& step : staircase->m_arraySteps) n += step->m_money->ActiveSelf() ? 1 : 0;
        return n;
    }
    // Once spending starts, the index holds what is left of the ten, so 8 left means 2 spent.
    // Before that it is negative, which has to read as nothing spent.
    int Spent() const { return money->m_indexMoneyEated < 0 ? 0 : 10 - money->m_indexMoneyEated; }

    GameObject* endRoad = nullptr;
    GameObject* moneyObject = nullptr;
    PlayerMoneyCollectController* money = nullptr;
    CutSceneEndGame* staircase = nullptr;
};

// Numbers run on by one per step, so 16 at the bottom gives 16 + 29 = 45 at the top. Level 0
// starts at 10, as the counter test shows with 14 on step 4.
TEST_F(StaircaseTest, StepsAreNumberedFromTheDistanceLevelAndRiseEvenly) {
    Build(2);
    ASSERT_EQ(staircase->m_arraySteps.size(), 30u);
    EXPECT_EQ(Shown(*Step(0)), "16");
    EXPECT_EQ(Shown(*Step(1)), "17");
    EXPECT_EQ(Shown(*Step(29)), "45");
    const glm::vec3 first = Step(0)->transform().LocalPosition();
    // Each step adds 0.3 in height and 2 in depth. Step 15, for example, lies 4.5 higher than the
    // first and at depth 30.
    for (int i : {1, 15, 29}) {
        ExpectNear(Step(i)->transform().LocalPosition(),
                   {first.x, first.y + 0.3f * static_cast<float>(i), 2.0f * static_cast<float>(i)});
    }
    EXPECT_EQ(Lit(), 0) << "the stopped runner stands before the first step";
}

// A request for step 40 has to be cut to 29, the last index. The camera event must carry that same
// cut position, or the camera would frame a step that does not exist.
TEST_F(StaircaseTest, ClimbAboveTheTopStopsOnTheLastStep) {
    Build(0);
    Post(EventInGameConfig::OnPlayerSpreadMoney, 40);
    const glm::vec3 top = Step(29)->transform().Position();
    ExpectNear(cameraStep, top);
    EXPECT_FLOAT_EQ(staircase->m_currentIndexEated, 29.0f);
    Run(Tuning::kClimbDuration + 0.05f);
    ExpectNear(player->transform().Position(), top + Tuning::kClimbOffset);
    // Steps light one per frame, so the lights may trail the runner; the extra time lets them
    // catch up.
    Run(0.2f);
    EXPECT_EQ(Lit(), 30);
    EXPECT_EQ(Spent(), 10);
}

TEST_F(StaircaseTest, StepsLightOneAFrameInOrderAndSpendTheirShare) {
    Build(0);
    staircase->ClimbTo(5);
    // The climb tween is removed before the runner is placed on the target; left alive, it would
    // pull the runner back to its own path on the next frame.
    engine::Tweens::KillTweensOf(player);
    player->transform().SetPosition(Step(5)->transform().Position() + Tuning::kClimbOffset);
    std::vector<int> spent;
    for (int frame = 1; frame <= 8; ++frame) {
        world.Tick(kStep);
        // The runner has passed six steps at once, 0 to 5, yet only one more lights each frame,
        // and the count stays at six afterwards.
        EXPECT_EQ(Lit(), std::min(frame, 6));
        spent.push_back(Spent());
        for (int i = 0; i < std::min(frame, 6); ++i) {
            EXPECT_EQ(Step(i)->m_groundRenderer->color, staircase->m_listMaterial[i]) << i;
        }
    }
    // The first step is free and each later one spends 10 / 5 = 2, so the sixth frame reaches ten
    // and nothing more is taken.
    EXPECT_EQ(spent, (std::vector<int>{0, 2, 4, 6, 8, 10, 10, 10}));
    EXPECT_EQ(Step(6)->m_groundRenderer->color, Tuning::kStepUnlit);
}

// With step 0 as target there are no later steps to share the money over. The step still lights,
// but the stack keeps its starting index of -10, which shows that spending never began.
TEST_F(StaircaseTest, FirstStepAsTargetSpendsNothing) {
    Build(0);
    Post(EventInGameConfig::OnPlayerSpreadMoney, 0);
    Run(Tuning::kClimbDuration + 0.2f);
    EXPECT_EQ(Lit(), 1);
    EXPECT_EQ(money->m_indexMoneyEated, -10) << "the stack was never asked to spend";
}

// The paid share is rounded down, so the rest is rounded up: 7 with 1 of 3 paid gives 7 - 2 = 5,
// and with 2 of 3 paid 7 - 4 = 3. Paid counts outside 0 to target act like the nearest end, a
// target of 0 keeps everything, negative money gives 0, and the largest int must not overflow.
TEST(StaircaseCounter, MoneyLeftIsTheShareTheStackKeeps) {
    const struct {
        int money, paid, target, left;
    } cases[] = {
        {100, 0, 5, 100}, {100, 2, 5, 60}, {100, 5, 5, 0},    {100, 7, 5, 0},
        {7, 1, 3, 5},     {7, 2, 3, 3},    {50, 0, 0, 50},    {50, 3, 0, 50},
        {0, 2, 5, 0},     {-5, 1, 5, 0},   {100, -1, 5, 100}, {2147483647, 1, 2, 1073741824},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CutSceneEndGame::MoneyLeft(c.money, c.paid, c.target), c.left)
            << c.money << " " << c.paid << "/" << c.target;
    }
}

// The HUD counter counts each step's share down as the runner passes it, PlayerScore keeps the
// result, and the target step reveals its number with the confetti.
TEST_F(StaircaseTest, CounterCountsTheMoneyDownStepByStepThenTheResultShows) {
    Build(0);
    // The score is a static that outlives the test, so it is put back at the end.
    const int savedScore = PlayerScoreManager::PlayerScore;
    engine::ui::Text* text = nullptr;
    GameObject* view = nullptr;
    {
        engine::World::BuildScope scope;
        auto* counter = GameObject::Create("Score")->AddComponent<PlayerScoreManager>();
        view = GameObject::Create("PlayerScore");
        // Starts hidden, so the check after ClimbTo proves that the climb itself shows the
        // counter.
        view->SetActive(false);
        text = GameObject::Create("TxtScore", view)->AddComponent<engine::ui::Text>();
        counter->m_playerScore = view;
        counter->m_currentPlayerScore = text;
        staircase->m_counter = counter;
    }
    world.Tick(kStep);  // the manager starts the run at 0
    PlayerScoreManager::PlayerScore = 137;
    staircase->ClimbTo(4);
    EXPECT_TRUE(view->ActiveSelf()) << "the counter shows for the climb";
    EXPECT_EQ(text->text, "13700");
    engine::Tweens::KillTweensOf(player);
    // The text shows the remaining score times 100. 137 does not divide by 4, so the shares vary:
    // 137 - 34 = 103, 137 - 68 = 69, 137 - 102 = 35, then 0.
    const std::vector<std::string> shown = {"13700", "10300", "6900", "3500", "0"};
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_FALSE(staircase->IsRevealed());
        player->transform().SetPosition(Step(k)->transform().Position() + Tuning::kClimbOffset);
        // Each step gets its full countdown plus a margin before the next one is entered, so the
        // text is read at rest and not between two values.
        Run(Tuning::kStepCountDown + 0.1f);
        EXPECT_EQ(Lit(), k + 1);
        EXPECT_EQ(text->text, shown[static_cast<std::size_t>(k)]);
        EXPECT_EQ(staircase->CounterShown(), CutSceneEndGame::MoneyLeft(137, k, 4));
    }
    EXPECT_EQ(PlayerScoreManager::PlayerScore, 137) << "the result keeps the run's score";
    EXPECT_TRUE(staircase->IsRevealed());
    GameObject* reveal = staircase->m_reveal.Get();
    ASSERT_NE(reveal, nullptr);
    EXPECT_TRUE(reveal->ActiveSelf());
    std::string number;
    for (const auto& slot : staircase->m_revealScore->imgNumber) {
        if (slot->ActiveSelf()) number += slot->GetComponent<engine::TextMesh>()->text;
    }
    EXPECT_EQ(number, "14") << "the number of the step reached";
    EXPECT_GT(reveal->transform().Position().y, Step(4)->transform().Position().y);
    ASSERT_FALSE(staircase->m_confetti.empty());
    for (const auto& piece : staircase->m_confetti) EXPECT_TRUE(piece->ActiveSelf());
    // One more second shows that the counter stays at zero after the reveal.
    Run(1.0f);
    EXPECT_EQ(text->text, "0");
    PlayerScoreManager::PlayerScore = savedScore;
}

// No step lies between start and target, so nothing is paid: the reveal still comes, and the
// counter value stays equal to the score.
TEST_F(StaircaseTest, ClimbToTheFirstStepRevealsWithoutCounting) {
    Build(0);
    staircase->ClimbTo(0);
    Run(Tuning::kClimbDuration + 0.2f);
    EXPECT_TRUE(staircase->IsRevealed());
    EXPECT_EQ(staircase->CounterShown(), PlayerScoreManager::PlayerScore);
}

}  // namespace
}  // namespace Harbix::Gildrun::testing
