/*
 * Checks how ad settings are read from a JSON resource: the shipped file, text that is no JSON
 * object, and single values of the wrong type or size. Tests that need their own text write it
 * into a temporary folder and point the global resource root there before loading. Bad input is
 * expected to end in usable settings and a logged warning, not in a failure.
 */
#include "services/ads/ads_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/io/resources.h"
#include "services/ads/ad_mediation_sdk.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace services::testing {
namespace {

class AdsSettingsTest : public ::testing::Test {
  protected:
    // The resource root is shared by the whole process, so it is reset before the temporary folder
    // goes away; otherwise later tests would look in a deleted folder.
    void TearDown() override { engine::Resources::SetRoot({}); }

    void UseResource(const std::string& text) {
        std::filesystem::create_directories(root / "Services");
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // it is read. Repeated calls overwrite the file.
        std::ofstream(root / "Services/Ads.json") << text;
        engine::Resources::SetRoot(root.path());
    }

    TempDir root{"ads-settings"};
};

TEST_F(AdsSettingsTest, ShippedResourceReadsCleanly) {
    LogCapture log;
    const AdsSettings settings = LoadAdsSettings();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    EXPECT_TRUE(settings.mediation.initSucceeds);
    EXPECT_FLOAT_EQ(settings.mediation.formats.interstitial.fillRate, 1.0f);
    EXPECT_GT(settings.mediation.formats.rewarded.revenue, 0.0);
    EXPECT_FALSE(settings.consent.formRequired);
}

TEST_F(AdsSettingsTest, TextThatIsNotAnObjectGivesTheDefaultsWithAWarning) {
    for (const std::string text : {"not json {", "[1, 2]", ""}) {
        UseResource(text);
        // A new capture for each text, so a warning from one round cannot satisfy the check in the
        // next.
        LogCapture log;
        const AdsSettings settings = LoadAdsSettings();
        EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "Ads: settings resource")) << text;
        EXPECT_EQ(settings.mediation.initSeconds, AdsSettings{}.mediation.initSeconds);
    }
}

// Wrong types fall back to the default, while numbers outside their range move to the nearest
// limit: a fill rate of 7 becomes 1, and -3 seconds becomes 0.
TEST_F(AdsSettingsTest, WrongTypesKeepTheirDefaultAndOutOfRangeValuesAreBroughtIn) {
    UseResource(R"({
        "mediation": {
            "initSucceeds": "yes",
            "initSeconds": -3,
            "autoCloseSeconds": 1e300,
            "formats": { "interstitial": { "fillRate": 7, "revenue": -1, "loadSeconds": "slow" } },
            "units": { "backup": { "fillRate": 0 } }
        },
        "network": { "collapseSeconds": 1e20 },
        "consent": 5
    })");
    LogCapture log;
    const AdsSettings settings = LoadAdsSettings();
    const AdsSettings defaults;
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "initSucceeds"));
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "loadSeconds"));
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "fillRate"));
    EXPECT_EQ(settings.mediation.initSucceeds, defaults.mediation.initSucceeds);
    EXPECT_EQ(settings.mediation.initSeconds, 0.0f);
    // 1e300 does not fit in a float and is treated as unusable, so the default stays. 1e20 does
    // fit and is capped at one day, 86400 seconds, as checked for collapseSeconds below.
    EXPECT_EQ(settings.mediation.autoCloseSeconds, defaults.mediation.autoCloseSeconds);
    EXPECT_EQ(settings.mediation.formats.interstitial.fillRate, 1.0f);
    EXPECT_EQ(settings.mediation.formats.interstitial.revenue, 0.0);
    EXPECT_EQ(settings.mediation.formats.interstitial.loadSeconds,
              defaults.mediation.formats.interstitial.loadSeconds);
    // An explicit 0 is a valid fill rate and must not be mistaken for a missing value.
    EXPECT_EQ(settings.mediation.units.at("backup").fillRate, 0.0f);
    EXPECT_EQ(settings.network.collapseSeconds, 24.0f * 3600.0f);
    EXPECT_EQ(settings.consent.formRequired, defaults.consent.formRequired);
}

TEST_F(AdsSettingsTest, SdkBuiltWithoutSettingsReadsTheResource) {
    // Must be in place before the SDK is constructed, since the constructor without arguments is
    // what reads it.
    UseResource(R"({"mediation": {"initSucceeds": false, "countryCode": "DE"}})");
    AdMediationSdk sdk;
    EXPECT_FALSE(sdk.Settings().initSucceeds);
    EXPECT_EQ(sdk.Settings().countryCode, "DE");
}

}  // namespace
}  // namespace services::testing
