/*
 * Works out where UI objects sit on their canvas and on the screen. CanvasSpace converts between
 * pixels and canvas units, and a UiFrame holds one object's placement in those units. FrameOf
 * climbs to the root canvas, takes RootFrame there and applies ChildFrame at each level on the way
 * back down; the rectangle and point queries read the frame it leaves. No frame is kept between
 * calls, so each query walks the parents again.
 */
#include "engine/ui/ui_layout.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/device_info.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::ui {
namespace {

// With min.x 10 and size.x -4 the result is x 6, width 4.
glm::vec4 Normalised(glm::vec2 min, glm::vec2 size) {
    // A negative scale mirrors the rectangle; it still covers the same area.
    if (size.x < 0.0f) {
        min.x += size.x;
        size.x = -size.x;
    }
    if (size.y < 0.0f) {
        min.y += size.y;
        size.y = -size.y;
    }
    return {min.x, min.y, size.x, size.y};
}

glm::vec2 Xy(const glm::vec3& v) {
    return {v.x, v.y};
}

// The turn about z of a local rotation: where it takes the x axis.
float TurnOf(const glm::quat& rotation) {
    const glm::vec3 x = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    // An x axis turned to point along z has no direction in the plane, so it counts as no turn.
    if (std::fabs(x.x) < 1e-6f && std::fabs(x.y) < 1e-6f) return 0.0f;
    return std::atan2(x.y, x.x);
}

}  // namespace

