#pragma once
// The analytics port over the tracking manager (which forwards to attribution). Until the
// game's world exists, or after it has gone, events go to the stand-in, so nothing creates a
// manager in a world that is being torn down.
#include "game/ports/stand_ins.h"

namespace Harbix::Gildrun {

class TrackingAnalytics : public StandInAnalytics {
  public:
    using IAnalytics::LogEvent;
    void LogEvent(std::string_view eventName, const EventParams& params) override;
    void LogEventAccumulated(std::string_view eventName, const EventParams& params) override;
    void LogSongStart(int songID, std::string_view songName, std::string_view songPlayType,
                      std::string_view songMode) override;
    void SetCurrentScreen(std::string_view screenName) override;
    void LogVirtualCurrencyEarn(std::string_view currencyName, long long value,
                                std::string_view source, int level) override;
    void LogVirtualCurrencySpend(std::string_view currencyName, long long value,
                                 std::string_view itemName, int level) override;
    void LogLTVCheckPoint(int day, double checkpoint) override;
};

}  // namespace Harbix::Gildrun
