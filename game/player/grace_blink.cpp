#include "game/player/grace_blink.h"

#include <cmath>

#include "game/rules/hazard_grace.h"

namespace Harbix::Gildrun {

bool GraceBlink::ShownAt(float graceLeft) {
    if (!(graceLeft > 0.0f)) return true;
    const float phase = graceLeft * kBlinksPerSecond;
    // Counting down from the end, so the last blink ends shown.
    return phase - std::floor(phase) < 0.5f;
}

void GraceBlink::Update() {
    const float left = HazardGrace::Remaining();
    if (left > 0.0f && !m_blinking) {
        engine::GameObject* body = m_body.Get();
        if (!body) return;
        // Every look, shown or not, so a look change during the grace blinks as well.
        m_found.clear();
        body->GetComponentsInChildren(m_found, true);
        m_renderers.clear();
        for (engine::MeshRenderer* renderer : m_found) {
            if (renderer->Enabled()) m_renderers.emplace_back(renderer);
        }
        m_blinking = true;
        m_shown = true;
    }
    if (!m_blinking) return;
    if (left > 0.0f) {
        Show(ShownAt(left));
        return;
    }
    Show(true);
    m_blinking = false;
}

void GraceBlink::Show(bool shown) {
    if (shown == m_shown) return;
    m_shown = shown;
    for (const engine::Handle<engine::MeshRenderer>& handle : m_renderers) {
        if (engine::MeshRenderer* renderer = handle.Get()) renderer->SetEnabled(shown);
    }
}

}  // namespace Harbix::Gildrun
