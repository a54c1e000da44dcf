#pragma once
// Posted with "onplayerhitrailing" (the payload references it) on entering (IsIn) and leaving a
// railing's zone, with the railing's lateral extent in world x. The railing keeps one beside
// itself and fills it in just before each post; listeners read it during the post.
#include <string_view>

#include "engine/core/component.h"

namespace Harbix::Gildrun {

class RailingComponent : public engine::Component {
  public:
    bool IsIn = false;
    float MinLimit = 0.0f;
    float MaxLimit = 0.0f;

    std::string_view TypeName() const override { return "RailingComponent"; }
};

}  // namespace Harbix::Gildrun
