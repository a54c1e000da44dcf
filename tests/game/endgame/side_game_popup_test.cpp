// The throw popup of the classic finale and the weapon-level popup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/io/player_prefs.h"
#include "engine/physics/constant_force.h"
#include "engine/physics/rigidbody.h"
#include "game/endgame/ui_pop_up_select_weapon.h"
#include "game/endgame/ui_pop_up_side_game.h"
#include "game/manager/game_manager.h"
#include "game/road/spin_object.h"
#include "game/rules/finale_tuning.h"
#include "game/rules/gildrun_config.h"
#include "tests/game/endgame/finale_popup_test_support.h"

namespace Harbix::testing {
namespace {

using Gildrun::UIPopUpSelectWeapon;
using Gildrun::UIPopUpSideGame;
using Event = Gildrun::EventInGameConfig;

const std::string kSideGame = "UI_PopUp_SideGame";
const std::string kSelectWeapon = "UI_PopUp_SelectWeapon";

// The needle swings over 87 degrees between the two ends, and the third argument is its place on
// that path. At 0.5 the angle is 0, which gives level 15 and 100 percent. At either end the
// percentage is 0 but the level is still 1, so even the weakest throw has a force entry to use.
TEST(SideGameNeedleTest, MiddleIsTopLevelAndFullPowerEndsAreLevelOneAndNoPower) {
    const glm::vec3 left{0.0f, 0.0f, -43.5f};
    const glm::vec3 right{0.0f, 0.0f, 43.5f};
    const float middle = UIPopUpSideGame::NeedleAngles(left, right, 0.5f).z;
    EXPECT_FLOAT_EQ(middle, 0.0f);
    EXPECT_EQ(UIPopUpSideGame::ForceLevel(middle), 15);
    EXPECT_EQ(UIPopUpSideGame::PowerPercent(middle), 100);
    for (float p : {0.0f, 1.0f}) {
        const float end = UIPopUpSideGame::NeedleAngles(left, right, p).z;
        EXPECT_EQ(UIPopUpSideGame::ForceLevel(end), 1) << p;
        EXPECT_EQ(UIPopUpSideGame::PowerPercent(end), 0) << p;
    }
    // Rises from 0 first and comes back every 2 units.
    EXPECT_FLOAT_EQ(UIPopUpSideGame::PingPong(0.0), 0.0f);
    // The value climbs for one unit and falls for the next: 1.75 is 0.25 short of the full period
    // of 2 and gives 0.25, while 4.5 is two whole periods and a half and gives 0.5.
    EXPECT_FLOAT_EQ(UIPopUpSideGame::PingPong(0.25), 0.25f);
    EXPECT_FLOAT_EQ(UIPopUpSideGame::PingPong(1.0), 1.0f);
    EXPECT_FLOAT_EQ(UIPopUpSideGame::PingPong(1.75), 0.25f);
    EXPECT_FLOAT_EQ(UIPopUpSideGame::PingPong(4.5), 0.5f);
}

// Levels step every three degrees from 43.5 inwards, alike on both sides. The shared edges differ:
// 40.5 goes to the inner level 2, while 37.5, 34.5 and 1.5 stay with the outer level. An angle off
// the dial, such as 43.6 or 90, gives 0, meaning no level.
TEST(SideGameNeedleTest, BandsMatchTheFirstLevelFromTheEndsInward) {
    struct Case {
        float angle;
        int level;
    };
    // Angles in the 0 to 360 form count as their negative twins: 316.5 is -43.5 and gives level 1,
    // and 359 is -1 and gives level 15.
    const std::vector<Case> cases = {
        {43.5f, 1}, {40.6f, 1},  {40.5f, 2},  {37.5f, 2},   {37.4f, 3},  {34.5f, 3},
        {4.4f, 14}, {1.5f, 14},  {1.4f, 15},  {0.0f, 15},   {-40.5f, 2}, {-1.5f, 14},
        {43.6f, 0}, {-44.0f, 0}, {316.5f, 1}, {359.0f, 15}, {90.0f, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UIPopUpSideGame::ForceLevel(c.angle), c.level) << c.angle;
    }
}

// The index picks an entry of the force table. For Broke, levels 1 to 15 span entries 0 to 14.
// Decent starts at 9, so a weak throw of the better class still falls short of the best Broke one.
// With strength 4 the top Wealthy throw reaches 41, beyond the 34 base entries.
TEST(SideGameNeedleTest, ForceIndexGrowsWithClassAndStrength) {
    using T = Gildrun::TypeOfWeapon;
    EXPECT_EQ(UIPopUpSideGame::ForceIndex(T::Broke, 1, 0), 0);
    EXPECT_EQ(UIPopUpSideGame::ForceIndex(T::Broke, 15, 0), 14);
    EXPECT_EQ(UIPopUpSideGame::ForceIndex(T::Decent, 1, 0), 9);
    EXPECT_EQ(UIPopUpSideGame::ForceIndex(T::Wealthy, 1, 1), 21);
    EXPECT_EQ(UIPopUpSideGame::ForceIndex(T::Wealthy, 15, 4), 41);
}

// Entry i must land strictly between balloons i and i + 1, which also keeps the landings in rising
// order. Moving a balloon or changing a force alone can break this. The last pass asks for balloon
// 34, one past the last entry's index.
TEST(SideGameNeedleTest, EachBaseEntryLandsJustPastItsBalloon) {
    const std::vector<float> forces = Gildrun::SideGameTuning::ForceDefaults();
    ASSERT_EQ(forces.size(), 34u);
    for (int i = 0; i < 34; ++i) {
        const float landing = Gildrun::FinaleTuning::ToSceneZ(forces[static_cast<size_t>(i)]);
        EXPECT_GT(landing, Gildrun::FinaleTuning::BalloonWorldZ(i)) << i;
        EXPECT_LT(landing, Gildrun::FinaleTuning::BalloonWorldZ(i + 1)) << i;
    }
}

// Writes the finale's bus events into one list in the order they arrive, so a test can compare the
// whole sequence and notice an event that is absent, repeated or early.
class SideGamePopupTest : public FinalePopupTest {
  protected:
    // The current song is set before a popup opens because SetUpScore stores its result under that
    // song's ID.
    void SetUp() override {
        FinalePopupTest::SetUp();
        UIPopUpSideGame::RegisterTemplate();
        UIPopUpSelectWeapon::RegisterTemplate();
        GameManager::Instance().CurrentSong.ID = kSong;
        for (std::string_view id :
             {Event::OnSetCameraThrowWeapon, Event::OnPlayerThrow, Event::OnSetUpBallon,
              Event::OnSetUpOffset, Event::OnSetCameraReset, Event::OnOpenPopUpReward,
              Event::OnPlayMiniGame, Event::OnSetCameraEndGame, Event::OnOpenPopUpLoseGame}) {
            // The id is captured by value, since the loop variable is gone when the event fires.
            // The address of its characters serves as the listener's key, where the base fixture
            // uses 10 and 11. An int payload is added to the line, as in "name 60"; other payloads
            // leave the bare name.
            EventDispatcher::Instance().RegisterListener(
                id, EventCallback::Make(this, id.data(), [this, id](const EventPayload& payload) {
                    std::string line(id);
                    if (payload.GetKind() == EventPayload::Kind::Int) {
                        line += " " + std::to_string(payload.GetInt());
                    }
                    finale.push_back(line);
                }));
        }
    }
    // The time scale is global. A test that stops at a failed ASSERT while 0.2 is set would
    // otherwise slow down the tests after it.
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        FinalePopupTest::TearDown();
    }

