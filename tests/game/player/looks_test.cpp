/*
 * Checks what the player sees of the runner: which look is shown, its animation flags and effects,
 * the ride on a zip line and the pet at its side. Input arrives as events on the shared
 * EventDispatcher or as direct calls, and the tests read back active objects, animator flags,
 * parents and positions after a number of ticks. The gameplay version, the character choice and
 * the level must be set before the controller's first tick, because its Start picks the look list
 * and the start score from them. SwingTest builds on the same runner and adds a road with zip
 * lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/io/app_paths.h"
#include "game/base/event_dispatcher_extension.h"
#include "game/content/remote_config.h"
#include "game/player/pet_behaviour.h"
#include "game/player/player_animation_controller.h"
#include "game/player/player_swing_controller.h"
#include "game/profile/profile_manager.h"
#include "game/rules/event_in_game_config.h"
#include "game/rules/gildrun_config.h"
#include "game/rules/swing_componnent.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace Harbix::Gildrun {
namespace {

using engine::GameObject;
using LookList = PlayerAnimationController::LookList;

constexpr float kStep = 1.0f / 60.0f;
constexpr int kLooks = 4;

// The score manager's part in the start: it resets a stale score in its own Start, adds what
// arrives and changes the look once the score reaches its first threshold.
class ResettingScore : public engine::Component {
  public:
    int score = 999;  // left over from the last run
    int threshold = 50;
    int state = 0;

    void OnEnable() override {
        RegisterListener(this, EventInGameConfig::OnUpdateScore,
                         MakeCallback(this, &ResettingScore::OnScore));
    }
    void OnDisable() override {
        RemoveListener(this, EventInGameConfig::OnUpdateScore,
                       MakeCallback(this, &ResettingScore::OnScore));
    }
    // Whatever was added before this runs is lost. A final score of 70 therefore shows that the
    // start points were posted after the reset: posted earlier, they would leave 0.
    void Start() override { score = 0; }
    void OnScore(const EventPayload& payload) {
        score += payload.GetInt();
        const int band = score >= threshold ? 1 : 0;
        // Posts a look change just when the threshold is crossed. A score that stays in its band
        // posts nothing, which is what leaves the controller without a look in the threshold 100
        // test.
        if (band == state) return;
        state = band;
        PostEvent(this, EventInGameConfig::OnPlayerChangeState, band);
    }
};

class LooksTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RemoteConfig::Reset();
        // The runner reads the profile's level; its saves stay in the test's folder.
        engine::AppPaths::SetDataDir(dir / "data");
        RemoteConfig::Current().IDGamePlayVerion = 0;
        auto& bus = EventDispatcher::Instance();
        bus.RegisterListener(EventInGameConfig::OnUpdateScore,
                             EventCallback::Make(this, 1, [this](const EventPayload& p) {
                                 scorePosts.push_back(p.GetInt());
                             }));
        bus.RegisterListener(EventInGameConfig::OnPlayerChangeAnim,
                             EventCallback::Make(this, 2, [this](const EventPayload& p) {
                                 anchorPosts.push_back(p.GetTransform());
                             }));
        runner = GameObject::Create("Runner");
        model = GameObject::Create("Model", runner);
    }
    // Config and data folder are static, so both are put back; otherwise a later test would save
    // into this one's temporary folder.
    void TearDown() override {
        RemoteConfig::Reset();
        engine::AppPaths::SetDataDir({});
    }

    void Run(float seconds) {
        // Rounded, not cut off: 0.3 / kStep may come out just under 18 in floating point, and
        // truncation would then lose a frame. Run(kStep) is exactly one tick.
        for (int frames = static_cast<int>(std::lround(seconds / kStep)); frames > 0; --frames) {
            world.Tick(kStep);
        }
    }

    // Looks as a scene has them: every one active until the controller picks one.
    LookList MakeLooks(const std::string& name, int count = kLooks) {
        LookList looks;
        for (int i = 0; i < count; ++i) {
            GameObject* look = GameObject::Create(name + std::to_string(i), model);
            looks.emplace_back(look->AddComponent<engine::Animator>());
        }
        return looks;
    }

    // Builds the controller (and the score stand-in after it, so its Start runs later).
    PlayerAnimationController* MakeController(ResettingScore** score = nullptr) {
        ProfileManager::Instance().SetCurrentLevel(level);  // read at the controller's Start
        // The controller's lists and effects are all assigned while the scope is open, before the
        // first tick runs its Start.
        engine::World::BuildScope scope;
        controller = runner->AddComponent<PlayerAnimationController>();
        // The fixture keeps its own copy of each list, so a test can look at the lists the
        // controller did not pick.
        controller->m_animPlayer = classic = MakeLooks("Classic");
        controller->m_animNewPlayer = newCharacter = MakeLooks("New");
        // Ten looks to match the ten anchors below: anchor i is the place of the money stack for
        // look i.
        controller->m_animPlayerVer2 = version2 = MakeLooks("Ver2", 10);
        controller->m_fxPlayerDirty = dirty = GameObject::Create("FxDirty", runner);
        controller->m_fxPlayerBroke = broke = GameObject::Create("FxBroke", runner);
        controller->m_fxPlayerWeathly = wealthy = GameObject::Create("FxWealthy", runner);
        for (int i = 0; i < 10; ++i) {
            GameObject* anchor = GameObject::Create("Anchor" + std::to_string(i), runner);
            anchors.push_back(anchor);
            controller->m_arrayPositonCollectCoin.emplace_back(anchor);
        }
        if (score) *score = GameObject::Create("Score")->AddComponent<ResettingScore>();
        return controller;
    }

    // Goes by each look's own active flag and returns indices, so a second look left on shows up
    // as an extra entry.
    static std::vector<int> Visible(const LookList& looks) {
        std::vector<int> out;
        for (std::size_t i = 0; i < looks.size(); ++i) {
            if (looks[i]->gameObject().ActiveSelf()) out.push_back(static_cast<int>(i));
        }
        return out;
    }
    static bool All(const LookList& looks, std::string_view name, bool value) {
        for (const auto& look : looks) {
            if (look->GetBool(name) != value) return false;
        }
        return true;
    }
    void Post(std::string_view id, const EventPayload& payload = {}) {
        EventDispatcher::Instance().PostEvent(id, payload);
    }

    TempDir dir{"looks"};
    engine::World world;
    // Above 0, so no start points are posted; the tests of the first level set it to 0 before
    // MakeController.
    int level = 3;
    GameObject* runner = nullptr;
    GameObject* model = nullptr;
    PlayerAnimationController* controller = nullptr;
    LookList classic, newCharacter, version2;
    GameObject* dirty = nullptr;
    GameObject* broke = nullptr;
    GameObject* wealthy = nullptr;
    std::vector<GameObject*> anchors;
    std::vector<int> scorePosts;
    std::vector<engine::Transform*> anchorPosts;
};

TEST_F(LooksTest, first_level_starts_with_70_points_after_the_score_reset_and_shows_their_look) {
    level = 0;
    ResettingScore* score = nullptr;
    MakeController(&score);
    Run(kStep);

    EXPECT_EQ(score->score, 70);
    // 70 is at or above the threshold of 50, so the score posts band 1 and the controller shows
    // look 1.
    EXPECT_EQ(Visible(classic), std::vector<int>{1});
    EXPECT_FALSE(classic[1]->GetBool(GildrunConfig::AnimPlayerStartMove));  // waits for a touch
    Run(1.0f);
    // The extra second shows that the start points are posted once and not again on later frames.
    EXPECT_EQ(scorePosts, std::vector<int>{70});
}

TEST_F(LooksTest, first_level_shows_look_0_when_the_start_score_buys_no_look) {
    level = 0;
    LogCapture log;
    ResettingScore* score = nullptr;
    MakeController(&score);
    // Set after building but before the first tick, so it is in force when the points arrive. 70
    // stays below 100, the band remains 0 and no look change is posted; the controller then has to
    // show look 0 by itself and logs a warning.
    score->threshold = 100;
    Run(kStep);

    EXPECT_EQ(score->score, 70);
    EXPECT_EQ(Visible(classic), std::vector<int>{0});
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "showing look 0"));
}

TEST_F(LooksTest, start_picks_the_look_list_of_the_gameplay_and_shows_look_0) {
    struct Case {
        int version;
        bool newCharacter;
        int level;
        int list;  // 0 classic, 1 new character, 2 second version
    };
    const Case cases[] = {
        {0, false, 3, 0},
        {0, true, 3, 1},
        {1, false, 0, 2},  // no start score outside the classic gameplay
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "version " << c.version << " new " << c.newCharacter);
        RemoteConfig::Current().IDGamePlayVerion = c.version;
        RemoteConfig::Current().IsUseNewCharacter = c.newCharacter;
        level = c.level;
        scorePosts.clear();
        MakeController();
        Run(kStep);

        const LookList* lists[] = {&classic, &newCharacter, &version2};
        const LookList& used = *lists[c.list];
        EXPECT_EQ(Visible(used), std::vector<int>{0});
        EXPECT_FALSE(used[0]->GetBool(GildrunConfig::AnimPlayerStartMove));
        EXPECT_TRUE(scorePosts.empty());
        EXPECT_EQ(controller->m_countListAnimator, static_cast<int>(used.size()));
        // Each case needs a new runner, as the choice of list is made at Start. The tick lets the
        // destruction take effect before the next runner is created, and the anchor pointers are
        // dropped because their objects went with the old one.
        GameObject::Destroy(runner);
        Run(kStep);
        runner = GameObject::Create("Runner");
        model = GameObject::Create("Model", runner);
        anchors.clear();
    }
}

TEST_F(LooksTest, a_look_change_on_a_zip_line_keeps_the_new_look_seated) {
    MakeController();
    Run(kStep);
    // The controller needs no swing object to seat the runner; null is enough here, unlike in
    // PlayerSwingController, which warns about it.
    controller->OnPlayerInSwing(nullptr);
    Post(EventInGameConfig::OnPlayerChangeState, 2);

    EXPECT_EQ(Visible(classic), std::vector<int>{2});
    // The seated state has to be carried over to the look that becomes visible, or the runner
    // would stand up in mid-ride. The moving flag is on as well, although this test never calls
    // StartMove.
    EXPECT_TRUE(classic[2]->GetBool(GildrunConfig::AnimPlayerSitting));
    EXPECT_TRUE(classic[2]->GetBool(GildrunConfig::AnimPlayerStartMove));

    controller->OnPlayerOutSwing();
    // Leaving clears the flag on hidden looks too, so that look 3, shown next, does not appear
    // seated.
    EXPECT_TRUE(All(classic, GildrunConfig::AnimPlayerSitting, false));
    Post(EventInGameConfig::OnPlayerChangeState, 3);
    EXPECT_FALSE(classic[3]->GetBool(GildrunConfig::AnimPlayerSitting));
}

TEST_F(LooksTest, revive_clears_die_on_all_looks_and_the_next_steering_start_runs_again) {
    MakeController();
    Run(kStep);
    controller->StartMove();
    // The payload tells the two cases apart: true is death, false is the revival. Both reach
    // hidden looks as well, so a later look change cannot bring up a stale death pose.
    Post(EventInGameConfig::OnPlayerDie, true);
    EXPECT_TRUE(All(classic, GildrunConfig::AnimPlayerDie, true));
    controller->StopMove();

    Post(EventInGameConfig::OnPlayerDie, false);
    EXPECT_TRUE(All(classic, GildrunConfig::AnimPlayerDie, false));
    EXPECT_TRUE(All(classic, GildrunConfig::AnimPlayerStartMove, false));
    // The start after a revival must set the flag again. A controller that still thought it was
    // moving would skip it and leave the runner standing.
    controller->StartMove();
    EXPECT_TRUE(classic[0]->GetBool(GildrunConfig::AnimPlayerStartMove));
    EXPECT_FALSE(classic[1]->GetBool(GildrunConfig::AnimPlayerStartMove));  // hidden looks rest
}

TEST_F(LooksTest, classic_effects_follow_the_wealth_look) {
    struct Case {
        int look;
        bool broke;
        bool wealthy;
    };
    MakeController();
    Run(kStep);
    // The order makes each change undo the one before: 2 turns the wealthy effect on, 0 swaps it
    // for the broke one, 1 turns both off and 3 brings the wealthy one back.
    for (const Case& c : {Case{2, false, true}, Case{0, true, false}, Case{1, false, false},
                          Case{3, false, true}}) {
        SCOPED_TRACE(c.look);
        Post(EventInGameConfig::OnPlayerChangeState, c.look);
        EXPECT_EQ(broke->ActiveSelf(), c.broke);
        EXPECT_EQ(wealthy->ActiveSelf(), c.wealthy);
    }
    // The classic gameplay posts no anchor; moving the money stack belongs to the newer version.
    EXPECT_TRUE(anchorPosts.empty());
}

TEST_F(LooksTest, new_gameplay_look_change_moves_the_money_stack_to_that_look) {
    RemoteConfig::Current().IDGamePlayVerion = 1;
    MakeController();
    Run(kStep);
    Post(EventInGameConfig::OnPlayerChangeState, 7);

    EXPECT_EQ(Visible(version2), std::vector<int>{7});
    ASSERT_EQ(anchorPosts.size(), 1u);
    EXPECT_EQ(anchorPosts[0], &anchors[7]->transform());
    EXPECT_FALSE(broke->ActiveSelf());
    EXPECT_TRUE(wealthy->ActiveSelf());
    EXPECT_EQ(controller->GetIndexPlayer(), 7);

    LogCapture log;
    // Destroyed and ticked away, so the controller holds a reference to an object that no longer
    // exists. The look still changes to 4, but no anchor is posted and the count stays at 1.
    GameObject::Destroy(anchors[4]);
    Run(kStep);
    Post(EventInGameConfig::OnPlayerChangeState, 4);
    EXPECT_EQ(Visible(version2), std::vector<int>{4});
    EXPECT_EQ(anchorPosts.size(), 1u);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "no money anchor"));
}

TEST_F(LooksTest, an_unknown_look_index_keeps_the_current_look) {
    MakeController();
    Run(kStep);
    LogCapture log;
    // The classic list has indices 0 to 3, so 4 and -1 lie just outside at either end. Each is
    // refused with its own warning.
    Post(EventInGameConfig::OnPlayerChangeState, 4);
    Post(EventInGameConfig::OnPlayerChangeState, -1);
    EXPECT_EQ(Visible(classic), std::vector<int>{0});
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
}

TEST_F(LooksTest, dirty_road_effect_shows_for_two_seconds) {
    MakeController();
    dirty->SetActive(false);
    Run(kStep);
    Post(EventInGameConfig::OnPlayerStartDirty);
    EXPECT_TRUE(dirty->ActiveSelf());
    // 1.9 s and then 2.1 s lie on either side of the two-second limit, 114 and 126 frames against
    // 120.
    Run(1.9f);
    EXPECT_TRUE(dirty->ActiveSelf());
    Run(0.2f);
    EXPECT_FALSE(dirty->ActiveSelf());
}

TEST_F(LooksTest, finale_triggers_fire_on_the_visible_look_and_dance_faces_forward) {
    MakeController();
    Run(kStep);
    // Turned away on purpose, so that the check at the end proves the dance resets it: at 35
    // degrees w would be about 0.954, and 1 means no rotation.
    model->transform().SetLocalEulerAngles({0.0f, 35.0f, 0.0f});
    Post(EventInGameConfig::OnPlayerThrow);
    Post(EventInGameConfig::OnPlayerDance);
    Post(EventInGameConfig::OnSetCameraEndGame, 1);

    for (std::string_view trigger : {GildrunConfig::AnimPlayerThrow, GildrunConfig::AnimPlayerDance,
                                     GildrunConfig::AnimWalk}) {
        SCOPED_TRACE(std::string(trigger));
        EXPECT_TRUE(classic[0]->IsTriggerSet(trigger));
        EXPECT_FALSE(classic[1]->IsTriggerSet(trigger));
    }
    EXPECT_NEAR(model->transform().LocalRotation().w, 1.0f, 1e-6f);
}

// Adds the parts a zip line ride needs: the road, the runner's body and shadow, the hanging point
// and the ride effect. The runner stands at x = 1, away from the origin, so a mix-up of local and
// world positions shows in the results. The body rests at local height 0.1, the value it must come
// back to after a ride.
class SwingTest : public LooksTest {
  protected:
    void SetUp() override {
        LooksTest::SetUp();
        road = GameObject::Create("Road");
        runner->transform().SetPosition({1.0f, 0.0f, 0.0f});
        engine::World::BuildScope scope;
        body = GameObject::Create("Body", runner);
        body->transform().SetLocalPosition({0.0f, 0.1f, 0.0f});
        GameObject* anchor = GameObject::Create("ZipLine", runner);
        anchor->transform().SetLocalPosition({0.0f, 2.0f, 0.5f});
        shadow = GameObject::Create("Shadow", runner);
        effect = GameObject::Create("FxSwing", runner);
        effect->SetActive(false);
        swing = runner->AddComponent<PlayerSwingController>();
        swing->m_objectPlayer = body;
        swing->m_zipLinePos = anchor;
        swing->m_parentRoad = road;
        swing->m_playerShadow = shadow;
        swing->m_effectSwing = effect;
    }

    // A zip line on the road: where the runner sits and the seat it rides away on.
    SwingComponnent* MakeSwing(float z) {
        // The seat starts as a child of the line, which is a child of the road. A test can
        // therefore tell from the seat's parent whether it is untouched, carried by the runner or
        // handed back to the road.
        GameObject* line = GameObject::Create("Swing", road);
        line->transform().SetLocalPosition({0.0f, 0.0f, z});
        auto* component = line->AddComponent<SwingComponnent>();
        GameObject* sit = GameObject::Create("Sit", line);
        sit->transform().SetLocalPosition({0.0f, 1.8f, 0.0f});
        GameObject* seat = GameObject::Create("Seat", line);
        seat->transform().SetLocalPosition({0.0f, 2.3f, 0.0f});
        component->SitPosition = sit;
        component->ObjectSwing = seat;
        return component;
    }
    static GameObject* Seat(SwingComponnent* s) { return s->ObjectSwing.Get(); }

    GameObject* road = nullptr;
    GameObject* body = nullptr;
    GameObject* shadow = nullptr;
    GameObject* effect = nullptr;
    PlayerSwingController* swing = nullptr;
};

TEST_F(SwingTest, seat_is_carried_once_the_body_arrives_and_returned_to_the_road) {
    SwingComponnent* line = MakeSwing(0.0f);
    const glm::vec3 seatAt = Seat(line)->transform().Position();
    swing->OnPlayerInSwing(line);
    EXPECT_FALSE(shadow->ActiveSelf());
    // Halfway: the body is still on its way to the sitting place, so the seat must not have been
    // taken yet.
    Run(0.3f);
    EXPECT_EQ(Seat(line)->transform().Parent(), &line->transform());

    Run(0.3f);
    const glm::vec3 sitAt = line->SitPosition->transform().Position();
    EXPECT_NEAR(glm::distance(body->transform().Position(), sitAt), 0.0f, 1e-4f);
    // After 0.6 s the body has arrived and the seat hangs on the runner. Changing the parent must
    // keep the world position, or the seat would jump at that moment.
    EXPECT_EQ(Seat(line)->transform().Parent(), &swing->transform());
    EXPECT_EQ(swing->m_objectSwing.Get(), Seat(line));
    EXPECT_NEAR(glm::distance(Seat(line)->transform().Position(), seatAt), 0.0f, 1e-4f);
    EXPECT_TRUE(effect->ActiveSelf());

    road->transform().SetPosition({0.0f, 0.0f, -4.0f});  // the road moves on, the seat stays
    EXPECT_NEAR(glm::distance(Seat(line)->transform().Position(), seatAt), 0.0f, 1e-4f);

    swing->OnPlayerOutSwing();
    // It goes back to the road itself, not to its line, again without a jump. From there it moves
    // away with the road and no longer follows the runner.
    EXPECT_EQ(Seat(line)->transform().Parent(), &road->transform());
    EXPECT_NEAR(glm::distance(Seat(line)->transform().Position(), seatAt), 0.0f, 1e-4f);
    EXPECT_TRUE(shadow->ActiveSelf());
    EXPECT_FALSE(effect->ActiveSelf());
    Run(0.6f);
    EXPECT_NEAR(body->transform().LocalPosition().y, 0.1f, 1e-4f);
}

TEST_F(SwingTest, leaving_before_the_body_arrives_never_takes_the_seat) {
    SwingComponnent* line = MakeSwing(0.0f);
    swing->OnPlayerInSwing(line);
    Run(0.2f);
    swing->OnPlayerOutSwing();
    // Long enough to pass the moment at which the body would have arrived. The pending take-over
    // must have been dropped on leaving, or the seat would be taken after the ride has ended.
    Run(1.0f);

    EXPECT_EQ(Seat(line)->transform().Parent(), &line->transform());
    EXPECT_FALSE(swing->m_objectSwing);
    EXPECT_FALSE(effect->ActiveSelf());
    EXPECT_NEAR(body->transform().LocalPosition().y, 0.1f, 1e-4f);
}

TEST_F(SwingTest, stray_swing_events_do_not_lose_a_seat) {
    LogCapture log;
    swing->OnPlayerOutSwing();  // nothing carried
    swing->OnPlayerInSwing(nullptr);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "without a swing"));

    SwingComponnent* first = MakeSwing(0.0f);
    SwingComponnent* second = MakeSwing(3.0f);
    swing->OnPlayerInSwing(first);
    Run(0.6f);
    // Entering a second line while the first seat is still carried: that seat is handed back to
    // the road at once, before the new one is taken on arrival, so it is not left hanging on the
    // runner.
    swing->OnPlayerInSwing(second);
    EXPECT_EQ(Seat(first)->transform().Parent(), &road->transform());
    Run(0.6f);
    EXPECT_EQ(Seat(second)->transform().Parent(), &swing->transform());

    GameObject::Destroy(Seat(second));  // the seat went with its template
    Run(kStep);
    // The carried seat no longer exists, so there is nothing to hand back, but the rest of the
    // leaving must still happen: the shadow returns.
    swing->OnPlayerOutSwing();
    EXPECT_TRUE(shadow->ActiveSelf());
}

TEST_F(SwingTest, zip_line_position_is_the_anchor_world_position) {
    const glm::vec3 at = swing->GetZipLinePos();
    // The anchor's local (0, 2, 0.5) plus the runner's (1, 0, 0).
    EXPECT_NEAR(glm::distance(at, glm::vec3(1.0f, 2.0f, 0.5f)), 0.0f, 1e-5f);

    LogCapture log;
    swing->m_zipLinePos.Reset();
    // Without an anchor the runner's own position is the answer. The second call is there for the
    // log: two calls, one warning.
    EXPECT_NEAR(glm::distance(swing->GetZipLinePos(), glm::vec3(1.0f, 0.0f, 0.0f)), 0.0f, 1e-5f);
    swing->GetZipLinePos();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

TEST_F(LooksTest, pet_alternates_sides_with_pauses_of_two_to_five_seconds) {
    // A fixed seed makes the random pauses the same on each run, so the count and spread checked
    // at the end are repeatable.
    engine::Random::Seed(7);
    GameObject* go = GameObject::Create("Pet", runner);
    go->transform().SetLocalPosition({0.0f, 0.0f, -1.0f});
    auto* pet = go->AddComponent<PetBehaviour>();

    struct Move {
        int frame;
        float x;
    };
    std::vector<Move> moves;
    float lastTarget = 0.0f;
    // 2400 frames, or 40 s. With pauses of at most 302 frames and a first move at frame 1, the
    // eighth move comes by frame 2115, which is where the minimum of 8 below comes from.
    for (int frame = 1; frame <= 60 * 40; ++frame) {
        world.Tick(kStep);
        if (pet->m_firstPosition.x != lastTarget) {
            lastTarget = pet->m_firstPosition.x;
            moves.push_back({frame, lastTarget});
        }
        // Relies on an entry being there: the target changes from 0 to 1 on frame 1, so moves is
        // filled before back() is first called.
        const int since = frame - moves.back().frame;
        if (since == 12) {  // 0.2 s in: facing the way it goes
            const glm::quat facing =
                engine::QuatFromEuler({0.0f, lastTarget > 0 ? 90.0f : -90.0f, 0.0f});
            // The absolute value is needed because q and -q describe the same rotation, so a dot
            // product of -1 is a match too.
            EXPECT_NEAR(std::abs(glm::dot(go->transform().LocalRotation(), facing)), 1.0f, 1e-4f);
        } else if (since == 72) {  // 1.2 s in: arrived and turned back
            EXPECT_NEAR(go->transform().LocalPosition().x, lastTarget, 1e-4f);
            EXPECT_NEAR(go->transform().LocalRotation().w, 1.0f, 1e-4f);
            EXPECT_FLOAT_EQ(go->transform().LocalPosition().z, -1.0f);
        }
    }

    ASSERT_GE(moves.size(), 8u);
    EXPECT_EQ(moves[0].frame, 1);
    std::vector<int> pauses;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        EXPECT_FLOAT_EQ(moves[i].x, i % 2 == 0 ? 1.0f : -1.0f) << "move " << i;
        if (i == 0) continue;
        const int pause = moves[i].frame - moves[i - 1].frame;
        EXPECT_GE(pause, 2 * 60) << "move " << i;
        // Measured from one move to the next, in whole frames; the two extra frames allow for the
        // limit being passed within a tick.
        EXPECT_LE(pause, 5 * 60 + 2) << "move " << i;
        pauses.push_back(pause);
    }
    // Differing shortest and longest pauses show that the length is drawn anew and not fixed
    // somewhere between 2 and 5 seconds.
    EXPECT_NE(*std::min_element(pauses.begin(), pauses.end()),
              *std::max_element(pauses.begin(), pauses.end()));
}

}  // namespace
}  // namespace Harbix::Gildrun
