/*
 * Keeps a fractional scroll position, in pages, and places child i at (i - m_position) page widths
 * from the centre. A drag moves that position directly; its end picks a whole page, and LateUpdate
 * then eases the position towards m_page. Layout runs in every LateUpdate, so pages also follow a
 * change of viewport width.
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
}

float PageSwiper::PageWidth() const {
    UiFrame frame;
    CanvasSpace space;
    FrameOf(gameObject(), DeviceScreenSize(), frame, space);
    return frame.rectSize.x;
}

void PageSwiper::SetCurrentPage(int page, bool animate) {
    // With no pages the upper bound stays 0, which keeps the clamp range valid and selects page 0.
    const int clamped = std::clamp(page, 0, std::max(0, PageCount() - 1));
    const bool changed = clamped != m_page;
    m_page = clamped;
    if (!animate) {
        m_position = static_cast<float>(m_page);
        Layout();
    }
    if (changed && onPageChanged) onPageChanged(m_page);
}

void PageSwiper::OnBeginDrag() {
    m_dragging = true;
    m_dragStart = m_position;
}

void PageSwiper::OnDrag(glm::vec2 delta) {
    const float width = PageWidth();
    if (width <= 0.0f) return;
    // Pages follow the finger: moving it left brings the next page in.
    const float last = static_cast<float>(std::max(0, PageCount() - 1));
    m_position = std::clamp(m_position - delta.x / width, 0.0f, last);
    Layout();
}

void PageSwiper::OnEndDrag(glm::vec2 velocity) {
    m_dragging = false;
    const float moved = m_position - m_dragStart;
    // Counts from the page where the drag began, so one swipe turns at most one page: from page 2,
    // moving 0.3 or 1.6 pages both lead to 3.
    int target = static_cast<int>(std::lround(m_dragStart));
    if (moved > swipeThreshold || velocity.x < -flickSpeed) {
        ++target;
    } else if (moved < -swipeThreshold || velocity.x > flickSpeed) {
        --target;
    }
    SetCurrentPage(target, true);
}

void PageSwiper::LateUpdate() {
    if (!m_dragging) {
        const float target = static_cast<float>(m_page);
        if (std::fabs(target - m_position) <= kSettled) {
            m_position = target;
        } else {
            // The exponential makes the easing independent of frame rate; at snapSpeed 12 and 1/60
            // s it covers about 18% of the remaining distance.
            const float step = 1.0f - std::exp(-snapSpeed * Time::UnscaledDeltaTime());
            m_position += (target - m_position) * step;
        }
    }
    Layout();
}

void PageSwiper::Layout() {
    const float width = PageWidth();
    const auto& pages = transform().Children();
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const float x = (static_cast<float>(i) - m_position) * width;
        SetCentreInParent(pages[i]->gameObject(), {x, 0.0f});
    }
}

}  // namespace engine::ui
