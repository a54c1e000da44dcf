#pragma once
// Presentation constants of the finale's score digits.
#include <glm/vec3.hpp>

namespace Harbix::Gildrun {

class GameLayerConfig {
  public:
    // Seconds of the digits' punch animation, and its strength.
    static constexpr float ScorePunchScaleTime = 0.2f;
    static constexpr glm::vec3 ScoreScale{0.1f, 0.1f, 0.1f};
};

}  // namespace Harbix::Gildrun
