/*
 * Answers the touch of a road item by posting its value as a score change and then playing the
 * sound and effect chosen for its kind. SetUp stores the value that the later touch posts, while
 * FeedbackFor holds the whole choice of feedback, apart from the score.
 */
#include "game/road/single_question.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/audio/gildrun_sound_path.h"
#include "game/audio/sound_manager.h"
#include "game/base/event_dispatcher_extension.h"
#include "game/road/track_effects.h"
#include "game/rules/event_in_game_config.h"
#include "game/rules/gildrun_config.h"

namespace Harbix::Gildrun {
namespace {

// Effects rise above the item so they are not hidden in it.
constexpr float kEffectHeight = 1.5f;

}  // namespace

// An empty effect or sound means that part is skipped. The final flag puts the sound ahead of the
// effect, as for DanceFloor.
SingleQuestion::Feedback SingleQuestion::FeedbackFor(SoundType typeOfModul) {
    switch (typeOfModul) {
        case SoundType::Monney:
            return {GildrunConfig::FxCollectMoney, GildrunSoundPath::Money, false};
        case SoundType::Cake:
        case SoundType::Television:
        case SoundType::Cart:
        case SoundType::Bill:
            return {GildrunConfig::FxSubMoney, GildrunSoundPath::Prop_Normal, false};
        case SoundType::DanceFloor:
            return {GildrunConfig::FxAddMoney, GildrunSoundPath::Dancing_Doad, true};
        case SoundType::DirtyFLoor:
            return {GildrunConfig::FxSubMoney, GildrunSoundPath::Money, false};
        case SoundType::Thief:
            return {GildrunConfig::FxSubMoney, {}, false};
        case SoundType::Books:
        case SoundType::Clock:
            return {GildrunConfig::FxAddMoney, GildrunSoundPath::Money, false};
        case SoundType::ATM:
            return {{}, GildrunSoundPath::Atm_Casino, false};
        default:
            // Other kinds still change the score, but without sound or effect.
            return {};
    }
}

// The gate type plays no part; feedback depends on m_typeOfModul alone.
void SingleQuestion::SetUp(GateTypes /*functionType*/, int value) {
    m_questionValue = value;
}

void SingleQuestion::OnTriggerPlayer(engine::GameObject* player) {
    TriggerBase::OnTriggerPlayer(player);
    if (!m_dontDestroyWhenTriger) gameObject().SetActive(false);
    // Sent whatever the kind, and also when the value is 0.
    PostEvent(this, EventInGameConfig::OnUpdateScore, m_questionValue);

    const Feedback feedback = FeedbackFor(m_typeOfModul);
    SoundManager& sound = SoundManager::Instance();
    if (feedback.soundBeforeEffect && !feedback.sound.empty())
        sound.PlaySound(feedback.sound, false);
    engine::Transform* effect = nullptr;
    if (!feedback.effect.empty()) {
        effect = SpawnInPool(feedback.effect, transform().Position());
    }
    if (!feedback.soundBeforeEffect && !feedback.sound.empty()) {
        sound.PlaySound(feedback.sound, false);
    }
    if (effect) {
        // Lifted first and reparented second, with the world position kept. The new parent is the
        // item's parent and not the item, which may just have been deactivated and would hide the
        // effect with it.
        effect->SetPosition(transform().Position() + glm::vec3(0.0f, kEffectHeight, 0.0f));
        // Under the road, so it scrolls away with it.
        effect->SetParent(transform().Parent(), true);
    }
}

}  // namespace Harbix::Gildrun
