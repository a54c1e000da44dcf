#pragma once
// Geometry of UI rectangles: scale, pivot and anchors, size, and placing a rectangle by one of
// its corners. Positions are anchored (local) positions; sizes are the rectangle's own.
#include <glm/vec2.hpp>

namespace engine::ui {
class RectTransform;
}

namespace Harbix::Gildrun {

class ExcuteRecTranform {
  public:
    using RectTransform = engine::ui::RectTransform;

    static void SetDefaultScale(RectTransform& trans);
    static void SetPivotAndAnchors(RectTransform& trans, glm::vec2 aVec);

    static glm::vec2 GetSize(const RectTransform& trans);
    static float GetWidth(const RectTransform& trans);
    static float GetHeight(const RectTransform& trans);

    static void SetPositionOfPivot(RectTransform& trans, glm::vec2 newPos);
    static void SetLeftBottomPosition(RectTransform& trans, glm::vec2 newPos);
    static void SetLeftTopPosition(RectTransform& trans, glm::vec2 newPos);
    static void SetRightBottomPosition(RectTransform& trans, glm::vec2 newPos);
    static void SetRightTopPosition(RectTransform& trans, glm::vec2 newPos);

    // Grows or shrinks the rectangle around its pivot.
    static void SetSize(RectTransform& trans, glm::vec2 newSize);
    static void SetWidth(RectTransform& trans, float newSize);
    static void SetHeight(RectTransform& trans, float newSize);

    // The left edge's offset from its anchor, and the right edge's inset from its anchor.
    static void SetLeft(RectTransform& rt, float left);
    static void SetRight(RectTransform& rt, float right);
};

}  // namespace Harbix::Gildrun
