#pragma once
// The build's ad unit identifiers and SDK keys: one settings asset, loaded from the packed
// resource "HxAdsSettings" on first use and kept for the rest of the process. The controllers
// read the fields directly; the properties below name the units this platform uses.
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/json_record.h"

namespace Harbix {

class HxAdsSettings {
  public:
    // Where the asset lives in the project; used when it is authored, not at run time.
    static constexpr std::string_view MobileAdsSettingsDir = "resources";
    static constexpr std::string_view MobileAdsSettingsResDir = "resources";
    static constexpr std::string_view MobileAdsSettingsFile = "resources/HxAdsSettings.json";
    // The resource the asset is loaded from.
    static constexpr std::string_view MobileAdsName = "HxAdsSettings";

    // The second ad network's published test identifiers; not read at run time.
    static constexpr std::string_view TestAppID = "ca-app-pub-3940256099942544~3347511713";
    static constexpr std::string_view TestInterstitialID = "ca-app-pub-3940256099942544/1033173712";
    static constexpr std::string_view TestRewardedID = "ca-app-pub-3940256099942544/5224354917";
    static constexpr std::string_view TestBannerID = "ca-app-pub-3940256099942544/6300978111";
    static constexpr std::string_view TestAppOpenID = "ca-app-pub-3940256099942544/9257395921";

    // Ad networks the other mobile platform's attribution framework needs declared; not read at
    // run time, so the list is left to the asset authoring of that platform.
    static const std::vector<std::string> AdsNetworkID;

    HxAdsSettings() = default;

    // The loaded asset, or null when the resource is missing or unreadable (tried again on the
    // next call). Loaded once per process.
    static const HxAdsSettings* Instance();

    const std::string& AppID() const { return IronsourceAppID; }
    const std::string& InterstitialID() const { return MAX_AdInterstitialID; }
    const std::string& InterstitialBackupID() const { return MAX_AdInterstitialBackupID; }
    const std::string& RewardedID() const { return MAX_AdRewardedID; }
    const std::string& BannerID() const { return MAX_AdBannerID; }
    const std::string& AppOpenID() const { return AndroidAppOpenID; }
    const std::string& MRECsID() const { return MAX_MRECsID; }
    const std::string& BannerCollapsibleID() const { return AM_AndroidBannerCollapsibleID; }

    bool IsTestID = true;     // not read
    std::string PublisherID;  // not read
    // Given to the mediation SDK before it starts.
    std::string ApplovinSDKKey;
    // Second ad network units of this platform; only the app-open one is read (when the
    // mediation app-open unit is empty).
    std::string AndroidAppID;
    std::string AndroidInterstitialID;
    std::string AndroidRewardedID;
    std::string AndroidBannerID;
    std::string AndroidAppOpenID;
    std::string AM_AndroidBannerCollapsibleID;
    // The other mobile platform's second-network units; not read.
    std::string IOSAppID;
    std::string IOSInterstitialID;
    std::string IOSRewardedID;
    std::string IOSBannerID;
    std::string IOSAppOpenID;
    std::string AM_IOSBannerCollapsibleID;
    // Another mediation platform; not read.
    std::string IronsourceAppID;
    std::string IronsourceAdmobAppID;
    // Mediation units.
    std::string MAX_AdInterstitialID;
    std::string MAX_AdRewardedID;
    std::string MAX_AdBannerID;
    std::string MAX_AdInterstitialBackupID;  // may be empty
    // Empty: the app-open ad comes from the second ad network.
    std::string MAX_AppOpenID;
    std::string MAX_MRECsID;
    // The other mobile platform's mediation units; not read.
    std::string MAX_IOSInterstitialID;
    std::string MAX_IOSRewardedID;
    std::string MAX_IOSBannerID;
    std::string MAX_IOSInterstitialBackupID;
    std::string MAX_IOSAppOpenID;
    std::string MAX_IOSMRECsID;
    std::vector<std::string> TestDeviceIDs;  // not read
};
GILDRUN_JSON_TEXT(HxAdsSettings)  // mapped in hx_ads_settings.cpp

}  // namespace Harbix
