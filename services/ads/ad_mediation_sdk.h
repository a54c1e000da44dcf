#pragma once
// Stand-in for the ad mediation SDK: interstitial, rewarded, banner, medium-rectangle and
// app-open test units whose behaviour (init result and latency, load latency, fill, display
// failure, revenue, reward and its order) comes from AdsSettings::mediation (resource
// "Services/Ads", or given directly).
//
// Threads: every callback is delivered later on the SDK's own worker thread, never inside the
// call that caused it, as the real SDK does; a caller that needs the main thread hops there
// itself. All operations may be called from any thread, callbacks included; the SDK itself must
// not be destroyed from inside one of its callbacks.
//
// Full-screen ads are not drawn here. While one is on screen, CurrentFullscreenAd() tells a
// renderer what to draw (format, unit, seconds until its close button should appear) and
// Close() / Click() are what its buttons call. Without a renderer, settings close the ad by
// themselves (autoClose, by default at once after it was displayed).
//
// Full-screen sequence: Show -> displayed -> revenue paid -> [clicked] -> on close, for a
// rewarded ad "reward received" and "hidden" in the configured order (no reward when it is not
// granted), else "hidden". A shown ad is used up: load again for the next one.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/ads/ads_settings.h"

namespace services {

class CallbackWorker;

enum class MediationAdFormat : std::uint8_t { Interstitial, Rewarded, Banner, MRec, AppOpen };
// The SDK's format text: "INTER", "REWARDED", "BANNER", "MREC", "APP_OPEN".
const char* FormatLabel(MediationAdFormat format);

enum class MediationErrorCode : int {
    Unspecified = -1,
    NoFill = 204,
    AdLoadFailed = -5001,
    NotInitialized = -5601,
    FullscreenAdAlreadyShowing = -23,
    FullscreenAdNotReady = -24,
    DisplayFailed = -4205,
};
// The code's name ("NoFill", "FullscreenAdNotReady", ...), which callers report as the message.
const char* ErrorCodeName(MediationErrorCode code);

struct MediationAdInfo {
    std::string adUnitIdentifier;
    std::string format;  // FormatLabel
    std::string networkName;
    std::string networkPlacement;
    std::string placement;  // given to Show, empty otherwise
    std::string creativeIdentifier;
    double revenue = 0.0;  // USD
    std::string revenuePrecision;
    std::string countryCode;
};

struct MediationError {
    MediationErrorCode code = MediationErrorCode::Unspecified;
    std::string message;
};

struct MediationReward {
    std::string label;
    int amount = 0;
};

struct SdkConfiguration {
    bool isSuccessfullyInitialized = false;
    std::string countryCode;
};

// Unset members are simply not called.
struct FullscreenAdCallbacks {
    std::function<void(const std::string& unit, const MediationAdInfo&)> onLoaded;
    std::function<void(const std::string& unit, const MediationError&)> onLoadFailed;
    std::function<void(const std::string& unit, const MediationAdInfo&)> onDisplayed;
    std::function<void(const std::string& unit, const MediationError&, const MediationAdInfo&)>
        onDisplayFailed;
    std::function<void(const std::string& unit, const MediationAdInfo&)> onClicked;
    std::function<void(const std::string& unit, const MediationAdInfo&)> onHidden;
    std::function<void(const std::string& unit, const MediationAdInfo&)> onRevenuePaid;
    // Rewarded ads only.
    std::function<void(const std::string& unit, const MediationReward&, const MediationAdInfo&)>
        onRewardReceived;
};

struct AdViewCallbacks {
    std::function<void(const std::string& unit, const MediationAdInfo&)> onLoaded;
    std::function<void(const std::string& unit, const MediationError&)> onLoadFailed;
    std::function<void(const std::string& unit, const MediationAdInfo&)> onClicked;
    // Once per loaded ad that has been visible.
    std::function<void(const std::string& unit, const MediationAdInfo&)> onRevenuePaid;
    std::function<void(const std::string& unit, const MediationAdInfo&)> onExpanded;
    std::function<void(const std::string& unit, const MediationAdInfo&)> onCollapsed;
};

enum class AdViewPosition : std::uint8_t { TopCenter, BottomCenter, Centered };

struct AdViewColor {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
};

// What a renderer needs of one banner or rectangle.
struct AdViewState {
    AdViewPosition position = AdViewPosition::BottomCenter;
    bool loaded = false;
    bool visible = false;  // asked to show; drawn only once loaded
    AdViewColor background;
    float heightDp = 0.0f;
};

// One banner or rectangle a renderer draws (loaded and visible).
struct AdViewOnScreen {
    MediationAdFormat format = MediationAdFormat::Banner;
    std::string unit;
    AdViewState state;
};

struct FullscreenAdState {
    MediationAdFormat format = MediationAdFormat::Interstitial;
    std::string unit;
    std::string placement;
    double secondsUntilCloseButton = 0.0;  // 0 once it should be offered
};

class AdMediationSdk {
  public:
    // Settings from the resource "Services/Ads".
    AdMediationSdk();
    explicit AdMediationSdk(MediationSettings settings);
    ~AdMediationSdk();
    AdMediationSdk(const AdMediationSdk&) = delete;
    AdMediationSdk& operator=(const AdMediationSdk&) = delete;

