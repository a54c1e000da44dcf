/*
 * Checks what the result stage does when OnPlayMiniGame reports the end of the road. EndRoad sets
 * the score and the road type, posts that event, and the tests read the answers from a Recorder,
 * the fake ads and the fixture's lists of popups and logged events. On the classic road a low
 * score leads to the lost ending and a delayed reward request, while a higher one opens a throw
 * popup that waits for its weapon. On the new road the score becomes a number of steps, and the
 * staircase is left to ask for the rewards.
 */
#include "game/finale/game_result_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/templates.h"
#include "game/content/remote_config.h"
#include "game/endgame/ui_pop_up_side_game.h"
#include "game/profile/profile_manager.h"
#include "game/ui/common_pop_up_templates.h"
#include "tests/game/run/run_fixture.h"
#include "tests/support/fake_ports.h"

namespace Harbix::Gildrun::testing {
namespace {

using engine::GameObject;

// Payloads of each in-run event the result stage posts, by event.
class Recorder : public engine::Component {
  public:
    // Payloads stay in the order they arrived, so a test can check both how often an event came
    // and what it carried.
    std::map<std::string, std::vector<EventPayload>> posts;
    void Listen(std::string_view eventID) {
        // The callback needs its own copy of the id, because the view passed in need not live as
        // long as the listener.
        const std::string key(eventID);
        RegisterListener(this, eventID,
                         MakeCallback(this, eventID.data(), [this, key](const EventPayload& p) {
                             posts[key].push_back(p);
                         }));
    }
    // Looking up an event that never came adds an empty list and returns 0, which is why this
    // method can't be const.
    std::size_t Count(std::string_view eventID) { return posts[std::string(eventID)].size(); }
};

class GameResultControllerTest : public RunFixture {
  protected:
    void SetUp() override {
        RunFixture::SetUp();
        // The level number 4 appears again in the expected analytics texts below.
        ProfileManager::Instance().SetCurrentLevel(4);
        ads.Reinstall();
        ads->showInterstitialAds = [this] { ++interstitials; };
        // The throw popup opens on a popup layer; this one is the popup without its layout.
        CommonPopUpTemplates::CreatePopUpLayer();
        engine::Templates::Register(std::string(kThrowPopUp), [this](GameObject* parent) {
            // The flag is read when the popup is created, not when the template is registered, so
            // a test can switch the popup off after SetUp.
            if (!popupsExist) return static_cast<GameObject*>(nullptr);
            GameObject* popup = GameObject::Create("UI_PopUp_SideGame", parent);
            popup->AddComponent<UIPopUpSideGame>();
            return popup;
        });

        // The recorder listens before the stage is created, so no post of the stage can be missed.
        recorder = GameObject::Create("Recorder")->AddComponent<Recorder>();
        for (std::string_view id :
             {EventInGameConfig::CheckGameLose, EventInGameConfig::OnPlayerDance,
              EventInGameConfig::OnSetCameraEndGame, EventInGameConfig::OnPlayerSpreadMoney,
              EventInGameConfig::OnOpenPopUpReward}) {
            recorder->Listen(id);
        }
        result = GameObject::Create("GameResult")->AddComponent<GameResultController>();
        Tick();
    }
    void TearDown() override { RunFixture::TearDown(); }

    static constexpr std::string_view kThrowPopUp = "UI/UI_PopUp_SideGame";
    // The throw popup the stage opened, or null.
    UIPopUpSideGame* ThrowPopUp() const { return world.FindObjectOfType<UIPopUpSideGame>(true); }

    // A fresh stage and records for the next case.
    void Restart() {
        // The old stage has to go before the next case, since two stages would both answer the
        // same road end and double the records. They are cleared last, after the new stage has had
        // its first frame.
        GameObject::Destroy(&result->gameObject());
        Tick();
        result = GameObject::Create("GameResult")->AddComponent<GameResultController>();
        Tick();
        recorder->posts.clear();
        popups.clear();
        events.clear();
        interstitials = 0;
    }
    void EndRoad(int score, bool newEndRoad) {
        // Road type and score are set before the post, because the stage decides on them when the
        // event arrives.
        RemoteConfig::Current().UseEngGameNew = newEndRoad;
        PlayerScoreManager::PlayerScore = score;
        PostEvent(recorder, EventInGameConfig::OnPlayMiniGame);
    }
    // Frames of the fixed step that fit in `seconds`.
    static int Frames(float seconds) { return static_cast<int>(std::lround(seconds / kFrame)); }

