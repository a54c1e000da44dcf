// The window's ad overlay over the SDK stand-ins: which panel is up for which SDK state, the
// close button's countdown, what its buttons call, and the presses it keeps from the game.
#include "game/ads/ad_overlay.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/core/game_object.h"
#include "engine/platform/device_info.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "game/ads/ad_sdks.h"
#include "tests/support/game_world_fixture.h"

namespace Harbix::testing {
namespace {

using Ads::AdOverlay;
using Ads::AdSdks;
using Phase = AdOverlay::PressPhase;

// Positions have their origin at the bottom left with y pointing up, so a y close to kScreen.y is
// near the top edge.
constexpr glm::vec2 kScreen{1080.0f, 1920.0f};
// Where the close button sits, whether or not it is shown.
constexpr glm::vec2 kTopRight{kScreen.x - 120.0f, kScreen.y - 120.0f};

// Brings every wait down to about ten milliseconds and switches off whatever would close an ad,
// collapse a banner or complete the consent form by itself. What is on screen therefore stays
// until a test acts on it, and a panel that disappears does so because of a tap or a call.
services::AdsSettings FastSettings(float closeButtonSeconds) {
    services::AdsSettings settings;
    settings.mediation.initSeconds = 0.01f;
    settings.mediation.autoClose = false;
    // The delay applies to mediation ads alone. The app-open test passes 1000 as well and can
    // still close its network ad straight away.
    settings.mediation.closeButtonSeconds = closeButtonSeconds;
    settings.mediation.formats.interstitial.loadSeconds = 0.01f;
    settings.mediation.formats.rewarded.loadSeconds = 0.01f;
    settings.network.initSeconds = 0.01f;
    settings.network.autoClose = false;
    settings.network.appOpen.loadSeconds = 0.01f;
    settings.network.banner.loadSeconds = 0.01f;
    settings.network.autoCollapse = false;
    settings.mediation.formats.banner.loadSeconds = 0.01f;
    settings.consent.requestSeconds = 0.01f;
    settings.consent.formLoadSeconds = 0.01f;
    // Makes the form necessary, so that there is one to load and show.
    settings.consent.formRequired = true;
    settings.consent.autoComplete = false;
    return settings;
}

class AdOverlayTest : public GameWorldTest {
  protected:
    void StartWorld() override {
        CreatePlainWorld();
        Enter(0);
        // Has to agree with the kScreen passed along with every press, since object positions on
        // screen are worked out from this size.
        engine::DeviceInfo::SetScreenSize(static_cast<int>(kScreen.x), static_cast<int>(kScreen.y));
        world->System<engine::ui::EventSystem>();
        overlay = AdOverlay::Create();
    }

    // Ticks until `done` holds; the SDKs answer on their own threads.
    bool TickUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            // The pause lets the SDK threads run. Each real millisecond moves the world by one
            // kStep, so game time and real time do not keep pace here.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            world->Tick(kStep);
        }
        world->Tick(kStep);  // the overlay reads the state the frame after
        return true;
    }

    // A full-screen mediation ad of `format` on screen, with the given close button delay.
    void ShowMediationAd(services::MediationAdFormat format, float closeButtonSeconds) {
        AdSdks::Install(FastSettings(closeButtonSeconds));
        // Fetched after Install, so that it is the SDK with the settings just given.
        services::AdMediationSdk& sdk = AdSdks::Mediation();
        services::FullscreenAdCallbacks callbacks;
        callbacks.onClicked = [this](const std::string&, const services::MediationAdInfo&) {
            ++clicks;
        };
        callbacks.onHidden = [this](const std::string&, const services::MediationAdInfo&) {
            ++closes;
        };
        // Both formats get the same callbacks, so one pair of counters serves whichever is shown.
        sdk.SetInterstitialCallbacks(callbacks);
        sdk.SetRewardedCallbacks(callbacks);
        sdk.Initialize([](const services::SdkConfiguration&) {});
        ASSERT_TRUE(TickUntil([&] { return sdk.IsInitialized(); }));
        if (format == services::MediationAdFormat::Rewarded) {
            sdk.LoadRewardedAd("rewarded_unit");
            ASSERT_TRUE(TickUntil([&] { return sdk.IsRewardedAdReady("rewarded_unit"); }));
            // Being ready is not being on screen. The wait at the end covers the time until the
            // SDK reports the ad as current.
            sdk.ShowRewardedAd("rewarded_unit");
        } else {
            sdk.LoadInterstitial("inter_unit");
            ASSERT_TRUE(TickUntil([&] { return sdk.IsInterstitialReady("inter_unit"); }));
            sdk.ShowInterstitial("inter_unit");
        }
        ASSERT_TRUE(TickUntil([&] { return sdk.CurrentFullscreenAd().has_value(); }));
    }