    const MediationSettings& Settings() const { return m_settings; }

    // Before Initialize.
    void SetSdkKey(std::string key);
    void SetHasUserConsent(bool hasConsent);
    bool HasUserConsent() const;
    // Answers once, later, with the configured result. A call after success answers success
    // again; a call after a failure tries again.
    void Initialize(std::function<void(const SdkConfiguration&)> onInitialized);
    bool IsInitialized() const;

    void SetInterstitialCallbacks(FullscreenAdCallbacks callbacks);
    void SetRewardedCallbacks(FullscreenAdCallbacks callbacks);
    void SetAppOpenCallbacks(FullscreenAdCallbacks callbacks);
    void SetBannerCallbacks(AdViewCallbacks callbacks);
    void SetMRecCallbacks(AdViewCallbacks callbacks);

    // Full-screen formats. A load while one is in progress is answered by that one; a load of a
    // ready unit answers "loaded" again. Before a successful Initialize a load fails with
    // NotInitialized. Show of a unit that is not ready, or while another full-screen ad is on
    // screen, answers "display failed".
    void LoadInterstitial(const std::string& unit);
    bool IsInterstitialReady(const std::string& unit) const;
    void ShowInterstitial(const std::string& unit, const std::string& placement = {});
    void LoadRewardedAd(const std::string& unit);
    bool IsRewardedAdReady(const std::string& unit) const;
    void ShowRewardedAd(const std::string& unit, const std::string& placement = {});
    void LoadAppOpenAd(const std::string& unit);
    bool IsAppOpenAdReady(const std::string& unit) const;
    void ShowAppOpenAd(const std::string& unit, const std::string& placement = {});

    // The full-screen ad on screen (displayed and not yet closed), if any; for a renderer.
    std::optional<FullscreenAdState> CurrentFullscreenAd() const;
    // The close and ad buttons of a drawn full-screen ad; false when none is on screen.
    bool Close();
    bool Click();

    // Banners and rectangles: Create starts loading (and reloading every bannerRefreshSeconds
    // while auto-refresh is on); the view is hidden until Show.
    void CreateBanner(const std::string& unit, AdViewPosition position);
    void SetBannerExtraParameter(const std::string& unit, const std::string& key,
                                 const std::string& value);
    void SetBannerBackgroundColor(const std::string& unit, AdViewColor color);
    void ShowBanner(const std::string& unit);
    void HideBanner(const std::string& unit);
    void DestroyBanner(const std::string& unit);
    void UpdateBannerPosition(const std::string& unit, AdViewPosition position);
    // Density-independent height of an adaptive banner for a width (-1: the screen's); 0 when
    // the settings know none.
    float GetAdaptiveBannerHeight(float width = -1.0f) const;
    bool IsTablet() const;

    void CreateMRec(const std::string& unit, AdViewPosition position);
    void StartMRecAutoRefresh(const std::string& unit);
    void StopMRecAutoRefresh(const std::string& unit);
    void ShowMRec(const std::string& unit);
    void HideMRec(const std::string& unit);
    void DestroyMRec(const std::string& unit);
    void UpdateMRecPosition(const std::string& unit, AdViewPosition position);

    std::optional<AdViewState> BannerState(const std::string& unit) const;
    std::optional<AdViewState> MRecState(const std::string& unit) const;
    // The loaded, visible banners and rectangles, written over the first entries of `out` (whose
    // storage is reused; it grows when short); returns how many there are.
    std::size_t AdViewsOnScreen(std::vector<AdViewOnScreen>& out) const;
    std::optional<std::string> BannerExtraParameter(const std::string& unit,
                                                    const std::string& key) const;
    // The ad button of a drawn banner or rectangle: clicked, then expanded and collapsed (the
    // landing page opened and closed). False when it is not loaded and visible.
    bool ClickAdView(MediationAdFormat format, const std::string& unit);

    static constexpr float MREC_HEIGHT_DP = 250.0f;

  private:
    struct State;
    void LoadFullscreen(MediationAdFormat format, const std::string& unit);
    bool IsFullscreenReady(MediationAdFormat format, const std::string& unit) const;
    void ShowFullscreen(MediationAdFormat format, const std::string& unit,
                        const std::string& placement);
    void DisplayShowing(std::uint64_t token);
    void CloseShowing(std::uint64_t token);
    void CreateView(MediationAdFormat format, const std::string& unit, AdViewPosition position);
    void StartViewLoad(MediationAdFormat format, const std::string& unit, std::uint64_t generation,
                       bool refresh);
    void SetViewVisible(MediationAdFormat format, const std::string& unit, bool visible);
    void DestroyView(MediationAdFormat format, const std::string& unit);
    void SetViewPosition(MediationAdFormat format, const std::string& unit,
                         AdViewPosition position);
    void SetViewAutoRefresh(MediationAdFormat format, const std::string& unit, bool on);
    std::optional<AdViewState> ViewState(MediationAdFormat format, const std::string& unit) const;

    MediationSettings m_settings;
    std::unique_ptr<State> m_state;
    // Last: stopped first, so no callback runs while the rest is torn down.
    std::unique_ptr<CallbackWorker> m_worker;
};

}  // namespace services
