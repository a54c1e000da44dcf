/*
 * Checks the mapping between lane indices and x positions, and that the random pickers respect
 * their limits and exclusions. The random tests share a fixture that fixes the seed and gathers
 * warnings through a log sink, which separates a real answer from a fallback: a fallback warns
 * exactly once.
 */
#include "game/rules/gildrun_config.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace Harbix::Gildrun {
namespace {

constexpr int kSamples = 5000;

class RandomLaneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Random::Seed(20240611);
        m_console = engine::Log::ConsoleEnabled();
        // Silences the console only; the sink added next still receives the warnings that the
        // tests count.
        engine::Log::SetConsoleEnabled(false);
        m_sink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Warning) m_warnings.emplace_back(text);
        });
    }
    void TearDown() override {
        // The sink's callback captures this fixture, so it must be gone before the fixture is
        // destroyed.
        engine::Log::RemoveSink(m_sink);
        engine::Log::SetConsoleEnabled(m_console);
    }

    std::vector<std::string> m_warnings;

  private:
    int m_sink = 0;
    bool m_console = true;
};

TEST(GildrunConfigTest, lane_index_maps_to_x_with_unknown_indices_in_the_centre) {
    const std::array<std::pair<int, float>, 6> cases{{
        {0, -3.0f},
        {1, 0.0f},
        {2, 3.0f},
        {7, 0.0f},
        {-1, 0.0f},
        {3, 0.0f},
    }};
    for (const auto& [index, x] : cases) {
        EXPECT_EQ(GildrunConfig::GetXPositionByIndex(index), x) << "index " << index;
    }
}

TEST(GildrunConfigTest, x_maps_to_lane_with_boundaries_in_the_left_lane) {
    // Each boundary belongs to the lane on its left: -1.5 is lane 0 and 1.5 is lane 1. An x off
    // the road goes to the nearest outer lane, unlike an unknown index, which goes to the centre.
    const std::array<std::pair<float, int>, 9> cases{{
        {-3.0f, 0},
        {-1.5f, 0},
        {-1.49f, 1},
        {0.0f, 1},
        {1.5f, 1},
        {1.51f, 2},
        {3.0f, 2},
        {-10.0f, 0},
        {10.0f, 2},
    }};
    for (const auto& [x, lane] : cases) {
        EXPECT_EQ(GildrunConfig::GetIndexByXPosition(x), lane) << "x " << x;
    }
}

TEST_F(RandomLaneTest, random_x_stays_on_the_road_and_outside_the_open_range) {
    bool left = false;
    bool right = false;
    for (int i = 0; i < kSamples; ++i) {
        const float x = GildrunConfig::RandomDifferentInRange(-1.0f, 1.0f);
        ASSERT_FALSE(-1.0f < x && x < 1.0f) << x;
        ASSERT_GE(x, GildrunConfig::LeftPosLimit);
        ASSERT_LE(x, GildrunConfig::RightPosLimit);
        left = left || x <= -1.0f;
        right = right || x >= 1.0f;
    }
    EXPECT_TRUE(left);
    EXPECT_TRUE(right);
    EXPECT_TRUE(m_warnings.empty());
}

TEST_F(RandomLaneTest, random_x_returns_the_limits_when_the_range_spans_the_road) {
    // Range ends are outside the open interval, so the limits themselves are valid answers.
    std::set<float> seen;
    for (int i = 0; i < 200; ++i) seen.insert(GildrunConfig::RandomDifferentInRange(-3.0f, 3.0f));
    EXPECT_EQ(seen, (std::set<float>{-3.0f, 3.0f}));

    // The open range from -4 to 3 takes in the left limit, -3, but not its own end, so 3 is the
    // only answer left. The next line mirrors this.
    EXPECT_EQ(GildrunConfig::RandomDifferentInRange(-4.0f, 3.0f), 3.0f);
    EXPECT_EQ(GildrunConfig::RandomDifferentInRange(-3.0f, 4.0f), -3.0f);
    EXPECT_TRUE(m_warnings.empty());
}

TEST_F(RandomLaneTest, random_x_with_no_possible_answer_warns_and_falls_back) {
    EXPECT_EQ(GildrunConfig::RandomDifferentInRange(-4.0f, 4.0f), GildrunConfig::LeftPosLimit);
    EXPECT_EQ(m_warnings.size(), 1u);
}

TEST_F(RandomLaneTest, random_element_skips_excluded_values_and_covers_the_rest) {
    const std::array<int, 1> excluded{3};
    std::set<int> seen;
    for (int i = 0; i < kSamples; ++i) {
        seen.insert(GildrunConfig::RandomDifferentElements(0, 4, excluded));
    }
    // Seeing 4 shows that the upper bound is inclusive.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 4}));
    EXPECT_TRUE(m_warnings.empty());
}

TEST_F(RandomLaneTest, random_element_with_nothing_allowed_returns_min_and_warns) {
    struct Case {
        int min;
        int max;
        std::vector<int> excluded;
    };
    // The third case repeats an exclusion and names 7, which is out of range, so comparing list
    // sizes would not reveal that nothing is left. The returned min may itself be excluded, and
    // only the warning tells the caller so.
    const std::vector<Case> cases{
        {0, 2, {2, 0, 1}}, {5, 5, {5}}, {0, 1, {1, 1, 0, 7}}, {3, 1, {}},  // empty range
    };
    for (const Case& c : cases) {
        m_warnings.clear();
        EXPECT_EQ(GildrunConfig::RandomDifferentElements(c.min, c.max, c.excluded), c.min);
        EXPECT_EQ(m_warnings.size(), 1u) << "[" << c.min << ", " << c.max << "]";
    }
}

TEST(GildrunConfigTest, prop_names_line_up_with_sound_types) {
    EXPECT_EQ(GildrunConfig::ListPropsName.size(), 24u);
    // The list is indexed by sound type, so its order has to follow the enum.
    EXPECT_EQ(GildrunConfig::ListPropsName[ToIndex(SoundType::SawBlade)], "Modul_Saw");
}

}  // namespace
}  // namespace Harbix::Gildrun
