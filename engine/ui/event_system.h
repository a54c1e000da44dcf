#pragma once
// Turns the frame's presses into taps and drags on UI objects, and keeps the world's canvases.
//
// Runs right after Input, before Update. A press picks the topmost raycast target under the
// finger (the last one drawn), then the nearest object at or above it that handles clicks and
// the nearest that takes drags. Releasing over the same clickable object sends it
// engine::SendPointerClick, but only when that object was already showing (active, and a
// Button interactable) when the press began: a finger held down while a popup opens under it
// never taps the popup, only a fresh press does. Moving further than a few pixels first cancels
// the tap and, when something takes drags, drags it. A cancelled touch (the app lost focus) is
// never a tap. The pointer (mouse, or the touch of finger 0) and the other
// fingers are tracked apart. Works headless: scripts inject touches at ScreenPositionOf(object).
#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace engine::ui {

class Button;
class Canvas;
class DragHandler;

// The topmost raycast target (active Image or Text with raycastTarget) under a screen point, or
// null. Clipping by list views and swipers applies.
GameObject* HitTest(const World& world, glm::vec2 screenSize, glm::vec2 screenPoint);
// The nearest object at or above `object` with an enabled click handler, or null.
GameObject* ClickTargetOf(GameObject* object);

class EventSystem : public FrameSystem {
  public:
    // Movement, in pixels at 160 dpi, after which a press stops being a tap.
    static constexpr float kDragThreshold = 10.0f;

    int Order() const override { return -90; }
    void BeforeUpdate() override;

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    // Root canvases in draw order.
    const std::vector<Canvas*>& SortedCanvases();

    // The clickable object a press landed on in this frame (null when none began or it hit
    // nothing clickable); an input field loses focus to a press elsewhere.
    bool PressBeganThisFrame() const { return m_pressBegan; }
    GameObject* PressTargetThisFrame() const { return m_pressTarget.Get(); }

  private:
    struct Press {
        bool active = false;
        bool dragging = false;
        bool tapCancelled = false;
        glm::vec2 start{0.0f};
        glm::vec2 last{0.0f};
        glm::vec2 velocity{0.0f};  // canvas units per second
        float scaleFactor = 1.0f;
        // GameObject::ActivationCounter() when the press began; a target activated later is
        // newer than the press.
        std::uint64_t beganSerial = 0;
        // The press landed on a Button that was not interactable then.
        bool clickRefused = false;
        Handle<GameObject> clickTarget;
        Handle<GameObject> dragTarget;
        Handle<Button> button;
    };

    void Begin(Press& press, glm::vec2 position);
    void Move(Press& press, glm::vec2 position);
    void End(Press& press, glm::vec2 position, bool canceled);
    void Release(Press& press);
    static DragHandler* DragHandlerOf(GameObject* object);

    std::vector<Canvas*> m_canvases;
    std::vector<Canvas*> m_sorted;
    // Slot 0 is the pointer; slot i the touch of finger i.
    std::array<Press, Input::kMaxTouches> m_presses{};
    bool m_pressBegan = false;
    Handle<GameObject> m_pressTarget;
};

}  // namespace engine::ui
