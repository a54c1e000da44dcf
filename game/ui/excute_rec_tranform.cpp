/*
 * Reads and writes a RectTransform's anchored position and edge offsets, holding no state of its
 * own. The corner setters turn a wanted corner into a pivot position by adding or subtracting the
 * pivot's share of the size, so they depend on the current size and pivot. Set those first, since
 * a later change moves the corner away again.
 */
#include "game/ui/excute_rec_tranform.h"

#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

namespace Harbix::Gildrun {

void ExcuteRecTranform::SetDefaultScale(RectTransform& trans) {
    trans.transform().SetLocalScale(glm::vec3(1.0f));
}

void ExcuteRecTranform::SetPivotAndAnchors(RectTransform& trans, glm::vec2 aVec) {
    trans.SetPivotAndAnchors(aVec);
}

glm::vec2 ExcuteRecTranform::GetSize(const RectTransform& trans) {
    return trans.Size();
}

float ExcuteRecTranform::GetWidth(const RectTransform& trans) {
    return trans.Size().x;
}

float ExcuteRecTranform::GetHeight(const RectTransform& trans) {
    return trans.Size().y;
}

void ExcuteRecTranform::SetPositionOfPivot(RectTransform& trans, glm::vec2 newPos) {
    trans.SetAnchoredPosition(newPos);
}

// The pivot lies pivot * size right of and above this corner. With width 200, pivot.x 0.5 and
// newPos.x 10, the anchored x becomes 110.
void ExcuteRecTranform::SetLeftBottomPosition(RectTransform& trans, glm::vec2 newPos) {
    const glm::vec2 size = trans.Size();
    trans.SetAnchoredPosition(
        {newPos.x + trans.pivot.x * size.x, newPos.y + trans.pivot.y * size.y});
}

void ExcuteRecTranform::SetLeftTopPosition(RectTransform& trans, glm::vec2 newPos) {
    const glm::vec2 size = trans.Size();
    trans.SetAnchoredPosition(
        {newPos.x + trans.pivot.x * size.x, newPos.y - (1.0f - trans.pivot.y) * size.y});
}

void ExcuteRecTranform::SetRightBottomPosition(RectTransform& trans, glm::vec2 newPos) {
    const glm::vec2 size = trans.Size();
    trans.SetAnchoredPosition(
        {newPos.x - (1.0f - trans.pivot.x) * size.x, newPos.y + trans.pivot.y * size.y});
}

void ExcuteRecTranform::SetRightTopPosition(RectTransform& trans, glm::vec2 newPos) {
    const glm::vec2 size = trans.Size();
    trans.SetAnchoredPosition(
        {newPos.x - (1.0f - trans.pivot.x) * size.x, newPos.y - (1.0f - trans.pivot.y) * size.y});
}

// The growth is split by the pivot: from width 100 to 140 with pivot.x 0.25, the left edge moves
// out by 10 and the right by 30. The difference is taken before either offset is written.
void ExcuteRecTranform::SetSize(RectTransform& trans, glm::vec2 newSize) {
    const glm::vec2 difference = newSize - trans.Size();
    const glm::vec2 pivot = trans.pivot;
    trans.SetOffsetMin(trans.OffsetMin() - difference * pivot);
    trans.SetOffsetMax(trans.OffsetMax() + difference * (1.0f - pivot));
}

void ExcuteRecTranform::SetWidth(RectTransform& trans, float newSize) {
    SetSize(trans, {newSize, trans.Size().y});
}

void ExcuteRecTranform::SetHeight(RectTransform& trans, float newSize) {
    SetSize(trans, {trans.Size().x, newSize});
}

void ExcuteRecTranform::SetLeft(RectTransform& rt, float left) {
    rt.SetOffsetMin({left, rt.OffsetMin().y});
}

// Negated because an inset is positive inwards while the offset grows to the right: 20 gives an
// offset of -20.
void ExcuteRecTranform::SetRight(RectTransform& rt, float right) {
    rt.SetOffsetMax({-right, rt.OffsetMax().y});
}

}  // namespace Harbix::Gildrun
