// The overlay's banner and rectangle strips.
#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/platform/device_info.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/ad_overlay.h"
#include "game/ads/ad_sdks.h"
#include "game/ui/ui_style.h"

namespace Harbix::Ads {
namespace {

namespace UIStyle = Harbix::Gildrun::UIStyle;
using engine::GameObject;

constexpr glm::vec4 kStripColor{0.93f, 0.93f, 0.95f, 1.0f};
constexpr glm::vec4 kStripText{0.23f, 0.12f, 0.42f, 1.0f};
constexpr glm::vec4 kOpenColor{0.85f, 0.85f, 0.90f, 1.0f};
// A medium rectangle is 300 by 250; a collapsible banner's open part is as tall.
constexpr float kRectangleWidthDp = 300.0f;
constexpr float kOpenHeightDp = 250.0f;

engine::ui::Text* FillLabel(GameObject* parent, const char* text) {
    GameObject* object = GameObject::Create("Label", parent);
    object->AddComponent<engine::ui::RectTransform>()->SetFill();
    auto* label = object->AddComponent<engine::ui::Text>();
    label->text = text;
    label->color = kStripText;
    // The label covers its whole parent, so it must stay out of the hit test for a tap to reach
    // the strip or the open part behind it.
    label->raycastTarget = false;
    return label;
}

void SetActive(GameObject* object, bool active) {
    if (object && object->ActiveSelf() != active) object->SetActive(active);
}

// Gives the height as a fraction of the screen, 0 at the bottom and 1 at the top. PlaceStrip uses
// it for the anchors and the pivot alike. A value outside the enum falls to the bottom.
float AnchorY(services::AdViewPosition position) {
    switch (position) {
        case services::AdViewPosition::TopCenter:
            return 1.0f;
        case services::AdViewPosition::BottomCenter:
            return 0.0f;
        case services::AdViewPosition::Centered:
            return 0.5f;
    }
    return 0.0f;
}

}  // namespace

void AdOverlay::BuildStrips() {
    for (std::size_t i = 0; i < m_strips.size(); ++i) {
        Strip& strip = m_strips[i];
        strip.object = GameObject::Create("AdView" + std::to_string(i), &gameObject());
        strip.rect = strip.object->AddComponent<engine::ui::RectTransform>();
        strip.object->AddComponent<engine::ui::Image>()->color = kStripColor;
        auto* button = strip.object->AddComponent<engine::ui::Button>();
        // The listener keeps the slot's index and not an ad: the slot may show another ad by the
        // next frame, and OnStripClick reads what it holds at the time of the tap.
        button->AddListener([this, i] { OnStripClick(i); });
        strip.label = FillLabel(strip.object, "Test banner");

        // A tap on the open part is a tap on the ad; its close button collapses it.
        strip.open = GameObject::Create("Open", strip.object);
        strip.openRect = strip.open->AddComponent<engine::ui::RectTransform>();
        strip.open->AddComponent<engine::ui::Image>()->color = kOpenColor;
        FillLabel(strip.open, "Test banner (open)")->fontSize = UIStyle::kSmallSize;
        GameObject* close = GameObject::Create("CloseButton", strip.open);
        auto* corner = close->AddComponent<engine::ui::RectTransform>();
        corner->SetPivotAndAnchors(glm::vec2(1.0f));
        corner->sizeDelta = UIStyle::kButtonMin;
        UIStyle::DressButton(*close, glm::vec3(0.0f), UIStyle::kButtonMin, UIStyle::kRed, "X",
                             64.0f);
        close->GetComponent<engine::ui::Button>()->AddListener([this, i] { OnStripCollapse(i); });

        strip.open->SetActive(false);
        strip.object->SetActive(false);
    }
}

// Fills the slots from the front, mediation views first, and clears the rest. With three mediation
// views and two network ones, the four slots take all three and the first network view; the second
// is left out.
void AdOverlay::RefreshStrips(services::AdMediationSdk* mediation,
                              services::AdNetworkSdk* network) {
    std::size_t shown = 0;
    if (mediation) {
        // Only the first count entries are read. The vector is reused from frame to frame, so its
        // size is not taken as the number of views.
        const std::size_t count = mediation->AdViewsOnScreen(m_mediationViews);
        for (std::size_t i = 0; i < count && shown < m_strips.size(); ++i) {
            const services::AdViewOnScreen& view = m_mediationViews[i];
            Strip& strip = m_strips[shown++];
            strip.source = Source::Mediation;
            strip.format = view.format;
            if (strip.unit != view.unit) strip.unit = view.unit;
            // Drops the view a network banner may have left in this slot; otherwise a collapse
            // could reach a banner that is no longer drawn here.
            strip.view.reset();
            // A width of 0 tells PlaceStrip to span the screen, so only the rectangle passes one
            // of its own.
            const bool rectangle = view.format == services::MediationAdFormat::MRec;
            PlaceStrip(strip, AnchorY(view.state.position), view.state.heightDp,
                       rectangle ? kRectangleWidthDp : 0.0f, false);
            const char* text = rectangle ? "Test rectangle" : "Test banner";
            if (strip.label->text != text) strip.label->text = text;
        }
    }
    if (network) {
        const std::size_t count = network->BannerViewsOnScreen(m_networkViews);
        for (std::size_t i = 0; i < count && shown < m_strips.size(); ++i) {
            const services::NetworkBannerState state = m_networkViews[i]->State();
            Strip& strip = m_strips[shown++];
            strip.source = Source::Network;
            // Held weakly, so that the strip does not keep a banner alive after the game has
            // dropped it.
            strip.view = m_networkViews[i];
            PlaceStrip(strip, state.position == services::NetworkAdPosition::Top ? 1.0f : 0.0f,
                       state.heightDp, 0.0f, state.expanded);
            if (strip.label->text != "Test banner") strip.label->text = "Test banner";
        }
        // The game owns its views: they go when it drops them.
        for (auto& view : m_networkViews) view.reset();
    }
    // A cleared slot has neither source nor view, so a late tap on it does nothing. With both SDKs
    // absent, shown is still 0 and every strip is cleared.
    for (std::size_t i = shown; i < m_strips.size(); ++i) {
        SetActive(m_strips[i].object, false);
        m_strips[i].source = Source::None;
        m_strips[i].view.reset();
    }
    m_stripsShown = shown;
}

void AdOverlay::PlaceStrip(Strip& strip, float anchorY, float heightDp, float widthDp,
                           bool expanded) {
    const glm::vec2 screen(static_cast<float>(engine::DeviceInfo::ScreenWidth()),
                           static_cast<float>(engine::DeviceInfo::ScreenHeight()));
    const float scale = m_canvas ? m_canvas->ScaleFactorFor(screen) : 1.0f;
    // At 320 dpi and a canvas scale of 2, one density-independent pixel is 2 screen pixels and so
    // 1 canvas unit, which makes a 50 dp banner 50 units tall. A dpi or scale that is not positive
    // is replaced before the division.
    const float dpi = engine::DeviceInfo::Dpi();
    // Density-independent pixels are 1/160 inch: heightDp * dpi / 160 screen pixels.
    const float unitsPerDp = (dpi > 0.0f ? dpi : engine::DeviceInfo::kDefaultDpi) / 160.0f /
                             (scale > 0.0f ? scale : 1.0f);
    const bool full = widthDp <= 0.0f;
    engine::ui::RectTransform& rect = *strip.rect;
    rect.anchorMin = {full ? 0.0f : 0.5f, anchorY};
    rect.anchorMax = {full ? 1.0f : 0.5f, anchorY};
    // The pivot shares the anchor's height, so with no offset the strip lies flush inside the
    // screen: at 1 its top edge meets the top of the screen, at 0 its bottom edge meets the
    // bottom.
    rect.pivot = {0.5f, anchorY};
    // Between anchors 0 and 1 a width of 0 means exactly as wide as the parent; with both anchors
    // at 0.5 the value is the width itself.
    rect.sizeDelta = {full ? 0.0f : widthDp * unitsPerDp, heightDp * unitsPerDp};
    rect.SetAnchoredPosition(glm::vec2(0.0f));
    // Keeps the text inside a low strip: at 40 units tall the font is at most 24.
    strip.label->fontSize = std::min(UIStyle::kSmallSize, 0.6f * rect.sizeDelta.y);

    // The open part grows from the strip's edge towards the middle of the screen.
    const float edge = anchorY >= 1.0f ? 0.0f : 1.0f;
    engine::ui::RectTransform& open = *strip.openRect;
    open.anchorMin = {0.0f, edge};
    open.anchorMax = {1.0f, edge};
    // For a top strip the edge is 0 and the pivot 1, so the open part hangs below it. For a bottom
    // or centred strip the edge is 1 and the pivot 0, so it stands on top.
    open.pivot = {0.5f, 1.0f - edge};
    open.sizeDelta = {0.0f, kOpenHeightDp * unitsPerDp};
    open.SetAnchoredPosition(glm::vec2(0.0f));
    SetActive(strip.open, expanded);
    SetActive(strip.object, true);
}

// A mediation ad is addressed by its format and unit, a network ad by its view. If the view has
// gone since the strip was drawn, the lock gives null and the tap is dropped.
void AdOverlay::OnStripClick(std::size_t index) {
    Strip& strip = m_strips[index];
    if (strip.source == Source::Mediation) {
        if (services::AdMediationSdk* sdk = AdSdks::MediationIfExists()) {
            sdk->ClickAdView(strip.format, strip.unit);
        }
    } else if (strip.source == Source::Network) {
        if (auto view = strip.view.lock()) view->Click();
    }
}

void AdOverlay::OnStripCollapse(std::size_t index) {
    // No source check is needed, since RefreshStrips leaves a view only in network slots. The open
    // part disappears with the next refresh that finds the banner collapsed.
    if (auto view = m_strips[index].view.lock()) view->Collapse();
}

}  // namespace Harbix::Ads
