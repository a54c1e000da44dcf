#pragma once
// What the profile asks of subsystems that join later: analytics and attribution, the game
// manager's catalogues and reload, the review service, the ad layer's show notifications and
// localised texts. Each entry defaults to a stand-in (logging, or the packed catalogues); the
// owner replaces it when it exists, and tests replace them to observe the calls. Reset on a
// process restart.
#include <functional>
#include <string>
#include <string_view>

#include "game/ads/hx_ad_info.h"
#include "game/profile/shop_item_data_model.h"

namespace Harbix {

struct ProfileServices {
    // TrackingManager: "earn_virtual_currency" / "spend_virtual_currency", which it also forwards
    // to attribution (once: the profile sends no attribution event of its own).
    std::function<void(std::string_view currencyName, long long value, std::string_view source,
                       int level)>
        LogVirtualCurrencyEarn;
    std::function<void(std::string_view currencyName, long long value, std::string_view itemName,
                       int level)>
        LogVirtualCurrencySpend;
    // TrackingManager: "LTV_D{day}_{checkpoint}".
    std::function<void(int day, double checkpoint)> LogLTVCheckPoint;
    // TrackingManager: an event without parameters, and one with a single parameter.
    std::function<void(std::string_view eventName)> LogEvent;
    std::function<void(std::string_view eventName, std::string_view parameter,
                       std::string_view value)>
        LogEventParameter;

    // GameManager: the skin catalogues, and the reload after a record sync.
    std::function<const ListWingDataModel&()> ListWingsData;
    std::function<const ListPetDataModel&()> ListPetsData;
    std::function<void()> ReloadGame;

    // AppReviewManager: asks the store for a review.
    std::function<void()> RequestReview;
    // The ad event hub: calls `onShow` whenever an interstitial or rewarded ad is shown.
    std::function<void(std::function<void(const Ads::HxAdInfo&)> onShow)> SubscribeAdsShow;
    // The localisation layer: the text of a term in the current language.
    std::function<std::string(std::string_view term)> Localize;

    static ProfileServices& Get();
    // Back to the stand-ins.
    static void Reset();
};

}  // namespace Harbix
