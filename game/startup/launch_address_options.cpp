/*
 * Turns address options from the command line into the addresses the game reads, and back into
 * arguments. Each option passes through ReadAddressOption into one AddressOptions, which
 * ApplyLaunchAddresses copies into the game's settings, so that call belongs after the last
 * option.
 */
#include "game/startup/launch_address_options.h"

#include "engine/net/http_client.h"
#include "game/content/launch_addresses.h"

namespace Harbix::Gildrun::Launch {
namespace {

constexpr std::string_view kStore = "--store";
constexpr std::string_view kRemoteConfig = "--remote-config";
constexpr std::string_view kRemoteConfigFile = "/RemoteConfig.json";

// The store's files are asked for as base + "/" + name, so a trailing slash would double up.
std::string BaseAddress(std::string_view url) {
    while (url.ends_with('/')) url.remove_suffix(1);
    return std::string(url);
}

}  // namespace

bool IsAddressOption(std::string_view option) {
    return option == kStore || option == kRemoteConfig;
}

bool ReadAddressOption(std::string_view option, std::string_view value, AddressOptions& options,
                       std::string& error) {
    // A refused address leaves the options as they were.
    if (!engine::HttpClient::IsAllowedUrl(value)) {
        error = std::string(option) + " needs an http:// or https:// address";
        return false;
    }
    if (option == kStore) {
        // Appended, so the order on the command line stays the order of the stores.
        options.stores.push_back(BaseAddress(value));
    } else {
        // Whatever is not --store lands here, so IsAddressOption has to come first; a repeated
        // option replaces the earlier address.
        options.remoteConfig = std::string(value);
    }
    return true;
}

std::string RemoteConfigAddress(const AddressOptions& options) {
    if (options.remoteConfig) return *options.remoteConfig;
    // With no address of its own, a first store ending in "/files" gives
    // "/files/RemoteConfig.json".
    if (!options.stores.empty()) return options.stores.front() + std::string(kRemoteConfigFile);
    return {};
}

void ApplyLaunchAddresses(const AddressOptions& options) {
    Harbix::LaunchAddresses::Storages() = options.stores;
    Harbix::LaunchAddresses::RemoteConfigUrl() = RemoteConfigAddress(options);
}

std::vector<std::string> AddressArguments(const AddressOptions& options) {
    std::vector<std::string> args;
    for (const std::string& store : options.stores) {
        args.emplace_back(kStore);
        args.push_back(store);
    }
    if (options.remoteConfig) {
        args.emplace_back(kRemoteConfig);
        args.push_back(*options.remoteConfig);
    }
    return args;
}

}  // namespace Harbix::Gildrun::Launch