    // As the result stage does: open hidden with the class and score, then show with the
    // weapon the camera handed over.
    UIPopUpSideGame* OpenSideGame(int tier, int score, int star) {
        auto* popup = manager->CreatePopUp<UIPopUpSideGame>(
            UIPopUpSideGame::ResourcePathUIPopUpSideGame, Gildrun::PopUpAppearType::None, 0.4f, {},
            true, false);
        if (!popup) return nullptr;
        popup->SetUpDefault(tier);
        popup->SetUpScore(score, star);
        // Stays hidden until a test activates it and hands over the weapon.
        // AFingerStillDownFromTheRunIsNotATap uses this gap to press the finger before the popup
        // is seen.
        popup->gameObject().SetActive(false);
        return popup;
    }
    // The order of the children matters: a spinning throw turns child 1, so Handle has to be
    // created before Model. The hand is there as a parent so that a test can see the throw detach
    // the weapon from it.
    engine::GameObject* MakeWeapon() {
        engine::GameObject* hand = engine::GameObject::Create("Hand");
        hand->transform().SetPosition({1.5f, 1.0f, 0.0f});
        engine::GameObject* weapon = engine::GameObject::Create("Weapon", hand);
        engine::GameObject::Create("Handle", weapon);
        engine::GameObject::Create("Model", weapon);
        weapon->AddComponent<Gildrun::SpinObject>()->m_isSpin = false;
        weapon->SetActive(false);
        return weapon;
    }
    // The popup is on screen, with no finger down, for a frame before any touch.
    void Show(UIPopUpSideGame& popup, engine::GameObject* weapon) {
        // The release and its frame come last, because a press counts only once the visible popup
        // has had a frame with the finger up.
        popup.gameObject().SetActive(true);
        popup.SetUpWeapon(weapon);
        Touch(false);
        TickFrames(1);
    }
    void Touch(bool down) {
        engine::Input::InjectPointer(down ? engine::PointerAction::Down : engine::PointerAction::Up,
                                     {500.0f, 500.0f});
    }
    // Whole lines are compared, so an event sent with a number is found only under its name
    // followed by that number.
    int Count(const std::string& line) const {
        int n = 0;
        for (const std::string& l : finale) n += l == line ? 1 : 0;
        return n;
    }

