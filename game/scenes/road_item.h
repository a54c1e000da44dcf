#pragma once
// Marks a pooled road item (note kind, plate, end piece, tutorial arrow) with the template it
// came from. The track modules add their behaviour beside it on the same template.
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace Harbix::Gildrun {

class RoadItem : public engine::Component {
  public:
    std::string TemplateName;

    std::string_view TypeName() const override { return "RoadItem"; }
};

}  // namespace Harbix::Gildrun