glm::vec2 UiFrame::Turned(glm::vec2 v, float radians) {
    if (radians == 0.0f) return v;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

glm::vec4 UiFrame::CanvasRect() const {
    return Normalised(origin + scale * rectMin, scale * rectSize);
}

// The corner is a point and gets the half-screen shift; width and height are lengths and are only
// scaled. At scale factor 2 on a screen 800 wide, x -100 and width 50 become 200 and 100.
glm::vec4 CanvasSpace::ToScreen(glm::vec4 canvasRect) const {
    const glm::vec2 min = ToScreen(glm::vec2(canvasRect.x, canvasRect.y));
    return {min.x, min.y, canvasRect.z * scaleFactor, canvasRect.w * scaleFactor};
}

glm::vec2 DeviceScreenSize() {
    return {static_cast<float>(DeviceInfo::ScreenWidth()),
            static_cast<float>(DeviceInfo::ScreenHeight())};
}

UiFrame RootFrame(const CanvasSpace& space) {
    UiFrame frame;
    frame.rectSize = space.CanvasSize();
    frame.rectMin = -0.5f * frame.rectSize;
    return frame;
}

UiFrame RootFrame(const CanvasSpace& space, const Canvas& canvas) {
    UiFrame frame = RootFrame(space);
    const float height = frame.rectSize.y;
    const float bottom = std::max(canvas.coveredBottom, 0.0f) / space.scaleFactor;
    const float top = std::max(canvas.coveredTop, 0.0f) / space.scaleFactor;
    const float free = height - bottom - top;
    // Strips that leave less than a quarter of the height are ignored, which also keeps the
    // division by fit below within bounds. The negated comparison sends a NaN the same way.
    if (bottom + top <= 0.0f || !(free >= 0.25f * height)) return frame;
    // The layout keeps its proportions: a uniform shrink, its middle moved to the free part's.
    // The rectangle stays as wide as the screen, so what stretches or is anchored across it
    // (a dimming background, a header, a button at the left edge) still reaches its sides.
    const float fit = free / height;
    // With height 1000, a bottom strip of 100 and no top strip, fit is 0.9 and the origin moves up
    // 50, so the layout spans -400 to 500. A width of 900 becomes 1000 local units, which the
    // scale brings back to 900.
    frame.scale = glm::vec2(fit);
    frame.origin = {0.0f, 0.5f * (bottom - top)};
    frame.rectSize.x /= fit;
    frame.rectMin = -0.5f * frame.rectSize;
    return frame;
}

CanvasSpace SpaceOf(const Canvas& canvas, glm::vec2 screenSize) {
    return {canvas.ScaleFactorFor(screenSize), screenSize};
}

glm::vec2 IntrinsicSize(const GameObject& object) {
    if (const Image* image = object.GetComponent<Image>()) return image->size;
    if (const Text* text = object.GetComponent<Text>()) return text->BoxSize();
    return glm::vec2(0.0f);
}

UiFrame ChildFrame(const UiFrame& parent, const GameObject& child) {
    const Transform& t = child.transform();
    const glm::vec2 local = Xy(t.LocalPosition());
    UiFrame frame;
    glm::vec2 originInParent;
    if (const RectTransform* rt = child.GetComponent<RectTransform>()) {
        const glm::vec2 size = rt->SizeFor(parent.rectSize);
        const glm::vec2 anchorMin = parent.rectMin + rt->anchorMin * parent.rectSize;
        const glm::vec2 anchorMax = parent.rectMin + rt->anchorMax * parent.rectSize;
        // The pivot picks the reference point between the anchors: in a parent running from -100
        // to 100, anchors 0 and 1 with pivot 0.25 give -50, and the local position is added to
        // that.
        originInParent = glm::mix(anchorMin, anchorMax, rt->pivot) + local;
        frame.rectSize = size;
        frame.rectMin = -rt->pivot * size;
    } else {
        frame.rectSize = IntrinsicSize(child);
        frame.rectMin = -0.5f * frame.rectSize;
        originInParent = parent.LocalCentre() + local;
    }
    // The parent's scale and turn move the child's origin; the child's own affect only its
    // rectangle and what lies below it.
    frame.origin = parent.CanvasPoint(originInParent);
    frame.scale = parent.scale * Xy(t.LocalScale());
    frame.angle = parent.angle + TurnOf(t.LocalRotation());
    return frame;
}

// The climb goes on past nested canvases, so the topmost one wins; null when there is none.
const Canvas* RootCanvasOf(const GameObject& object) {
    const Canvas* root = nullptr;
    for (const Transform* t = &object.transform(); t; t = t->Parent()) {
        if (const Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
    }
    return root;
}

bool FrameOf(const GameObject& object, glm::vec2 screenSize, UiFrame& frame, CanvasSpace& space) {
    const Canvas* canvas = object.GetComponent<Canvas>();
    if (canvas && canvas->IsRoot()) {
        space = SpaceOf(*canvas, screenSize);
        frame = RootFrame(space, *canvas);
        return true;
    }
    const Transform* parent = object.transform().Parent();
    if (!parent || !FrameOf(parent->gameObject(), screenSize, frame, space)) {
        frame = UiFrame{};
        space = CanvasSpace{1.0f, screenSize};
        return false;
    }
    // `frame` holds the parent's frame here. ChildFrame finishes a separate result before the
    // assignment, so one variable can serve as both input and output.
    frame = ChildFrame(frame, object);
    return true;
}

// Under no canvas the neutral frame gives an empty rectangle at the middle of the screen.
glm::vec4 ScreenRectOf(const GameObject& object, glm::vec2 screenSize) {
    UiFrame frame;
    CanvasSpace space;
    FrameOf(object, screenSize, frame, space);
    return space.ToScreen(frame.CanvasRect());
}

glm::vec2 ScreenPositionOf(const GameObject& object) {
    UiFrame frame;
    CanvasSpace space;
    if (!FrameOf(object, DeviceScreenSize(), frame, space)) {
        Log::Warning("UI: " + object.Name() + " is under no canvas; it has no screen position");
        return glm::vec2(-1.0f);
    }
    return space.ToScreen(frame.CanvasPoint(frame.LocalCentre()));
}

glm::vec2 ScreenToLocalPoint(const GameObject& object, glm::vec2 screenPoint) {
    UiFrame frame;
    CanvasSpace space;
    FrameOf(object, DeviceScreenSize(), frame, space);
    // A zero scale cannot be undone, so that axis is divided by 1.
    const glm::vec2 scale = glm::vec2(frame.scale.x == 0.0f ? 1.0f : frame.scale.x,
                                      frame.scale.y == 0.0f ? 1.0f : frame.scale.y);
    // Undoes CanvasPoint in reverse order: origin, turn, then scale. With origin x 100, scale 2
    // and no turn, canvas x 140 becomes local x 20.
    return UiFrame::Turned(space.ToCanvas(screenPoint) - frame.origin, -frame.angle) / scale;
}

glm::vec2 LocalToScreenPoint(const GameObject& object, glm::vec2 localPoint) {
    UiFrame frame;
    CanvasSpace space;
    FrameOf(object, DeviceScreenSize(), frame, space);
    return space.ToScreen(frame.CanvasPoint(localPoint));
}

void SetCentreInParent(GameObject& child, glm::vec2 offset) {
    Transform& t = child.transform();
    const float z = t.LocalPosition().z;
    const RectTransform* rt = child.GetComponent<RectTransform>();
    const Transform* parent = t.Parent();
    // Without a RectTransform the local position already counts from the parent's centre.
    if (!rt || !parent) {
        t.SetLocalPosition({offset.x, offset.y, z});
        return;
    }
    UiFrame parentFrame;
    CanvasSpace space;
    FrameOf(parent->gameObject(), DeviceScreenSize(), parentFrame, space);
    const glm::vec2 size = rt->SizeFor(parentFrame.rectSize);
    const glm::vec2 anchorMin = parentFrame.rectMin + rt->anchorMin * parentFrame.rectSize;
    const glm::vec2 anchorMax = parentFrame.rectMin + rt->anchorMax * parentFrame.rectSize;
    const glm::vec2 reference = glm::mix(anchorMin, anchorMax, rt->pivot);
    const glm::vec2 centreFromOrigin = Xy(t.LocalScale()) * (0.5f - rt->pivot) * size;
    // ChildFrame's placement solved for the local position. In a parent from -100 to 100, a child
    // 100 wide with anchors and pivot 0, scale 1 and offset 0 has reference -100 and its centre 50
    // from its origin, so local is 50: the origin lands at -50 and the centre at 0.
    const glm::vec2 local = parentFrame.LocalCentre() + offset - reference - centreFromOrigin;
    t.SetLocalPosition({local.x, local.y, z});
}

}  // namespace engine::ui
