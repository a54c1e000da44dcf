/*
 * Checks the component that applies the game's start-up settings: frame rate, screen sleep, debug
 * mode, the debug record on disk and the encrypted save settings. A test sets device values or
 * files, creates or fetches the component, and reads the result back from the engine's globals or
 * the data folder. Those globals belong to the process, so TearDown restores them, and each test
 * gets a data folder of its own.
 */
#include "game/content/hx_game_config.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/app_paths.h"
#include "engine/io/json_record.h"
#include "engine/io/save_file.h"
#include "engine/platform/device_info.h"

namespace {

using engine::Application;
using engine::SaveFile;
using Harbix::HxDebugDataModel;
using Harbix::HxGameConfig;

class HxGameConfigTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "gildrun-content-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs the string's own buffer; afterwards
        // `pattern` holds the real folder name.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        engine::AppPaths::SetDataDir(m_dir);
        // Kept because creating the component can switch the console, and the test run may have
        // begun with it on or off.
        m_console = engine::Log::ConsoleEnabled();
    }
    void TearDown() override {
        engine::AppPaths::SetDataDir({});
        engine::DeviceInfo::ResetToDefaults();
        Application::Reset();
        engine::Log::SetConsoleEnabled(m_console);
        std::filesystem::remove_all(m_dir);
    }

    std::filesystem::path DebugFile() const { return m_dir / HxGameConfig::DebugDataFile; }

    engine::World world;
    std::filesystem::path m_dir;
    bool m_console = true;
};

TEST_F(HxGameConfigTest, frame_rate_follows_displays_above_60_and_is_60_otherwise) {
    struct Case {
        int refreshRate;
        int expected;
    };
    // The result is the larger of the refresh rate and 60: 50 Hz is raised to 60, while 90 and 120
    // are kept.
    for (const Case c : {Case{90, 90}, Case{50, 60}, Case{60, 60}, Case{120, 120}}) {
        engine::DeviceInfo::SetRefreshRate(c.refreshRate);
        // Set to 1 so that the 0 expected below must come from FixFPSIssue.
        Application::SetVSyncCount(1);
        HxGameConfig::Instance().FixFPSIssue();
        EXPECT_EQ(Application::TargetFrameRate(), c.expected) << c.refreshRate << " Hz";
        EXPECT_EQ(Application::VSyncCount(), 0);
    }
}

TEST_F(HxGameConfigTest, creation_sets_up_frame_rate_screen_and_debug_mode) {
    engine::DeviceInfo::SetRefreshRate(90);
    // Debug mode needs both a debug build and the switch, whatever the scene says.
    for (const bool requested : {false, true}) {
        // Switched on in each round, so the round without debug mode has to turn it off.
        engine::Log::SetConsoleEnabled(true);
        HxGameConfig::SetDebugModeRequested(requested);
        HxGameConfig* config = nullptr;
        {
            // Delays the wake-up until the scope ends, so the flag is set as if stored in the
            // scene, and the wake-up has to overrule it.
            engine::World::BuildScope scene;
            config = engine::GameObject::Create("HxGameConfig")->AddComponent<HxGameConfig>();
            config->IsDebugMode = true;
        }
        // The request is static and would otherwise reach components made later.
        HxGameConfig::SetDebugModeRequested(false);

        const bool debug = requested && HxGameConfig::IsDebugBuild();
        EXPECT_EQ(config->IsDebugMode, debug) << requested;
        EXPECT_EQ(engine::Log::ConsoleEnabled(), debug) << requested;
        EXPECT_EQ(std::filesystem::exists(DebugFile()), debug) << requested;
        EXPECT_EQ(Application::TargetFrameRate(), 90);
        EXPECT_EQ(Application::SleepTimeout(), Application::kSleepNever);
        // The old component must be gone before the next round, or the new one would be the second
        // copy and be removed.
        engine::GameObject::Destroy(&config->gameObject());
        world.Tick(1.0f / 60);
    }
}

