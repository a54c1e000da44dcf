#pragma once
// How the ad SDK stand-ins behave, from the JSON settings resource "Services/Ads" (members as
// named below; members left out keep these defaults). Times are real seconds.
#include <map>
#include <string>
#include <string_view>

namespace services {

// One ad unit, or every unit of a format.
struct AdUnitSettings {
    float loadSeconds = 1.0f;  // from a load call to its answer
    float fillRate = 1.0f;  // chance a load fills: 1 always, 0 never (drawn from a seeded source)
    bool displayFails = false;  // showing answers "display failed" instead of showing
    double revenue = 0.0005;    // USD per impression
    std::string revenuePrecision = "exact";
    std::string networkName = "Gildrun Test Network";
    std::string networkPlacement = "test_placement";
    std::string creativeId = "test_creative";
    bool grantsReward = true;        // rewarded: "reward received" is delivered on close
    bool rewardAfterHidden = false;  // rewarded: "hidden" comes before "reward received"
    std::string rewardLabel = "coins";
    int rewardAmount = 1;
};

struct AdFormatSettings {
    AdUnitSettings interstitial;
    AdUnitSettings rewarded;
    AdUnitSettings banner;
    AdUnitSettings mrec;
    AdUnitSettings appOpen;
};

struct MediationSettings {
    bool initSucceeds = true;
    float initSeconds = 1.0f;
    std::string countryCode = "US";
    // A full-screen ad closes by itself this long after it is displayed (headless runs and
    // runs without an overlay); with autoClose false it waits for Close().
    bool autoClose = true;
    float autoCloseSeconds = 0.0f;
    float closeButtonSeconds = 5.0f;     // when a drawn ad offers its close button
    float adaptiveBannerHeight = 50.0f;  // density-independent units; 0: none known
    bool isTablet = false;
    float bannerRefreshSeconds = 0.0f;  // auto-refresh period of banners and rectangles; 0: off
    AdFormatSettings formats;
    // By unit identifier, in place of the format's settings (a whole unit setting: members left
    // out take the defaults above, not the format's).
    std::map<std::string, AdUnitSettings> units;
};

struct NetworkSettings {
    bool initSucceeds = true;
    float initSeconds = 1.0f;
    bool autoClose = true;  // app-open ad, as for the mediation's full-screen ads
    float autoCloseSeconds = 0.0f;
    // A collapsible banner opens its expanded part when it loads and collapses it this long
    // after, unless autoCollapse is false (then only Collapse() closes it).
    bool autoCollapse = true;
    float collapseSeconds = 0.0f;
    float bannerHeight = 50.0f;  // density-independent units
    AdUnitSettings appOpen;
    AdUnitSettings banner;
    std::map<std::string, AdUnitSettings> units;
};

struct ConsentSettings {
    bool requestSucceeds = true;
    float requestSeconds = 0.2f;
    bool formRequired = false;  // the player lives where a consent form must be shown
    bool formLoadSucceeds = true;
    float formLoadSeconds = 0.2f;
    // A shown form completes by itself this long after it opened, unless autoComplete is false.
    bool autoComplete = true;
    float formCompleteSeconds = 0.5f;
};

struct AdsSettings {
    MediationSettings mediation;
    NetworkSettings network;
    ConsentSettings consent;
};

// The resource as read, or the defaults with a warning when it is missing or not JSON; values
// out of range are brought into range with a warning.
AdsSettings LoadAdsSettings();
// Negative or non-finite times become 0, huge ones a day; rates are kept in [0, 1]; revenue is
// finite and not negative. Logs what it changed.
void SanitizeAdsSettings(AdsSettings& settings);
// The settings as the resource spells them, every member written; and back (false, with the
// reason in `error`, when the text is not such settings; members left out keep their values).
std::string AdsSettingsToJsonText(const AdsSettings& settings);
bool AdsSettingsFromJsonText(std::string_view text, AdsSettings& settings,
                             std::string* error = nullptr);

}  // namespace services
