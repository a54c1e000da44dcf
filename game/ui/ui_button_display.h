#pragma once
// A tab button with two looks: sprite 0 when normal, sprite 1 when selected. The tab
// background's anchored position is taken at each activation.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

namespace Harbix::Gildrun {

class UIButton;

class UIButtonDisplay : public engine::Component {
  public:
    engine::Handle<UIButton> m_button;
    engine::Handle<engine::ui::RectTransform> m_bgTabRect;
    engine::Handle<engine::ui::Image> m_imgTab;
    std::array<std::string, 2> m_spriteButtonState;
    bool m_isSelected = false;
    glm::vec2 m_posTab{0.0f};

    void AddActionButton(std::function<void()> action);
    void Setup(bool isSelecting);

    void OnEnable() override;
    std::string_view TypeName() const override { return "UIButtonDisplay"; }

  private:
    void ShowSprite(std::size_t state);
};

}  // namespace Harbix::Gildrun
