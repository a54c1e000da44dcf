#pragma once
// The attribution bridge over the attribution SDK. Ad revenue is always reported under the
// mediation's source name, whichever network paid.
#include <string>
#include <string_view>
#include <vector>

#include "game/attribution/i_mmp_bridge.h"

namespace Harbix {

class MMPAdjust : public IMMPBridge {
  public:
    MMPAdjust();

    void Initialize() override {}
    void LogAdRevenue(std::string_view monetizationNetwork, double eventRevenue,
                      std::string_view revenueCurrency) override;
    void LogEvent(std::string_view eventName) override;
    void LogEvent(std::string_view eventName,
                  const std::vector<std::string>& parametersString) override;
    void LogEventTutorialComplete(std::string_view /*tutorialID*/) override {}
    void LogEventLevelAchieved(std::string_view /*level*/, std::string_view /*score*/) override {}

    std::string AD_SOURCE;
};

}  // namespace Harbix
