#pragma once
// A vertical list of many rows of one height that keeps only the rows it shows (plus one) as
// objects and re-binds them as it scrolls. Put it on the viewport object (its rectangle: a
// RectTransform or an Image); rows are built under it by rowBuilder and filled by rowBinder
// with the row index they now show. It clips its rows and takes drags; released with speed it
// glides on, slowing by decelerationRate, and stops at either end.
//
// Scroll position: 0 shows the first row at the top, 1 the last row at the bottom.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_handlers.h"

namespace engine::ui {

class RecyclingListView : public Component, public DragHandler, public ClipsChildren {
  public:
    using RowBuilder = std::function<GameObject*(GameObject& parent)>;
    using RowBinder = std::function<void(GameObject& row, int index)>;

    RowBuilder rowBuilder;
    RowBinder rowBinder;
    float rowSize = 200.0f;  // canvas units
    // Share of the glide speed kept after one second.
    float decelerationRate = 0.135f;

    int RowCount() const { return m_rowCount; }
    // Keeps the scroll offset where it still fits; re-binds every shown row.
    void SetRowCount(int count);
    float NormalizedPosition() const;
    void SetNormalizedPosition(float position);
    // Canvas units scrolled past the top of the first row.
    float ScrollOffset() const { return m_offset; }
    float Velocity() const { return m_velocity; }
    void SetVelocity(float velocity) { m_velocity = velocity; }
    // Re-binds every shown row (the data behind them changed).
    void Refresh();

    int RowObjectCount() const { return static_cast<int>(m_rows.size()); }
    GameObject* RowObject(int slot) const;
    // The index a row object shows, -1 when hidden.
    int RowIndexOf(int slot) const;

    void OnBeginDrag() override;
    void OnDrag(glm::vec2 delta) override;
    void OnEndDrag(glm::vec2 velocity) override;
    void LateUpdate() override;
    std::string_view TypeName() const override { return "RecyclingListView"; }

  private:
    float ViewportHeight() const;
    float MaxOffset(float viewport) const;
    void Layout(bool rebindAll);

    std::vector<Handle<GameObject>> m_rows;
    std::vector<int> m_rowIndex;
    int m_rowCount = 0;
    float m_offset = 0.0f;
    float m_velocity = 0.0f;  // canvas units per second, + scrolls towards the end
    bool m_dragging = false;
    bool m_warnedNoRow = false;
};

}  // namespace engine::ui
