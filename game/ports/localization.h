#pragma once
// Texts in the player's language.
#include <string>
#include <string_view>

namespace Harbix::Gildrun {

class ILocalization {
  public:
    virtual ~ILocalization() = default;

    // The text of `term` in the current language; empty when there is none.
    virtual std::string Text(std::string_view term) = 0;
};

}  // namespace Harbix::Gildrun
