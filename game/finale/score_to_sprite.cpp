/*
 * Builds a row of text digits with shadow twins and writes numbers into it. Create makes the slots
 * hidden; DisplayScore splits a number into digits, fills the slots from the right, hides the
 * leading ones and punches the scale. OnEnable records the resting scale, and DisplayScore, the
 * end of the punch and OnDisable all go back to it, so repeated or interrupted punches don't
 * change the size for good.
 */
#include "game/finale/score_to_sprite.h"

#include <algorithm>
#include <string>

#include "engine/anim/tweens.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/road/text_mesh.h"
#include "game/rules/game_layer_config.h"

namespace Harbix::Gildrun {
namespace {

// Digits sit this far apart, in digit heights; the fade twin is a drop shadow just behind.
constexpr float kDigitAdvance = 0.62f;
constexpr float kFadeOffset = 0.06f;
constexpr float kFadeDepth = 0.02f;
constexpr int kMaxSlots = 10;  // an int never has more digits

// A null text leaves the digit as it was, for slots that are only being hidden.
void SetSlot(const engine::Handle<engine::GameObject>& slot, bool active, const std::string* text) {
    engine::GameObject* object = slot.Get();
    if (!object) return;
    if (object->ActiveSelf() != active) object->SetActive(active);
    if (!text) return;
    if (auto* mesh = object->GetComponent<TextMesh>(); mesh && mesh->text != *text) {
        mesh->text = *text;
    }
}

engine::GameObject* Slot(engine::GameObject* parent, std::string name, glm::vec3 local,
                         float height, const glm::vec4& color) {
    engine::GameObject* slot = engine::GameObject::Create(std::move(name), parent);
    slot->transform().SetLocalPosition(local);
    auto* mesh = slot->AddComponent<TextMesh>();
    mesh->text = "0";
    mesh->size = height;
    mesh->color = color;
    slot->SetActive(false);
    return slot;
}

}  // namespace

ScoreToSprite* ScoreToSprite::Create(engine::GameObject* parent, int slotCount, float digitHeight,
                                     const glm::vec4& color, const glm::vec3& local) {
    engine::World::BuildScope scope;
    engine::GameObject* root = engine::GameObject::Create("Score", parent);
    root->transform().SetLocalPosition(local);
    auto* display = root->AddComponent<ScoreToSprite>();
    for (int d = 0; d < 10; ++d)
        display->spriteNumber[static_cast<std::size_t>(d)] = std::to_string(d);

    const int slots = std::clamp(slotCount, 1, kMaxSlots);
    const float advance = digitHeight * kDigitAdvance;
    const glm::vec4 shadow{color.r * 0.2f, color.g * 0.2f, color.b * 0.2f, color.a * 0.8f};
    for (int k = 0; k < slots; ++k) {
        // Centres the row of slots on the root: 4 slots of height 1 stand at -0.93, -0.31, 0.31
        // and 0.93.
        const float x = (static_cast<float>(k) - static_cast<float>(slots - 1) * 0.5f) * advance;
        const std::string index = std::to_string(k);
        display->imgNumber.emplace_back(
            Slot(root, "Digit" + index, {x, 0.0f, 0.0f}, digitHeight, color));
        // Filled in step with imgNumber, so one slot index finds both the digit and its shadow.
        display->m_imgFade.emplace_back(
            Slot(root, "Fade" + index,
                 {x + digitHeight * kFadeOffset, -digitHeight * kFadeOffset, kFadeDepth},
                 digitHeight, shadow));
    }
    return display;
}

// Needs the scale to be at rest, since the value taken here is what later punches return to.
void ScoreToSprite::OnEnable() {
    m_originScoreScale = transform().LocalScale();
}

void ScoreToSprite::OnDisable() {
    // A punch cut short would leave the wobble's scale behind for the next activation to keep.
    engine::Tweens::KillTweensOf(&gameObject());
    transform().SetLocalScale(m_originScoreScale);
}

void ScoreToSprite::DisplayScore(int score) {
    score = std::max(score, 0);

    while (!digits.empty()) digits.pop();
    int rest = score;
    // The loop body runs once even for 0, so a zero is shown rather than a blank. Only the stack's
    // size is read below; the digits are taken from the score again.
    do {
        digits.push(rest % 10);
        rest /= 10;
    } while (rest > 0);
    const int slots = static_cast<int>(imgNumber.size());
    int count = static_cast<int>(digits.size());
    // With 3 slots, 1234 shows as 234.
    if (count > slots) {
        engine::Log::Warning("ScoreToSprite: " + std::to_string(score) + " has more digits than " +
                             std::to_string(slots) + " slots; showing the last ones");
        count = slots;
    }

    engine::GameObject& self = gameObject();
    // A punch still running is stopped and its scale undone first, so quick calls don't build on a
    // swollen scale.
    engine::Tweens::KillTweensOf(&self);
    transform().SetLocalScale(m_originScoreScale);
    // The display may be gone when the tween ends, so the callback holds a handle and checks it.
    engine::Handle<ScoreToSprite> handle(this);
    engine::Tweens::PunchScale(&self, GameLayerConfig::ScoreScale,
                               GameLayerConfig::ScorePunchScaleTime, 10, 1.0f)
        .OnComplete([handle] {
            if (ScoreToSprite* display = handle.Get()) {
                display->transform().SetLocalScale(display->m_originScoreScale);
            }
        });

    // A fade list shorter than the digit list yields empty handles, which SetSlot skips.
    const auto at = [](const std::vector<engine::Handle<engine::GameObject>>& list, int i) {
        return i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)]
                                                 : engine::Handle<engine::GameObject>();
    };
    int value = score;
    // Fills from the right: 407 in 5 slots puts 7 in slot 4, 0 in slot 3 and 4 in slot 2; the loop
    // after this one hides slots 0 and 1.
    for (int k = 0; k < count; ++k) {
        const int slot = slots - 1 - k;
        const std::string* digit = &spriteNumber[static_cast<std::size_t>(value % 10)];
        SetSlot(at(imgNumber, slot), true, digit);
        if (CantFade) SetSlot(at(m_imgFade, slot), true, digit);
        value /= 10;
    }
    for (int slot = 0; slot < slots - count; ++slot) {
        SetSlot(at(imgNumber, slot), false, nullptr);
        if (CantFade) SetSlot(at(m_imgFade, slot), false, nullptr);
    }
}

}  // namespace Harbix::Gildrun
