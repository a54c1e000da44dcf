#pragma once
// Horizontal pages that a swipe turns one at a time. Put it on the viewport object; its
// children are the pages, side by side one page width apart (page 0 at the viewport's centre
// when it is current). A drag moves them with the finger; on release, a drag further than
// swipeThreshold (a share of the page width) or a flick faster than flickSpeed turns to the
// neighbouring page, anything less snaps back. It clips its pages.
//
// The options below default to that behaviour; a strip that should feel like a sheet pulled by
// the finger (past the ends, from its resting place, eased over a fixed time) turns them on.
#include <functional>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/ui/ui_handlers.h"

namespace engine::ui {

class PageSwiper : public Component, public DragHandler, public ClipsChildren {
  public:
    // How far apart the pages are.
    enum class PageStep {
        ViewportWidth,  // the viewport's own width
        ScreenWidth,    // the canvas's width: what the screen shows of it across
    };

    float swipeThreshold = 0.2f;
    bool turnAtThreshold = false;  // a drag of exactly swipeThreshold turns too
    bool flicks = true;            // a fast short drag turns the page
    float flickSpeed = 1500.0f;    // canvas units per second
    float snapSpeed = 12.0f;       // how fast the pages settle (per second)
    // Above 0: the pages move to their place in this many seconds, eased in and out
    // (smoothstep), instead of settling at snapSpeed.
    float easeDuration = 0.0f;
    // Above 0: only the first maxPages children are pages; the rest cannot be reached.
    int maxPages = 0;
    PageStep pageStep = PageStep::ViewportWidth;
    bool dragPastEnds = false;  // the pages follow the finger beyond the first and the last
    // A drag that catches the pages on their way takes them from where the current page rests
    // rather than from where they are.
    bool dragFromRest = false;
    std::function<void(int)> onPageChanged;

    int PageCount() const;
    int CurrentPage() const { return m_page; }
    // Out of range is clamped. Without animation the pages jump there.
    void SetCurrentPage(int page, bool animate = true);
    // Pages scrolled from page 0 (fractional while moving).
    float Position() const { return m_position; }
    // Canvas units from one page to the next.
    float PageWidth() const;

    void OnBeginDrag() override;
    void OnDrag(glm::vec2 delta) override;
    void OnEndDrag(glm::vec2 velocity) override;
    // The release rule alone, after OnBeginDrag: `moved` is how far the finger took the pages
    // towards the next page, in pages (negative: towards the previous one).
    void Release(float moved, glm::vec2 velocity = glm::vec2(0.0f));
    void Start() override { Layout(); }
    void LateUpdate() override;
    std::string_view TypeName() const override { return "PageSwiper"; }

  private:
    void Layout();

    int m_page = 0;
    float m_position = 0.0f;
    float m_dragStart = 0.0f;
    float m_dragged = 0.0f;  // canvas units the finger moved since the press, + to the right
    bool m_dragging = false;
    bool m_easing = false;
    float m_easeFrom = 0.0f;
    float m_easeTime = 0.0f;
};

}  // namespace engine::ui
