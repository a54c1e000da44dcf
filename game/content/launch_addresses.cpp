/*
 * Holds each value in a function-local static, returned by reference so callers can change it.
 */
#include "game/content/launch_addresses.h"

namespace Harbix {

std::vector<std::string>& LaunchAddresses::Storages() {
    static std::vector<std::string> storages;
    return storages;
}

std::string& LaunchAddresses::RemoteConfigUrl() {
    static std::string url;
    return url;
}

}  // namespace Harbix
