/*
 * Converts the anchors, pivot, sizeDelta and local position into offsets, sizes and rectangles,
 * and back. Position setters write to the transform and keep its z. Sizes and rectangles that
 * depend on the parent are worked out through FrameOf at each call, so nothing here needs
 * invalidating.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_layout.h"

namespace engine::ui {

glm::vec2 RectTransform::AnchoredPosition() const {
    const glm::vec3& p = transform().LocalPosition();
    return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    const float z = transform().LocalPosition().z;
    transform().SetLocalPosition({position.x, position.y, z});
}

void RectTransform::SetOffsetMin(glm::vec2 offset) {
    // Taken before sizeDelta changes, because OffsetMin depends on it. The shift below keeps the
    // opposite corner still: with pivot 0.5, size 100 and position 0, moving the minimum from -50
    // to -30 gives size 80 and position 10, so the maximum stays 50.
    const glm::vec2 change = offset - OffsetMin();
    const glm::vec2 anchored = AnchoredPosition();
    sizeDelta -= change;
    SetAnchoredPosition(anchored + change * (1.0f - pivot));
}

void RectTransform::SetOffsetMax(glm::vec2 offset) {
    const glm::vec2 change = offset - OffsetMax();
    const glm::vec2 anchored = AnchoredPosition();
    sizeDelta += change;
    SetAnchoredPosition(anchored + change * pivot);
}

glm::vec2 RectTransform::ParentSize() const {
    const Transform* parent = transform().Parent();
    if (!parent) return glm::vec2(0.0f);
    UiFrame frame;
    CanvasSpace space;
    FrameOf(parent->gameObject(), DeviceScreenSize(), frame, space);
    return frame.rectSize;
}

glm::vec2 RectTransform::Size() const {
    return SizeFor(ParentSize());
}

void RectTransform::SetSize(glm::vec2 size) {
    // The anchored area stays constant, so the difference goes wholly into sizeDelta: stretched
    // over a 400 wide parent with sizeDelta -40, a width of 300 makes it -100.
    sizeDelta += size - Size();
}

void RectTransform::SetWidth(float width) {
    SetSize({width, Size().y});
}

void RectTransform::SetHeight(float height) {
    SetSize({Size().x, height});
}

glm::vec4 RectTransform::Rect() const {
    const glm::vec2 size = Size();
    const glm::vec2 min = -pivot * size;
    return {min.x, min.y, size.x, size.y};
}

glm::vec4 RectTransform::CanvasRect() const {
    UiFrame frame;
    CanvasSpace space;
    FrameOf(gameObject(), DeviceScreenSize(), frame, space);
    return frame.CanvasRect();
}

glm::vec4 RectTransform::ScreenRect() const {
    return ScreenRectOf(gameObject(), DeviceScreenSize());
}

}  // namespace engine::ui
