#pragma once
// Server addresses given at launch (command line, scenarios) in place of the build's: the file
// store's base addresses and the remote configuration's address. They belong to the launch, not
// to the game, so they outlive a relaunch of the game in the same process.
#include <string>
#include <vector>

namespace Harbix {

struct LaunchAddresses {
    // Empty: the build's own addresses.
    static std::vector<std::string>& Storages();
    static std::string& RemoteConfigUrl();
};

}  // namespace Harbix