    // A tap as the window hands it over; true when the overlay kept both ends from the game.
    bool Tap(glm::vec2 at, std::int64_t id = 1) {
        const bool began = overlay->TakePress(id, Phase::Began, at, kScreen);
        const bool ended = overlay->TakePress(id, Phase::Ended, at, kScreen);
        return began && ended;
    }
    bool TapObject(const char* path) {
        // Looked up at the moment of the tap because panels come and go. A missing object is
        // reported with its path and gives false instead of being dereferenced.
        engine::GameObject* object = world->Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object && Tap(engine::ui::ScreenPositionOf(*object));
    }
    std::string TextOf(const char* path) {
        engine::GameObject* object = world->Find(path);
        // The marker sets a missing object apart from one whose text is empty, which matters for
        // the countdown, where an empty text is an expected value.
        return object ? object->GetComponent<engine::ui::Text>()->text : std::string("<none>");
    }

    AdOverlay* overlay = nullptr;
    // Atomic because SDK callbacks may raise the counters from another thread while the test reads
    // them.
    std::atomic<int> clicks{0};
    std::atomic<int> closes{0};
};

// With no panel up, the overlay refuses the press at its beginning and must go on refusing it
// while the finger moves and lifts.
TEST_F(AdOverlayTest, NothingOnScreenShowsNoPanelAndLeavesPressesToTheGame) {
    world->Tick(kStep);
    EXPECT_EQ(overlay->Shown(), AdOverlay::PanelKind::None);
    EXPECT_FALSE(overlay->TakePress(1, Phase::Began, kScreen * 0.5f, kScreen));
    EXPECT_FALSE(overlay->TakePress(1, Phase::Moved, kScreen * 0.4f, kScreen));
    EXPECT_FALSE(overlay->TakePress(1, Phase::Ended, kScreen * 0.4f, kScreen));
}

// A long delay hides the close button for both formats, but only the rewarded ad tells the player
// how long is left. The delay of 1000 seconds is far beyond the five that a wait can last, so the
// button cannot turn up during the test.
TEST_F(AdOverlayTest, FullscreenAdPanelNamesTheFormatAndOffersCloseOnlyAfterItsCountdown) {
    struct Case {
        services::MediationAdFormat format;
        float closeButtonSeconds;
        const char* formatText;
        bool closeShown;
        const char* countdown;
    };
    const Case cases[] = {
        {services::MediationAdFormat::Interstitial, 0.0f, "Interstitial", true, ""},
        {services::MediationAdFormat::Interstitial, 1000.0f, "Interstitial", false, ""},
        {services::MediationAdFormat::Rewarded, 1000.0f, "Rewarded", false, "Reward in 1000"},
        {services::MediationAdFormat::Rewarded, 0.0f, "Rewarded", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.formatText) + " close after " +
                     std::to_string(c.closeButtonSeconds));
        // The fixture lives through all rows. A close left over from the first row would end the
        // last row's wait before its own ad had closed.
        closes = 0;
        // The second row leaves its ad open, so installing again has to begin with a fresh SDK;
        // otherwise the third row would still find the interstitial on the panel.
        ASSERT_NO_FATAL_FAILURE(ShowMediationAd(c.format, c.closeButtonSeconds));
        ASSERT_EQ(overlay->Shown(), AdOverlay::PanelKind::FullscreenAd);
        EXPECT_EQ(TextOf("AdOverlay/TestAd/Title"), "Test Ad");
        EXPECT_EQ(TextOf("AdOverlay/TestAd/Format"), c.formatText);
        EXPECT_EQ(overlay->CloseButtonShown(), c.closeShown);
        EXPECT_EQ(TextOf("AdOverlay/TestAd/Countdown"), c.countdown);

        // The corner is tapped either way; only an offered close button closes the ad.
        EXPECT_TRUE(Tap(kTopRight));
        // Where no close button is offered the condition holds at once, and the wait comes down to
        // a single tick. That tick gives a wrongly accepted tap the chance to show before the ad
        // is checked to be still there.
        ASSERT_TRUE(TickUntil([&] { return !c.closeShown || closes == 1; }));
        EXPECT_EQ(AdSdks::Mediation().CurrentFullscreenAd().has_value(), !c.closeShown);
        EXPECT_EQ(overlay->Shown(),
                  c.closeShown ? AdOverlay::PanelKind::None : AdOverlay::PanelKind::FullscreenAd);
    }
}

