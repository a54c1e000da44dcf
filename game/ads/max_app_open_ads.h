#pragma once
// The app-open ad served by the mediation SDK (used when the settings name a mediation app-open
// unit). Loads on initialisation, again after every close and, with the back-off of
// GetRetryTime, after every load error. Shown by the start-up path (Show) and, while enabled,
// when the player returns to the app (OnApplicationPause(false)), never over another
// full-screen ad.
//
//   auto* appOpen = object.AddComponent<MAXAppOpenAds>();
//   appOpen->UpdateEnable(true);
//   appOpen->Initialize(unit);          // loads
//   appOpen->OnApplicationPause(false); // from the app's focus reports: shows if available
//
// Main thread only. SDK callbacks are moved to the main thread before they touch anything;
// none reaches the component once it is destroyed.
#include <string>
#include <string_view>

#include "engine/core/routine.h"
#include "game/ads/hx_ad_format.h"
#include "services/ads/ad_mediation_sdk.h"

namespace Harbix::Ads {

class MAXAppOpenAds : public HxAdFormat {
  public:
    static constexpr std::string_view LOG_TAG = "[Ads] AppOpenAds";
    static constexpr std::string_view REVENUE_CURRENCY = "USD";

    std::string_view TypeName() const override { return "MAXAppOpenAds"; }

    using HxAdFormat::Initialize;
    void Initialize(std::string id) override;
    // Enabled, a unit is set and the SDK holds a ready ad.
    bool IsAvailable() const override;
    // Nothing when no ad is available or another full-screen ad is on screen.
    void Show() override;

    // The application went to the background (true) or came back (false); on return the ad
    // is shown if it can be.
    void OnApplicationPause(bool paused);

  private:
    void LoadAppOpenAds();
    engine::Routine IEReload(float seconds);
    void OnAdLoaded(const std::string& unit, const services::MediationAdInfo& info);
    void OnAdLoadFailed(const std::string& unit, const services::MediationError& error);
    void OnAdDisplayed(const std::string& unit, const services::MediationAdInfo& info);
    void OnAdHidden(const std::string& unit, const services::MediationAdInfo& info);
    void OnAdRevenuePaid(const std::string& unit, const services::MediationAdInfo& info);

    bool m_isAppOpenLoading = false;
};

}  // namespace Harbix::Ads