    static constexpr int kSong = 7;
    std::vector<std::string> finale;
};

// Half the score is saved, rounded down, so 151 becomes 75, and the star is saved one higher than
// the one passed in. Each case has its own song, so the record read back cannot be the one left by
// the case before.
TEST_F(SideGamePopupTest, SetUpScoreSavesHalfTheScoreWithTheNextStar) {
    struct Case {
        int song, score, star, saved;
    };
    for (const Case& c : {Case{21, 151, 1, 75}, Case{22, 50, 0, 25}}) {
        GameManager::Instance().CurrentSong.ID = c.song;
        UIPopUpSideGame* popup = OpenSideGame(0, c.score, c.star);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->m_playerScore, c.saved);
        const std::optional<SongScoreDataModel> record = profile->GetSongHighScore(c.song);
        ASSERT_TRUE(record.has_value()) << c.score;
        EXPECT_EQ(record->Score, c.saved);
        EXPECT_EQ(record->Star, c.star + 1);
    }
}

// A finger held since before the popup appeared must not throw, however many frames it stays down.
// The pick needs a release that the popup sees, then a new press.
TEST_F(SideGamePopupTest, AFingerStillDownFromTheRunIsNotATap) {
    UIPopUpSideGame* popup = OpenSideGame(0, 100, 0);
    ASSERT_NE(popup, nullptr);
    Touch(true);
    TickFrames(1);
    popup->gameObject().SetActive(true);
    popup->SetUpWeapon(MakeWeapon());
    TickFrames(5);
    EXPECT_FALSE(popup->HasPicked());
    Touch(false);
    // The release gets a frame of its own; with the next press injected straight after it, the
    // popup would have no frame with the finger up.
    TickFrames(1);
    Touch(true);
    TickFrames(1);
    EXPECT_TRUE(popup->HasPicked());
    EXPECT_EQ(tracked.back(), "user_endgame_action id=manual");
    Touch(false);
}

