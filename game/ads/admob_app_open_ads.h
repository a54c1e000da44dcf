#pragma once
// The app-open ad served by the second ad network directly (used when the settings give no
// mediation app-open unit). Loads on initialisation and again after every close, failed show or
// load error; a held ad is good for four hours. Shows itself when the player returns to the app
// while enabled (the remote switch); the start-up show goes through Show() regardless.
//
//   auto* appOpen = object.AddComponent<AdmobAppOpenAds>();
//   appOpen->Initialize(unit);       // loads, listens to the app's foreground/background state
//   appOpen->UpdateEnable(true);     // may show itself on return to the app
//   if (appOpen->IsAvailable()) appOpen->Show();
//
// Main thread only. The network's notifications are moved to the main thread before they touch
// anything; none reaches the component once it is destroyed.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/routine.h"
#include "game/ads/hx_ad_format.h"
#include "services/ads/ad_network_sdk.h"

namespace Harbix::Ads {

class AdmobAppOpenAds : public HxAdFormat {
  public:
    static constexpr std::string_view LOG_TAG = "[Ads] AppOpenAds";
    // A loaded ad is shown only this many hours (UTC) after it loaded.
    static constexpr double AD_VALID_HOURS = 4.0;

    std::string_view TypeName() const override { return "AdmobAppOpenAds"; }

    using HxAdFormat::Initialize;
    void Initialize(std::string id) override;
    // An ad is held and younger than AD_VALID_HOURS; the enable switch plays no part.
    bool IsAvailable() const override;
    // Nothing when no ad is available or another full-screen ad is on screen.
    void Show() override;
    // Destroys and forgets a held ad.
    void DestroyAppOpen();

    void OnDestroy() override;

  private:
    void InitializeAppOpenAds();
    void OnAppOpenLoaded(std::shared_ptr<services::NetworkAppOpenAd> ad,
                         std::optional<services::NetworkAdError> error);
    void OnAppStateChanged(services::NetworkAppState state);
    void OnAdOpened();
    void OnAdClicked();
    void OnAdClosed(const std::shared_ptr<services::NetworkAppOpenAd>& ad);
    void OnAdShowFailed(const std::shared_ptr<services::NetworkAppOpenAd>& ad,
                        const services::NetworkAdError& error);
    // Forgets the ad that was shown, if it is still the one held.
    void DiscardShown(const std::shared_ptr<services::NetworkAppOpenAd>& ad);
    void OnAdPaid(const services::NetworkAdValue& value);
    engine::Routine IEReload(float seconds);
    engine::Routine IEShowAtEndOfFrame();

    std::shared_ptr<services::NetworkAppOpenAd> m_appOpenAds;
    std::int64_t m_loadTimeAppOpen = 0;  // UTC milliseconds since the epoch
    bool m_isAppOpenLoading = false;
    // The notifier listened to (0: none), so the listener goes with the component.
    services::AdNetworkSdk* m_listenerSdk = nullptr;
    int m_appStateListenerId = 0;
};

}  // namespace Harbix::Ads
