/*
 * Checks the gate that draws its reward at random by weight. The pure pick function is tested with
 * fixed draws, then the gate's own draw is sampled over many activations, and finally contact is
 * checked for its sound and effect. A draw happens when the gate is activated, so its options must
 * be set before that; when no weight is usable, the reward it already had stays.
 */
#include <array>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "game/audio/gildrun_sound_path.h"
#include "game/road/gate_tuning.h"
#include "game/road/random_question.h"
#include "tests/game/road/track_fixture.h"

namespace Harbix::Gildrun {
namespace {

using RandomQuestionTest = testing::TrackFixture;

const std::vector<RandomValueModel> kFiftyThirtyTwenty = {{50.0f, 1}, {30.0f, 2}, {20.0f, 3}};

TEST(RandomQuestionPick, draws_fall_in_intervals_laid_end_to_end) {
    struct Case {
        float r;
        int reward;
    };
    // Weights 50, 30 and 20 cover 0 to 50, 50 to 80 and 80 to 100. The lower end belongs to an
    // interval and the upper does not, so 50 already gives reward 2, and 100 lies past them all
    // and returns the fallback.
    for (const Case& c : {Case{0.0f, 1}, Case{49.99f, 1}, Case{50.0f, 2}, Case{79.99f, 2},
                          Case{80.0f, 3}, Case{99.99f, 3}, Case{100.0f, -7}}) {
        EXPECT_EQ(RandomQuestion::PickReward(kFiftyThirtyTwenty, c.r, -7), c.reward) << c.r;
    }
    EXPECT_EQ(RandomQuestion::PickReward({}, 0.0f, 4), 4);
}

TEST_F(RandomQuestionTest, each_activation_redraws_by_weight) {
    auto* gate = MakeModule<RandomQuestion>("Modul_Casino");
    gate->m_optionsRewards = kFiftyThirtyTwenty;
    // A fixed seed makes the sampled counts repeatable.
    engine::Random::Seed(20261223);
    constexpr int kDraws = 6000;
    std::map<int, int> counts;
    for (int i = 0; i < kDraws; ++i) {
        // Switching the gate off and on again is what triggers a new draw.
        gate->gameObject().SetActive(false);
        gate->gameObject().SetActive(true);
        ++counts[gate->m_rewardValue];
    }
    // Three percent of 6000 is 180, so reward 1 may come up between 2820 and 3180 times.
    const float tolerance = 0.03f * kDraws;
    EXPECT_NEAR(counts[1], 0.5f * kDraws, tolerance);
    EXPECT_NEAR(counts[2], 0.3f * kDraws, tolerance);
    EXPECT_NEAR(counts[3], 0.2f * kDraws, tolerance);
    // Shows that no value outside the three options was ever drawn.
    EXPECT_EQ(counts.size(), 3u);
}

TEST_F(RandomQuestionTest, no_usable_weights_keep_the_last_reward) {
    auto* gate = MakeModule<RandomQuestion>("Modul_Casino");
    gate->m_rewardValue = 6;
    // No options, weights that are all zero and a negative weight: in each case there is nothing
    // to draw from.
    for (const std::vector<RandomValueModel>& options :
         {std::vector<RandomValueModel>{}, std::vector<RandomValueModel>{{0.0f, 2}, {0.0f, 3}},
          std::vector<RandomValueModel>{{-10.0f, 2}}}) {
        gate->m_optionsRewards = options;
        gate->RandomValueReward();
        EXPECT_EQ(gate->m_rewardValue, 6);
    }
}

TEST_F(RandomQuestionTest, contact_plays_casino_and_shows_effect_by_sign_without_posting) {
    struct Case {
        int reward;
        std::string_view effect;
    };
    float z = 10.0f;
    for (const Case& c :
         {Case{4, GildrunConfig::FxAddMoney}, Case{1, GildrunConfig::FxAddMoney},
          Case{0, GildrunConfig::FxSubMoney}, Case{-3, GildrunConfig::FxSubMoney}}) {
        SCOPED_TRACE(c.reward);
        RandomQuestion* gate = nullptr;
        {
            // As a template builds it: the first activation comes after its fields are set.
            engine::World::BuildScope scope;
            gate = MakeModule<RandomQuestion>("Modul_Casino", z);
            gate->m_optionsRewards = {{10.0f, c.reward}};
            gate->m_dontDestroyWhenTriger = true;
        }
        EXPECT_EQ(gate->m_rewardValue, c.reward);
        z += 10.0f;
        world.Tick(kStep);
        // Clears the log after the tick, so only sounds from the touches below are counted.
        engine::Audio::Backend().ClearEventLog();
        const std::size_t effectsBefore = Effects().size();

        Touch(*gate);
        Leave();
        Touch(*gate);  // stays, so a new entry fires again

        EXPECT_TRUE(gate->gameObject().ActiveSelf());
        EXPECT_EQ(Sounds(),
                  (std::vector<std::string>(2, std::string(GildrunSoundPath::Atm_Casino))));
        const auto effects = Effects();
        // The count is asserted first, because the lines below read the last element.
        ASSERT_EQ(effects.size(), effectsBefore + 2);
        EXPECT_EQ(effects.back()->name, c.effect);
        EXPECT_EQ(effects.back()->transform().Parent(), nullptr);  // left where it appeared
    }
    EXPECT_TRUE(scores.empty());
}

TEST_F(RandomQuestionTest, tuned_options_are_drawable) {
    float total = 0.0f;
    // Guards the tuning data: a weight of zero would make an option impossible to draw.
    for (const RandomValueModel& option : GateTuning::RandomGateOptions) {
        EXPECT_GT(option.Percent, 0.0f);
        total += option.Percent;
    }
    EXPECT_GT(total, 0.0f);
}

}  // namespace
}  // namespace Harbix::Gildrun
