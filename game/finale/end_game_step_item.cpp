/*
 * Setters through which CutSceneEndGame numbers a step and later lights it and shows its money;
 * each does nothing when its part is missing.
 */
#include "game/finale/end_game_step_item.h"

namespace Harbix::Gildrun {

void EndGameStepItem::DisplayScore(int value) {
    if (ScoreToSprite* score = m_score.Get()) score->DisplayScore(value);
}

void EndGameStepItem::DisplayMoney() {
    if (engine::GameObject* money = m_money.Get()) money->SetActive(true);
}

void EndGameStepItem::DisPlayMaterial(const glm::vec4& material) {
    if (engine::MeshRenderer* ground = m_groundRenderer.Get()) ground->color = material;
}

}  // namespace Harbix::Gildrun
