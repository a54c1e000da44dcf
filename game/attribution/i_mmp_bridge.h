#pragma once
// The attribution manager's view of an attribution SDK.
#include <string>
#include <string_view>
#include <vector>

namespace Harbix {

class IMMPBridge {
  public:
    virtual ~IMMPBridge() = default;

    virtual void Initialize() = 0;
    virtual void LogAdRevenue(std::string_view monetizationNetwork, double eventRevenue,
                              std::string_view revenueCurrency) = 0;
    virtual void LogEvent(std::string_view eventName) = 0;
    // Name, value pairs in order; an odd last entry is dropped.
    virtual void LogEvent(std::string_view eventName,
                          const std::vector<std::string>& parametersString) = 0;
    virtual void LogEventTutorialComplete(std::string_view tutorialID) = 0;
    virtual void LogEventLevelAchieved(std::string_view level, std::string_view score) = 0;
};

}  // namespace Harbix