TEST_F(SideGamePopupTest, TouchThrowsOnceAndHandsOverToTheRewardExactlyOnce) {
    engine::Time::SetTimeScale(0.2f);
    UIPopUpSideGame* popup = OpenSideGame(0, 100, 0);
    ASSERT_NE(popup, nullptr);
    popup->m_speed = 0.0f;  // the needle rests on the left end: level 1
    engine::GameObject* weapon = MakeWeapon();
    Show(*popup, weapon);
    EXPECT_TRUE(IsShown(kSideGame + "/Content/Dial/Needle"));
    EXPECT_TRUE(finale.empty());

    Touch(true);
    TickFrames(2);
    EXPECT_TRUE(popup->HasPicked());
    // The pick ends the slow motion, so the waits that follow run at normal speed.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(IsShown(kSideGame + "/Content"));
    EXPECT_EQ(tracked.back(), "user_endgame_action id=manual");
    // Tier 0 at level 1 without upgrades is index 0, hence the first entry of the table.
    const float force = popup->forceDefault[0];
    EXPECT_FLOAT_EQ(popup->m_force, force);
    Touch(false);

    // 2.1 + 0.5 + the flight (m_time) + 2 + 3.5 seconds, with room to spare.
    TickFrames(60 * 11);
    // The fixed waits add up to 8.1 s and 660 frames last 11 s, which leaves 2.9 s for the flight.
    // The list is compared whole, so both the order and the single sending of each event are
    // checked.
    const std::vector<std::string> expected = {
        std::string(Event::OnSetCameraThrowWeapon), std::string(Event::OnPlayerThrow),
        std::string(Event::OnSetUpBallon),          std::string(Event::OnSetUpOffset),
        std::string(Event::OnSetCameraReset),       std::string(Event::OnOpenPopUpReward)};
    EXPECT_EQ(finale, expected);
    EXPECT_FALSE(IsShown(kSideGame));

    // Thrown from the hand, landed on the road at the force's distance, then left to fall.
    EXPECT_EQ(weapon->transform().Parent(), nullptr);
    // The force is the distance along the road before conversion to scene units. Only x and z are
    // compared, because gravity is on again after the landing and y keeps changing.
    const glm::vec3 landing = Gildrun::FinaleTuning::ToScene({0.0f, -6.0f, force});
    EXPECT_NEAR(weapon->transform().Position().x, landing.x, 1e-3f);
    EXPECT_NEAR(weapon->transform().Position().z, landing.z, 1e-3f);
    auto* body = weapon->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->UseGravity());
    auto* torque = weapon->GetComponent<engine::ConstantForce>();
    ASSERT_NE(torque, nullptr);
    // A tier 0 weapon keeps the component that turned it in flight, but its torque must be zero by
    // now, or the weapon would go on being turned as it falls.
    EXPECT_EQ(torque->Torque(), glm::vec3(0.0f));

    // Another touch starts nothing.
    Touch(true);
    // This wait is as long as the first one, so a second throw would have had time to reach its
    // reward and raise the counts.
    TickFrames(60 * 11);
    EXPECT_EQ(Count(std::string(Event::OnOpenPopUpReward)), 1);
    EXPECT_EQ(Count(std::string(Event::OnSetCameraThrowWeapon)), 1);
}

// The steps after the touch have to run on without the weapon. Each use of it needs a check that
// it still exists, and a missing weapon must not end the sequence, or the reward would never open.
TEST_F(SideGamePopupTest, AWeaponDestroyedBeforeTheReleaseStillEndsInTheReward) {
    UIPopUpSideGame* popup = OpenSideGame(1, 160, 1);
    ASSERT_NE(popup, nullptr);
    popup->m_speed = 0.0f;  // a short throw: level 1
    engine::GameObject* weapon = MakeWeapon();
    Show(*popup, weapon);
    Touch(true);
    TickFrames(30);
    // 30 frames are 0.5 s, well inside the 2.1 s lead, so the weapon disappears while the throw is
    // still waiting.
    engine::GameObject::Destroy(weapon);
    TickFrames(60 * 14);
    EXPECT_EQ(Count(std::string(Event::OnOpenPopUpReward)), 1);
    EXPECT_EQ(Count(std::string(Event::OnSetUpOffset)), 1);
}

// A tier 2 weapon is turned by its SpinObject instead of by torque, so it gets no ConstantForce,
// and its model is first tilted to 270 degrees about x.
TEST_F(SideGamePopupTest, SpinningWeaponTurnsItsModelAndSpins) {
    UIPopUpSideGame* popup = OpenSideGame(2, 200, 2);
    ASSERT_NE(popup, nullptr);
    engine::GameObject* weapon = MakeWeapon();
    Show(*popup, weapon);
    Touch(true);
    TickFrames(60 * 3);  // past the 2.1 + 0.5 s lead
    EXPECT_TRUE(weapon->GetComponent<Gildrun::SpinObject>()->m_isSpin);
    const glm::vec3 model = weapon->transform().GetChild(1)->LocalEulerAngles();
    EXPECT_NEAR(model.x, 270.0f, 1e-2f);
    EXPECT_EQ(weapon->GetComponent<engine::ConstantForce>(), nullptr);
}

TEST_F(SideGamePopupTest, MiddleOfTheDialGivesTheTopEntryForAStrongWealthyThrow) {
    // The strength is read from this saved upgrade, so it is stored before the popup opens.
    engine::PlayerPrefs::SetInt(Gildrun::GildrunConfig::BASE_UPGRADE[0], 4);
    UIPopUpSideGame* popup = OpenSideGame(2, 200, 2);
    ASSERT_NE(popup, nullptr);
    // With both ends at 0 the needle stays in the middle whatever the time of the touch, giving
    // level 15 without any timing in the test.
    popup->m_vtLeft = popup->m_vtRight = glm::vec3(0.0f);
    Show(*popup, MakeWeapon());
    EXPECT_GE(popup->forceDefault.size(), 42u);
    Touch(true);
    TickFrames(2);
    EXPECT_FALSE(popup->m_gobjContent.Get()->ActiveSelf());
    EXPECT_FLOAT_EQ(popup->m_force, popup->forceDefault[41]);
    EXPECT_EQ(popup->m_txtForce.Get()->text, "100%");
}

