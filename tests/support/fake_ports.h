#pragma once
// Ports whose calls a test can watch or answer: each call goes to the test's function when one
// is set, else to the stand-in. Install with ScopedPort, e.g.
//
//   ScopedPort<IAnalytics, FakeAnalytics> analytics;
//   analytics->logEvent = [&](std::string_view name, const EventParams&) { ... };
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "game/ports/ports.h"
#include "game/ports/stand_ins.h"

namespace Harbix::Gildrun {

// Names and other text arrive as string_view, which does not own its characters. A function that
// records them for a later check should copy them into std::string.
class FakeAnalytics : public StandInAnalytics {
  public:
    std::function<void(std::string_view, const EventParams&)> logEvent;
    std::function<void(std::string_view, const EventParams&)> logEventAccumulated;
    std::function<void(int, std::string_view, std::string_view, std::string_view)> logSongStart;
    std::function<void(std::string_view)> setCurrentScreen;
    std::function<void(std::string_view, long long, std::string_view, int)> logVirtualCurrencyEarn;
    std::function<void(std::string_view, long long, std::string_view, int)> logVirtualCurrencySpend;
    std::function<void(int, double)> logLTVCheckPoint;

    using IAnalytics::LogEvent;
    // The using-declaration above keeps the other LogEvent overloads of IAnalytics callable on
    // this class; declaring this one alone would hide them.
    void LogEvent(std::string_view name, const EventParams& params) override {
        logEvent ? logEvent(name, params) : StandInAnalytics::LogEvent(name, params);
    }
    void LogEventAccumulated(std::string_view name, const EventParams& params) override {
        logEventAccumulated ? logEventAccumulated(name, params)
                            : StandInAnalytics::LogEventAccumulated(name, params);
    }
    void LogSongStart(int id, std::string_view name, std::string_view type,
                      std::string_view mode) override {
        logSongStart ? logSongStart(id, name, type, mode)
                     : StandInAnalytics::LogSongStart(id, name, type, mode);
    }
    void SetCurrentScreen(std::string_view screen) override {
        // Calling an empty std::function throws std::bad_function_call, hence the test. With no
        // function set, the call does nothing.
        if (setCurrentScreen) setCurrentScreen(screen);
    }
    void LogVirtualCurrencyEarn(std::string_view currency, long long value, std::string_view source,
                                int level) override {
        logVirtualCurrencyEarn
            ? logVirtualCurrencyEarn(currency, value, source, level)
            : StandInAnalytics::LogVirtualCurrencyEarn(currency, value, source, level);
    }
    void LogVirtualCurrencySpend(std::string_view currency, long long value, std::string_view item,
                                 int level) override {
        logVirtualCurrencySpend
            ? logVirtualCurrencySpend(currency, value, item, level)
            : StandInAnalytics::LogVirtualCurrencySpend(currency, value, item, level);
    }
    void LogLTVCheckPoint(int day, double checkpoint) override {
        logLTVCheckPoint ? logLTVCheckPoint(day, checkpoint)
                         : StandInAnalytics::LogLTVCheckPoint(day, checkpoint);
    }
};

class FakeAds : public StandInAds {
  public:
    std::function<void(bool)> initConsent;
    // Asked again on every call, so a test can change the answer midway, for example from false to
    // true once loading is meant to be done.
    std::function<bool()> isInitSDKSuccess;
    std::function<bool()> isAppOpenAdsLoaded;
    std::function<void()> showAppOpenAds;
    std::function<void()> showBanner;
    std::function<void()> hideBanner;
    std::function<void()> showInterstitialAds;
    std::function<void(std::function<void()>, std::function<void()>)> viewRewardedVideo;

    using IAds::ViewRewardedVideo;
    // Without a function the call has no effect and `skip` is ignored.
    void InitConsent(bool skip) override {
        if (initConsent) initConsent(skip);
    }
    bool IsInitSDKSuccess() override {
        return isInitSDKSuccess ? isInitSDKSuccess() : StandInAds::IsInitSDKSuccess();
    }
    bool IsAppOpenAdsLoaded() override {
        return isAppOpenAdsLoaded ? isAppOpenAdsLoaded() : StandInAds::IsAppOpenAdsLoaded();
    }
    void ShowAppOpenAds() override {
        if (showAppOpenAds) showAppOpenAds();
    }
    void ShowBanner() override { showBanner ? showBanner() : StandInAds::ShowBanner(); }
    void HideBanner() override { hideBanner ? hideBanner() : StandInAds::HideBanner(); }
    void ShowInterstitialAds() override {
        showInterstitialAds ? showInterstitialAds() : StandInAds::ShowInterstitialAds();
    }
    void ViewRewardedVideo(std::function<void()> onSuccess,
                           std::function<void()> onFailure) override {
        // Only one branch runs, so each callback is moved once. Both parameters are spent
        // afterwards and must not be used below this point.
        if (viewRewardedVideo) {
            viewRewardedVideo(std::move(onSuccess), std::move(onFailure));
        } else {
            StandInAds::ViewRewardedVideo(std::move(onSuccess), std::move(onFailure));
        }
    }
};

class FakeDevice : public StandInDevice {
  public:
    std::function<std::string()> networkCountryISO;
    // The returned bool is what the caller of OpenLink gets, so a test can act out a link that
    // fails to open.
    std::function<bool(std::string_view)> openLink;

    std::string NetworkCountryISO() override {
        return networkCountryISO ? networkCountryISO() : StandInDevice::NetworkCountryISO();
    }
    bool OpenLink(std::string_view url) override {
        return openLink ? openLink(url) : StandInDevice::OpenLink(url);
    }
};

class FakeLocalization : public StandInLocalization {
  public:
    // Once set, it answers for every term. There is no fallback for single terms, so it must
    // return something sensible for those the test does not care about.
    std::function<std::string(std::string_view)> text;

    std::string Text(std::string_view term) override {
        return text ? text(term) : StandInLocalization::Text(term);
    }
};

class FakeReview : public StandInReview {
  public:
    // A function that only raises a counter is enough to check how often a review was asked for.
    std::function<void()> requestReview;

    void RequestReview() override {
        requestReview ? requestReview() : StandInReview::RequestReview();
    }
};

class FakeSceneLoader : public StandInSceneLoader {
  public:
    std::function<void(int)> loadScene;

    void LoadScene(int sceneIndex) override {
        loadScene ? loadScene(sceneIndex) : StandInSceneLoader::LoadScene(sceneIndex);
    }
};

}  // namespace Harbix::Gildrun
