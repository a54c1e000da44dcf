#pragma once
// The window's drawing of the ad SDK stand-ins: while a full-screen test ad of either SDK is on
// screen, an opaque panel over the whole game with the ad's format and unit, an "Ad" button
// (the SDK's Click) and, once the SDK offers it, a close button (its Close); while the consent
// form shows, a small "Consent" panel whose "Accept" completes it. Loaded, visible banners and
// rectangles are strips at their place and density-independent height (a tap clicks them); a
// collapsible banner's open part has a close button.
//
// The window creates one (Create) after the game booted; headless runs have none, and there the
// SDKs close their ads by themselves. The SDKs are looked up every frame, since a test or a
// restart may replace them.
//
// Presses reach the overlay from the platform before the game's input sees them (TakePress):
// a press that begins while a panel is up, with all its moves and its release, belongs to the
// overlay, so a tap on an ad never steers the run beneath. Presses that began before a panel
// went up stay the game's, so it still sees them end.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "services/ads/ad_mediation_sdk.h"
#include "services/ads/ad_network_sdk.h"

namespace engine {
class GameObject;
namespace ui {
class Canvas;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace Harbix::Ads {

class AdOverlay : public engine::Component {
  public:
    // Above every canvas of the game.
    static constexpr int SORTING_ORDER = 32000;
    // Banners and rectangles drawn at once; more are left out.
    static constexpr std::size_t MAX_AD_VIEWS = 4;

    enum class PanelKind : std::uint8_t { None, FullscreenAd, Consent };
    enum class PressPhase : std::uint8_t { Began, Moved, Ended, Canceled };

    // A new overlay object in the current world that survives scene loads.
    static AdOverlay* Create();

    PanelKind Shown() const { return m_shown; }
    bool CloseButtonShown() const;
    // Banner and rectangle strips drawn.
    std::size_t AdViewsShown() const { return m_stripsShown; }
    // Reads the SDKs and updates the panels; Update does it once a frame.
    void Refresh();

    // A press of pointer `id` at a screen point (pixels, origin bottom left) on a screen of
    // `screenSize`. True when the overlay takes it and the game must not see it. A release over
    // the button the press began on clicks it.
    bool TakePress(std::int64_t id, PressPhase phase, glm::vec2 screenPoint, glm::vec2 screenSize);

    void Awake() override;
    void Update() override { Refresh(); }
    std::string_view TypeName() const override { return "AdOverlay"; }

  private:
    struct Press {
        bool active = false;
        std::int64_t id = 0;
        engine::Handle<engine::GameObject> target;
    };
    enum class Source : std::uint8_t { None, Mediation, Network };
    struct Strip {
        engine::GameObject* object = nullptr;
        engine::ui::RectTransform* rect = nullptr;
        engine::ui::Text* label = nullptr;
        engine::GameObject* open = nullptr;  // a collapsible banner's open part
        engine::ui::RectTransform* openRect = nullptr;
        Source source = Source::None;
        services::MediationAdFormat format = services::MediationAdFormat::Banner;
        std::string unit;
        std::weak_ptr<services::NetworkBannerView> view;
    };

    void Build();
    void BuildStrips();
    void RefreshStrips(services::AdMediationSdk* mediation, services::AdNetworkSdk* network);
    void PlaceStrip(Strip& strip, float topOrBottom, float heightDp, float widthDp, bool expanded);
    void OnStripClick(std::size_t index);
    void OnStripCollapse(std::size_t index);
    bool IsOverlayObject(engine::GameObject* object) const;
    void ShowFullscreen(Source source, std::string_view format, std::string_view unit,
                        double secondsUntilClose, bool countdown);
    void OnAdButton();
    void OnCloseButton();
    void OnAcceptButton();
    Press* FindPress(std::int64_t id);

    PanelKind m_shown = PanelKind::None;
    Source m_source = Source::None;
    int m_countdownShown = -1;
    engine::GameObject* m_adPanel = nullptr;
    engine::GameObject* m_closeButton = nullptr;
    engine::GameObject* m_consentPanel = nullptr;
    engine::ui::Text* m_formatText = nullptr;
    engine::ui::Text* m_unitText = nullptr;
    engine::ui::Text* m_countdownText = nullptr;
    engine::ui::Canvas* m_canvas = nullptr;
    std::array<Strip, MAX_AD_VIEWS> m_strips{};
    std::size_t m_stripsShown = 0;
    // Reused every frame; the network's views are let go at once after.
    std::vector<services::AdViewOnScreen> m_mediationViews;
    std::vector<std::shared_ptr<services::NetworkBannerView>> m_networkViews;
    // The pointer and every finger the platform tracks.
    std::array<Press, 11> m_presses{};
};

}  // namespace Harbix::Ads
