#pragma once
// The server addresses a launch may give in place of the build's (gildrun and gildrun-sim share
// them): "--store URL" (repeatable: the main file store first, then its backups) and
// "--remote-config URL".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Harbix::Gildrun::Launch {

struct AddressOptions {
    std::vector<std::string> stores;
    std::optional<std::string> remoteConfig;
};

// True when `option` is one of the address options.
bool IsAddressOption(std::string_view option);
// Takes the option's value; false with `error` filled for an address the game may not use.
bool ReadAddressOption(std::string_view option, std::string_view value, AddressOptions& options,
                       std::string& error);

// The address of the remote configuration: the one given, else the main store's
// "/RemoteConfig.json", else empty (the build's own).
std::string RemoteConfigAddress(const AddressOptions& options);

// Hands the addresses to the game (Harbix::LaunchAddresses); read when the game boots.
void ApplyLaunchAddresses(const AddressOptions& options);

// The options again, as a command line gives them, for a program this one hands over to.
std::vector<std::string> AddressArguments(const AddressOptions& options);

}  // namespace Harbix::Gildrun::Launch
