#pragma once
// The collapsible banner served by the second ad network directly: a bottom banner whose
// expanded part the network opens over the game when it loads. Only loaded for a bottom banner
// position; a loaded view is on screen without Show(). Load errors retry with the back-off of
// GetRetryTime.
//
//   auto* banner = object.AddComponent<AdmobBannerCollapsible>();
//   banner->Initialize(unit, targetPos);  // nothing loads yet
//   banner->Load();
//   banner->DestroyAds();
//
// Main thread only. The network's notifications are moved to the main thread before they touch
// anything; none reaches the component once it is destroyed.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/routine.h"
#include "game/ads/hx_ad_format.h"
#include "services/ads/ad_network_sdk.h"

namespace Harbix::Ads {

class AdmobBannerCollapsible : public HxAdFormat {
  public:
    static constexpr std::string_view LOG_TAG = "[Ads] BannerCollapsible";
    static constexpr std::string_view COLLAPSIBLE = "collapsible";
    static constexpr std::string_view AD_POSITION_BOTTOM = "bottom";
    // The remote banner position the collapsible banner is loaded for.
    static constexpr int BANNER_POSITION_BOTTOM = 1;

    std::string_view TypeName() const override { return "AdmobBannerCollapsible"; }

    using HxAdFormat::Initialize;
    void Initialize(std::string id, int targetPos) override;
    // Nothing for an empty unit or a position other than bottom.
    void Load() override;
    void Show() override;
    void Hide() override;
    void DestroyAds() override;

    void OnDestroy() override;

  private:
    void OnBannerLoaded();
    void OnBannerLoadFailed(const services::NetworkAdError& error);
    void OnBannerOpened();
    void OnBannerClosed();
    void OnBannerPaid(const services::NetworkAdValue& value);
    engine::Routine IEReload(float seconds);

    std::shared_ptr<services::NetworkBannerView> m_bannerCollapsible;
    int m_targetPosition = 0;
    // The pending retry; a new load or a destroy supersedes it.
    engine::RoutineHandle m_retryRoutine;
};

}  // namespace Harbix::Ads
