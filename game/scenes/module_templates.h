#pragma once
// The templates of the main game scene's road: one per note kind with its module, the tutorial
// arrow, the money pieces, the pooled effects, pets and wings. Registered once; later calls do
// nothing.
#include <string_view>

namespace Harbix::Gildrun {

struct ModuleTemplateName {
    // A bundle carried on the rich man's back.
    static constexpr std::string_view RichManBundle = "RichMan_Money";
};

void RegisterModuleTemplates();

}  // namespace Harbix::Gildrun
