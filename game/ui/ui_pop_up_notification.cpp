/*
 * Fills a reused popup with a new message and runs that message's callback once the base class has
 * hidden the popup.
 */
#include "game/ui/ui_pop_up_notification.h"

#include <utility>

namespace Harbix::Gildrun {

void UIPopUpNotification::SetUp(std::string title, std::string description,
                                std::function<void()> action) {
    m_txtTitle = std::move(title);
    m_txtDescription = std::move(description);
    if (engine::ui::Text* t = m_titleLabel.Get()) t->text = m_txtTitle;
    if (engine::ui::Text* t = m_descriptionLabel.Get()) t->text = m_txtDescription;
    // Replaced even when action is empty, so that the callback of an earlier message cannot run
    // for this one.
    OnButtonConfirmed = std::move(action);
}

void UIPopUpNotification::ClosePopUp(bool hasSound, bool /*closeByButtonBack*/) {
    UIPopUp::ClosePopUp(hasSound, false);
    // The callback may open the next notification, which replaces OnButtonConfirmed.
    if (const std::function<void()> confirmed = OnButtonConfirmed) confirmed();
}

}  // namespace Harbix::Gildrun
