#pragma once
// Posted with "onplayerstartswing" (the payload references it): where the runner sits and the
// seat that travels with it. It sits on the swing's template beside the swing behaviour; both
// references are set there.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace Harbix::Gildrun {

class SwingComponnent : public engine::Component {
  public:
    engine::Handle<engine::GameObject> SitPosition;
    engine::Handle<engine::GameObject> ObjectSwing;

    std::string_view TypeName() const override { return "SwingComponnent"; }
};

}  // namespace Harbix::Gildrun
