#pragma once
// Where UI objects are. Every object under a canvas has a frame: the canvas-unit position of its
// local origin, the accumulated scale and turn, and its rectangle around that origin. A turn
// (the transform's rotation about z) swings the object and its children about its origin; hit
// tests and clipping still use the unturned rectangle.
//
// Objects with a RectTransform are placed by it (anchors in the parent's rectangle). Objects
// without one are placed as the scene builders expect: the local position is canvas units from
// the parent's centre, the rectangle is the Image's size (a Text's box; else empty) centred on
// that point.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;

struct UiFrame {
    glm::vec2 origin{0.0f};  // canvas units, from the canvas's centre
    glm::vec2 scale{1.0f};
    glm::vec2 rectMin{0.0f};  // local units, relative to origin
    glm::vec2 rectSize{0.0f};
    float angle = 0.0f;  // radians, counter-clockwise, accumulated from the canvas down

    glm::vec2 CanvasPoint(glm::vec2 local) const { return origin + Turned(scale * local, angle); }
    static glm::vec2 Turned(glm::vec2 v, float radians);
    glm::vec2 LocalCentre() const { return rectMin + 0.5f * rectSize; }
    // x, y (bottom left), width, height in canvas units, before the turn about origin.
    glm::vec4 CanvasRect() const;
};

// Converts between a canvas's units and screen pixels (origin bottom left).
struct CanvasSpace {
    float scaleFactor = 1.0f;
    glm::vec2 screenSize{0.0f};

    glm::vec2 ToScreen(glm::vec2 canvasPoint) const {
        return canvasPoint * scaleFactor + 0.5f * screenSize;
    }
    glm::vec2 ToCanvas(glm::vec2 screenPoint) const {
        return (screenPoint - 0.5f * screenSize) / scaleFactor;
    }
    glm::vec4 ToScreen(glm::vec4 canvasRect) const;
    glm::vec2 CanvasSize() const { return screenSize / scaleFactor; }
};

glm::vec2 DeviceScreenSize();

UiFrame RootFrame(const CanvasSpace& space);
// The root frame of `canvas`: the whole canvas, fitted into what its covered strips leave.
UiFrame RootFrame(const CanvasSpace& space, const Canvas& canvas);
CanvasSpace SpaceOf(const Canvas& canvas, glm::vec2 screenSize);
// The frame of `child` given its parent's.
UiFrame ChildFrame(const UiFrame& parent, const GameObject& child);
// The size an object without a RectTransform takes: its Image's, else its Text's box.
glm::vec2 IntrinsicSize(const GameObject& object);

// Walks up to the root canvas; false (and neutral outputs) when the object is under none.
bool FrameOf(const GameObject& object, glm::vec2 screenSize, UiFrame& frame, CanvasSpace& space);
const Canvas* RootCanvasOf(const GameObject& object);

// The object's rectangle in screen pixels (x, y bottom left, width, height) and its centre.
glm::vec4 ScreenRectOf(const GameObject& object, glm::vec2 screenSize);
// For scripts that tap objects as a player would: the centre of the object's rectangle in screen
// pixels on the device's screen. (-1, -1), with a warning, when it is under no canvas.
glm::vec2 ScreenPositionOf(const GameObject& object);

// A screen point in the object's local units (relative to its origin), and back.
glm::vec2 ScreenToLocalPoint(const GameObject& object, glm::vec2 screenPoint);
glm::vec2 LocalToScreenPoint(const GameObject& object, glm::vec2 localPoint);

// Places `child` so that its rectangle's centre sits `offset` canvas units (in the parent's
// units) from the parent's centre, whether or not it has a RectTransform. Keeps z.
void SetCentreInParent(GameObject& child, glm::vec2 offset);

}  // namespace engine::ui