// Goes through the setting without the mode, both together, and the mode without the setting; only
// both together skip ads.
TEST_F(HxGameConfigTest, skip_ads_needs_debug_mode_whatever_the_debug_settings_hold) {
    HxGameConfig& config = HxGameConfig::Instance();
    config.DebugConfig.IsSkipAds = true;
    config.IsDebugMode = false;
    EXPECT_FALSE(config.IsSkipAds());
    config.IsDebugMode = true;
    EXPECT_TRUE(config.IsSkipAds());
    config.DebugConfig.IsSkipAds = false;
    EXPECT_FALSE(config.IsSkipAds());
}

TEST_F(HxGameConfigTest, debug_settings_are_read_from_their_file_in_debug_mode) {
    HxDebugDataModel saved;
    saved.IsSkipAds = true;
    saved.CurrentCountry = "VN";
    // Uses the same key, file name and settings as the component, or LoadCachedDebug would not
    // find the record.
    ASSERT_TRUE(SaveFile::SaveEntry(SaveFile::kDefaultKey, engine::ToJsonText(saved),
                                    HxGameConfig::DebugDataFile, HxGameConfig::SaveSetting()));
    HxGameConfig& config = HxGameConfig::Instance();
    config.LoadCachedDebug();  // debug mode off: ignored
    EXPECT_EQ(config.DebugConfig.CurrentCountry, "");

    config.IsDebugMode = true;
    config.LoadCachedDebug();
    EXPECT_TRUE(config.DebugConfig.IsSkipAds);
    EXPECT_EQ(config.DebugConfig.CurrentCountry, "VN");
}

TEST_F(HxGameConfigTest, damaged_or_missing_debug_settings_are_replaced_by_a_fresh_written_record) {
    HxGameConfig& config = HxGameConfig::Instance();
    config.IsDebugMode = true;
    for (const bool damaged : {true, false}) {
        // The damaged round ends with a good file in place, so this removal is what makes the file
        // missing in the second round.
        std::filesystem::remove(DebugFile());
        if (damaged) std::ofstream(DebugFile(), std::ios::binary) << "not a save file";
        // Stale values show that the record is really replaced: fields left alone would keep true
        // and "XX".
        config.DebugConfig.IsSkipAds = true;
        config.DebugConfig.CurrentCountry = "XX";

        config.LoadCachedDebug();
        EXPECT_FALSE(config.DebugConfig.IsSkipAds) << damaged;
        EXPECT_EQ(config.DebugConfig.CurrentCountry, "") << damaged;

        // Reads the file itself, since resetting only the memory would leave the damaged file for
        // the next start.
        const engine::LoadResult written = SaveFile::LoadEntry(
            SaveFile::kDefaultKey, HxGameConfig::DebugDataFile, HxGameConfig::SaveSetting());
        ASSERT_EQ(written.status, engine::LoadResult::Ok) << damaged;
        EXPECT_EQ(written.value, engine::ToJsonText(HxDebugDataModel{}));
    }
}

TEST_F(HxGameConfigTest, save_settings_are_made_once_and_encrypt_into_the_data_folder) {
    const engine::SaveSettings& settings = HxGameConfig::SaveSetting();
    // Comparing addresses shows that one object is handed out each time, so a caller may keep the
    // reference.
    EXPECT_EQ(&settings, &HxGameConfig::SaveSetting());
    EXPECT_TRUE(settings.encrypt);
    EXPECT_EQ(settings.password, engine::SaveSettings::Default().password);
    ASSERT_TRUE(SaveFile::SaveEntry(SaveFile::kDefaultKey, "{\"secret\":1}", "probe", settings));
    std::ifstream file(m_dir / "probe", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    // Without this check an empty file would pass the search below.
    EXPECT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.find("secret"), std::string::npos);
}

}  // namespace