// Who owns a press is settled when it begins and stays settled until it ends, whichever panels
// appear or vanish in between. The press ids 7, 2 and 3 cover a press older than the ad, one
// dragged off the button and one that outlives the ad.
TEST_F(AdOverlayTest, AdButtonClicksTheAdAndEveryPressOnThePanelIsKeptFromTheGame) {
    // A finger that was steering before the ad came up stays the game's.
    EXPECT_FALSE(overlay->TakePress(7, Phase::Began, kScreen * 0.5f, kScreen));
    ASSERT_NO_FATAL_FAILURE(ShowMediationAd(services::MediationAdFormat::Interstitial, 1000.0f));
    EXPECT_FALSE(overlay->TakePress(7, Phase::Moved, kScreen * 0.3f, kScreen));
    EXPECT_FALSE(overlay->TakePress(7, Phase::Ended, kScreen * 0.3f, kScreen));

    ASSERT_TRUE(TapObject("AdOverlay/TestAd/AdButton"));
    ASSERT_TRUE(TickUntil([&] { return clicks == 1; }));
    EXPECT_EQ(overlay->Shown(), AdOverlay::PanelKind::FullscreenAd);

    // A press dragged off the button clicks nothing, and none of it reaches the game.
    const glm::vec2 button =
        engine::ui::ScreenPositionOf(*world->Find("AdOverlay/TestAd/AdButton"));
    EXPECT_TRUE(overlay->TakePress(2, Phase::Began, button, kScreen));
    // The same x with y at 40 lies near the bottom edge of the screen, well away from the button.
    EXPECT_TRUE(overlay->TakePress(2, Phase::Moved, {button.x, 40.0f}, kScreen));
    EXPECT_TRUE(overlay->TakePress(2, Phase::Ended, {button.x, 40.0f}, kScreen));
    // A press that began on the panel is kept to its end, even once the ad has gone.
    EXPECT_TRUE(overlay->TakePress(3, Phase::Began, kScreen * 0.5f, kScreen));
    // Closed through the SDK and not by a tap, so press 3 is still down when the panel goes.
    AdSdks::Mediation().Close();
    ASSERT_TRUE(TickUntil([&] { return closes == 1; }));
    EXPECT_EQ(overlay->Shown(), AdOverlay::PanelKind::None);
    // The panel is gone by now, yet the game must not receive the rest of a press whose beginning
    // it was not given.
    EXPECT_TRUE(overlay->TakePress(3, Phase::Moved, kScreen * 0.4f, kScreen));
    EXPECT_TRUE(overlay->TakePress(3, Phase::Ended, kScreen * 0.4f, kScreen));
    // Checked last, after the wait for the close, so that a late click from press 2 or press 3
    // would have had time to arrive.
    EXPECT_EQ(clicks, 1);
}

