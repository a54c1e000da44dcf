/*
 * Drives the score side of the game through posted events and checks what comes out: hit counts,
 * combo tiers, wealth bands, captions, the money stack, look effects and the progress bar. A test
 * picks the gameplay version, builds its components, ticks once so that Start runs, then posts
 * score deltas and reads the components' fields. The version and the thresholds must be in place
 * before that first tick. The score itself is a static member of the manager, and the dispatcher,
 * config and audio log are shared too, so the fixture resets or clears part of this state around a
 * test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/io/app_paths.h"
#include "engine/io/player_prefs.h"
#include "engine/pool/object_pool.h"
#include "engine/render/camera.h"
#include "engine/render/particle_effect.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/audio/gildrun_sound_path.h"
#include "game/audio/sound_manager.h"
#include "game/base/event_dispatcher.h"
#include "game/content/hx_game_config.h"
#include "game/content/remote_config.h"
#include "game/player/player_money_collect_controller.h"
#include "game/player/player_score_manager.h"
#include "game/player/player_state_controller.h"
#include "game/player/slide_item_controller.h"
#include "game/profile/profile_manager.h"
#include "game/rules/event_in_game_config.h"
#include "game/rules/gildrun_config.h"
#include "game/rules/scene_id.h"
#include "tests/engine/io/io_test_support.h"

namespace Harbix::Gildrun {
namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1.0f};

// The combo view, the bar and the captions of a score manager, all reachable by the test.
struct ScoreView {
    // These are borrowed pointers, null until MakeManager fills them in; nothing here deletes the
    // objects.
    engine::GameObject* combo = nullptr;
    engine::ui::Text* counter = nullptr;
    engine::ui::Image* name = nullptr;
    engine::ParticleEffect* comboFx = nullptr;
    engine::SpriteRenderer* fill = nullptr;
    engine::ui::Text* score = nullptr;
    engine::ui::Text* level = nullptr;
};

// Holds a world advanced by hand, with preferences and data kept under a temporary directory. It
// listens for look changes itself, so a test can see which ones the manager posted.
class ScoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::AppPaths::SetDataDir(dir / "data");
        engine::PlayerPrefs::Open(dir / "prefs.sqlite");
        engine::Audio::SetBackend(nullptr);
        RemoteConfig::Reset();
        for (std::string_view name :
             {GildrunConfig::NameMoneyCollect, GildrunConfig::FxCoinTrail}) {
            // TearDown leaves templates registered, so a later test in the same process finds
            // these names taken and skips them.
            if (engine::Templates::Exists(name)) continue;
            std::string owned(name);
            engine::Templates::Register(owned, [owned](engine::GameObject* parent) {
                return engine::GameObject::Create(owned, parent);
            });
        }
        EventDispatcher::Instance().RegisterListener(
            EventInGameConfig::OnPlayerChangeState,
            EventCallback::Make(this, 1,
                                [this](const EventPayload& p) { looks.push_back(p.GetInt()); }));
        // Drops whatever was logged during the setup, so that Sounds() reports just what the test
        // itself caused.
        world.Tick(kStep);
        engine::Audio::Backend().ClearEventLog();
    }

    // The preferences are closed here, before the fixture's members, the temporary directory among
    // them, are destroyed.
    void TearDown() override {
        RemoteConfig::Reset();
        engine::PlayerPrefs::Close();
        engine::AppPaths::SetDataDir({});
    }

    void UseGamePlay(int version) { RemoteConfig::Current().IDGamePlayVerion = version; }

    // A manager with its whole view; Start runs on the next tick.
    PlayerScoreManager* MakeManager(ScoreView* view = nullptr) {
        // The scope stays open until the return, so the components are added and their fields
        // filled in within one build.
        engine::World::BuildScope scope;
        engine::GameObject* go = engine::GameObject::Create("Runner");
        auto* manager = go->AddComponent<PlayerScoreManager>();
        // Without a view the text, image and effect fields are left unset, so those tests also
        // show that scoring works with no view attached.
        if (!view) return manager;
        view->combo = engine::GameObject::Create("Combo");
        view->counter =
            engine::GameObject::Create("Counter", view->combo)->AddComponent<engine::ui::Text>();
        view->counter->transform().SetLocalScale(glm::vec3(2.0f));
        view->name =
            engine::GameObject::Create("Name", view->combo)->AddComponent<engine::ui::Image>();
        view->comboFx = view->combo->AddComponent<engine::ParticleEffect>();
        view->fill = engine::GameObject::Create("Bar")->AddComponent<engine::SpriteRenderer>();
        view->score = engine::GameObject::Create("Score")->AddComponent<engine::ui::Text>();
        view->level = engine::GameObject::Create("Level")->AddComponent<engine::ui::Text>();
        manager->m_parentCombo = view->combo;
        manager->m_txtCountCombo = view->counter;
        manager->m_imgComboName = view->name;
        // Tier 1 shows the first name, so a tier's sprite sits at index tier minus one.
        manager->m_arrayComboNames = {"combo_1", "combo_2", "combo_3", "combo_4"};
        manager->m_effectCombo = view->comboFx;
        manager->m_fillContent = view->fill;
        manager->m_currentPlayerScore = view->score;
        manager->m_txtLevel = view->level;
        return manager;
    }

    // The pieces are parented to the holder, not to the stack object, so the holder can be moved
    // or hidden separately.
    PlayerMoneyCollectController* MakeStack(bool singleColumn = false) {
        engine::World::BuildScope scope;
        engine::GameObject* go = engine::GameObject::Create("Stack");
        engine::GameObject* holder = engine::GameObject::Create("Holder", go);
        auto* stack = go->AddComponent<PlayerMoneyCollectController>();
        stack->m_parent = holder;
        stack->m_isSingleCollect = singleColumn;
        return stack;
    }

    // PostEvent carries a change, not a total. ScoreTo turns a wanted total into such a change:
    // going from 1501 to 1500 posts -1, so it counts as a loss.
    static void Post(int delta) {
        EventDispatcher::Instance().PostEvent(EventInGameConfig::OnUpdateScore, delta);
    }
    // Posts the delta that brings the score to `score`.
    static void ScoreTo(int score) { Post(score - PlayerScoreManager::PlayerScore); }

    // Time advances in whole steps, so the world may run up to about one step longer than asked;
    // half a second is about 30 ticks.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kStep) world.Tick(kStep);
    }

    std::vector<std::string> Sounds() const {
        std::vector<std::string> out;
        for (const auto& record : engine::Audio::Backend().EventLog()) out.push_back(record.path);
        return out;
    }

    // Members are destroyed in reverse order, so declaring the directory first keeps it alive
    // until the world is gone.
    engine::testing::TempDir dir;
    engine::World world;
    std::vector<int> looks;
};

TEST_F(ScoreTest, hits_count_good_from_zero_and_bad_below_it_with_the_score_floored_at_zero) {
    UseGamePlay(0);
    PlayerScoreManager* manager = MakeManager();
    world.Tick(kStep);

    // A zero delta counts as a good note, which makes two good ones here. The later -20 takes 5
    // down to 0 rather than to -15 and counts as a single bad note.
    Post(5);
    Post(0);
    EXPECT_EQ(PlayerScoreManager::PlayerScore, 5);
    EXPECT_EQ(manager->GetGoodNoteCount(), 2);
    EXPECT_EQ(manager->GetBadNoteCount(), 0);

    Post(-20);
    EXPECT_EQ(PlayerScoreManager::PlayerScore, 0);
    EXPECT_EQ(manager->GetGoodNoteCount(), 2);
    EXPECT_EQ(manager->GetBadNoteCount(), 1);
}

// Although a zero delta counts as a good note, it resets the combo as a loss does: five hits show
// "x5", then the zero brings back "x0" in grey.
TEST_F(ScoreTest, a_zero_delta_breaks_the_combo) {
    UseGamePlay(0);
    ScoreView view;
    PlayerScoreManager* manager = MakeManager(&view);
    world.Tick(kStep);
    for (int i = 0; i < 5; ++i) Post(1);
    ASSERT_EQ(manager->m_currentComboCountting, 5);
    EXPECT_EQ(view.counter->text, "x5");

    Post(0);
    EXPECT_EQ(manager->m_currentComboCountting, 0);
    EXPECT_EQ(view.counter->text, "x0");
    EXPECT_EQ(view.counter->color, kGrey);
}

TEST_F(ScoreTest, combo_tiers_climb_with_the_counter_and_a_loss_greys_it_out) {
    UseGamePlay(0);
    ScoreView view;
    PlayerScoreManager* manager = MakeManager(&view);
    world.Tick(kStep);

    struct Case {
        int hits;
        int tier;
        std::string_view sprite;
    };
    // The tiers start at 10, 20, 30 and 50 hits. The row for 40 guards the uneven gap, since a
    // rule of one tier per ten hits would already give 4 there.
    const Case cases[] = {{9, 0, ""},         {10, 1, "combo_1"}, {19, 1, "combo_1"},
                          {20, 2, "combo_2"}, {30, 3, "combo_3"}, {40, 3, "combo_3"},
                          {49, 3, "combo_3"}, {50, 4, "combo_4"}, {60, 4, "combo_4"}};
    // The count carries over between cases, so a case posts only the missing hits; going from the
    // 9 row to the 10 row takes one.
    int hits = 0;
    for (const Case& c : cases) {
        while (hits < c.hits) {
            Post(1);
            ++hits;
        }
        SCOPED_TRACE("hits " + std::to_string(c.hits));
        EXPECT_EQ(manager->m_indexCombo, c.tier);
        EXPECT_EQ(view.name->sprite, c.sprite);
        EXPECT_EQ(view.counter->text, "x" + std::to_string(c.hits));
        if (c.tier > 0) {
            EXPECT_TRUE(view.name->gameObject().ActiveSelf());
            EXPECT_EQ(view.name->color, glm::vec4(1.0f));
            EXPECT_EQ(view.counter->color, manager->m_txtComboEnableColor);
        }
    }
    // The effect plays once per hit from the tenth on, not just when the tier changes: hits 10 to
    // 60 make 51 plays.
    EXPECT_EQ(view.comboFx->PlayCount(), 60 - 9);

    // One loss drops the combo from tier 4 straight to 0 instead of stepping down a tier.
    Post(-1);
    EXPECT_EQ(manager->m_indexCombo, 0);
    EXPECT_EQ(view.counter->text, "x0");
    EXPECT_EQ(view.counter->color, kGrey);
    EXPECT_EQ(view.counter->outlineColor, manager->m_outLineColorDisable);
    EXPECT_EQ(view.name->color, kGrey);
}

TEST_F(ScoreTest, the_combo_name_fades_out_after_its_display_time_unless_the_combo_goes_on) {
    UseGamePlay(0);
    ScoreView view;
    MakeManager(&view);
    world.Tick(kStep);
    // Ten hits are the fewest that bring up a combo name.
    for (int i = 0; i < 10; ++i) Post(1);

    Run(1.25f);  // display time over, fade running
    Post(1);     // the combo goes on: the name pops back and stays
    Run(0.5f);
    EXPECT_TRUE(view.name->gameObject().ActiveSelf());
    EXPECT_EQ(view.name->color.a, 1.0f);

    // Together with the half second above, this makes about 2.1 seconds since the last hit, long
    // enough for both the display time and the fade to finish.
    Run(1.6f);
    EXPECT_FALSE(view.name->gameObject().ActiveSelf());
    EXPECT_EQ(view.name->color.a, 0.0f);
}

TEST_F(ScoreTest, wealth_bands_follow_the_thresholds_and_post_each_change) {
    UseGamePlay(0);
    ScoreView view;
    PlayerScoreManager* manager = MakeManager(&view);
    // Set after the manager is made but before the tick, because Start is where the thresholds are
    // checked.
    manager->m_valueOfListPoint = {0, 100, 300, 700, 1500};
    world.Tick(kStep);

    struct Case {
        int score;
        int state;
        // Look 0 is a valid post, so "no post expected" needs an empty optional rather than a
        // zero.
        std::optional<int> posted;
        float bar;  // fraction of the full width
    };
    // The rows depend on their order, since each starts from the band the previous one left. At
    // 1100 the bar shows (1100 - 700) / (1500 - 700) = 0.5. Climbing to 299 from 0 starts the new
    // band with an empty bar, while dropping to 299 from 1500 shows (299 - 100) / (300 - 100).
    // Band 4 begins above 1500, not at it, and entering it posts no look.
    const Case cases[] = {
        {299, 1, 1, 0.0f},   {300, 2, 2, 0.0f},   {700, 3, 3, 0.0f},  {1100, 3, {}, 0.5f},
        {1500, 3, {}, 1.0f}, {1501, 4, {}, 1.0f}, {1500, 3, 3, 1.0f}, {299, 1, 1, 199.0f / 200.0f},
        {0, 0, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("score " + std::to_string(c.score));
        // Cleared per case so that looks holds just the posts this score change made.
        looks.clear();
        ScoreTo(c.score);
        EXPECT_EQ(static_cast<int>(manager->GetPlayerStar()), c.state);
        if (c.posted) {
            EXPECT_EQ(looks, std::vector<int>{*c.posted});
        } else {
            EXPECT_TRUE(looks.empty());
        }
        EXPECT_NEAR(view.fill->size.x, c.bar * manager->m_ratioSlide, 1e-4f);
    }
}

// The band still moves with the score in version 1, so the state has to be read from the manager;
// a listener waiting for look posts hears nothing.
TEST_F(ScoreTest, the_new_gameplay_changes_bands_without_posting_looks) {
    UseGamePlay(1);
    PlayerScoreManager* manager = MakeManager();
    world.Tick(kStep);
    ScoreTo(130);
    EXPECT_EQ(manager->GetPlayerStar(), PlayerState::Wealthy);
    EXPECT_TRUE(looks.empty());
}

TEST_F(ScoreTest, too_few_thresholds_fall_back_to_the_tuned_ones) {
    UseGamePlay(0);
    PlayerScoreManager* manager = MakeManager();
    // Two thresholds are too few for the bands. The log capture is created before the tick because
    // the error comes from Start, and the score below is taken from the tuned table to prove that
    // it replaced the short list.
    manager->m_valueOfListPoint = {0, 100};
    LogCapture log;
    world.Tick(kStep);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "wealth thresholds"));
    ScoreTo(PlayerTuning::m_valueOfListPoint[3]);
    EXPECT_EQ(manager->GetPlayerStar(), PlayerState::Billionnaire);
}

TEST_F(ScoreTest, captions_show_the_level_and_the_score_in_hundreds) {
    UseGamePlay(0);
    // The stored level counts from zero, so 3 is shown as "Level 4".
    ProfileManager::Instance().SetCurrentLevel(3);
    ScoreView view;
    MakeManager(&view);
    world.Tick(kStep);
    EXPECT_EQ(view.level->text, "Level 4");

    Post(37);
    EXPECT_EQ(view.score->text, "3700");
    // An empty balance reads as a plain zero, not "000".
    Post(-50);
    EXPECT_EQ(view.score->text, "0");
}

// Both versions hide the hand on the first event, but version 0 then shows the objects in the
// enable list and version 1 the plain score object. The end-of-run event hides the combo and the
// bar in either case.
TEST_F(ScoreTest, starting_and_ending_the_run_switch_the_versions_score_views) {
    for (int version : {0, 1}) {
        SCOPED_TRACE("gameplay " + std::to_string(version));
        UseGamePlay(version);
        ScoreView view;
        PlayerScoreManager* manager = MakeManager(&view);
        engine::GameObject* hand = engine::GameObject::Create("Hand");
        engine::GameObject* bar = engine::GameObject::Create("ClassicBar");
        engine::GameObject* plain = engine::GameObject::Create("PlainScore");
        // Both views start hidden, so one that is active after the event must have been switched
        // on by it.
        bar->SetActive(false);
        plain->SetActive(false);
        manager->m_objectDisableToPlay = {hand};
        manager->m_objectEnableToPlay = {bar};
        manager->m_playerScore = plain;
        world.Tick(kStep);

        EventDispatcher::Instance().PostEvent(EventInGameConfig::OndisableHandTutorial);
        EXPECT_FALSE(hand->ActiveSelf());
        EXPECT_EQ(bar->ActiveSelf(), version == 0);
        EXPECT_EQ(plain->ActiveSelf(), version == 1);

        EventDispatcher::Instance().PostEvent(EventInGameConfig::OnSetCameraEndGame, 0);
        EXPECT_FALSE(view.combo->ActiveSelf());
        EXPECT_FALSE(bar->ActiveSelf());
        manager->gameObject().SetActive(false);  // out of the next round's posts
    }
}

TEST_F(ScoreTest, the_replay_button_shows_only_in_debug_mode_and_reloads_the_main_game) {
    UseGamePlay(0);
    PlayerScoreManager* manager = MakeManager();
    engine::GameObject* replay = engine::GameObject::Create("Replay");
    manager->m_gobjReplay = replay;
    // The object is active when created, so this call has to hide it, not merely leave it alone.
    manager->DisPlayRePlay();
    EXPECT_FALSE(replay->ActiveSelf());
    HxGameConfig::Instance().IsDebugMode = true;
    manager->DisPlayRePlay();
    EXPECT_TRUE(replay->ActiveSelf());

    bool built = false;
    // The builder only sets a flag, which shows that the scene was really built and not just
    // requested. The check comes after a tick, to give the load time to happen.
    world.Scenes().Register(SceneID::MainGame, "MainGame", [&built] { built = true; });
    manager->OnButtonReplay();
    world.Tick(kStep);
    EXPECT_TRUE(built);
    EXPECT_EQ(world.Scenes().ActiveScene().buildIndex, SceneID::MainGame);
    const std::vector<std::string> sounds = Sounds();
    // Calling front on an empty vector is undefined, so the test stops here if no sound was
    // logged.
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.front(), SoundManager::BUTTON_SOUND);
}

// Stack and manager both react to the score event, and the dispatcher may reach either first.
// Building them in both orders checks that the stack works from the updated score and not from the
// one before the post.
TEST_F(ScoreTest, the_money_stack_follows_the_new_score_whichever_listener_came_first) {
    for (bool stackFirst : {true, false}) {
        SCOPED_TRACE(stackFirst ? "stack enabled first" : "manager enabled first");
        UseGamePlay(1);
        PlayerMoneyCollectController* stack = nullptr;
        PlayerScoreManager* manager = nullptr;
        if (stackFirst) {
            stack = MakeStack();
            manager = MakeManager();
        } else {
            manager = MakeManager();
            stack = MakeStack();
        }
        world.Tick(kStep);

        // Two points make one piece, rounded down: 7 gives 3, and 7 - 3 = 4 gives 2. The second
        // round expects 3 again, so the new manager must begin from zero; a leftover 4 would make
        // 11 points and 5 pieces.
        Post(7);
        EXPECT_EQ(stack->m_currentMoneyCount, 3);
        EXPECT_EQ(stack->m_listOjbectPlayerMoney.size(), 3u);
        Post(-3);
        EXPECT_EQ(stack->m_currentMoneyCount, 2);
        EXPECT_EQ(stack->m_listOjbectPlayerMoney.size(), 2u);
        EXPECT_EQ(world.System<engine::ObjectPool>().SpawnedCount(GildrunConfig::NameMoneyCollect),
                  2);

        // The world and its pool outlive the round. Taking the two remaining pieces off brings the
        // spawned count back to zero for the next one, and the disabled objects stay out of its
        // posts.
        stack->gameObject().SetActive(false);
        stack->SubMoney(2);
        manager->gameObject().SetActive(false);
    }
}

TEST_F(ScoreTest, money_pieces_fill_a_layer_of_the_grid_before_the_next_layer) {
    UseGamePlay(1);
    MakeManager();
    PlayerMoneyCollectController* stack = MakeStack();
    world.Tick(kStep);
    Post(14);  // 7 pieces on a 3 x 2 grid
    ASSERT_EQ(stack->m_listOjbectPlayerMoney.size(), 7u);

    struct Case {
        int piece;
        glm::vec3 position;
    };
    // A piece's column is its index modulo 3, its row the index divided by 3, modulo 2, and its
    // layer the index divided by 6. Piece 4 is thus in the middle column of the second row, and
    // piece 6 starts the second layer, 0.12 higher, above piece 0.
    const Case cases[] = {{0, {-0.8f, 0.0f, 0.0f}},
                          {2, {0.8f, 0.0f, 0.0f}},
                          {4, {0.0f, 0.0f, 0.8f}},
                          {6, {-0.8f, 0.12f, 0.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("piece " + std::to_string(c.piece));
        engine::GameObject* piece = stack->m_listOjbectPlayerMoney[c.piece].Get();
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->transform().Parent(), &stack->m_parent->transform());
        const glm::vec3 p = piece->transform().LocalPosition();
        EXPECT_NEAR(p.x, c.position.x, 1e-5f);
        EXPECT_NEAR(p.y, c.position.y, 1e-5f);
        EXPECT_NEAR(p.z, c.position.z, 1e-5f);
    }
    EXPECT_EQ(stack->m_collumCount, 1);
}

// Ten points would make five pieces in version 1; here the stack has switched itself off by the
// end of the first tick and ignores the post.
TEST_F(ScoreTest, the_classic_gameplay_switches_the_money_stack_off) {
    UseGamePlay(0);
    MakeManager();
    PlayerMoneyCollectController* stack = MakeStack();
    world.Tick(kStep);
    Post(10);
    EXPECT_FALSE(stack->Enabled());
    EXPECT_EQ(stack->m_currentMoneyCount, 0);
}

TEST_F(ScoreTest, spreading_money_takes_pieces_from_the_top_by_ratio) {
    UseGamePlay(1);
    MakeManager();
    PlayerMoneyCollectController* stack = MakeStack();
    world.Tick(kStep);
    stack->SpreadMoney(0.5f);  // empty: nothing to take, and no division by zero
    EXPECT_EQ(stack->m_indexMoneyEated, -10);

    Post(20);
    ASSERT_EQ(stack->m_currentMoneyCount, 10);
    // A copy of the handles, taken because SpreadMoney shrinks the list; it is needed to tell
    // which pieces stayed.
    const std::vector<engine::Handle<engine::GameObject>> pieces = stack->m_listOjbectPlayerMoney;

    // Half of ten leaves pieces 0 to 4, and the index reads 5, the first one taken. Removed pieces
    // go back to the pool inactive, so piece 5 can still be asked for its state.
    stack->SpreadMoney(0.5f);
    EXPECT_EQ(stack->m_indexMoneyEated, 5);
    ASSERT_EQ(stack->m_listOjbectPlayerMoney.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(stack->m_listOjbectPlayerMoney[i], pieces[i]);
    EXPECT_FALSE(pieces[5]->ActiveInHierarchy());

    stack->SpreadMoney(1.0f);
    EXPECT_EQ(stack->m_indexMoneyEated, 0);
    EXPECT_TRUE(stack->m_listOjbectPlayerMoney.empty());
    // Spreading removes pieces from the list but leaves the money count as it was, so after it the
    // two no longer agree.
    EXPECT_EQ(stack->m_currentMoneyCount, 10);
    EXPECT_EQ(world.System<engine::ObjectPool>().SpawnedCount(GildrunConfig::NameMoneyCollect), 0);
}

TEST_F(ScoreTest, the_money_stack_moves_onto_the_new_looks_anchor) {
    UseGamePlay(1);
    PlayerMoneyCollectController* stack = MakeStack();
    engine::GameObject* anchor = engine::GameObject::Create("Anchor");
    // The anchor is away from the origin, so an offset applied in world space instead of local
    // space would fail the checks below.
    anchor->transform().SetPosition({5.0f, 1.0f, 2.0f});
    world.Tick(kStep);

    EventDispatcher::Instance().PostEvent(EventInGameConfig::OnPlayerChangeAnim,
                                          &anchor->transform());
    engine::Transform& holder = stack->m_parent->transform();
    EXPECT_EQ(holder.Parent(), &anchor->transform());
    EXPECT_NEAR(holder.LocalPosition().x, -0.093f, 1e-5f);
    EXPECT_NEAR(holder.LocalPosition().y, 0.34f, 1e-5f);
    EXPECT_NEAR(holder.LocalPosition().z, 0.108f, 1e-5f);
    const glm::quat expected = engine::QuatFromEuler({-80.0f, 90.0f, 1.0f});
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(holder.LocalRotation(), expected)), 1.0f, 1e-5f);

    EventDispatcher::Instance().PostEvent(EventInGameConfig::OnSetCameraEndGame, 0);
    EXPECT_FALSE(holder.gameObject().ActiveSelf());
}

// No tick happens between adding the controller and the first post, so it must already be
// listening once it is added. The rows after look 2 check that the glow is switched off again.
TEST_F(ScoreTest, a_look_change_plays_its_effect_and_sound_and_shows_the_wealthy_glow_only_at_2) {
    engine::GameObject* go = engine::GameObject::Create("Looks");
    auto* controller = go->AddComponent<PlayerStateController>();
    auto* change = engine::GameObject::Create("Change", go)->AddComponent<engine::ParticleEffect>();
    auto* wealthy = engine::GameObject::Create("Glow", go)->AddComponent<engine::ParticleEffect>();
    controller->m_fxChangePlayerState = change;
    controller->m_fxWealthy = wealthy;

    struct Case {
        int look;
        bool glow;
    };
    const Case cases[] = {{1, false}, {2, true}, {3, false}, {0, false}};
    int plays = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("look " + std::to_string(c.look));
        engine::Audio::Backend().ClearEventLog();
        EventDispatcher::Instance().PostEvent(EventInGameConfig::OnPlayerChangeState, c.look);
        EXPECT_EQ(controller->m_playerState, c.look);
        // The expected count grows by one per row, so the change effect must play exactly once for
        // a look, whichever one it is.
        EXPECT_EQ(change->PlayCount(), ++plays);
        EXPECT_EQ(wealthy->gameObject().ActiveSelf(), c.glow);
        EXPECT_EQ(wealthy->IsPlaying(), c.glow);
        EXPECT_EQ(Sounds(),
                  std::vector<std::string>{std::string(GildrunSoundPath::Player_Change_Skin)});
    }
}

// Adds a progress bar with simple numbers to the score fixture, so that expected marker positions
// can be worked out by hand.
class SlideTest : public ScoreTest {
  protected:
    // A bar from x = -100 (start) to x = 100 (end) with three icons, under a canvas at the origin.
    SlideItemController* MakeBar() {
        engine::World::BuildScope scope;
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        engine::GameObject* bar = engine::GameObject::Create("Bar", canvas);
        auto* slide = bar->AddComponent<SlideItemController>();
        engine::GameObject* end = engine::GameObject::Create("End", bar);
        engine::GameObject* start = engine::GameObject::Create("Start", bar);
        end->transform().SetLocalPosition({100.0f, 5.0f, 0.0f});
        start->transform().SetLocalPosition({-100.0f, 5.0f, 0.0f});
        // The end point comes first in this list and the start point second.
        slide->m_posStartAndEnd = {end, start};
        slide->m_slideBarPos = engine::GameObject::Create("Marker", bar);
        slide->m_currentPos = engine::GameObject::Create("CoinStart", canvas);
        // Placed off centre on purpose, so that the coin test can see it move to the runner's
        // position on the screen.
        slide->m_currentPos->transform().SetLocalPosition({50.0f, 50.0f, 0.0f});
        slide->m_mainCanvas = canvas;
        slide->m_imgSlideFull = bar->AddComponent<engine::ui::Image>();
        for (int i = 0; i < 3; ++i) {
            slide->m_arrayIcon.emplace_back(
                engine::GameObject::Create("Icon", bar)->AddComponent<engine::ui::Image>());
            slide->m_arrayItemEnable.push_back("on" + std::to_string(i));
            slide->m_arrayItemDisable.push_back("off" + std::to_string(i));
        }
        slide->m_effectEatMoney = bar->AddComponent<engine::ParticleEffect>();
        return slide;
    }
};

TEST_F(SlideTest, the_marker_fill_and_icons_follow_the_score_up_to_the_last_milestone) {
    UseGamePlay(0);
    SlideItemController* slide = MakeBar();
    world.Tick(kStep);
    EXPECT_EQ(slide->m_distanceSlide, 200.0f);
    EXPECT_EQ(slide->m_arrayIcon[0]->sprite, "off0");

    struct Case {
        int score;
        float fraction;
        std::vector<std::string> icons;
    };
    // The last milestone is 190, so 120 puts the marker at -100 + 120 / 190 * 200, about 26.3, and
    // 500 is capped at the end of the bar. The final row goes back down to 49 to check that lit
    // icons are turned off again.
    const std::vector<Case> cases = {
        {0, 0.0f, {"off0", "off1", "off2"}},
        {120, 120.0f / 190.0f, {"on0", "on1", "off2"}},
        {500, 1.0f, {"on0", "on1", "on2"}},
        {49, 49.0f / 190.0f, {"off0", "off1", "off2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("score " + std::to_string(c.score));
        slide->UpdateScoreValue(c.score);
        const glm::vec3 marker = slide->m_slideBarPos->transform().LocalPosition();
        EXPECT_NEAR(marker.x, -100.0f + c.fraction * 200.0f, 1e-3f);
        EXPECT_EQ(marker.y, 5.0f);
        EXPECT_NEAR(slide->m_imgSlideFull->fillAmount, c.fraction, 1e-5f);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(slide->m_arrayIcon[i]->sprite, c.icons[i]);
    }
}

TEST_F(SlideTest, a_coin_flies_from_the_runner_to_the_marker_and_goes_back_to_the_pool) {
    UseGamePlay(0);
    SlideItemController* slide = MakeBar();
    engine::GameObject* eye = engine::GameObject::Create("Camera");
    slide->m_mainCamera = eye->AddComponent<engine::Camera>();
    engine::GameObject* runner = engine::GameObject::Create("Runner");
    runner->transform().SetPosition({0.0f, 0.0f, 10.0f});  // dead ahead: the screen's centre
    slide->m_playerPosition = runner;
    world.Tick(kStep);
    // Half of 190 puts the marker in the middle of the bar, at x = 0.
    slide->UpdateScoreValue(95);

    slide->CreateCoinFly();
    auto& pool = world.System<engine::ObjectPool>();
    ASSERT_EQ(pool.SpawnedCount(GildrunConfig::FxCoinTrail), 1);
    const glm::vec3 from = slide->m_currentPos->transform().LocalPosition();
    EXPECT_NEAR(glm::length(from), 0.0f, 1e-3f);

    // The flight has to end within this time: the coin is then back in the pool, and the effect
    // has played once on arrival.
    Run(0.6f);
    EXPECT_EQ(pool.SpawnedCount(GildrunConfig::FxCoinTrail), 0);
    EXPECT_EQ(slide->m_effectEatMoney->PlayCount(), 1);
}

// The marker stays at the local origin it was created with; it is not even moved to the start
// point at x = -100.
TEST_F(SlideTest, the_new_gameplay_leaves_the_bar_alone) {
    UseGamePlay(1);
    SlideItemController* slide = MakeBar();
    world.Tick(kStep);
    slide->UpdateScoreValue(120);
    slide->CreateCoinFly();
    EXPECT_EQ(slide->m_slideBarPos->transform().LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(world.System<engine::ObjectPool>().SpawnedCount(GildrunConfig::FxCoinTrail), 0);
}

TEST_F(SlideTest, score_posts_reach_the_bar_through_the_manager) {
    UseGamePlay(0);
    SlideItemController* slide = MakeBar();
    PlayerScoreManager* manager = MakeManager();
    manager->m_slideItemController = slide;
    world.Tick(kStep);

    Post(60);
    EXPECT_EQ(slide->m_arrayIcon[0]->sprite, "on0");
    EXPECT_EQ(world.System<engine::ObjectPool>().SpawnedCount(GildrunConfig::FxCoinTrail), 1);
    // The score falls to 50, which still lights the first icon, while 49 does not. No tick runs
    // between the posts, so the first coin is still in flight and a second one would raise the
    // count to 2.
    Post(-10);  // losses update the bar but send no coin
    EXPECT_EQ(slide->m_arrayIcon[0]->sprite, "on0");
    EXPECT_EQ(world.System<engine::ObjectPool>().SpawnedCount(GildrunConfig::FxCoinTrail), 1);
}

}  // namespace
}  // namespace Harbix::Gildrun
