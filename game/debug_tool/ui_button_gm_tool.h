#pragma once
// The button that opens the debug tool. It shows itself only in debug mode
// (HxGameConfig::IsDebugMode); elsewhere it hides as soon as it is activated.
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/debug_tool/gm_manager.h"

namespace Harbix::Gildrun {

class UIButtonGMTool : public engine::Component {
  public:
    static bool IsDebugMode();
    // In debug mode, once per launch: a scene-surviving canvas in the screen's top left corner
    // holding the button. Null when debug mode is off.
    static engine::GameObject* CreateToolButton();

    std::string_view TypeName() const override { return "UIButtonGMTool"; }
    void OnEnable() override;
    void OnButtonGMTool();

    // The popup template to open.
    std::string m_popupPath{GMManager::ResourcePathGMTool};
};

}  // namespace Harbix::Gildrun