TEST_F(AdOverlayTest, NetworkAppOpenAdClosesFromItsPanel) {
    AdSdks::Install(FastSettings(1000.0f));
    services::AdNetworkSdk& network = AdSdks::Network();
    network.Initialize([](const services::NetworkInitStatus&) {});
    ASSERT_TRUE(TickUntil([&] { return network.IsInitialized(); }));
    // Written by the SDK's callback and read here without a lock. That works because the callback
    // stores the ad first and sets the atomic flag afterwards, and the test reads the ad only once
    // it has seen the flag.
    std::shared_ptr<services::NetworkAppOpenAd> ad;
    std::atomic<bool> loaded{false};
    network.LoadAppOpenAd("app_open_unit", {},
                          [&](std::shared_ptr<services::NetworkAppOpenAd> result,
                              std::optional<services::NetworkAdError>) {
                              ad = std::move(result);
                              loaded = true;
                          });
    ASSERT_TRUE(TickUntil([&] { return loaded.load(); }));
    // The flag says that the request was answered, not that it succeeded; a failed load would
    // bring an error and no ad.
    ASSERT_NE(ad, nullptr);
    services::NetworkAppOpenCallbacks callbacks;
    callbacks.onClosed = [this] { ++closes; };
    // Set before Show, so that the ad cannot close without being counted.
    ad->SetCallbacks(callbacks);
    ad->Show();
    ASSERT_TRUE(TickUntil([&] { return network.CurrentFullscreenAd().has_value(); }));

    EXPECT_EQ(overlay->Shown(), AdOverlay::PanelKind::FullscreenAd);
    // Network ads use the same TestAd panel as mediation ads, so the format and unit texts are
    // what show which ad it is.
    EXPECT_EQ(TextOf("AdOverlay/TestAd/Format"), "App open");
    EXPECT_EQ(TextOf("AdOverlay/TestAd/Unit"), "app_open_unit");
    ASSERT_TRUE(TapObject("AdOverlay/TestAd/CloseButton"));
    ASSERT_TRUE(TickUntil([&] { return closes == 1; }));
    EXPECT_EQ(overlay->Shown(), AdOverlay::PanelKind::None);
}

// The three requests build on one another, so each answer is awaited before the next call: 1 for
// updated information, 2 for a loaded form, 3 for a form that has been dismissed.
TEST_F(AdOverlayTest, ConsentFormIsAcceptedFromItsPanel) {
    AdSdks::Install(FastSettings(0.0f));
    services::ConsentSdk& consent = AdSdks::Consent();
    std::atomic<int> step{0};
    consent.RequestConsentInfoUpdate({},
                                     [&](std::optional<services::ConsentFormError>) { step = 1; });
    ASSERT_TRUE(TickUntil([&] { return step == 1; }));
    consent.LoadConsentForm([&](std::optional<services::ConsentFormError>) { step = 2; });
    ASSERT_TRUE(TickUntil([&] { return step == 2; }));
    consent.ShowConsentForm([&](std::optional<services::ConsentFormError>) { step = 3; });
    // The callback passed to ShowConsentForm runs when the form is finished, not when it appears,
    // so this waits for the SDK's own state and not for a step.
    ASSERT_TRUE(TickUntil([&] { return consent.IsFormShowing(); }));

    EXPECT_EQ(overlay->Shown(), AdOverlay::PanelKind::Consent);
    // Taps beside the small panel stay on the form too.
    EXPECT_TRUE(Tap({20.0f, 20.0f}));
    // The tap was kept from the game but must not count as an answer to the form.
    EXPECT_TRUE(consent.IsFormShowing());
    ASSERT_TRUE(TapObject("AdOverlay/Consent/Panel/AcceptButton"));
    ASSERT_TRUE(TickUntil([&] { return step == 3; }));
    // Dismissal alone would also reach step 3; the status shows that pressing the button gave
    // consent.
    EXPECT_EQ(consent.Status(), services::ConsentStatus::Obtained);
    EXPECT_EQ(overlay->Shown(), AdOverlay::PanelKind::None);
}