    Recorder* recorder = nullptr;
    GameResultController* result = nullptr;
    bool popupsExist = true;
    int interstitials = 0;
    ScopedPort<IAds, FakeAds> ads;
};

// The scores lie on both sides of three limits: below 50 the run is lost, from 120 the popup gets
// weapon tier 1, and from 190 tier 2.
TEST_F(GameResultControllerTest, classic_end_road_decides_by_score) {
    struct Case {
        int score;
        bool lost;
        int tier;
    };
    const Case cases[] = {{49, true, 0},   {50, false, 0},  {119, false, 0},
                          {120, false, 1}, {189, false, 1}, {190, false, 2}};
    // Logged for lost and won runs alike. No game manager is assigned here, and the text has the
    // same ads and home values as a run with neither flag set.
    const std::string completed =
        "level_completed level_name 4 level_unlock_type ads level_play_type home level_oder 4";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        Restart();
        EndRoad(c.score, false);
        // The reference stays valid although later lookups may add events, because inserting into
        // a std::map does not move its entries.
        const auto& lose = recorder->posts[std::string(EventInGameConfig::CheckGameLose)];
        ASSERT_EQ(lose.size(), 1u);
        EXPECT_EQ(lose[0].GetBool(), c.lost);
        EXPECT_EQ(recorder->Count(EventInGameConfig::OnPlayerSpreadMoney), 0u);
        // A lost run dances at once, shows an ad, opens no popup and logs the failure before the
        // completion.
        if (c.lost) {
            EXPECT_EQ(recorder->Count(EventInGameConfig::OnPlayerDance), 1u);
            EXPECT_EQ(interstitials, 1);
            EXPECT_TRUE(popups.empty());
            EXPECT_FALSE(result->m_progessShowed);
            EXPECT_EQ(events, (std::vector<std::string>{"level_fail level_name 4", completed}));
        } else {
            EXPECT_EQ(recorder->Count(EventInGameConfig::OnPlayerDance), 0u);
            EXPECT_EQ(interstitials, 0);
            const auto& camera =
                recorder->posts[std::string(EventInGameConfig::OnSetCameraEndGame)];
            ASSERT_EQ(camera.size(), 1u);
            // The camera gets the full score, while the popup counts half, rounded down: 119 gives
            // 59 and 189 gives 94.
            EXPECT_EQ(camera[0].GetInt(), c.score);
            EXPECT_EQ(popups, std::vector<std::string>{"UI/UI_PopUp_SideGame"});
            UIPopUpSideGame* side = ThrowPopUp();
            ASSERT_NE(side, nullptr);
            EXPECT_EQ(side->m_idWeapon, c.tier);
            EXPECT_EQ(side->m_playerScore, c.score / 2);  // the popup counts half the score
            // Hidden until the weapon arrives; the throw popup hands over itself.
            EXPECT_FALSE(side->gameObject().ActiveSelf());
            EXPECT_TRUE(result->m_progessShowed);
            EXPECT_EQ(events, std::vector<std::string>{completed});
        }
    }
}

// The popup opened at the road end stays hidden until the weapon event, which shows it and passes
// it the object to throw. Five more seconds prove that the stage makes no reward request of its
// own on this path.
TEST_F(GameResultControllerTest, the_weapon_shows_the_throw_popup) {
    EndRoad(150, false);
    UIPopUpSideGame* side = ThrowPopUp();
    ASSERT_NE(side, nullptr);
    GameObject* weapon = GameObject::Create("Weapon");
    PostEvent(recorder, EventInGameConfig::OnSetUpWeapon, weapon);
    EXPECT_TRUE(side->gameObject().ActiveSelf());
    EXPECT_EQ(side->m_objThrow.Get(), weapon);
    Tick(Frames(5.0f));
    EXPECT_EQ(recorder->Count(EventInGameConfig::OnOpenPopUpReward), 0u);
}

TEST_F(GameResultControllerTest, new_end_road_spreads_money_over_the_steps) {
    // The expected steps match score * 30 / 190 rounded down and held between 0 and 30: 95 gives
    // 15 and 189 gives 29. A value of 30 is one past the last step index, which the staircase cuts
    // to 29.
    const std::pair<int, int> cases[] = {{0, 0},    {95, 15},   {189, 29},
                                         {190, 30}, {5000, 30}, {-20, 0}};
    for (const auto& [score, steps] : cases) {
        SCOPED_TRACE(score);
        Restart();
        EndRoad(score, true);
        const auto& spread = recorder->posts[std::string(EventInGameConfig::OnPlayerSpreadMoney)];
        ASSERT_EQ(spread.size(), 1u);
        EXPECT_EQ(spread[0].GetInt(), steps);
        EXPECT_EQ(recorder->Count(EventInGameConfig::CheckGameLose), 0u);
        EXPECT_TRUE(popups.empty());
    }
}

// A replay and a first game both count as a free unlock but differ in play type; with neither flag
// set, the unlock is by ads. The same stage handles all three road ends, so each one must log
// exactly one event.
TEST_F(GameResultControllerTest, level_completed_tells_how_the_level_was_reached) {
    auto* manager = GameObject::Create("MainGameManager")->AddComponent<MainGameManager>();
    Tick();
    result->mainGameManager = manager;
    struct Case {
        bool replay;
        bool firstTime;
        const char* expected;
    };
    const Case cases[] = {
        {true, false, "level_unlock_type free level_play_type replay"},
        {false, true, "level_unlock_type free level_play_type home"},
        {false, false, "level_unlock_type ads level_play_type home"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        manager->IsReplay = c.replay;
        manager->IsfirstTimePlayGame = c.firstTime;
        events.clear();
        EndRoad(100, true);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0],
                  std::string("level_completed level_name 4 ") + c.expected + " level_oder 4");
    }
}

