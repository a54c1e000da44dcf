#pragma once
// A popup template's button: a child of `parent` named `name` whose tap calls `handler` on the
// popup, and nothing once the popup is gone.
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/ui/ui_button.h"

namespace Harbix::Gildrun {

template <class PopUp>
UIButton* AddPopUpButton(engine::GameObject* parent, std::string name, engine::Handle<PopUp> popup,
                         void (PopUp::*handler)()) {
    auto* button = engine::GameObject::Create(std::move(name), parent)->AddComponent<UIButton>();
    button->AddListener([popup, handler] {
        if (PopUp* p = popup.Get()) (p->*handler)();
    });
    return button;
}

}  // namespace Harbix::Gildrun
