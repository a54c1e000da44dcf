/*
 * Computes the eased value for each easing kind and gives the kinds their names. EvaluateEase
 * deals with both ends of the range first, so the formulas only have to be right in between.
 */
#include "engine/anim/ease.h"

#include <cmath>
#include <numbers>

namespace engine {

float EvaluateEase(Ease ease, float t) {
    // The ends are exact so a finished tween lands precisely on its target.
    if (t <= 0.0f) return 0.0f;
    // OutElastic depends on this: its formula gives about 1.0005 at t = 1, not 1.
    if (t >= 1.0f) return 1.0f;
    constexpr float kPi = std::numbers::pi_v<float>;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            // Two parabolas that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return 0.5f * (1.0f - std::cos(t * kPi));
        case Ease::OutElastic: {
            // Period 0.3 of the whole duration; the first swing overshoots by about 37 %.
            constexpr float kPeriod = 0.3f;
            // A decaying sine around 1: t = 0.15 gives 1 + 2^-1.5, about 1.354, and t = 0.3 swings
            // back to 1 - 2^-3 = 0.875.
            return std::pow(2.0f, -10.0f * t) *
                       std::sin((t - kPeriod / 4.0f) * (2.0f * kPi) / kPeriod) +
                   1.0f;
        }
        case Ease::SmoothStep:
            return t * t * (3.0f - 2.0f * t);
    }
    // Reached only by a value outside the enumerators, which is treated as linear.
    return t;
}

std::string_view ToString(Ease ease) {
    switch (ease) {
        case Ease::Linear:
            return "Linear";
        case Ease::InQuad:
            return "InQuad";
        case Ease::OutQuad:
            return "OutQuad";
        case Ease::InOutQuad:
            return "InOutQuad";
        case Ease::InSine:
            return "InSine";
        case Ease::OutSine:
            return "OutSine";
        case Ease::InOutSine:
            return "InOutSine";
        case Ease::OutElastic:
            return "OutElastic";
        case Ease::SmoothStep:
            return "SmoothStep";
    }
    return "Unknown";
}

}  // namespace engine
