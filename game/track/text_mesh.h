#pragma once
// A text drawn in the world (a gate's label). Holds the text; the renderer reads it.
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace Harbix::Gildrun {

class TextMesh : public engine::Component {
  public:
    std::string text;
    std::string_view TypeName() const override { return "TextMesh"; }
};

}  // namespace Harbix::Gildrun
