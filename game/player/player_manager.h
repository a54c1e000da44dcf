#pragma once
// The runner's hub: forwards the start of movement and the swing events to the runner's
// modules in list order, and dresses the runner with the equipped pet and wings at start.
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/base/event_payload.h"
#include "game/player/player_module_base.h"

namespace Harbix::Gildrun {

class PlayerManager : public engine::Component {
  public:
    // Scene settings: the modules, and the wing attachment points of the classic look, the new
    // character and the second gameplay version.
    std::vector<engine::Handle<PlayerModuleBase>> m_listModule;
    std::vector<engine::Handle<engine::GameObject>> m_listParent;
    std::vector<engine::Handle<engine::GameObject>> m_listParentNew;
    std::vector<engine::Handle<engine::GameObject>> m_listParentWingVer2;

    // Taken at start.
    int m_playerModulesCount = 0;

    void OnPlayerStartMovement();
    void CheckEnablePet();
    // Payload: the swing's SwingComponnent.
    void OnplayerStartSwing(const EventPayload& payload);
    void OnplayerEndSwing();

    std::string_view TypeName() const override { return "PlayerManager"; }
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

  private:
    // The module at index, if it is still there.
    PlayerModuleBase* ModuleAt(int index) const;
    int ModuleCount() const;
    const std::vector<engine::Handle<engine::GameObject>>& WingParents() const;
};

}  // namespace Harbix::Gildrun
