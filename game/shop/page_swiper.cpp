/*
 * Turns horizontal drags into page turns. While a finger drags, the strip is drawn at
 * panelLocation plus the distance dragged, and panelLocation itself stays put. Release then
 * decides whether panelLocation shifts by one page width, and MoveTo starts an ease from wherever
 * the strip stands. Update carries that ease on while m_moving is set, and the start of a new drag
 * clears the flag so that the two do not both place the strip.
 */
#include "game/shop/page_swiper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_layout.h"

namespace Harbix::Gildrun {
namespace {

// The reference canvas width, for a strip that is not under a canvas (yet).
constexpr float kFallbackWidth = 1080.0f;

float SmoothStep(float t) {
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

float PageSwiper::ScreenWidth() const {
    engine::ui::UiFrame frame;
    engine::ui::CanvasSpace space;
    if (!engine::ui::FrameOf(gameObject(), engine::ui::DeviceScreenSize(), frame, space)) {
        return kFallbackWidth;
    }
    const float width = space.CanvasSize().x;
    return width > 0.0f ? width : kFallbackWidth;
}

void PageSwiper::Start() {
    panelLocation = transform().LocalPosition();
    const float width = ScreenWidth();
    const auto& pages = transform().Children();
    for (std::size_t i = 0; i < pages.size(); ++i) {
        glm::vec3 p = pages[i]->LocalPosition();
        p.x = width * static_cast<float>(i);
        pages[i]->SetLocalPosition(p);
    }
}

void PageSwiper::OnBeginDrag() {
    m_moving = false;
    m_dragged = 0.0f;
}

void PageSwiper::OnDrag(glm::vec2 delta) {
    m_dragged += delta.x;
    transform().SetLocalPosition(panelLocation + glm::vec3(m_dragged, 0.0f, 0.0f));
}

void PageSwiper::OnEndDrag(glm::vec2 /*velocity*/) {
    Release(-m_dragged / ScreenWidth());
    m_dragged = 0.0f;
}

// With a width of 1080 and a threshold of 0.2, a drag 270 to the left gives d = 0.25, so page 1 of
// 3 becomes 2 and panelLocation.x drops by 1080. At the first or last page neither branch applies
// and the strip eases back.
void PageSwiper::Release(float d) {
    if (std::fabs(d) >= percentThreshold) {
        const float width = ScreenWidth();
        if (d > 0.0f && currentPage < totalPages) {
            ++currentPage;
            panelLocation.x -= width;
        } else if (d < 0.0f && currentPage > 1) {
            --currentPage;
            panelLocation.x += width;
        }
    }
    MoveTo(panelLocation);
}

void PageSwiper::MoveTo(const glm::vec3& target) {
    m_moveFrom = transform().LocalPosition();
    m_moveTo = target;
    m_moveTime = 0.0f;
    m_moving = true;
    // Without a positive duration the strip jumps at once and m_moving is cleared, which keeps
    // Update from dividing by zero.
    if (easing <= 0.0f) {
        transform().SetLocalPosition(target);
        m_moving = false;
    }
}

void PageSwiper::Update() {
    if (!m_moving) return;
    m_moveTime += engine::Time::DeltaTime();
    const float t = std::clamp(m_moveTime / easing, 0.0f, 1.0f);
    transform().SetLocalPosition(m_moveFrom + (m_moveTo - m_moveFrom) * SmoothStep(t));
    if (t >= 1.0f) m_moving = false;
}

}  // namespace Harbix::Gildrun
