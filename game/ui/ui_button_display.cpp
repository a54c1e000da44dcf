/*
 * Switches a tab's image between two sprites as its selection changes, and passes tap actions on
 * to its button.
 */
#include "game/ui/ui_button_display.h"

#include <utility>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/ui_button.h"

namespace Harbix::Gildrun {

void UIButtonDisplay::OnEnable() {
    if (const engine::ui::RectTransform* tab = m_bgTabRect.Get())
        m_posTab = tab->AnchoredPosition();
}

void UIButtonDisplay::AddActionButton(std::function<void()> action) {
    if (UIButton* button = m_button.Get()) button->AddListener(std::move(action));
}

// Selecting a selected tab does nothing, while deselecting sets sprite 0 each time, so a first
// Setup(false) still gives the tab its normal look.
void UIButtonDisplay::Setup(bool isSelecting) {
    if (isSelecting) {
        if (m_isSelected) return;
        m_isSelected = true;
        ShowSprite(1);
    } else {
        ShowSprite(0);
        m_isSelected = false;
    }
}

void UIButtonDisplay::ShowSprite(std::size_t state) {
    if (engine::ui::Image* image = m_imgTab.Get()) image->sprite = m_spriteButtonState[state];
}

}  // namespace Harbix::Gildrun
