#pragma once
// The page shop's horizontal page strip. It sits on the strip object, whose children are the
// pages one screen width apart; a drag moves the strip with the finger from its resting place
// (panelLocation), and a release past percentThreshold of the screen width turns one page,
// anything less springs back. The move eases over `easing` seconds (smoothstep). The strip's
// parent should clip it (PageShopViewport).
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/ui/ui_handlers.h"

namespace Harbix::Gildrun {

class PageSwiper : public engine::Component, public engine::ui::DragHandler {
  public:
    float percentThreshold = 0.2f;
    float easing = 0.5f;  // seconds
    int totalPages = 1;
    int currentPage = 1;  // counted from 1
    glm::vec3 panelLocation{0.0f};

    std::string_view TypeName() const override { return "PageSwiper"; }
    // Takes the resting place and lays the pages out one screen width apart.
    void Start() override;
    void Update() override;

    void OnBeginDrag() override;
    void OnDrag(glm::vec2 delta) override;
    void OnEndDrag(glm::vec2 velocity) override;

    // The release rule alone: d = (press x - release x) / screen width.
    void Release(float d);
    // Canvas units of the screen's width (the page distance).
    float ScreenWidth() const;
    bool IsMoving() const { return m_moving; }

  private:
    void MoveTo(const glm::vec3& target);

    float m_dragged = 0.0f;  // canvas units, + to the right
    bool m_moving = false;
    float m_moveTime = 0.0f;
    glm::vec3 m_moveFrom{0.0f};
    glm::vec3 m_moveTo{0.0f};
};

// Marks the window the page strip is seen through: nothing of the strip shows or takes taps
// outside its rectangle.
class PageShopViewport : public engine::Component, public engine::ui::ClipsChildren {
  public:
    std::string_view TypeName() const override { return "PageShopViewport"; }
};

}  // namespace Harbix::Gildrun