// Closes in on the delay by frames: nothing one frame before it, one request by one frame after
// it. Waiting twice as long again shows that the request is not repeated.
TEST_F(GameResultControllerTest, lost_run_opens_the_reward_popups_after_the_delay) {
    EndRoad(10, false);
    const float delay = GameResultController::DELAY_SHOW_PROGESS;
    Tick(Frames(delay) - 1);
    EXPECT_EQ(recorder->Count(EventInGameConfig::OnOpenPopUpReward), 0u);
    Tick(2);
    EXPECT_EQ(recorder->Count(EventInGameConfig::OnOpenPopUpReward), 1u);
    Tick(Frames(delay) * 2);
    EXPECT_EQ(recorder->Count(EventInGameConfig::OnOpenPopUpReward), 1u);
}

// The popup is requested, but its template returns null. Without a fallback the run would end with
// no rewards, so the delayed request of a lost run is expected instead.
TEST_F(GameResultControllerTest, missing_throw_popup_hands_over_like_a_lost_run) {
    popupsExist = false;
    EndRoad(150, false);
    EXPECT_EQ(popups, std::vector<std::string>{"UI/UI_PopUp_SideGame"});
    Tick(Frames(GameResultController::DELAY_SHOW_PROGESS) - 1);
    EXPECT_EQ(recorder->Count(EventInGameConfig::OnOpenPopUpReward), 0u);
    Tick(2);
    EXPECT_EQ(recorder->Count(EventInGameConfig::OnOpenPopUpReward), 1u);
    // A weapon arriving afterwards finds nothing to show.
    PostEvent(recorder, EventInGameConfig::OnSetUpWeapon, GameObject::Create("Weapon"));
    EXPECT_EQ(ThrowPopUp(), nullptr);
}

TEST_F(GameResultControllerTest, walk_leaves_the_reward_popups_to_the_staircase) {
    // The staircase's closing dance asks for them; a second request would open them twice.
    EndRoad(100, true);
    // Three times the delay leaves room for a late request, so a count of zero means none was
    // scheduled.
    Tick(Frames(GameResultController::DELAY_SHOW_PROGESS) * 3);
    EXPECT_EQ(recorder->Count(EventInGameConfig::OnOpenPopUpReward), 0u);
}

TEST_F(GameResultControllerTest, reward_popups_hide_the_run_hud) {
    GameObject* hud = GameObject::Create("CanvasHUD");
    GameObject* gone = GameObject::Create("Gone");
    GameObject* late = GameObject::Create("Late");
    auto* canvas = GameObject::Create("PopupCanvas")->AddComponent<engine::ui::Canvas>();
    // The stage from SetUp has already had its first frame with an empty list, so a new one is
    // created and gets its objects and canvas before its first frame.
    GameObject::Destroy(&result->gameObject());
    result = GameObject::Create("GameResult")->AddComponent<GameResultController>();
    result->m_arrayObjectsDisable = {hud, gone};
    result->m_canvasUIPopup = canvas;
    Tick();
    // Only what the scene listed at start is hidden; a destroyed entry is skipped.
    result->m_arrayObjectsDisable.push_back(late);
    GameObject::Destroy(gone);
    Tick();
    // The progress popup hands over to the reward popup.
    PostEvent(recorder, EventInGameConfig::OnProgessPopUpClosed);
    // The listed object is hidden, while the one added after the first frame stays visible, so
    // changing the list later has no effect. The canvas also switches to camera space for the
    // popups.
    EXPECT_FALSE(hud->ActiveSelf());
    EXPECT_TRUE(late->ActiveSelf());
    EXPECT_EQ(canvas->renderMode, engine::ui::RenderMode::ScreenSpaceCamera);
}

// With its object inactive, the stage must neither judge the run nor log it, so the lose event and
// the analytics are both checked.
TEST_F(GameResultControllerTest, a_disabled_stage_ignores_the_road_end) {
    result->gameObject().SetActive(false);
    EndRoad(150, false);
    EXPECT_EQ(recorder->Count(EventInGameConfig::CheckGameLose), 0u);
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace Harbix::Gildrun::testing
