#pragma once
// Marks a pooled road item (note kind, plate, end piece, tutorial arrow) with the template it
// came from. The track modules add their behaviour beside it on the same template.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace Harbix::Gildrun {

class RoadItem : public engine::Component {
  public:
    std::string TemplateName;

    // Times the item has been switched on. The pool switches a copy on at each hand-out, so a
    // new count means a new use of the same object (readers that cache what an item is key on
    // it).
    std::uint32_t Uses() const { return m_uses; }

    void OnEnable() override { ++m_uses; }
    std::string_view TypeName() const override { return "RoadItem"; }

  private:
    std::uint32_t m_uses = 0;
};

}  // namespace Harbix::Gildrun
