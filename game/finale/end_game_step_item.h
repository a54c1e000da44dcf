#pragma once
// One step of the new end road's staircase: its surface, its number and the money pile that
// appears once the runner has climbed past it.
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"
#include "game/finale/score_to_sprite.h"

namespace Harbix::Gildrun {

class EndGameStepItem : public engine::Component {
  public:
    // Hidden until the step is reached.
    engine::Handle<engine::GameObject> m_money;
    engine::Handle<ScoreToSprite> m_score;
    engine::Handle<engine::MeshRenderer> m_groundRenderer;

    void DisplayScore(int value);
    void DisplayMoney();
    // Materials are colours here: the renderer draws flat tinted meshes.
    void DisPlayMaterial(const glm::vec4& material);

    std::string_view TypeName() const override { return "EndGameStepItem"; }
};

}  // namespace Harbix::Gildrun