// At -50 the needle is outside the 43.5 degree dial, so the level is 0 and no entry is looked up.
// The touch still counts as the pick, and the force keeps its starting value of 0.
TEST_F(SideGamePopupTest, NeedleBeyondTheDialLeavesTheForce) {
    UIPopUpSideGame* popup = OpenSideGame(0, 80, 0);
    ASSERT_NE(popup, nullptr);
    popup->m_vtLeft = popup->m_vtRight = glm::vec3(0.0f, 0.0f, -50.0f);
    Show(*popup, MakeWeapon());
    Touch(true);
    TickFrames(2);
    EXPECT_TRUE(popup->HasPicked());
    EXPECT_FLOAT_EQ(popup->m_force, 0.0f);
}

TEST_F(SideGamePopupTest, NeedleStopsByItselfAfterASecondOfSlowMotionGameTime) {
    engine::Time::SetTimeScale(0.2f);
    UIPopUpSideGame* popup = OpenSideGame(0, 100, 0);
    ASSERT_NE(popup, nullptr);
    Show(*popup, MakeWeapon());
    // One scaled second is five seconds of frames at 0.2.
    TickFrames(290);
    // 290 frames at 0.2 are about 0.97 scaled seconds, just short of the limit; the 20 that follow
    // bring it to about 1.03.
    EXPECT_FALSE(popup->HasPicked());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.2f);
    TickFrames(20);
    EXPECT_TRUE(popup->HasPicked());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(tracked.back(), "user_endgame_action id=auto");
    EXPECT_EQ(finale.front(), Event::OnSetCameraThrowWeapon);
}

// The score decides three things: the class sent with the mini game, which rises between 99 and
// 100; the number sent to the camera, which stops at 190 even for 250; and the ticks lit. A score
// of 40 sends only the lose event.
TEST_F(SideGamePopupTest, WeaponLevelCountsTheScoreUpToItsOutcome) {
    struct Case {
        int score;
        std::vector<std::string> events;
        int ticks;
    };
    const std::string mini(Event::OnPlayMiniGame);
    const std::string camera(Event::OnSetCameraEndGame);
    const std::vector<Case> cases = {
        {60, {mini + " 0", camera + " 60"}, 1},
        {40, {std::string(Event::OnOpenPopUpLoseGame)}, 0},
        {99, {mini + " 0", camera + " 99"}, 2},
        {100, {mini + " 1", camera + " 100"}, 2},
        {160, {mini + " 1", camera + " 160"}, 3},
        {190, {mini + " 2", camera + " 190"}, 3},
        {250, {mini + " 2", camera + " 190"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        finale.clear();
        auto* popup = manager->CreatePopUp<UIPopUpSelectWeapon>(
            UIPopUpSelectWeapon::ResourcePathUIPopUpSelectWeapon, Gildrun::PopUpAppearType::None,
            0.4f, {}, true, false);
        ASSERT_NE(popup, nullptr);
        popup->SetUpScore(c.score, 1);
        // After half as many frames as the score has points, nothing may have been sent, so the
        // outcome waits for the count. The 200 further frames are enough even for 250.
        TickFrames(c.score / 2);
        EXPECT_TRUE(finale.empty());
        TickFrames(200);
        EXPECT_EQ(finale, c.events);
        int ticks = 0;
        for (int i = 0; i < 3; ++i) {
            ticks += popup->m_gobjTick_true[static_cast<size_t>(i)].Get()->ActiveSelf() ? 1 : 0;
        }
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_EQ(profile->GetSongHighScore(kSong)->Star, 2);
        // Won counts close the popup themselves; a lost one leaves it to the lose popup.
        EXPECT_EQ(IsShown(kSelectWeapon), c.score < 50);
        if (IsShown(kSelectWeapon)) popup->ClosePopUp(false);
    }
    // This popup saves the full score, unlike the throw popup, which saves half. All cases share
    // one song, and 250 is the highest of them.
    EXPECT_EQ(profile->GetSongHighScore(kSong)->Score, 250);
}

}  // namespace
}  // namespace Harbix::testing
