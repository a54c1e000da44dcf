/*
 * Checks device values, network reachability and haptic counts, which are static state. The tests
 * therefore reset or restore that state themselves, so that one does not disturb another.
 */
#include <gtest/gtest.h>

#include "engine/platform/device_info.h"
#include "engine/platform/haptics.h"
#include "engine/platform/network.h"

namespace {

using namespace engine;

TEST(DeviceInfo, headless_defaults_hold_until_set_and_nonsense_is_refused) {
    DeviceInfo::ResetToDefaults();
    EXPECT_EQ(DeviceInfo::ScreenWidth(), 540);
    EXPECT_EQ(DeviceInfo::ScreenHeight(), 960);
    EXPECT_EQ(DeviceInfo::Dpi(), 160.0f);
    EXPECT_EQ(DeviceInfo::RefreshRate(), 60);
    EXPECT_EQ(DeviceInfo::SystemLanguage(), "English");
    EXPECT_EQ(DeviceInfo::SystemLanguageCode(), "en");

    DeviceInfo::SetScreenSize(1080, 2400);
    // One bad dimension refuses the pair: the height stays 2400 and does not become 100.
    DeviceInfo::SetScreenSize(0, 100);
    DeviceInfo::SetDpi(-1.0f);
    DeviceInfo::SetRefreshRate(0);
    DeviceInfo::SetSystemLanguage("Greek", "el");
    EXPECT_EQ(DeviceInfo::ScreenWidth(), 1080);
    EXPECT_EQ(DeviceInfo::ScreenHeight(), 2400);
    EXPECT_EQ(DeviceInfo::Dpi(), 160.0f);
    EXPECT_EQ(DeviceInfo::RefreshRate(), 60);
    EXPECT_EQ(DeviceInfo::SystemLanguage(), "Greek");
    DeviceInfo::ResetToDefaults();
}

TEST(Network, is_reachable_by_default_and_can_go_offline) {
    EXPECT_EQ(Network::Reachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    Network::SetReachability(NetworkReachability::NotReachable);
    EXPECT_FALSE(Network::IsReachable());
    // A carrier connection counts as reachable too, not just the local network.
    Network::SetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(Network::IsReachable());
    // Put back by hand, since the first check of this test relies on the default.
    Network::SetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST(Haptics, impacts_are_counted_by_preset) {
    Haptics::ResetCounts();
    Haptics::LightImpact();
    Haptics::LightImpact();
    Haptics::Impact(HapticImpact::Heavy);
    EXPECT_EQ(Haptics::Count(HapticImpact::Light), 2);
    EXPECT_EQ(Haptics::Count(HapticImpact::Medium), 0);
    // The total runs over the presets: two light and one heavy.
    EXPECT_EQ(Haptics::TotalCount(), 3);
}

}  // namespace
