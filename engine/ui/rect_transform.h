#pragma once
// Places a UI object inside its parent's rectangle. The anchors are fractions of the parent's
// rectangle; the object's rectangle is the anchored area grown by sizeDelta, placed so that its
// pivot sits at the anchor reference point (the anchors blended by the pivot) moved by the
// anchored position.
//
// The anchored position is the transform's local position (x, y), so moves and tweens of the
// local position move the rectangle and a resized screen keeps it where its anchors say.
// Geometry that depends on the parent's size (Size, Rect, SetSize) reads the device's screen.
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"

namespace engine::ui {

class RectTransform : public Component {
  public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f};

    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 position);

    // The rectangle's corners relative to the anchors' corners.
    glm::vec2 OffsetMin() const { return AnchoredPosition() - sizeDelta * pivot; }
    glm::vec2 OffsetMax() const { return AnchoredPosition() + sizeDelta * (1.0f - pivot); }
    void SetOffsetMin(glm::vec2 offset);
    void SetOffsetMax(glm::vec2 offset);

    void SetPivotAndAnchors(glm::vec2 value) { pivot = anchorMin = anchorMax = value; }
    // Stretches over the whole parent.
    void SetFill() {
        anchorMin = glm::vec2(0.0f);
        anchorMax = glm::vec2(1.0f);
        sizeDelta = glm::vec2(0.0f);
        SetAnchoredPosition(glm::vec2(0.0f));
    }

    // Size for a parent rectangle of `parentSize`; the other forms use the parent's current one.
    glm::vec2 SizeFor(glm::vec2 parentSize) const {
        return (anchorMax - anchorMin) * parentSize + sizeDelta;
    }
    glm::vec2 Size() const;
    // Grows or shrinks the rectangle around its pivot (the offsets move by the difference).
    void SetSize(glm::vec2 size);
    void SetWidth(float width);
    void SetHeight(float height);
    // x, y, width, height in local units, relative to the pivot.
    glm::vec4 Rect() const;
    // In canvas units (origin at the canvas's centre) and in screen pixels.
    glm::vec4 CanvasRect() const;
    glm::vec4 ScreenRect() const;

    std::string_view TypeName() const override { return "RectTransform"; }

  private:
    glm::vec2 ParentSize() const;
};

}  // namespace engine::ui
