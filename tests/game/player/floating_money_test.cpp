/*
 * Checks the money labels that float up when the score changes. Score changes go through the
 * shared EventDispatcher to a FloatingMoney component under a canvas, which shows each as a label
 * worth a hundred times the amount. Losses marked as dirty floor shares are summed in one label
 * instead. The tests then tick the world and read the labels' text, colour, height and visibility.
 * SetUp ticks once so that the component has started before anything is posted.
 */
#include "game/player/floating_money.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/base/event_dispatcher.h"
#include "game/rules/event_in_game_config.h"
#include "tests/support/allocation_counter.h"

namespace Harbix::Gildrun {
namespace {

constexpr float kStep = 1.0f / 60.0f;

class FloatingMoneyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::World::BuildScope scope;
        engine::GameObject* canvas = engine::GameObject::Create("CanvasHUD");
        auto* c = canvas->AddComponent<engine::ui::Canvas>();
        changes = engine::GameObject::Create("MoneyChanges", canvas)->AddComponent<FloatingMoney>();
        changes->m_canvas = c;
        world.Tick(kStep);
    }

    static void Post(int delta) {
        EventDispatcher::Instance().PostEvent(EventInGameConfig::OnUpdateScore, delta);
    }
    // The order matters: the dirty event carries no amount and marks the loss posted just before
    // it as a share of the floor. A loss posted without it gets a label of its own.
    static void PostDirtyShare(int share) {
        Post(-share);
        EventDispatcher::Instance().PostEvent(EventInGameConfig::OnPlayerStartDirty);
    }
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kStep) world.Tick(kStep);
    }

    // The texts of the labels showing now.
    std::vector<std::string> Showing() const {
        std::vector<std::string> out;
        // A pool slot may be empty, and a label that has run out stays in the pool inactive, so
        // both are skipped.
        for (const auto& label : changes->Labels()) {
            if (label && label->gameObject().ActiveInHierarchy()) out.push_back(label->text);
        }
        return out;
    }

    engine::World world;
    FloatingMoney* changes = nullptr;
};

TEST_F(FloatingMoneyTest, gate_gain_and_loss_show_signed_coloured_labels_that_rise_and_go) {
    struct Case {
        int delta;
        const char* text;
        bool gain;
    };
    // 12 is shown as 1200; 150 makes 15000, which is shortened to 15K.
    const Case cases[] = {{12, "+1200", true}, {-12, "-1200", false}, {150, "+15K", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delta);
        Post(c.delta);
        engine::ui::Text* label = changes->Newest();
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->gameObject().ActiveInHierarchy());
        EXPECT_EQ(label->text, c.text);
        EXPECT_EQ(label->color, c.gain ? changes->m_gainColor : changes->m_lossColor);
        const float startY = label->transform().LocalPosition().y;
        Run(0.5f);
        EXPECT_GT(label->transform().LocalPosition().y, startY);
        EXPECT_LT(label->color.a, 1.0f);
        // Together with the half second above this is longer than a label's life, so it must be
        // hidden by now.
        Run(FloatingMoney::kLifeSeconds);
        EXPECT_FALSE(label->gameObject().ActiveInHierarchy());
    }
    // A post that changes nothing shows nothing.
    Post(0);
    EXPECT_TRUE(Showing().empty());
}

TEST_F(FloatingMoneyTest, dirty_floor_shares_add_up_in_one_running_label) {
    Post(5);  // a gain just before the floor keeps its own label
    for (int i = 0; i < 6; ++i) {
        PostDirtyShare(3);
        Run(0.3f);  // markers come slower than a label's life would allow them to overlap
    }
    // Six shares of 3 make 18, shown as 1800. The +500 label has run out during the 1.8 s.
    EXPECT_EQ(Showing(), std::vector<std::string>{"-1800"});
    // A gate loss on the floor is not part of the drain.
    Post(-2);
    EXPECT_EQ(Showing(), (std::vector<std::string>{"-1800", "-200"}));
    Run(FloatingMoney::kLifeSeconds + 0.1f);
    EXPECT_TRUE(Showing().empty());
    // A new floor starts its own total.
    PostDirtyShare(4);
    PostDirtyShare(4);
    // 2 * 4 * 100: the earlier 1800 is not carried over once its label has gone.
    EXPECT_EQ(Showing(), std::vector<std::string>{"-800"});
}

TEST_F(FloatingMoneyTest, full_pool_takes_the_oldest_label_and_steady_frames_allocate_nothing) {
    for (int i = 1; i <= static_cast<int>(FloatingMoney::kPoolSize); ++i) Post(i);
    world.Tick(kStep);  // warm up
    long allocations = 0;
    {
        AllocationScope scope;
        changes->Show(99);
        for (int i = 0; i < 30; ++i) world.Tick(kStep);
        // Read while the scope is open and before the checks, whose strings would allocate too.
        allocations = scope.Count();
    }
    EXPECT_EQ(allocations, 0);
    const std::vector<std::string> showing = Showing();
    EXPECT_EQ(showing.size(), FloatingMoney::kPoolSize);
    // Compares whole strings, so a label such as +1000 is not mistaken for +100.
    EXPECT_EQ(std::count(showing.begin(), showing.end(), "+100"), 0);  // the oldest went
    EXPECT_EQ(std::count(showing.begin(), showing.end(), "+9900"), 1);
    EXPECT_EQ(changes->Newest()->text, "+9900");
}

}  // namespace
}  // namespace Harbix::Gildrun
