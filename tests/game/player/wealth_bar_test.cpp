/*
 * Checks that the wealth bar turns the runner's score into a caption, a fill and a target look,
 * and that it shows only during the run. SetUp builds a score manager with known band thresholds
 * and a bar wired to it, with the view hidden. The test then works through events alone: one shows
 * the view, score changes update it, and one hides it again. No frame is ticked between an event
 * and its checks, so the bar must react within the post itself.
 */
#include "game/player/wealth_bar.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/base/event_dispatcher.h"
#include "game/content/remote_config.h"
#include "game/player/player_score_manager.h"
#include "game/rules/event_in_game_config.h"

namespace Harbix::Gildrun {
namespace {

constexpr float kStep = 1.0f / 60.0f;

class WealthBarTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RemoteConfig::Reset();
        RemoteConfig::Current().IDGamePlayVerion = 1;
        engine::World::BuildScope scope;
        score = engine::GameObject::Create("Runner")->AddComponent<PlayerScoreManager>();
        // Lower bounds of the bands. Progress is measured inside the current band: 150 lies in 100
        // to 300, so it is (150 - 100) / 200 = 0.25.
        score->m_valueOfListPoint = {0, 100, 300, 600, 1000};
        engine::GameObject* hud = engine::GameObject::Create("WealthBar");
        bar = hud->AddComponent<WealthBar>();
        bar->m_score = score;
        view = engine::GameObject::Create("View", hud);
        view->SetActive(false);
        bar->m_view = view;
        bar->m_fill = engine::GameObject::Create("Fill", view)->AddComponent<engine::ui::Image>();
        bar->m_fill->fillMethod = engine::ui::FillMethod::Horizontal;
        bar->m_caption = engine::GameObject::Create("Txt", view)->AddComponent<engine::ui::Text>();
        bar->m_fromIcon =
            engine::GameObject::Create("From", view)->AddComponent<engine::ui::Image>();
        bar->m_toIcon = engine::GameObject::Create("To", view)->AddComponent<engine::ui::Image>();
        bar->m_toGlyph =
            engine::GameObject::Create("Glyph", view)->AddComponent<engine::ui::Text>();
        for (std::size_t i = 0; i < bar->m_lookColors.size(); ++i) {
            // Gives each look its own colour, so comparing the target icon's colour tells which
            // look was picked.
            bar->m_lookColors[i] = glm::vec4(0.1f * static_cast<float>(i + 1));
        }
    }
    // The config is shared by the whole process, so the value set in SetUp must not reach later
    // tests.
    void TearDown() override { RemoteConfig::Reset(); }

    static void Post(std::string_view id, int value = 0) {
        EventDispatcher::Instance().PostEvent(id, value);
    }
    static void ScoreTo(int value) {
        // The event carries a change, not a total, so the difference from the current static score
        // is posted: going from 5000 to 120 sends -4880.
        Post(EventInGameConfig::OnUpdateScore, value - PlayerScoreManager::PlayerScore);
    }

    engine::World world;
    PlayerScoreManager* score = nullptr;
    WealthBar* bar = nullptr;
    engine::GameObject* view = nullptr;
};

TEST_F(WealthBarTest, bar_names_the_band_and_the_look_it_leads_to_and_fills_with_the_score) {
    world.Tick(kStep);
    EXPECT_FALSE(view->ActiveSelf());  // nothing over the road before the run starts
    Post(EventInGameConfig::OndisableHandTutorial);
    EXPECT_TRUE(view->ActiveSelf());

    struct Case {
        int score;
        const char* caption;
        float progress;
        std::size_t toLook;
        const char* toGlyph;
    };
    // The cases run in order on one bar, each starting from the previous score. From 600 up there
    // is no next band to name, so the caption is a single word and the target look stays at 3,
    // while the fill still grows towards 1000 and stops at 1.
    const Case cases[] = {
        {0, "BROKE > DECENT", 0.0f, 1, "D"},      {50, "BROKE > DECENT", 0.5f, 1, "D"},
        {150, "DECENT > WEALTHY", 0.25f, 2, "W"}, {600, "BILLIONAIRE", 0.0f, 3, "$"},
        {800, "BILLIONAIRE", 0.5f, 3, "$"},       {5000, "BILLIONAIRE", 1.0f, 3, "$"},
        {120, "DECENT > WEALTHY", 0.1f, 2, "W"},  // losing money walks the bar back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        ScoreTo(c.score);
        EXPECT_EQ(bar->m_caption->text, c.caption);
        EXPECT_FLOAT_EQ(bar->Progress(), c.progress);
        EXPECT_FLOAT_EQ(bar->m_fill->fillAmount, c.progress);
        EXPECT_EQ(bar->m_toIcon->color, bar->m_lookColors[c.toLook]);
        EXPECT_EQ(bar->m_toGlyph->text, c.toGlyph);
    }
    Post(EventInGameConfig::OnSetCameraEndGame);
    EXPECT_FALSE(view->ActiveSelf());
}

}  // namespace
}  // namespace Harbix::Gildrun
