/*
 * Turns pointer and touch input into button presses, clicks and drags. BeforeUpdate feeds each
 * finger's Press through Begin, Move and End: Begin fixes the click and drag targets, Move decides
 * when the press becomes a drag, and End sends the click or finishes the drag and then clears the
 * slot. Targets are kept as handles and looked up again at each step, since handlers may change
 * the UI between frames. Hit testing goes through the same sorted canvases as drawing.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/time.h"
#include "engine/input/pointer_click_handler.h"
#include "engine/platform/device_info.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_walk.h"

namespace engine::ui {
namespace {

bool IsRaycastTarget(const GameObject& object) {
    for (const auto& c : object.Components()) {
        if (c->IsDestroyed() || !c->Enabled()) continue;
        if (const auto* image = ComponentCast<Image>(c.get()); image && image->raycastTarget)
            return true;
        if (const auto* text = ComponentCast<Text>(c.get()); text && text->raycastTarget)
            return true;
    }
    return false;
}

bool HandlesClicks(const GameObject& object) {
    for (const auto& c : object.Components()) {
        if (!c->IsDestroyed() && c->Enabled() && ComponentCast<PointerClickHandler>(c.get()))
            return true;
    }
    return false;
}

// Edges count as inside on all four sides.
bool Contains(glm::vec4 rect, glm::vec2 p) {
    return p.x >= rect.x && p.x <= rect.x + rect.z && p.y >= rect.y && p.y <= rect.y + rect.w;
}

// The threshold is a physical distance: at 320 dpi it is 20 pixels, at 160 dpi 10. When the
// platform reports no dpi, the plain 10 is used.
float DragThresholdPixels() {
    const float dpi = DeviceInfo::Dpi();
    return EventSystem::kDragThreshold * (dpi > 0.0f ? dpi / 160.0f : 1.0f);
}

}  // namespace

// Walks everything without stopping at the first match, because the topmost object is the last one
// to match. Null when there is no EventSystem or nothing is hit.
GameObject* HitTest(const World& world, glm::vec2 screenSize, glm::vec2 screenPoint) {
    EventSystem* events = world.FindSystem<EventSystem>();
    if (!events) return nullptr;
    const GameObject* hit = nullptr;
    for (const Canvas* canvas : events->SortedCanvases()) {
        WalkCanvas(*canvas, screenSize, [&](const WalkItem& item) {
            if (Contains(item.screenRect, screenPoint) && ClipContains(item.clip, screenPoint) &&
                IsRaycastTarget(item.object)) {
                hit = &item.object;  // later means drawn on top
            }
        });
    }
    // The world owns its objects mutably; the walk only reads them.
    return const_cast<GameObject*>(hit);
}

// Starts at the object itself, so a label inside a button resolves to the button. Null in gives
// null out.
GameObject* ClickTargetOf(GameObject* object) {
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->Parent()) {
        if (HandlesClicks(t->gameObject())) return &t->gameObject();
    }
    return nullptr;
}

// Looks at this object only; Begin does the climbing to ancestors. It is called again before each
// callback, so an object deactivated or a handler disabled in mid-drag gets no further calls.
DragHandler* EventSystem::DragHandlerOf(GameObject* object) {
    if (!object || !object->ActiveInHierarchy()) return nullptr;
    for (const auto& c : object->Components()) {
        if (c->IsDestroyed() || !c->Enabled()) continue;
        if (auto* handler = ComponentCast<DragHandler>(c.get())) return handler;
    }
    return nullptr;
}

// Adding a canvas twice has no effect, so it is never walked twice.
void EventSystem::AddCanvas(Canvas& canvas) {
    if (std::find(m_canvases.begin(), m_canvases.end(), &canvas) == m_canvases.end())
        m_canvases.push_back(&canvas);
}

void EventSystem::RemoveCanvas(Canvas& canvas) {
    m_canvases.erase(std::remove(m_canvases.begin(), m_canvases.end(), &canvas), m_canvases.end());
}

// Rebuilds and returns the shared m_sorted, so another call while a caller is still iterating
// would invalidate its iterators.
const std::vector<Canvas*>& EventSystem::SortedCanvases() {
    m_sorted.clear();
    for (Canvas* canvas : m_canvases) {
        if (!canvas->IsRoot()) continue;
        // Insertion keeps it allocation free and stable; there are only a few canvases.
        auto it = m_sorted.end();
        // Step back past canvases that belong later: higher sortingOrder, or equal order and a
        // higher WakeSerial. With orders 0 and 5 already placed, a newer canvas of order 0 steps
        // over the 5 and stops after the first 0.
        while (it != m_sorted.begin()) {
            const Canvas* before = *(it - 1);
            if (before->sortingOrder < canvas->sortingOrder ||
                (before->sortingOrder == canvas->sortingOrder &&
                 before->WakeSerial() <= canvas->WakeSerial())) {
                break;
            }
            --it;
        }
        m_sorted.insert(it, canvas);
    }
    return m_sorted;
}

// PressBeganThisFrame and PressTargetThisFrame hold for one frame, so both are reset before any
// input is read. The pointer is handled first, then the fingers from 1 up.
void EventSystem::BeforeUpdate() {
    m_pressBegan = false;
    m_pressTarget.Reset();

    Press& pointer = m_presses[0];
    const glm::vec2 mouse = Input::MousePosition();
    // The pointer's release reads the same whether finger 0 lifted or was taken away.
    bool pointerCanceled = false;
    for (int i = 0; i < Input::TouchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        if (touch.fingerId == 0 && touch.phase == TouchPhase::Canceled) pointerCanceled = true;
    }
    // The release goes before the new press, so a lift and a press in the same frame end the old
    // press at its own target before Begin reuses the slot.
    if (Input::GetMouseButtonUp(0) && pointer.active) End(pointer, mouse, pointerCanceled);
    if (Input::GetMouseButtonDown(0))
        Begin(pointer, mouse);
    else if (pointer.active && Input::GetMouseButton(0))
        Move(pointer, mouse);
    else if (pointer.active)
        End(pointer, mouse, true);  // the release was lost

    for (int i = 0; i < Input::TouchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        // Finger 0 already drives the pointer.
        if (touch.fingerId <= 0 || touch.fingerId >= static_cast<int>(m_presses.size())) continue;
        Press& press = m_presses[static_cast<std::size_t>(touch.fingerId)];
        switch (touch.phase) {
            case TouchPhase::Began:
                Begin(press, touch.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (press.active) Move(press, touch.position);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (press.active) End(press, touch.position, touch.phase == TouchPhase::Canceled);
                break;
        }
    }
}

void EventSystem::Begin(Press& press, glm::vec2 position) {
    // A slot still in use is ended as cancelled, so its button is let go and a running drag gets
    // its OnEndDrag before the state is overwritten.
    if (press.active) End(press, press.last, true);
    const glm::vec2 screen = DeviceScreenSize();
    GameObject* hit = HitTest(World::Current(), screen, position);
    press = Press{};
    press.active = true;
    press.start = press.last = position;
    press.beganSerial = GameObject::ActivationCounter();
    press.clickTarget = ClickTargetOf(hit);
    // Searched apart from the click target, so a button inside a list can be tapped while a drag
    // starting on it scrolls the list.
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->Parent()) {
        if (DragHandlerOf(&t->gameObject())) {
            press.dragTarget = &t->gameObject();
            break;
        }
    }
    // Input arrives in pixels but drag handlers work in canvas units; the factor is taken once and
    // kept for the whole press.
    if (GameObject* drag = press.dragTarget.Get()) {
        const Canvas* canvas = RootCanvasOf(*drag);
        press.scaleFactor = canvas ? canvas->ScaleFactorFor(screen) : 1.0f;
    }
    if (GameObject* target = press.clickTarget.Get()) {
        if (Button* button = target->GetComponent<Button>()) {
            // Remembered for the whole press, so a button that becomes interactable while the
            // finger is down still gets no click from it.
            press.clickRefused = !button->interactable;
            if (button->interactable) {
                press.button = button;
                button->SetPressed(true);
            }
        }
    }
    // Set even when nothing was hit, so a press on empty space is reported with a null target. If
    // several presses begin in one frame, the last one's target is kept.
    m_pressBegan = true;
    m_pressTarget = press.clickTarget;
}

void EventSystem::Move(Press& press, glm::vec2 position) {
    const glm::vec2 delta = position - press.last;
    press.last = position;
    // Measured in a straight line from the start, not along the path. Once cancelled, the tap
    // stays cancelled even if the finger returns.
    if (!press.tapCancelled && glm::length(position - press.start) > DragThresholdPixels()) {
        press.tapCancelled = true;
        if (Button* button = press.button.Get()) button->SetPressed(false);
        if (DragHandler* handler = DragHandlerOf(press.dragTarget.Get())) {
            press.dragging = true;
            handler->OnBeginDrag();
            // The movement that crossed the threshold counts, so the content follows the finger.
            const glm::vec2 sinceStart = (position - press.start) / press.scaleFactor;
            handler->OnDrag(sinceStart);
            return;
        }
    }
    // A press that never found a drag handler stops here, as does movement still under the
    // threshold.
    if (!press.dragging) return;
    DragHandler* handler = DragHandlerOf(press.dragTarget.Get());
    if (!handler) {
        // The drag is over for this press: tapCancelled stays set, so End sends neither a click
        // nor OnEndDrag.
        press.dragging = false;
        return;
    }
    const glm::vec2 canvasDelta = delta / press.scaleFactor;
    const float dt = Time::UnscaledDeltaTime();
    // A zero time step would divide by zero. At dt 0.02 the new speed weighs 0.2: from rest, a
    // steady 1000 units per second reads 200, then 360. From dt 0.1 up, the new speed replaces the
    // old one outright.
    if (dt > 0.0f) {
        // Smoothed, so one uneven frame does not decide the fling.
        press.velocity += (canvasDelta / dt - press.velocity) * std::min(1.0f, dt * 10.0f);
    }
    // A resting finger sends no OnDrag, but the velocity above has already decayed, so pausing
    // before lifting weakens the fling.
    if (canvasDelta.x != 0.0f || canvasDelta.y != 0.0f) handler->OnDrag(canvasDelta);
}

void EventSystem::End(Press& press, glm::vec2 position, bool canceled) {
    // The release position counts as movement too, so a lift beyond the threshold becomes a drag
    // here instead of a tap.
    if (!canceled) Move(press, position);
    if (press.dragging) {
        if (DragHandler* handler = DragHandlerOf(press.dragTarget.Get()))
            handler->OnEndDrag(canceled ? glm::vec2(0.0f) : press.velocity);
    } else if (!canceled && !press.tapCancelled) {
        GameObject* target = press.clickTarget.Get();
        // Tested again at the release point and resolved to a click target, so sliding from a
        // button's label to its background still clicks, while sliding off it does not.
        GameObject* under = ClickTargetOf(HitTest(World::Current(), DeviceScreenSize(), position));
        // Something that appeared (or became active again) under a finger already down is not
        // what the finger meant to press.
        if (target && target == under && !press.clickRefused &&
            target->ActivatedSerial() <= press.beganSerial) {
            const Button* button = target->GetComponent<Button>();
            // Checked again now, because the button may have been turned off while it was held.
            if (!button || button->interactable) SendPointerClick(*target);
        }
    }
    Release(press);
}

void EventSystem::Release(Press& press) {
    // The button must be let go before the reset, which drops the only handle to it.
    if (Button* button = press.button.Get()) button->SetPressed(false);
    press = Press{};
}

}  // namespace engine::ui
