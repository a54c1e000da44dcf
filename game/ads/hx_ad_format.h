#pragma once
// Base of one separately managed ad format (the app-open ads, the collapsible banner): its unit,
// its load and display state, and the records its callbacks carry. The base operations do
// nothing; each format overrides what it supports.
#include <cstdint>
#include <string>
#include <utility>
#include <string_view>

#include "engine/core/component.h"
#include "game/ads/hx_ad_impression_data.h"
#include "game/ads/hx_ad_info.h"

namespace Harbix::Ads {

class HxAdFormat : public engine::Component {
  public:
    // Retries wait at most this power of two, in seconds.
    static constexpr int MAX_RETRY_EXPONENT = 6;

    std::string_view TypeName() const override { return "HxAdFormat"; }

    virtual void Initialize(std::string /*id*/) {}
    virtual void Initialize(std::string /*id*/, int /*targetPos*/) {}
    virtual bool IsAvailable() const { return m_isLoaded; }
    virtual void Show() {}
    virtual void Hide() {}
    virtual void Load() {}
    virtual void DestroyAds() {}
    virtual void UpdateEnable(bool isEnable) { m_isEnable = isEnable; }
    // Seconds before the next load after `retryCount` failures in a row: 2, 4, 8 ... 64, then 64.
    virtual float GetRetryTime(int retryCount) const;

    bool IsShowing() const { return m_isShowing; }

  protected:
    // The second network reports revenue in millionths of its currency: the template takes the
    // value, converted in single precision, and the currency.
    void SetPaidRevenue(std::int64_t valueMicros, std::string currency) {
        m_adImpressionData.Revenue =
            static_cast<double>(static_cast<float>(valueMicros) / 1000000.0f);
        m_adImpressionData.Currency = std::move(currency);
    }

    std::string m_adID;
    // The format may show itself (the app-open ad on return to the app).
    bool m_isEnable = false;
    HxAdInfo m_adInfo;
    // Revenue template filled at initialisation; each paid callback copies it.
    HxAdImpressionData m_adImpressionData;
    bool m_isWaitReload = false;  // not used by the current formats
    bool m_isLoaded = false;
    bool m_isShowing = false;
    int m_countRetry = 0;  // failed loads in a row
};

}  // namespace Harbix::Ads
