#pragma once
// A title, a text and an optional callback that runs after the popup is hidden, however it was
// closed.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "game/ui/ui_pop_up.h"

namespace Harbix::Gildrun {

class UIPopUpNotification : public UIPopUp {
  public:
    std::string_view TypeName() const override { return "UIPopUpNotification"; }

    void SetUp(std::string title, std::string description, std::function<void()> action = {});
    void ClosePopUp(bool hasSound = true, bool closeByButtonBack = false) override;

    std::string m_txtTitle;
    std::string m_txtDescription;
    std::function<void()> OnButtonConfirmed;
    // Where the title and the text show, set by the template.
    engine::Handle<engine::ui::Text> m_titleLabel;
    engine::Handle<engine::ui::Text> m_descriptionLabel;
};

}  // namespace Harbix::Gildrun
