// The records every ad callback carries: their text forms and the load retry back-off.
#include <gtest/gtest.h>

#include <string>

#include "game/ads/hx_ad_error.h"
#include "game/ads/hx_ad_format.h"
#include "game/ads/hx_ad_impression_data.h"

namespace Harbix::Ads {
namespace {

// The wait is 2 to the power of retryCount seconds with the exponent held at 6: count 5 gives 32,
// 6 gives 64 and 7 stays at 64. The 100 checks that a long run of failures neither overflows nor
// grows the wait.
TEST(HxAdFormatTest, retry_wait_doubles_up_to_a_minute_and_stays_there) {
    const HxAdFormat format;
    const struct {
        int retryCount;
        float seconds;
    } cases[] = {{0, 1.0f}, {1, 2.0f}, {2, 4.0f}, {5, 32.0f}, {6, 64.0f}, {7, 64.0f}, {100, 64.0f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(format.GetRetryTime(c.retryCount), c.seconds) << c.retryCount;
    }
}

// Reaches the inherited state directly: SetLoaded plays the part of a finished load and Enabled
// reads back what UpdateEnable stored, so no ad network is needed.
class TestFormat : public HxAdFormat {
  public:
    void SetLoaded(bool loaded) { m_isLoaded = loaded; }
    bool Enabled() const { return m_isEnable; }
};

TEST(HxAdFormatTest, availability_follows_the_load_state_and_enable_is_stored) {
    TestFormat format;
    EXPECT_FALSE(format.IsAvailable());
    EXPECT_FALSE(format.IsShowing());
    format.SetLoaded(true);
    EXPECT_TRUE(format.IsAvailable());
    format.UpdateEnable(true);
    EXPECT_TRUE(format.Enabled());
    format.UpdateEnable(false);
    EXPECT_FALSE(format.Enabled());
}

TEST(HxAdErrorTest, text_names_the_unit_and_the_message) {
    EXPECT_EQ(HxAdError("unit-1", "NO_FILL").ToString(), "ID: unit-1\n Error by: NO_FILL");
    EXPECT_EQ(HxAdError("unit-1", "").ToString(), "ID: unit-1\n Error by: ");
}

TEST(HxAdImpressionDataTest, text_lists_unit_network_placement_and_revenue) {
    HxAdImpressionData data;
    // The text carries no padding zeros: this prints as 0.0042, where std::to_string would give
    // 0.004200.
    data.Revenue = 0.0042;
    data.Platform = "AppLovin";
    data.Source = "TestNetwork";
    data.UnitName = "unit-7";
    data.Format = "INTER";
    data.Currency = "USD";
    data.Placement = "level_end";
    EXPECT_EQ(data.ToString(),
              "[AdInfo adUnitIdentifier: unit-7, networkName: TestNetwork, placement: "
              "level_end, revenue: 0.0042]");

    // A record nobody filled in can still be printed, and its zero revenue appears as a bare 0.
    const HxAdImpressionData empty;
    EXPECT_EQ(empty.ToString(),
              "[AdInfo adUnitIdentifier: , networkName: , placement: , revenue: 0]");
}

}  // namespace
}  // namespace Harbix::Ads
