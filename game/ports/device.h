#pragma once
// The phone's services the game asks for directly.
#include <string>
#include <string_view>

namespace Harbix::Gildrun {

class IDevice {
  public:
    virtual ~IDevice() = default;

    // The phone network's country code; empty without one.
    virtual std::string NetworkCountryISO() = 0;
    // Hands a checked http(s) address to the system's link handler; false when none took it.
    virtual bool OpenLink(std::string_view url) = 0;
};

}  // namespace Harbix::Gildrun
