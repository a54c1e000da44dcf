/*
 * Turns a contact with the weapon into the balloon's burst: SetUp hands over the scene objects and
 * the number, OnTriggerEnter filters by tag, and Pop plays the result from those fields.
 */
#include "game/finale/trigger_bong_bay.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "game/audio/gildrun_sound_path.h"
#include "game/audio/sound_manager.h"
#include "game/finale/score_to_sprite.h"
#include "game/rules/gildrun_config.h"

namespace Harbix::Gildrun {

void TriggerBongBay::SetUp(engine::GameObject* bongbay, engine::ParticleEffect* particleVoBong,
                           const glm::vec4& material, engine::MeshRenderer* meshRenderer,
                           engine::GameObject* gobjNumber, int number) {
    m_BongBay = bongbay;
    m_particalVoBong = particleVoBong;
    m_materialRoad = material;
    m_meshRenderer = meshRenderer;
    m_number = gobjNumber;
    m_intNumber = number;
}

void TriggerBongBay::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag(GildrunConfig::TagWeapon)) return;
    Pop();
}

// Each part is optional: a handle that yields null skips its own step and the rest still run,
// while the sound plays in every case.
void TriggerBongBay::Pop() {
    if (engine::ParticleEffect* effect = m_particalVoBong.Get()) {
        if (!effect->gameObject().ActiveSelf()) effect->gameObject().SetActive(true);
        effect->Play();
    }
    if (engine::GameObject* number = m_number.Get()) {
        number->SetActive(true);
        // The display is looked for upwards from the number object; without one, the object still
        // shows but gets no score.
        if (auto* display = number->GetComponentInParent<ScoreToSprite>()) {
            display->DisplayScore(m_intNumber);
        }
    }
    SoundManager::Instance().PlaySound(GildrunSoundPath::Explode_Balloon, false);
    if (engine::GameObject* body = m_BongBay.Get()) body->SetActive(false);
    if (engine::MeshRenderer* plate = m_meshRenderer.Get()) plate->color = m_materialRoad;
}

}  // namespace Harbix::Gildrun
