/*
 * Keeps the simulated or reported network state in one process-wide atomic, so any thread may read
 * or set it without a lock, and gives each state a printable name.
 */
#include "engine/platform/network.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<NetworkReachability> g_reachability{NetworkReachability::ReachableViaLocalAreaNetwork};
}

NetworkReachability Network::Reachability() {
    return g_reachability.load();
}

void Network::SetReachability(NetworkReachability reachability) {
    g_reachability.store(reachability);
}

const char* ToString(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable:
            return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork:
            return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork:
            return "ReachableViaLocalAreaNetwork";
    }
    // Reached only by a value outside the enum.
    return "NotReachable";
}

}  // namespace engine
