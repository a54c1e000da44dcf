#pragma once
// Whether the device can reach the internet, and how. Set by the platform, or by tests and
// scenarios to simulate going offline; readable from any thread.
namespace engine {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

class Network {
  public:
    static NetworkReachability Reachability();  // ReachableViaLocalAreaNetwork until set
    static bool IsReachable() { return Reachability() != NetworkReachability::NotReachable; }
    static void SetReachability(NetworkReachability reachability);
};

const char* ToString(NetworkReachability reachability);

}  // namespace engine
