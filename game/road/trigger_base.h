#pragma once
// The contact base of every road module. Only the runner (a collider tagged "Player") counts:
// on entry the module's own handling runs, then the template's actions in list order; on exit
// CancelTrigger, then the exit action. Staying in contact does nothing.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "game/rules/gameplay_enums.h"

namespace engine {
class GameObject;
}

namespace Harbix {
struct SongDataModel;
}

namespace Harbix::Gildrun {

class TriggerBase : public engine::Component {
  public:
    using Action = std::function<void()>;

    // Set on the template; empty entries are skipped.
    std::vector<Action> m_eventOnTrigerPlayer;
    Action m_eventOnTrigerExitPlayer;

    // The runner touched the module. Base: one light haptic pulse.
    virtual void OnTriggerPlayer(engine::GameObject* player);
    // The runner left the module. Base: nothing.
    virtual void CancelTrigger(engine::GameObject* player);
    virtual void SetUp(GateTypes functionType, int value);
    virtual void SetUp(GateTypes functionType, int value, int step);
    virtual int SetUp(engine::GameObject* parent, int index, const SongDataModel& songDataModel);
    virtual void SetUp(float value_Time, float value_HeightPlayer);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    std::string_view TypeName() const override { return "TriggerBase"; }
};

}  // namespace Harbix::Gildrun
