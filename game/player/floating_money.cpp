/*
 * A score event takes the next slot of a ring, writes the amount into that slot's label and places
 * it over the runner; Update then ages the live slots, moves and fades them, and hides those whose
 * time is up. A dirty event acts on the label shown last, so it has to arrive after the score
 * event of the same loss. Slots and labels share one index, and kPoolSize in m_newest or m_running
 * means no slot.
 */
#include "game/player/floating_money.h"

#include <algorithm>
#include <string>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/platform/device_info.h"
#include "game/base/event_dispatcher_extension.h"
#include "game/base/format_string.h"
#include "game/rules/event_in_game_config.h"

namespace Harbix::Gildrun {
namespace {

// Consecutive labels lean left, centre and right, so quick changes do not stack on one spot.
constexpr float kStagger = 70.0f;
// Half a label's width kept inside the screen's edge.
constexpr float kEdgeMargin = 160.0f;
constexpr float kOutlineWidth = 6.0f;
constexpr glm::vec4 kOutline{0.15f, 0.06f, 0.28f, 1.0f};

}  // namespace

void FloatingMoney::Start() {
    MakeLabels();
}

// Can be called repeatedly, since slots that already have a label are skipped. Show calls it too,
// so a score that arrives before Start still finds its labels.
void FloatingMoney::MakeLabels() {
    for (std::size_t i = 0; i < kPoolSize; ++i) {
        if (m_labels[i]) continue;
        engine::GameObject* object =
            engine::GameObject::Create("MoneyChange" + std::to_string(i), &gameObject());
        auto* text = object->AddComponent<engine::ui::Text>();
        text->fontSize = m_fontSize;
        text->outlineWidth = kOutlineWidth;
        text->outlineColor = kOutline;
        text->raycastTarget = false;
        // Room for the longest change ("-9223372T") without growing later.
        text->text.reserve(16);
        object->SetActive(false);
        m_labels[i] = text;
    }
}

void FloatingMoney::OnEnable() {
    RegisterListener(this, EventInGameConfig::OnUpdateScore,
                     MakeCallback(this, &FloatingMoney::OnScore));
    RegisterListener(this, EventInGameConfig::OnPlayerStartDirty,
                     MakeCallback(this, &FloatingMoney::OnDirty));
}

void FloatingMoney::OnDisable() {
    // The callbacks are built from the same object and method as in OnEnable, so the two lists
    // have to change together.
    RemoveListener(this, EventInGameConfig::OnUpdateScore,
                   MakeCallback(this, &FloatingMoney::OnScore));
    RemoveListener(this, EventInGameConfig::OnPlayerStartDirty,
                   MakeCallback(this, &FloatingMoney::OnDirty));
}

void FloatingMoney::OnScore(const EventPayload& payload) {
    Show(payload.GetInt());
}

void FloatingMoney::OnDirty(const EventPayload& /*payload*/) {
    JoinRunningLoss();
}

engine::ui::Text* FloatingMoney::Newest() const {
    return m_newest < kPoolSize ? m_labels[m_newest].Get() : nullptr;
}

glm::vec2 FloatingMoney::RunnerCanvasPoint(float stagger) const {
    const engine::Camera* camera = m_camera.Get();
    const engine::GameObject* runner = m_runner.Get();
    const glm::vec2 screen{static_cast<float>(engine::DeviceInfo::ScreenWidth()),
                           static_cast<float>(engine::DeviceInfo::ScreenHeight())};
    const engine::ui::Canvas* canvas = m_canvas.Get();
    const float scale = canvas ? canvas->ScaleFactorFor(screen) : 1.0f;
    // Without a camera, a runner or a positive scale the label falls back to the canvas centre,
    // shifted only by the stagger.
    glm::vec2 point{stagger, 0.0f};
    if (camera && runner && scale > 0.0f) {
        const glm::vec3 at =
            camera->WorldToScreenPoint(runner->transform().Position() + m_headOffset, screen);
        // Canvas units: origin at the centre, one unit `scale` pixels.
        point = {(at.x - 0.5f * screen.x) / scale + stagger, (at.y - 0.5f * screen.y) / scale};
    }
    if (scale > 0.0f) {
        const glm::vec2 half = 0.5f * screen / scale;
        // On a canvas 1080 units wide, half is 540 and x stays within 380 of the centre. A canvas
        // narrower than both margins gives 0 and pins the label to the middle.
        const float room = std::max(0.0f, half.x - kEdgeMargin);
        point.x = std::clamp(point.x, -room, room);
        // The top limit leaves room for the whole climb and the text height: 1920 units high gives
        // 960 - 160 - 76 = 724. The inner max keeps the upper bound from falling below the lower
        // one, which std::clamp requires.
        point.y = std::clamp(point.y, -half.y, std::max(-half.y, half.y - kRise - m_fontSize));
    }
    return point;
}

void FloatingMoney::Write(std::size_t slot) {
    engine::ui::Text* text = m_labels[slot].Get();
    if (!text) return;
    const long long amount = m_slots[slot].amount;
    text->text = FormatSignedCount(amount);
    // This puts back the configured alpha as well, so Place has to run after Write to restore the
    // fade that belongs to the slot's age.
    text->color = amount < 0 ? m_lossColor : m_gainColor;
}

void FloatingMoney::Place(std::size_t slot) {
    engine::ui::Text* text = m_labels[slot].Get();
    if (!text) return;
    const Slot& s = m_slots[slot];
    // At age 0.2 t is 0.25, the label has climbed 70 of its 160 units and is still opaque; at age
    // 0.6 t is 0.75, the climb is 150 and alpha 0.5.
    const float t = std::clamp(s.age / kLifeSeconds, 0.0f, 1.0f);
    // Quick to rise, slowing at the top; it fades only in the second half, so it can be read.
    const float rise = kRise * (1.0f - (1.0f - t) * (1.0f - t));
    text->transform().SetLocalPosition({s.from.x, s.from.y + rise, 0.0f});
    const float alpha = t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) * 2.0f;
    text->color.a = alpha;
    text->outlineColor.a = alpha;
}

