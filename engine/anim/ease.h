#pragma once
// Easing functions: progress in [0, 1] to eased progress. Every ease maps 0 to 0 and 1 to 1;
// OutElastic overshoots 1 on the way.
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InSine,
    OutSine,
    InOutSine,
    OutElastic,
    SmoothStep,  // 3t² - 2t³
};

float EvaluateEase(Ease ease, float t);
std::string_view ToString(Ease ease);

}  // namespace engine
