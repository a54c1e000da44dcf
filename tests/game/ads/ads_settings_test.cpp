// The settings asset: read once from the packed resource, absent when the resource is.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/process_statics.h"
#include "engine/io/resources.h"
#include "game/ads/hx_ads_settings.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace Harbix {
namespace {

// The settings are cached for the process, so the statics are reset both before and after each
// test; otherwise one test would read the asset cached by another.
class HxAdsSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::ResetProcessStatics();
        engine::Resources::SetRoot(dir.path());
    }
    void TearDown() override {
        // The root is cleared while the temporary directory still exists, since the members are
        // destroyed after TearDown.
        engine::Resources::SetRoot({});
        engine::ResetProcessStatics();
    }
    void Write(const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the next read.
        std::ofstream(dir / "HxAdsSettings.json", std::ios::trunc) << text;
    }

    TempDir dir;
    LogCapture log;
};

TEST_F(HxAdsSettingsTest, the_asset_is_loaded_once_and_kept) {
    Write(R"({"ApplovinSDKKey":"key-1","MAX_AdInterstitialID":"inter-1",
              "AndroidAppOpenID":"open-1","AM_AndroidBannerCollapsibleID":"coll-1",
              "IronsourceAppID":"iron-1","TestDeviceIDs":["d1"],"IsTestID":false})");
    const HxAdsSettings* first = HxAdsSettings::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ApplovinSDKKey, "key-1");
    EXPECT_FALSE(first->IsTestID);
    EXPECT_EQ(first->InterstitialID(), "inter-1");
    EXPECT_EQ(first->AppOpenID(), "open-1");
    EXPECT_EQ(first->BannerCollapsibleID(), "coll-1");
    EXPECT_EQ(first->AppID(), "iron-1");
    // A key missing from the JSON leaves its field empty and does not fail the load.
    EXPECT_TRUE(first->MAX_AppOpenID.empty());

    // A changed resource is not read again within the process.
    Write(R"({"ApplovinSDKKey":"key-2"})");
    const HxAdsSettings* second = HxAdsSettings::Instance();
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->ApplovinSDKKey, "key-1");

    // Drops the cached asset, so the next call reads the new file. The earlier pointers are not
    // used past this point.
    engine::ResetProcessStatics();
    ASSERT_NE(HxAdsSettings::Instance(), nullptr);
    EXPECT_EQ(HxAdsSettings::Instance()->ApplovinSDKKey, "key-2");
}

// Only a successful read is kept. The same process goes from no file to bad text to a valid file,
// with no reset between them.
TEST_F(HxAdsSettingsTest, a_missing_or_unreadable_resource_gives_none_until_it_appears) {
    EXPECT_EQ(HxAdsSettings::Instance(), nullptr);
    Write("not json");
    EXPECT_EQ(HxAdsSettings::Instance(), nullptr);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "HxAdsSettings"));
    Write(R"({"MAX_AdRewardedID":"rew-1"})");
    ASSERT_NE(HxAdsSettings::Instance(), nullptr);
    EXPECT_EQ(HxAdsSettings::Instance()->RewardedID(), "rew-1");
    // The file does not mention this flag, so its default is true; the first test has to turn it
    // off explicitly.
    EXPECT_TRUE(HxAdsSettings::Instance()->IsTestID);
}

}  // namespace
}  // namespace Harbix