void FloatingMoney::Show(int points) {
    if (points == 0) return;
    MakeLabels();
    const std::size_t slot = m_next;
    m_next = (m_next + 1) % kPoolSize;
    // The ring has come round to the floor's label. Forgetting it here keeps later losses from
    // being added to an unrelated change.
    if (slot == m_running) m_running = kPoolSize;
    Slot& s = m_slots[slot];
    s.age = 0.0f;
    // Widened before multiplying, because a large int times 100 would overflow int.
    s.amount = static_cast<long long>(points) * kShownPerPoint;
    // The remainder runs 0, 1, 2, which gives offsets of -70, 0 and 70 canvas units.
    s.from = RunnerCanvasPoint(kStagger * static_cast<float>(m_shown % 3 - 1));
    s.live = true;
    ++m_shown;
    m_newest = slot;
    Write(slot);
    if (engine::ui::Text* text = m_labels[slot].Get()) text->gameObject().SetActive(true);
    Place(slot);
}

// The first loss only marks its label as the running one; later losses are folded into it. With
// shares of -1 point each, the label reads -100, then -200, then -300 in shown units. A second
// call with no new label in between adds nothing, as the newest label is then the running one.
void FloatingMoney::JoinRunningLoss() {
    if (m_newest >= kPoolSize || !m_slots[m_newest].live) return;
    if (m_running < kPoolSize && m_running != m_newest && m_slots[m_running].live) {
        // The floor's label takes the share just shown and starts its life again over the
        // runner, so it stays up as long as the floor drains.
        Slot& running = m_slots[m_running];
        running.amount += m_slots[m_newest].amount;
        running.age = 0.0f;
        running.from = RunnerCanvasPoint(0.0f);
        m_slots[m_newest].live = false;
        if (engine::ui::Text* text = m_labels[m_newest].Get()) {
            text->gameObject().SetActive(false);
        }
        // The freed slot is the next one taken, so the pool does not lose the running label.
        m_next = m_newest;
        // The merged label now counts as the newest, so a repeated call cannot add the hidden
        // slot's amount again.
        m_newest = m_running;
        Write(m_running);
        Place(m_running);
        return;
    }
    m_running = m_newest;
}

void FloatingMoney::Update() {
    const float dt = engine::Time::DeltaTime();
    for (std::size_t i = 0; i < kPoolSize; ++i) {
        Slot& s = m_slots[i];
        if (!s.live) continue;
        s.age += dt;
        if (s.age >= kLifeSeconds) {
            s.live = false;
            // An expired running label ends the total, so the next loss starts a fresh one.
            if (i == m_running) m_running = kPoolSize;
            if (engine::ui::Text* text = m_labels[i].Get()) text->gameObject().SetActive(false);
            continue;
        }
        Place(i);
    }
}

}  // namespace Harbix::Gildrun
