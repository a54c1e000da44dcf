/*
 * Keeps a fractional scroll position, counted in pages, and places the children from it. Drag
 * callbacks move m_position directly; Release then picks the page to rest on, and LateUpdate
 * brings m_position to m_page, by a timed ease or an exponential approach. OnBeginDrag has to come
 * before OnDrag, OnEndDrag or Release, since they measure from the m_dragStart it records.
 */
#include "engine/ui/page_swiper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/ui_layout.h"

namespace engine::ui {
namespace {
constexpr float kSettled = 0.001f;  // pages

float SmoothStep(float t) {
    return t * t * (3.0f - 2.0f * t);
}
}  // namespace

int PageSwiper::PageCount() const {
    const int children = transform().ChildCount();
    return maxPages > 0 ? std::min(children, maxPages) : children;
}

float PageSwiper::PageWidth() const {
    UiFrame frame;
    CanvasSpace space;
    const bool placed = FrameOf(gameObject(), DeviceScreenSize(), frame, space);
    if (pageStep == PageStep::ScreenWidth) return placed ? space.CanvasSize().x : 0.0f;
    return frame.rectSize.x;
}

// With no pages the index clamps to 0. Animating to the current page is meaningful: it restarts
// the ease that carries a short drag back. With easeDuration 0 nothing is started here and
// LateUpdate settles the position at snapSpeed.
void PageSwiper::SetCurrentPage(int page, bool animate) {
    const int clamped = std::clamp(page, 0, std::max(0, PageCount() - 1));
    const bool changed = clamped != m_page;
    m_page = clamped;
    if (!animate) {
        m_position = static_cast<float>(m_page);
        m_easing = false;
        Layout();
    } else if (easeDuration > 0.0f) {
        m_easing = true;
        m_easeFrom = m_position;
        m_easeTime = 0.0f;
    }
    // Called last, when the page and easing state are complete, so the callback may read them or
    // set another page.
    if (changed && onPageChanged) onPageChanged(m_page);
}

void PageSwiper::OnBeginDrag() {
    m_dragging = true;
    m_easing = false;
    if (dragFromRest) m_position = static_cast<float>(m_page);
    m_dragStart = m_position;
    m_dragged = 0.0f;
}

void PageSwiper::OnDrag(glm::vec2 delta) {
    const float width = PageWidth();
    if (width <= 0.0f) return;
    m_dragged += delta.x;
    // Pages follow the finger: moving it left brings the next page in.
    if (dragPastEnds) {
        // Computed from the total travel, not step by step: from page 1, a drag of -300 at width
        // 1000 gives 1.3.
        m_position = m_dragStart - m_dragged / width;
    } else {
        const float last = static_cast<float>(std::max(0, PageCount() - 1));
        m_position = std::clamp(m_position - delta.x / width, 0.0f, last);
    }
    Layout();
}

void PageSwiper::OnEndDrag(glm::vec2 velocity) {
    float moved = m_position - m_dragStart;
    if (dragPastEnds) {
        // From the finger's own travel, so a release on the threshold is judged exactly.
        const float width = PageWidth();
        moved = width > 0.0f ? -m_dragged / width : 0.0f;
    }
    Release(moved, velocity);
}

// Counts from the page nearest the drag's start, so one swipe turns at most one page. Distance is
// judged before speed: a drag beyond the threshold turns its own way even if the finger flicks
// back at the end. Targets beyond the ends are clamped by SetCurrentPage.
void PageSwiper::Release(float moved, glm::vec2 velocity) {
    m_dragging = false;
    const bool forward = turnAtThreshold ? moved >= swipeThreshold : moved > swipeThreshold;
    const bool back = turnAtThreshold ? moved <= -swipeThreshold : moved < -swipeThreshold;
    int target = static_cast<int>(std::lround(m_dragStart));
    if (forward || (flicks && velocity.x < -flickSpeed)) {
        ++target;
    } else if (back || (flicks && velocity.x > flickSpeed)) {
        --target;
    }
    SetCurrentPage(target, true);
}

void PageSwiper::LateUpdate() {
    if (!m_dragging) {
        const float target = static_cast<float>(m_page);
        if (m_easing) {
            m_easeTime += Time::UnscaledDeltaTime();
            const float t =
                easeDuration > 0.0f ? std::clamp(m_easeTime / easeDuration, 0.0f, 1.0f) : 1.0f;
            m_position = m_easeFrom + (target - m_easeFrom) * SmoothStep(t);
            if (t >= 1.0f) {
                m_position = target;
                m_easing = false;
            }
        } else if (std::fabs(target - m_position) <= kSettled) {
            m_position = target;
        } else {
            // The exponential makes the settling independent of frame rate: at snapSpeed 12 and 60
            // frames per second, each frame covers about 18% of what is left.
            const float step = 1.0f - std::exp(-snapSpeed * Time::UnscaledDeltaTime());
            m_position += (target - m_position) * step;
        }
    }
    // Runs every frame, even at rest, so a changed viewport width or an added child is placed
    // without further calls.
    Layout();
}

void PageSwiper::Layout() {
    const float width = PageWidth();
    const auto& pages = transform().Children();
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // At position 1.25 and width 800, pages 0, 1 and 2 sit at -1000, -200 and 600. Children
        // beyond maxPages are placed in the same row.
        const float x = (static_cast<float>(i) - m_position) * width;
        SetCentreInParent(pages[i]->gameObject(), {x, 0.0f});
    }
}

}  // namespace engine::ui
