#pragma once
// Draws a non-negative integer with one digit per slot, right-aligned: the balloons and plates
// of the throw finale, its end marker and the numbered steps of the staircase. The number pops
// (a short punch of the scale) each time it changes.
#include <array>
#include <stack>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace Harbix::Gildrun {

class ScoreToSprite : public engine::Component {
  public:
    // Builds a display under `parent`: an object named "Score" at `local` with `slotCount` digit
    // slots (and their fade twins), digits `digitHeight` world units tall in `color`.
    static ScoreToSprite* Create(engine::GameObject* parent, int slotCount, float digitHeight,
                                 const glm::vec4& color, const glm::vec3& local = glm::vec3(0.0f));

    // Shows `score` (negative values show 0).
    void DisplayScore(int score);

    // The digit names 0..9 the slots show.
    std::array<std::string, 10> spriteNumber;
    // Digit slots, left to right; the last holds the units digit.
    std::vector<engine::Handle<engine::GameObject>> imgNumber;
    // A second layer, one per slot, shown and hidden with it when CantFade.
    std::vector<engine::Handle<engine::GameObject>> m_imgFade;
    bool CantFade = true;
    std::stack<int> digits;
    glm::vec3 m_originScoreScale{1.0f};

    void OnEnable() override;
    void OnDisable() override;
    std::string_view TypeName() const override { return "ScoreToSprite"; }
};

}  // namespace Harbix::Gildrun
