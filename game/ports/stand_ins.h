#pragma once
// What each port does before the game's start-up connects the real one, and in tests that do
// not care: events become log lines, the ad layer counts as started with nothing loaded and
// grants rewards at once, the phone has no network country and no link handler, terms have no
// text, a review request ends at once, scenes load directly.
#include <functional>
#include <string>
#include <string_view>

#include "game/ports/ads.h"
#include "game/ports/analytics.h"
#include "game/ports/device.h"
#include "game/ports/localization.h"
#include "game/ports/review.h"
#include "game/ports/scene_loader.h"

namespace Harbix::Gildrun {

class StandInAnalytics : public IAnalytics {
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

class StandInAds : public IAds {
  public:
    using IAds::ViewRewardedVideo;
    void InitConsent(bool skipConsent) override;
    void SetupConfig() override;
    bool IsInitSDKSuccess() override;
    bool IsAppOpenAdsLoaded() override;
    void ShowAppOpenAds() override;
    void SetupBannerCollapsibleEvent() override;
    void ShowBanner() override;
    void HideBanner() override;
    void ShowInterstitialAds() override;
    void ViewRewardedVideo(std::function<void()> onSuccess,
                           std::function<void()> onFailure) override;
};

class StandInDevice : public IDevice {
  public:
    std::string NetworkCountryISO() override;
    bool OpenLink(std::string_view url) override;
};

class StandInLocalization : public ILocalization {
  public:
    std::string Text(std::string_view term) override;
};

class StandInReview : public IReview {
  public:
    void RequestReview() override;
};

class StandInSceneLoader : public ISceneLoader {
  public:
    void LoadScene(int sceneIndex) override;
};

}  // namespace Harbix::Gildrun
