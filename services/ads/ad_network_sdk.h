#pragma once
// Stand-in for the second ad network's SDK, used outside the mediation: app-open ads and
// (collapsible) banner views, with behaviour from AdsSettings::network (resource
// "Services/Ads", or given directly).
//
// Threads: every notification is delivered later on the SDK's worker thread, never inside the
// call that caused it. The SDK's main-thread executor moves work to the game's thread: work
// given to ExecuteInUpdate runs only inside Pump(), which the game calls once a frame.
// Application-state reports (ReportAppState, from the game's shell) reach listeners later on
// the worker, as the real notifier's do. Any operation may be called from any thread, but the
// SDK must not be destroyed from inside one of its notifications; ads and views the game still
// holds after the SDK is gone stay quiet.
//
// An app-open ad on screen is not drawn here: CurrentFullscreenAd(), Close() and Click() are
// what a renderer needs. Without one, settings close it by themselves (autoClose). A loaded
// banner view is on screen without Show(); a request whose extras hold "collapsible" opens its
// expanded part when it loads, and the part collapses by itself (autoCollapse) or on Collapse().
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "services/ads/ads_settings.h"

namespace services {

struct NetworkInitStatus {
    bool succeeded = false;
};

struct NetworkAdError {
    int code = 0;  // 0 internal error, 2 network error, 3 no fill
    std::string domain;
    std::string message;
};

enum class NetworkAdPrecision : std::uint8_t { Unknown, Estimated, PublisherProvided, Precise };

struct NetworkAdValue {
    std::int64_t valueMicros = 0;  // millionths of the currency unit
    std::string currencyCode;
    NetworkAdPrecision precision = NetworkAdPrecision::Unknown;
};

struct NetworkAdRequest {
    std::map<std::string, std::string> extras;
};

enum class NetworkAppState : std::uint8_t { Foreground, Background };
enum class NetworkAdPosition : std::uint8_t { Top, Bottom };

namespace network_detail {
struct Core;
}

// Notifications of one app-open ad; unset members are not called.
struct NetworkAppOpenCallbacks {
    std::function<void()> onOpened;
    std::function<void()> onClosed;
    std::function<void()> onClicked;
    std::function<void(const NetworkAdError&)> onShowFailed;
    std::function<void(const NetworkAdValue&)> onPaid;
};

class NetworkAppOpenAd {
  public:
    const std::string& Unit() const { return m_unit; }
    void SetCallbacks(NetworkAppOpenCallbacks callbacks);
    // Once per ad; a second show, a show after Destroy or while another app-open ad of this SDK
    // is on screen answers "show failed".
    void Show();
    void Destroy();
    bool IsDestroyed() const;

    struct Impl;
    NetworkAppOpenAd(std::string unit, std::shared_ptr<Impl> impl);

  private:
    std::string m_unit;
    std::shared_ptr<Impl> m_impl;
};

struct NetworkBannerCallbacks {
    std::function<void()> onLoaded;
    std::function<void(const NetworkAdError&)> onLoadFailed;
    std::function<void()> onOpened;  // the expanded part, or a landing page, opened
    std::function<void()> onClosed;  // ... and closed
    std::function<void()> onClicked;
    std::function<void(const NetworkAdValue&)> onPaid;
};

// What a renderer needs of one banner view.
struct NetworkBannerState {
    NetworkAdPosition position = NetworkAdPosition::Bottom;
    bool loaded = false;
    bool visible = true;
    bool expanded = false;  // a collapsible banner's expanded part is open
    float heightDp = 0.0f;
};

class NetworkBannerView {
  public:
    const std::string& Unit() const { return m_unit; }
    void SetCallbacks(NetworkBannerCallbacks callbacks);
    void LoadAd(NetworkAdRequest request);
    void Show();
    void Hide();
    void Destroy();
    NetworkBannerState State() const;
    // The buttons of a drawn view: close the expanded part; click the ad. False when there is
    // nothing to close or click.
    bool Collapse();
    bool Click();

    struct Impl;
    NetworkBannerView(std::string unit, std::shared_ptr<Impl> impl);

  private:
    std::string m_unit;
    std::shared_ptr<Impl> m_impl;
};

struct NetworkFullscreenState {
    std::string unit;
};

class AdNetworkSdk {
  public:
    AdNetworkSdk();  // settings from the resource "Services/Ads"
    explicit AdNetworkSdk(NetworkSettings settings);
    ~AdNetworkSdk();
    AdNetworkSdk(const AdNetworkSdk&) = delete;
    AdNetworkSdk& operator=(const AdNetworkSdk&) = delete;

    const NetworkSettings& Settings() const;

    void Initialize(std::function<void(const NetworkInitStatus&)> onDone);
    bool IsInitialized() const;

    // Answers later with the ad or an error (no fill, or the SDK not initialised).
    void LoadAppOpenAd(
        const std::string& unit, const NetworkAdRequest& request,
        std::function<void(std::shared_ptr<NetworkAppOpenAd>, std::optional<NetworkAdError>)>
            onDone);
    // Standard banner size; nothing loads until LoadAd.
    std::shared_ptr<NetworkBannerView> CreateBannerView(const std::string& unit,
                                                        NetworkAdPosition position);

    // The loaded, visible banner views of this SDK that the game still holds, for a renderer,
    // written over the first entries of `out` (it grows when short); returns how many. The
    // caller drops its entries when it is done, so the views go when the game drops them.
    std::size_t BannerViewsOnScreen(std::vector<std::shared_ptr<NetworkBannerView>>& out) const;

    // The app-open ad on screen, for a renderer; its close and ad buttons.
    std::optional<NetworkFullscreenState> CurrentFullscreenAd() const;
    bool Close();
    bool Click();

    // Main-thread executor: queued from any thread, run in order by Pump on the caller's
    // thread. Work queued while Pump runs waits for the next Pump.
    void ExecuteInUpdate(std::function<void()> work);
    void Pump();

    int AddAppStateListener(std::function<void(NetworkAppState)> listener);
    void RemoveAppStateListener(int id);
    void ReportAppState(NetworkAppState state);

    static constexpr const char* COLLAPSIBLE_EXTRA = "collapsible";

  private:
    std::shared_ptr<network_detail::Core> m_core;
    std::mutex m_executorMutex;
    std::vector<std::function<void()>> m_queued;
    std::vector<std::function<void()>> m_running;  // kept to reuse its storage
    bool m_pumping = false;
};

}  // namespace services
