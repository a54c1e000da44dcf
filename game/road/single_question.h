#pragma once
// A collectable or prop: touching it posts its score change and shows the effect and sound of
// its kind.
#include <string_view>

#include "game/road/trigger_base.h"
#include "game/rules/gameplay_enums.h"

namespace Harbix::Gildrun {

class SingleQuestion : public TriggerBase {
  public:
    // What a kind shows on contact; empty names mean none.
    struct Feedback {
        std::string_view effect;
        std::string_view sound;
        bool soundBeforeEffect = false;
    };
    static Feedback FeedbackFor(SoundType typeOfModul);

    int m_questionValue = 0;
    bool m_dontDestroyWhenTriger = false;
    SoundType m_typeOfModul = SoundType::RectanglePortTrue;

    using TriggerBase::SetUp;
    // The spawner never calls it: the template's value applies.
    void SetUp(GateTypes functionType, int value) override;
    void OnTriggerPlayer(engine::GameObject* player) override;
    std::string_view TypeName() const override { return "SingleQuestion"; }
};

}  // namespace Harbix::Gildrun
