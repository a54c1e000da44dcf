/*
 * Opens a run popup by template path through the popup manager and announces the path as an event.
 */
#include "game/run/run_popups.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "game/base/event_dispatcher.h"
#include "game/rules/event_in_game_config.h"
#include "game/ui/ui_pop_up_manager.h"

namespace Harbix::Gildrun {

engine::GameObject* OpenRunPopUp(std::string_view path, bool hasBlackBG) {
    engine::GameObject* popup = nullptr;
    UIPopUpManager* popups = UIPopUpManager::Instance();
    // A missing template takes the same way as a missing manager: a log line and a null result,
    // which callers must expect.
    if (popups && engine::Templates::Exists(path)) {
        popup = popups->CreatePopUp(path, PopUpAppearType::None, UIPopUpManager::kDefaultAppearTime,
                                    glm::vec3(0.0f), true, hasBlackBG);
    } else {
        engine::Log::Info("[Run] popup " + std::string(path) + " (no popup layer)");
    }
    EventDispatcher::Instance().PostEvent(EventInGameConfig::OnPopUpOpened, path);
    return popup;
}

}  // namespace Harbix::Gildrun
