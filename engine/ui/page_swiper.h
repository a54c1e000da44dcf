#pragma once
// Horizontal pages that a swipe turns one at a time. Put it on the viewport object; its
// children are the pages, side by side one viewport width apart (page 0 at the viewport's
// centre when it is current). A drag moves them with the finger; on release, a drag further
// than swipeThreshold (a share of the page width) or a flick faster than flickSpeed turns to
// the neighbouring page, anything less snaps back. It clips its pages.
#include <functional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/ui/ui_handlers.h"

namespace engine::ui {

class PageSwiper : public Component, public DragHandler, public ClipsChildren {
  public:
    float swipeThreshold = 0.2f;
    float flickSpeed = 1500.0f;  // canvas units per second
    float snapSpeed = 12.0f;     // how fast the pages settle (per second)
    std::function<void(int)> onPageChanged;

    int PageCount() const { return transform().ChildCount(); }
    int CurrentPage() const { return m_page; }
    // Out of range is clamped. Without animation the pages jump there.
    void SetCurrentPage(int page, bool animate = true);
    // Pages scrolled from page 0 (fractional while moving).
    float Position() const { return m_position; }

    void OnBeginDrag() override;
    void OnDrag(glm::vec2 delta) override;
    void OnEndDrag(glm::vec2 velocity) override;
    void Start() override { Layout(); }
    void LateUpdate() override;
    std::string_view TypeName() const override { return "PageSwiper"; }

  private:
    float PageWidth() const;
    void Layout();

    int m_page = 0;
    float m_position = 0.0f;
    float m_dragStart = 0.0f;
    bool m_dragging = false;
};

}  // namespace engine::ui
