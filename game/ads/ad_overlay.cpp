/*
 * Builds a fixed set of hidden panels and strips once, then polls the ad SDKs each frame and shows
 * at most one panel to match them. The button handlers pass a tap on to the SDK that owns the ad
 * and hide nothing themselves; the next Refresh picks up the result. Presses are hit tested here
 * and sent on as clicks, and the panel recorded by the last Refresh decides who owns a new press.
 */
#include "game/ads/ad_overlay.h"

#include <cmath>
#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/pointer_click_handler.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/ad_sdks.h"
#include "game/ui/ui_style.h"

namespace Harbix::Ads {
namespace {

namespace UIStyle = Harbix::Gildrun::UIStyle;
using engine::GameObject;

constexpr glm::vec4 kAdBackground{0.10f, 0.10f, 0.13f, 1.0f};
constexpr glm::vec4 kAdCard{0.93f, 0.93f, 0.95f, 1.0f};
constexpr glm::vec4 kUnitColor{0.75f, 0.75f, 0.80f, 1.0f};

// The results are string literals, so the string_view that ShowFullscreen receives stays valid. A
// value outside the enum gives an empty text.
const char* FormatName(services::MediationAdFormat format) {
    switch (format) {
        case services::MediationAdFormat::Interstitial:
            return "Interstitial";
        case services::MediationAdFormat::Rewarded:
            return "Rewarded";
        case services::MediationAdFormat::AppOpen:
            return "App open";
        case services::MediationAdFormat::Banner:
            return "Banner";
        case services::MediationAdFormat::MRec:
            return "MRec";
    }
    return "";
}

// A child stretched over its whole parent, so it covers any screen shape.
GameObject* FullScreenChild(GameObject* parent, const char* name, glm::vec4 color) {
    GameObject* object = GameObject::Create(name, parent);
    object->AddComponent<engine::ui::RectTransform>()->SetFill();
    object->AddComponent<engine::ui::Image>()->color = color;
    return object;
}

void SetText(engine::ui::Text* text, std::string_view value) {
    // Assigned only on a change: the panel is refreshed every frame.
    if (text && text->text != value) text->text = std::string(value);
}

void SetActive(GameObject* object, bool active) {
    if (object && object->ActiveSelf() != active) object->SetActive(active);
}

}  // namespace

AdOverlay* AdOverlay::Create() {
    GameObject* object = GameObject::Create("AdOverlay");
    GameObject::DontDestroyOnLoad(object);
    // The canvas goes on before the overlay component, so that Build finds it with GetComponent
    // whenever Awake runs.
    UIStyle::MakeCanvas(*object, SORTING_ORDER);
    return object->AddComponent<AdOverlay>();
}

void AdOverlay::Awake() {
    Build();
}

void AdOverlay::Build() {
    GameObject* root = &gameObject();
    // Kept for PlaceStrip, which needs its scale factor; without a canvas the strips are sized
    // with a scale of 1.
    m_canvas = root->GetComponent<engine::ui::Canvas>();
    // First, so that a full-screen ad covers them.
    BuildStrips();

    m_adPanel = FullScreenChild(root, "TestAd", kAdBackground);
    UIStyle::Label(m_adPanel, "Title", "Test Ad", {0.0f, 560.0f, 0.0f}, UIStyle::kTitleSize,
                   UIStyle::kGold);
    m_formatText =
        UIStyle::Label(m_adPanel, "Format", "", {0.0f, 440.0f, 0.0f}, UIStyle::kBodySize);
    m_unitText = UIStyle::Label(m_adPanel, "Unit", "", {0.0f, 360.0f, 0.0f},
                                UIStyle::kSmallSize * 0.75f, kUnitColor);
    m_countdownText =
        UIStyle::Label(m_adPanel, "Countdown", "", {0.0f, -420.0f, 0.0f}, UIStyle::kBodySize);

    GameObject* adButton = GameObject::Create("AdButton", m_adPanel);
    UIStyle::DressButton(*adButton, {0.0f, 0.0f, 0.0f}, {760.0f, 560.0f}, kAdCard, "");
    UIStyle::Label(adButton, "Label", "Ad", glm::vec3(0.0f), 120.0f, UIStyle::kPurple)
        ->outlineWidth = 0.0f;
    // The listeners capture a raw this pointer, so the buttons must not outlive the overlay.
    adButton->GetComponent<engine::ui::Button>()->AddListener([this] { OnAdButton(); });

    // Pinned to the screen's top right corner, whatever its shape.
    m_closeButton = GameObject::Create("CloseButton", m_adPanel);
    auto* corner = m_closeButton->AddComponent<engine::ui::RectTransform>();
    // With pivot and anchors all at (1, 1), the offset below counts from corner to corner: 40
    // units in from the right edge and 60 down from the top.
    corner->SetPivotAndAnchors(glm::vec2(1.0f));
    corner->sizeDelta = UIStyle::kButtonMin;
    corner->SetAnchoredPosition({-40.0f, -60.0f});
    // The offset and size are given a second time here, so a change to one pair must be made to
    // the other.
    UIStyle::DressButton(*m_closeButton, {-40.0f, -60.0f, 0.0f}, UIStyle::kButtonMin, UIStyle::kRed,
                         "X", 64.0f);
    m_closeButton->GetComponent<engine::ui::Button>()->AddListener([this] { OnCloseButton(); });

    // The form is modal: a dim layer under the small panel takes every tap around it.
    m_consentPanel = FullScreenChild(root, "Consent", UIStyle::kDim);
    GameObject* card = GameObject::Create("Panel", m_consentPanel);
    UIStyle::Panel(*card, {820.0f, 560.0f}, UIStyle::kPanel);
    UIStyle::Label(card, "Title", "Consent", {0.0f, 170.0f, 0.0f}, UIStyle::kTitleSize,
                   UIStyle::kGold);
    GameObject* accept = GameObject::Create("AcceptButton", card);
    UIStyle::DressButton(*accept, {0.0f, -110.0f, 0.0f}, {360.0f, 140.0f}, UIStyle::kGreen,
                         "Accept");
    accept->GetComponent<engine::ui::Button>()->AddListener([this] { OnAcceptButton(); });

    // Both panels start hidden to agree with m_shown, which starts as None.
    m_adPanel->SetActive(false);
    m_consentPanel->SetActive(false);
}

// The button's own flag is not enough: it stays set when the panel around it is hidden, so the
// panel being shown is checked as well.
bool AdOverlay::CloseButtonShown() const {
    return m_shown == PanelKind::FullscreenAd && m_closeButton && m_closeButton->ActiveSelf();
}

void AdOverlay::Refresh() {
    services::AdMediationSdk* mediation = AdSdks::MediationIfExists();
    services::AdNetworkSdk* network = AdSdks::NetworkIfExists();
    // The three SDKs are made together, so the consent SDK exists when the mediation does.
    const bool consentShowing = mediation && AdSdks::Consent().IsFormShowing();

    // One panel is picked in a fixed order: mediation ad, network ad, consent form. If both SDKs
    // report an ad, the mediation one is drawn and gets the taps, and the network's turn comes
    // once that one has gone.
    PanelKind shown = PanelKind::None;
    if (mediation) {
        if (const std::optional<services::FullscreenAdState> ad =
                mediation->CurrentFullscreenAd()) {
            shown = PanelKind::FullscreenAd;
            // Only a rewarded ad counts down in view. For the other formats the close button
            // simply appears when the wait is over.
            ShowFullscreen(Source::Mediation, FormatName(ad->format), ad->unit,
                           ad->secondsUntilCloseButton,
                           ad->format == services::MediationAdFormat::Rewarded);
        }
    }
    if (shown == PanelKind::None && network) {
        if (const std::optional<services::NetworkFullscreenState> ad =
                network->CurrentFullscreenAd()) {
            shown = PanelKind::FullscreenAd;
            // The network's app-open ad may be closed at once.
            ShowFullscreen(Source::Network, "App open", ad->unit, 0.0, false);
        }
    }
    // A full-screen ad is drawn over a form that is still open.
    if (shown == PanelKind::None && consentShowing) shown = PanelKind::Consent;
    // With no ad drawn, a late call of OnAdButton then reaches neither SDK and is only logged.
    if (shown != PanelKind::FullscreenAd) m_source = Source::None;

    RefreshStrips(mediation, network);
    SetActive(m_adPanel, shown == PanelKind::FullscreenAd);
    SetActive(m_consentPanel, shown == PanelKind::Consent);
    m_shown = shown;
}

void AdOverlay::ShowFullscreen(Source source, std::string_view format, std::string_view unit,
                               double secondsUntilClose, bool countdown) {
    m_source = source;
    SetText(m_formatText, format);
    SetText(m_unitText, unit);
    // Negated so that NaN counts as closable too: NaN > 0 is false, whereas a plain <= 0 test
    // would keep the close button hidden.
    const bool closable = !(secondsUntilClose > 0.0);
    SetActive(m_closeButton, closable);
    // Rounded up, so the number does not reach 0 while the button is still hidden: 4.2 seconds
    // shows 5 and 0.3 shows 1. Zero stands for no countdown text.
    const int seconds = countdown && !closable ? static_cast<int>(std::ceil(secondsUntilClose)) : 0;
    // The field starts at -1, which no result above equals, so the first call writes the text.
    // After that the string is built only when the whole number of seconds changes.
    if (seconds != m_countdownShown) {
        m_countdownShown = seconds;
        SetText(m_countdownText,
                seconds > 0 ? "Reward in " + std::to_string(seconds) : std::string());
    }
}

// The SDK is looked up again rather than kept from Refresh, since it may have been replaced after
// the ad was drawn.
void AdOverlay::OnAdButton() {
    bool clicked = false;
    if (m_source == Source::Mediation) {
        if (services::AdMediationSdk* sdk = AdSdks::MediationIfExists()) clicked = sdk->Click();
    } else if (m_source == Source::Network) {
        if (services::AdNetworkSdk* sdk = AdSdks::NetworkIfExists()) clicked = sdk->Click();
    }
    if (!clicked) engine::Log::Info("AdOverlay: the ad was tapped after it had gone");
}

void AdOverlay::OnCloseButton() {
    // Checked again here, so that a click arriving by any route while the button is hidden closes
    // nothing.
    if (!CloseButtonShown()) return;
    bool closed = false;
    if (m_source == Source::Mediation) {
        if (services::AdMediationSdk* sdk = AdSdks::MediationIfExists()) closed = sdk->Close();
    } else if (m_source == Source::Network) {
        if (services::AdNetworkSdk* sdk = AdSdks::NetworkIfExists()) closed = sdk->Close();
    }
    if (!closed) engine::Log::Info("AdOverlay: close tapped on an ad that had gone");
}

void AdOverlay::OnAcceptButton() {
    // A form that is open beneath a full-screen ad cannot be accepted, because m_shown then names
    // the ad.
    if (m_shown == PanelKind::Consent && AdSdks::MediationIfExists()) {
        AdSdks::Consent().CompleteForm();
    }
}

// Climbs through the parents, so a button at any depth counts, and so does the overlay's own
// object. Null gives false.
bool AdOverlay::IsOverlayObject(GameObject* object) const {
    for (engine::Transform* t = object ? &object->transform() : nullptr; t; t = t->Parent()) {
        if (&t->gameObject() == &gameObject()) return true;
    }
    return false;
}

AdOverlay::Press* AdOverlay::FindPress(std::int64_t id) {
    for (Press& press : m_presses) {
        // The active flag is needed besides the id: a cleared slot has id 0 and would otherwise
        // match a pointer with that id.
        if (press.active && press.id == id) return &press;
    }
    return nullptr;
}

// Only Began can claim a slot; the later phases go by whether the id already holds one. A press
// therefore keeps its owner when a panel comes or goes halfway through it.
bool AdOverlay::TakePress(std::int64_t id, PressPhase phase, glm::vec2 screenPoint,
                          glm::vec2 screenSize) {
    Press* press = FindPress(id);
    if (phase == PressPhase::Began) {
        GameObject* target = engine::ui::ClickTargetOf(
            engine::ui::HitTest(engine::World::Current(), screenSize, screenPoint));
        // Without a panel only the banner strips take presses.
        if (m_shown == PanelKind::None && !IsOverlayObject(target)) return false;
        // A second Began for an id that is still held reuses its slot and replaces the target, so
        // one id does not fill two slots.
        if (!press) {
            for (Press& slot : m_presses) {
                if (!slot.active) {
                    press = &slot;
                    break;
                }
            }
        }
        if (!press) return false;  // more fingers than a hand has
        press->active = true;
        press->id = id;
        // The target may be null when a panel is up and nothing clickable lies under the finger.
        // The press is still taken, and its release clicks nothing.
        press->target = target;
        return true;
    }
    if (!press) return false;
    if (phase == PressPhase::Ended) {
        GameObject* pressed = press->target.Get();
        GameObject* released = engine::ui::ClickTargetOf(
            engine::ui::HitTest(engine::World::Current(), screenSize, screenPoint));
        *press = Press{};
        // Sliding off the button before lifting clicks nothing. The slot is already free at this
        // point, so whatever the click's handlers do, they find no trace of this press.
        if (pressed && pressed == released) engine::SendPointerClick(*pressed);
    } else if (phase == PressPhase::Canceled) {
        *press = Press{};
    }
    return true;
}

}  // namespace Harbix::Ads