// One banner from each SDK is up at the same time: the mediation banner at the bottom becomes
// AdView0 and the network's collapsible one at the top becomes AdView1. They are taken down in
// different ways, by hiding the first and by letting go of the handle to the second.
TEST_F(AdOverlayTest, BannersAreStripsOfTheirHeightThatClickAndCollapse) {
    engine::DeviceInfo::SetDpi(320.0f);  // two pixels a density-independent unit
    AdSdks::Install(FastSettings(0.0f));
    services::AdMediationSdk& mediation = AdSdks::Mediation();
    services::AdViewCallbacks views;
    views.onClicked = [this](const std::string&, const services::MediationAdInfo&) { ++clicks; };
    mediation.SetBannerCallbacks(views);
    mediation.Initialize([](const services::SdkConfiguration&) {});
    services::AdNetworkSdk& network = AdSdks::Network();
    network.Initialize([](const services::NetworkInitStatus&) {});
    // Both SDKs have to be ready before banners are asked of them, and they answer independently.
    ASSERT_TRUE(TickUntil([&] { return mediation.IsInitialized() && network.IsInitialized(); }));
    mediation.CreateBanner("banner_unit", services::AdViewPosition::BottomCenter);
    mediation.ShowBanner("banner_unit");
    auto collapsible =
        network.CreateBannerView("collapsible_unit", services::NetworkAdPosition::Top);
    // The extra is what makes this banner open in its expanded form, and its value names the same
    // edge as the view's position.
    collapsible->LoadAd({{{services::AdNetworkSdk::COLLAPSIBLE_EXTRA, "top"}}});
    // A strip could be up before its ad has opened, so the count of views alone would not be
    // enough for the checks on the expanded part.
    ASSERT_TRUE(
        TickUntil([&] { return overlay->AdViewsShown() == 2 && collapsible->State().expanded; }));

    // Strips are counted apart from panels, which is why the middle of the screen can still belong
    // to the game.
    EXPECT_EQ(overlay->Shown(), AdOverlay::PanelKind::None);
    // The rectangle holds x, y, width and height. At two pixels a unit, a banner of 50 units is
    // 100 pixels high, and a y of 0 puts it on the bottom edge.
    const glm::vec4 bottom =
        world->Find("AdOverlay/AdView0")->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    EXPECT_FLOAT_EQ(bottom.y, 0.0f);
    EXPECT_FLOAT_EQ(bottom.z, kScreen.x);
    EXPECT_FLOAT_EQ(bottom.w, 100.0f);
    const glm::vec4 top =
        world->Find("AdOverlay/AdView1")->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    // Bottom plus height has to meet the upper edge of the screen. The strip keeps its 100 pixels
    // even while expanded, because the opened part is a child object of its own.
    EXPECT_FLOAT_EQ(top.y + top.w, kScreen.y);
    EXPECT_FLOAT_EQ(top.w, 100.0f);

    // Presses beside the strips stay the game's; those on them are the ads'.
    EXPECT_FALSE(Tap(kScreen * 0.5f));
    ASSERT_TRUE(TapObject("AdOverlay/AdView0"));
    ASSERT_TRUE(TickUntil([&] { return clicks == 1; }));
    ASSERT_TRUE(TapObject("AdOverlay/AdView1/Open/CloseButton"));
    ASSERT_TRUE(TickUntil([&] { return !collapsible->State().expanded; }));
    // Collapsing removes the opened part but leaves the strip, which is still among the views
    // until the handle is released.
    EXPECT_EQ(world->Find("AdOverlay/AdView1/Open"), nullptr);

    mediation.HideBanner("banner_unit");
    // Dropping the handle is the only request made for this view. The overlay has to notice that
    // it is gone and take the strip away.
    collapsible.reset();  // the game let its view go
    ASSERT_TRUE(TickUntil([&] { return overlay->AdViewsShown() == 0; }));
}

}  // namespace
}  // namespace Harbix::testing
