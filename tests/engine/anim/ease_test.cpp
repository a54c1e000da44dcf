/*
 * Checks the easing functions and AnimationCurve by sampling them at chosen points. Every ease
 * listed below must hit 0 and 1 exactly, since a tween's resting value depends on it; the shapes
 * between are checked by a few known values. Curves are checked for key order, for holding the end
 * values outside the keys and for bad or absent keys.
 */
#include <algorithm>
#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/animation_curve.h"
#include "engine/anim/ease.h"

namespace engine {
// Readable parameter names in test listings.
void PrintTo(Ease ease, std::ostream* os) {
    *os << ToString(ease);
}
}  // namespace engine

namespace {

using engine::AnimationCurve;
using engine::Ease;
using engine::EvaluateEase;

// Takes the ease as its parameter, so the end checks are written once and run for each one listed
// below.
class EaseEnds : public ::testing::TestWithParam<Ease> {};

TEST_P(EaseEnds, starts_at_zero_and_ends_at_one_exactly) {
    EXPECT_EQ(EvaluateEase(GetParam(), 0.0f), 0.0f);
    EXPECT_EQ(EvaluateEase(GetParam(), 1.0f), 1.0f);
    // Out of range progress is held at the ends.
    EXPECT_EQ(EvaluateEase(GetParam(), -0.5f), 0.0f);
    EXPECT_EQ(EvaluateEase(GetParam(), 1.5f), 1.0f);
}

// The list is kept by hand: a new Ease has to be added here to get its end points checked.
INSTANTIATE_TEST_SUITE_P(AllEases, EaseEnds,
                         ::testing::Values(Ease::Linear, Ease::InQuad, Ease::OutQuad,
                                           Ease::InOutQuad, Ease::InSine, Ease::OutSine,
                                           Ease::InOutSine, Ease::OutElastic, Ease::SmoothStep),
                         [](const auto& info) {
                             // The name becomes part of the test's name, so it must be unique and
                             // hold just letters, digits and underscores.
                             return std::string(engine::ToString(info.param));
                         });

TEST(Ease, shapes_match_their_names_at_the_middle) {
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::Linear, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutQuad, 0.5f), 0.75f);
    // Sampled at a quarter, because at 0.5 this ease gives 0.5, just as Linear does: 2 * 0.25² =
    // 0.125.
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::InOutQuad, 0.25f), 0.125f);
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::InOutSine, 0.5f), 0.5f);
    EXPECT_LT(EvaluateEase(Ease::InSine, 0.5f), 0.5f);
    EXPECT_GT(EvaluateEase(Ease::OutSine, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::SmoothStep, 0.25f), 0.15625f);  // 3t² - 2t³
}

TEST(Ease, out_elastic_overshoots_then_settles) {
    float peak = 0.0f;
    for (int i = 1; i < 100; ++i)
        peak = std::max(peak, EvaluateEase(Ease::OutElastic, static_cast<float>(i) / 100.0f));
    // The ends cannot show an overshoot, hence the scan over 99 inner points.
    EXPECT_GT(peak, 1.2f);
    EXPECT_NEAR(EvaluateEase(Ease::OutElastic, 0.95f), 1.0f, 0.01f);
}

TEST(AnimationCurve, passes_through_its_keys_and_holds_outside_them) {
    // Given out of order: the curve sorts its keys.
    const AnimationCurve curve{
        {1.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 0.8f, 0.0f, 0.0f}};
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.8f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 1.0f);
    EXPECT_FLOAT_EQ(AnimationCurve::Linear(0, 0, 1, 1).Evaluate(0.3f), 0.3f);
    // Flat tangents: halfway between two keys is halfway in value, slow near the keys.
    const AnimationCurve easeInOut = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(easeInOut.Evaluate(0.5f), 0.5f);
    // A cubic with flat ends gives 3 * 0.01 - 2 * 0.001 = 0.028 here, well under the straight
    // line's 0.1.
    EXPECT_LT(easeInOut.Evaluate(0.1f), 0.1f);
}

TEST(AnimationCurve, drops_keys_with_non_finite_numbers) {
    const AnimationCurve curve{
        {0.0f, 0.0f}, {0.5f, std::numeric_limits<float>::quiet_NaN()}, {1.0f, 1.0f}};
    // A NaN value left in would spread to both segments beside it. Without that key, 0.5 is simply
    // the middle between (0, 0) and (1, 1).
    EXPECT_EQ(curve.Keys().size(), 2u);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f);
    EXPECT_EQ(AnimationCurve{}.Evaluate(0.5f), 0.0f);
}

}  // namespace
