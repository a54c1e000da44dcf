/*
 * Turns a gate's theme into a value, a visible look and a label, then pays that value out on
 * touch. SetUp has to run before the touch, since OnTriggerPlayer relies on the m_value and
 * m_gateType it stored. OnEnable reads the remote gameplay version that decides whether a touch
 * may also change the runner's look.
 */
#include "game/road/double_question.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/audio/gildrun_sound_path.h"
#include "game/audio/sound_manager.h"
#include "game/base/event_dispatcher_extension.h"
#include "game/base/format_string.h"
#include "game/content/remote_config.h"
#include "game/road/track_effects.h"
#include "game/rules/event_in_game_config.h"
#include "game/rules/gildrun_config.h"

namespace Harbix::Gildrun {
namespace {

constexpr float kEffectHeight = 1.0f;
constexpr int kFirstLookTheme = ToInt(GateTypes::player1);
constexpr int kLastLookTheme = ToInt(GateTypes::player10);

}  // namespace

// The version is read at each activation, so a changed configuration reaches a gate only when it
// is next enabled.
void DoubleQuestion::OnEnable() {
    m_useNewGamePlay = RemoteConfig::Current().IDGamePlayVerion > 0;
}

void DoubleQuestion::SetUp(GateTypes gateType, int /*value*/) {
    m_gateType = gateType;
    const std::size_t selected = ToIndex(gateType);
    // A short array is only logged here; themes that do have an entry still work.
    if (m_arrayGateContents.size() < GateTypesCount) {
        engine::Log::Error("DoubleQuestion '" + gameObject().Name() + "' has " +
                           std::to_string(m_arrayGateContents.size()) + " gate entries, needs " +
                           std::to_string(GateTypesCount));
    }
    if (selected >= m_arrayGateContents.size()) {
        engine::Log::Error("DoubleQuestion '" + gameObject().Name() + "': no entry for theme " +
                           std::to_string(ToInt(gateType)) + "; the gate is worth 0");
        // Clears the value of an earlier set-up, because the loop below matches no entry and would
        // leave it standing.
        m_value = 0;
    }
    // Every entry is visited, not just the selected one, so that a reused gate hides its previous
    // look.
    for (std::size_t i = 0; i < m_arrayGateContents.size(); ++i) {
        const GateData& entry = m_arrayGateContents[i];
        if (engine::GameObject* look = entry.Prefabs.Get()) look->SetActive(i == selected);
        if (i == selected) m_value = entry.GateValue;
    }

    // Signed, so a losing gate reads as a loss even before its colour is learnt. Labels this
    // short stay in the string's own buffer, so a spawn allocates nothing.
    if (TextMesh* label = m_txtGateValue.Get()) {
        // One unit shows as 100, so a value of -16 is formatted from -1600; the product is
        // computed as long long to keep it from overflowing int.
        label->text = FormatSignedCount(static_cast<long long>(m_value) * 100LL);
        label->text.append(GildrunConfig::TextCoin);
    }
}

void DoubleQuestion::OnTriggerPlayer(engine::GameObject* player) {
    TriggerBase::OnTriggerPlayer(player);
    const int theme = ToInt(m_gateType);
    if (m_useNewGamePlay && theme >= kFirstLookTheme && theme <= kLastLookTheme) {
        // The theme is shifted to count from zero and sent as a GateTypes value: player1 is sent
        // as number 0 and player3 as number 2.
        PostEvent(this, EventInGameConfig::OnPlayerChangeState,
                  static_cast<GateTypes>(theme - kFirstLookTheme));
    }
    PostEvent(this, EventInGameConfig::OnUpdateScore, m_value);
    gameObject().SetActive(false);

    // A value of 0 counts as a loss, so a gate without an entry gets the false effect and sound.
    const bool gain = m_value >= 1;
    const std::string_view effectName =
        gain ? GildrunConfig::FxCollectPortTrue : GildrunConfig::FxCollectPortFalse;
    if (engine::Transform* effect = SpawnInPool(effectName, transform().Position())) {
        effect->SetPosition(transform().Position() + glm::vec3(0.0f, kEffectHeight, 0.0f));
        // The effect goes under the gate's parent, since the gate itself has just been
        // deactivated.
        effect->SetParent(transform().Parent(), true);
    }
    SoundManager::Instance().PlaySound(
        gain ? GildrunSoundPath::Gate_True : GildrunSoundPath::Gates_False, false);
}

}  // namespace Harbix::Gildrun
