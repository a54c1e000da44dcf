#include "game/endgame/ui_vfx_fireworks.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/ui/ui_pop_up_manager.h"
#include "game/ui/ui_style.h"

namespace Harbix::Gildrun {
namespace {

using engine::GameObject;

constexpr float kTwoPi = 6.28318530718f;
// Canvas units per second squared: the pieces arc and fall.
constexpr float kGravity = -900.0f;
// Bright against the purple panels and the dim background.
constexpr std::array<glm::vec4, 6> kColors = {
    glm::vec4{1.0f, 0.82f, 0.2f, 1.0f},  glm::vec4{1.0f, 0.36f, 0.45f, 1.0f},
    glm::vec4{0.35f, 0.9f, 0.5f, 1.0f},  glm::vec4{0.4f, 0.75f, 1.0f, 1.0f},
    glm::vec4{1.0f, 0.55f, 0.95f, 1.0f}, glm::vec4{1.0f, 1.0f, 1.0f, 1.0f},
};

GameObject* Build(GameObject* parent) {
    GameObject* root = GameObject::Create(
        std::string(UIPopUpManager::PopUpName(UIVFXFireworks::ResourcePathUIVFXPhaoHoa)), parent);
    auto* fireworks = root->AddComponent<UIVFXFireworks>();
    for (int b = 0; b < UIVFXFireworks::kBursts; ++b) {
        UIVFXFireworks::Burst& burst = fireworks->m_bursts[static_cast<std::size_t>(b)];
        GameObject* object = GameObject::Create("Burst" + std::to_string(b), root);
        burst.object = engine::Handle<GameObject>(object);
        for (int i = 0; i < UIVFXFireworks::kPiecesPerBurst; ++i) {
            UIVFXFireworks::Piece& piece = burst.pieces[static_cast<std::size_t>(i)];
            // Every other piece is a paper strip, the rest round sparks.
            const bool paper = i % 2 == 1;
            piece.size = paper ? glm::vec2{22.0f, 40.0f} : glm::vec2{30.0f, 30.0f};
            piece.color = kColors[static_cast<std::size_t>(i + b) % kColors.size()];
            engine::ui::Image* image =
                UIStyle::PanelChild(object, "Piece" + std::to_string(i), glm::vec3(0.0f),
                                    piece.size, piece.color, paper ? 4.0f : 0.5f * piece.size.x);
            image->raycastTarget = false;
            piece.image = engine::Handle<engine::ui::Image>(image);
        }
    }
    return root;
}

}  // namespace

void UIVFXFireworks::RegisterTemplate() {
    engine::Templates::Register(std::string(ResourcePathUIVFXPhaoHoa), Build);
}

void UIVFXFireworks::OnEnable() {
    m_elapsed = 0.0f;
    Scatter();
    for (Burst& burst : m_bursts) Place(burst, -1.0f);
}

void UIVFXFireworks::Scatter() {
    // Across the top half of the reference canvas, clear of the progress popup's buttons.
    constexpr std::array<glm::vec2, kBursts> kCentres = {
        glm::vec2{-280.0f, 560.0f}, glm::vec2{300.0f, 680.0f}, glm::vec2{0.0f, 420.0f}};
    for (std::size_t b = 0; b < m_bursts.size(); ++b) {
        Burst& burst = m_bursts[b];
        if (GameObject* object = burst.object.Get()) {
            const glm::vec2 centre = kCentres[b] + glm::vec2{engine::Random::Range(-80.0f, 80.0f),
                                                             engine::Random::Range(-60.0f, 60.0f)};
            object->transform().SetLocalPosition({centre, 0.0f});
        }
        for (std::size_t i = 0; i < burst.pieces.size(); ++i) {
            Piece& piece = burst.pieces[i];
            const float angle = kTwoPi * (static_cast<float>(i) + engine::Random::Value()) /
                                static_cast<float>(burst.pieces.size());
            const float speed = engine::Random::Range(380.0f, 620.0f);
            // A little upward kick, so the ring opens and then rains down.
            piece.velocity = {speed * std::cos(angle), speed * std::sin(angle) + 200.0f};
            piece.flutter = i % 2 == 1 ? engine::Random::Range(1.5f, 3.0f) : 0.0f;
        }
    }
}

void UIVFXFireworks::Update() {
    m_elapsed += engine::Time::UnscaledDeltaTime();
    for (std::size_t b = 0; b < m_bursts.size(); ++b) {
        Place(m_bursts[b], m_elapsed - kBurstGap * static_cast<float>(b));
    }
    if (m_elapsed >= kDuration) Close();
}

// Each piece at `age` seconds after its burst: before the burst and after its life it is
// invisible (its alpha is 0, so it stays in place and costs no layout).
void UIVFXFireworks::Place(Burst& burst, float age) {
    const bool alive = age >= 0.0f && age < kPieceLife;
    const float fade = alive ? 1.0f - age / kPieceLife : 0.0f;
    for (Piece& piece : burst.pieces) {
        engine::ui::Image* image = piece.image.Get();
        if (!image) continue;
        image->color = {glm::vec3(piece.color), piece.color.a * std::sqrt(fade)};
        if (!alive) continue;
        const glm::vec2 at = piece.velocity * age + glm::vec2{0.0f, 0.5f * kGravity * age * age};
        image->transform().SetLocalPosition({at, 0.0f});
        // Sparks shrink as they burn out; a paper strip turns, showing its edge now and then.
        const float width =
            piece.flutter > 0.0f
                ? piece.size.x * (0.2f + 0.8f * std::abs(std::cos(kTwoPi * piece.flutter * age)))
                : piece.size.x * (0.4f + 0.6f * fade);
        const float height = piece.flutter > 0.0f ? piece.size.y : width;
        image->size = {width, height};
        if (piece.flutter <= 0.0f) image->cornerRadius = 0.5f * width;
    }
}

void UIVFXFireworks::Close() {
    if (UIPopUpManager* popups = UIPopUpManager::Instance()) {
        popups->DisablePopUp(&gameObject());
    }
    // Without a manager (or when it does not list this object) it still goes.
    if (gameObject().ActiveSelf()) gameObject().SetActive(false);
}

}  // namespace Harbix::Gildrun
