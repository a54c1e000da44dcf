/*
 * Explains unseen module kinds with a timed caption. Start loads the seen flags from the
 * preferences; after that Update either counts the current caption down or searches the active
 * ModuleHint markers for an unseen kind ahead of the runner. m_left chooses between the two, and
 * m_allSeen ends the search once nothing is left to explain.
 */
#include "game/road/first_time_hints.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/io/player_prefs.h"
#include "engine/ui/image.h"

namespace Harbix::Gildrun {
namespace {

// See-through, so the road's far end still shows under the caption.
constexpr float kPanelAlpha = 0.75f;

}  // namespace

void FirstTimeHints::Start() {
    m_allSeen = true;
    for (std::size_t i = 0; i < ModuleHintKindCount; ++i) {
        m_seen[i] =
            engine::PlayerPrefs::GetInt(ModuleHintPrefKey(static_cast<ModuleHintKind>(i)), 0) != 0;
        m_allSeen = m_allSeen && m_seen[i];
    }
    Hide();
}

bool FirstTimeHints::Show(ModuleHintKind kind) {
    const auto index = static_cast<std::size_t>(kind);
    // The range test must come first, because it guards the index into m_seen.
    if (index >= ModuleHintKindCount || m_seen[index]) return false;
    // The kind is marked before the caption and panel are looked up, so a hint with no label to
    // show it is still used up.
    m_seen[index] = true;
    m_allSeen = std::all_of(m_seen.begin(), m_seen.end(), [](bool seen) { return seen; });
    engine::PlayerPrefs::SetInt(ModuleHintPrefKey(kind), 1);
    engine::Log::Info("[Hint] " + std::string(ModuleHintName(kind)) + " shown");
    if (engine::ui::Text* caption = m_caption.Get()) {
        caption->text = std::string(ModuleHintCaption(kind));
    }
    if (engine::GameObject* panel = m_panel.Get()) panel->SetActive(true);
    m_left = kShowSeconds;
    // The previous caption's fade left the alpha low, so it is set back to full.
    SetAlpha(1.0f);
    return true;
}

void FirstTimeHints::Hide() {
    m_left = 0.0f;
    if (engine::GameObject* panel = m_panel.Get()) panel->SetActive(false);
}

void FirstTimeHints::SetAlpha(float alpha) {
    if (engine::ui::Text* caption = m_caption.Get()) {
        caption->color.a = alpha;
        caption->outlineColor.a = alpha;
    }
    if (engine::GameObject* panel = m_panel.Get()) {
        if (auto* image = panel->GetComponent<engine::ui::Image>())
            image->color.a = kPanelAlpha * alpha;
    }
}

void FirstTimeHints::Update() {
    if (m_left > 0.0f) {
        // Unscaled: a slow-motion moment must not keep the caption up longer.
        m_left -= engine::Time::UnscaledDeltaTime();
        if (m_left <= 0.0f) {
            Hide();
        } else {
            // Alpha holds at 1 until 0.3 seconds remain, then falls in a line: 0.15 seconds left
            // gives 0.5.
            SetAlpha(std::min(1.0f, m_left / kFadeSeconds));
        }
        return;
    }
    if (m_allSeen) return;
    const engine::GameObject* runner = m_runner.Get();
    if (!runner) return;
    const float runnerZ = runner->transform().Position().z;
    for (const engine::Handle<ModuleHint>& marker : ModuleHint::Active()) {
        const ModuleHint* hint = marker.Get();
        // The null test comes before any use, since the registry can still list destroyed modules.
        if (!hint || Seen(hint->m_kind)) continue;
        const float ahead = hint->transform().Position().z - runnerZ;
        // With the runner at z 100, modules from z 100 to 145 count as in view.
        if (ahead < 0.0f || ahead > kViewDistance) continue;
        // The first match in registry order is taken, which need not be the nearest module.
        Show(hint->m_kind);
        return;
    }
}

}  // namespace Harbix::Gildrun
