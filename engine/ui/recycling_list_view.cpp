/*
 * Scrolls a long list with a small pool of row objects. Drags, the glide in LateUpdate and
 * SetNormalizedPosition change m_offset, and Layout turns that offset into which indices are
 * visible, binds them to slots and positions them. m_rows and m_rowIndex run in parallel: a slot's
 * entry in the second is the index it shows, or -1. Layout also clamps the offset, so changes in
 * row count or viewport height are absorbed there.
 */
#include "engine/ui/recycling_list_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/ui_layout.h"

namespace engine::ui {
namespace {
// Slower than this (canvas units per second) the glide stops.
constexpr float kStopSpeed = 1.0f;
}  // namespace

float RecyclingListView::ViewportHeight() const {
    UiFrame frame;
    CanvasSpace space;
    FrameOf(gameObject(), DeviceScreenSize(), frame, space);
    return std::max(frame.rectSize.y, 0.0f);
}

// Ten rows of 200 in a viewport of 900 can scroll 1100; rows that all fit give 0, which pins the
// list to the top.
float RecyclingListView::MaxOffset(float viewport) const {
    return std::max(0.0f, static_cast<float>(m_rowCount) * rowSize - viewport);
}

void RecyclingListView::SetRowCount(int count) {
    if (count < 0) {
        Log::Warning("RecyclingListView: negative row count " + std::to_string(count) +
                     "; using 0");
        count = 0;
    }
    m_rowCount = count;
    Layout(true);
}

float RecyclingListView::NormalizedPosition() const {
    const float max = MaxOffset(ViewportHeight());
    // When everything fits there is no range to divide by, and the position reads as 0.
    return max > 0.0f ? m_offset / max : 0.0f;
}

void RecyclingListView::SetNormalizedPosition(float position) {
    m_offset = std::clamp(position, 0.0f, 1.0f) * MaxOffset(ViewportHeight());
    // Stops any glide, which would otherwise carry the list away from the requested position.
    m_velocity = 0.0f;
    Layout(false);
}

void RecyclingListView::Refresh() {
    Layout(true);
}

GameObject* RecyclingListView::RowObject(int slot) const {
    return slot >= 0 && slot < RowObjectCount() ? m_rows[static_cast<std::size_t>(slot)].Get()
                                                : nullptr;
}

int RecyclingListView::RowIndexOf(int slot) const {
    return slot >= 0 && slot < RowObjectCount() ? m_rowIndex[static_cast<std::size_t>(slot)] : -1;
}

void RecyclingListView::OnBeginDrag() {
    m_dragging = true;
    m_velocity = 0.0f;
}

void RecyclingListView::OnDrag(glm::vec2 delta) {
    // Moving the finger up pulls later rows into view.
    m_offset = std::clamp(m_offset + delta.y, 0.0f, MaxOffset(ViewportHeight()));
    Layout(false);
}

void RecyclingListView::OnEndDrag(glm::vec2 velocity) {
    m_dragging = false;
    m_velocity = velocity.y;
}

void RecyclingListView::LateUpdate() {
    if (!m_dragging && m_velocity != 0.0f) {
        const float dt = Time::UnscaledDeltaTime();
        const float max = MaxOffset(ViewportHeight());
        m_offset += m_velocity * dt;
        // Raising the rate to the elapsed seconds makes the slowdown independent of frame rate: at
        // 0.135, half a second keeps about 37% of the speed.
        m_velocity *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
        if (m_offset <= 0.0f || m_offset >= max) {
            m_offset = std::clamp(m_offset, 0.0f, max);
            m_velocity = 0.0f;
        }
        if (std::fabs(m_velocity) < kStopSpeed) m_velocity = 0.0f;
    }
    Layout(false);
}

void RecyclingListView::Layout(bool rebindAll) {
    // Must come first, as the row count and first index below divide by rowSize.
    if (rowSize <= 0.0f) {
        Log::Warning("RecyclingListView: row size must be positive; using 1");
        rowSize = 1.0f;
    }
    const float viewport = ViewportHeight();
    m_offset = std::clamp(m_offset, 0.0f, MaxOffset(viewport));
    // The extra row covers a partly scrolled view: 900 / 200 rounds up to 5, but at offset 150 the
    // view spans 150 to 1050 and touches rows 0 to 5, six in all.
    const int wanted = std::min(m_rowCount, static_cast<int>(std::ceil(viewport / rowSize)) + 1);
    // The pool only grows; surplus rows are hidden further down. If building fails, the loop ends
    // with the rows it has and the next Layout tries again, though the warning is logged once.
    while (RowObjectCount() < wanted) {
        GameObject* row = rowBuilder ? rowBuilder(gameObject()) : nullptr;
        if (!row) {
            if (!m_warnedNoRow)
                Log::Warning("RecyclingListView: no row builder or it built nothing");
            m_warnedNoRow = true;
            break;
        }
        if (row->transform().Parent() != &transform())
            row->transform().SetParent(&transform(), false);
        m_rows.emplace_back(row);
        // -1 matches no index, so a new row is bound the first time it is shown.
        m_rowIndex.push_back(-1);
    }
    const int first = static_cast<int>(std::floor(m_offset / rowSize));
    const int slots = RowObjectCount();
    for (int k = 0; k < slots; ++k) {
        // With 6 slots and first at 7, indices 7 to 12 use slots 1, 2, 3, 4, 5 and 0; at first 8,
        // only slot 1 changes, from 7 to 13.
        const int index = first + k;
        // Each index keeps one slot, so a scroll by one row re-binds one row object.
        const int slot = slots > 0 ? index % slots : 0;
        GameObject* row = m_rows[static_cast<std::size_t>(slot)].Get();
        int& shown = m_rowIndex[static_cast<std::size_t>(slot)];
        if (!row) continue;
        if (index >= m_rowCount) {
            if (row->ActiveSelf()) row->SetActive(false);
            // Forgetting the index forces a fresh bind when this slot comes back into use.
            shown = -1;
            continue;
        }
        if (!row->ActiveSelf()) row->SetActive(true);
        if (shown != index || rebindAll) {
            // Set before the binder runs, so RowIndexOf already gives the new index inside it.
            shown = index;
            if (rowBinder) rowBinder(*row, index);
        }
        // +y is up and 0 is the viewport's centre: in a viewport of 900, row 0 of height 200 at
        // offset 0 is centred at 350 and spans 250 to 450.
        const float centre =
            0.5f * viewport - (static_cast<float>(index) + 0.5f) * rowSize + m_offset;
        SetCentreInParent(*row, {0.0f, centre});
    }
}

}  // namespace engine::ui
