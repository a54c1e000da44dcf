/*
 * Checks that the vibration switch starts on, that turning it off is stored, and that light
 * impacts follow it.
 */
#include "game/audio/vibration_setting.h"

#include <gtest/gtest.h>

#include "engine/io/player_prefs.h"
#include "engine/platform/haptics.h"
#include "tests/engine/io/io_test_support.h"

namespace {

TEST(VibrationSettingTest, switch_defaults_on_is_stored_and_gates_the_light_impact) {
    engine::testing::TempDir dir;
    engine::PlayerPrefs::Open(dir / "prefs.sqlite");
    engine::Haptics::ResetCounts();

    Harbix::VibrationSetting vibration;
    vibration.GetCurrentVibrationSetting();
    EXPECT_TRUE(vibration.IsVibration());
    vibration.OnTriggerVibration();
    EXPECT_EQ(engine::Haptics::Count(engine::HapticImpact::Light), 1);

    EXPECT_FALSE(vibration.ChangeViabrtionSetting());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("vibration_status", 1), 0);
    // A second object shares only the open preference store with the first, so being off must come
    // from the stored 0. The impact count then stays at 1.
    Harbix::VibrationSetting reloaded;
    reloaded.GetCurrentVibrationSetting();
    EXPECT_FALSE(reloaded.IsVibration());
    reloaded.OnTriggerVibration();
    EXPECT_EQ(engine::Haptics::Count(engine::HapticImpact::Light), 1);
    engine::PlayerPrefs::Close();
}

}  // namespace
