#pragma once
// Analytics and attribution events: what the game tells the tracking layer. The tracking manager
// forwards what attribution needs; callers never talk to attribution themselves.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Harbix::Gildrun {

// Event parameters in order, as name and value.
using EventParams = std::vector<std::pair<std::string, std::string>>;

class IAnalytics {
  public:
    virtual ~IAnalytics() = default;

    virtual void LogEvent(std::string_view eventName, const EventParams& params) = 0;
    // The event with a running count kept across launches.
    virtual void LogEventAccumulated(std::string_view eventName, const EventParams& params) = 0;
    // "song_start"; an empty mode reads as "normal".
    virtual void LogSongStart(int songID, std::string_view songName, std::string_view songPlayType,
                              std::string_view songMode) = 0;
    virtual void SetCurrentScreen(std::string_view screenName) = 0;
    // "earn_virtual_currency" and "spend_virtual_currency".
    virtual void LogVirtualCurrencyEarn(std::string_view currencyName, long long value,
                                        std::string_view source, int level) = 0;
    virtual void LogVirtualCurrencySpend(std::string_view currencyName, long long value,
                                         std::string_view itemName, int level) = 0;
    // "LTV_D{day}_{checkpoint}".
    virtual void LogLTVCheckPoint(int day, double checkpoint) = 0;

    void LogEvent(std::string_view eventName) { LogEvent(eventName, {}); }
};

}  // namespace Harbix::Gildrun
