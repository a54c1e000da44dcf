#pragma once
// An operator gate ("Modul_True", "Modul_False"): the spawner picks its theme, the theme's
// entry gives its value and look. Touching it posts the value (and, in the newer gameplay, a
// player1..player10 theme switches the runner's look), then the gate goes.
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "game/road/gate_data.h"
#include "game/road/text_mesh.h"
#include "game/road/trigger_base.h"
#include "game/rules/gameplay_enums.h"

namespace Harbix::Gildrun {

class DoubleQuestion : public TriggerBase {
  public:
    // One per GateTypes member, in member order.
    std::vector<GateData> m_arrayGateContents;
    engine::Handle<TextMesh> m_txtGateValue;
    int m_value = 0;
    GateTypes m_gateType = GateTypes::Tiktok;
    bool m_useNewGamePlay = false;

    using TriggerBase::SetUp;
    // Only the theme is used; value is the spawner's and ignored.
    void SetUp(GateTypes gateType, int value) override;
    void OnTriggerPlayer(engine::GameObject* player) override;
    void OnEnable() override;
    std::string_view TypeName() const override { return "DoubleQuestion"; }
};

}  // namespace Harbix::Gildrun
