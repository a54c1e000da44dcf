/*
 * Checks the settings popup and the update popup from the outside: a test opens one through the
 * popup manager, presses its buttons, then looks at the switch labels, the stored preferences, the
 * audio event log or the recorded analytics events. Presses go through Tap on a scene path where
 * the button wiring matters, or straight to OnButtonSound or OnButtonUpdate where only the handler
 * does. The audio log and the remote config are reached through process-wide accessors, so the
 * tests that depend on them clear or set them first.
 */
#include "game/ui/ui_pop_up_setting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/io/player_prefs.h"
#include "game/audio/sound_manager.h"
#include "game/audio/vibration_setting.h"
#include "game/content/remote_config.h"
#include "game/rules/gildrun_config.h"
#include "game/ui/ui_hooks.h"
#include "game/ui/ui_pop_up_update_game.h"
#include "tests/game/ui/ui_test_support.h"
#include "tests/support/fake_ports.h"
#include "tests/support/log_capture.h"

namespace {

using Harbix::Gildrun::CommonPopUpTemplates;
using Harbix::Gildrun::GildrunConfig;
using Harbix::Gildrun::PopUpAppearType;
using Harbix::Gildrun::UIHooks;
using Harbix::Gildrun::UIPopUpSetting;
using Harbix::Gildrun::UIPopUpUpdateGame;

constexpr const char* kSettingPath = "PopupCanvas/PopUpParent/UI_PopUp_Setting/";

class SettingPopUpTest : public PopUpWorldTest {
  protected:
    // Creates the popup and runs one frame, because m_arrayToggles is filled only by Start. After
    // a scene reload, manager must point at the new layer before this is called again.
    UIPopUpSetting* OpenSetting() {
        auto* popup =
            manager->CreatePopUp<UIPopUpSetting>(CommonPopUpTemplates::ResourcePathUIPopUpSetting,
                                                 PopUpAppearType::None, 0.4f, {}, true, false);
        world.Tick(kStep);  // Start loads the switches
        return popup;
    }
};

TEST_F(SettingPopUpTest, switches_start_from_stored_values_and_persist_across_a_reopen) {
    UIPopUpSetting* setting = OpenSetting();
    ASSERT_NE(setting, nullptr);
    // Copies of the two label texts, index 0 for off and 1 for on; they are still compared after
    // the first popup has gone with its scene.
    const std::string off = setting->m_toggleState[0];
    const std::string on = setting->m_toggleState[1];
    // Nothing stored: all three on.
    EXPECT_EQ(setting->m_arrayToggles, (std::array<std::string, 3>{on, on, on}));

    for (const char* button : {"ButtonSound", "ButtonMusic", "ButtonVibration"}) {
        EXPECT_TRUE(Tap(std::string(kSettingPath) + button)) << button;
    }
    EXPECT_EQ(setting->m_arrayToggles, (std::array<std::string, 3>{off, off, off}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GildrunConfig::MUSIC_STATUS), 1);  // 1 = music off
    // Sound and vibration store 0 for off, the reverse of music, so the three keys can't share one
    // reading rule.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Harbix::SoundManager::SOUND_STATUS), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Harbix::VibrationSetting::VIBRATION_STATUS), 0);

    // Closing the store and opening the same file makes the second popup read what was saved, not
    // values still held in memory.
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::Open(dir / "prefs.sqlite");
    world.Scenes().LoadScene(0);  // the old layer goes with its scene
    world.Tick(kStep);
    manager = CommonPopUpTemplates::CreatePopUpLayer();
    UIPopUpSetting* reopened = OpenSetting();
    EXPECT_EQ(reopened->m_arrayToggles, (std::array<std::string, 3>{off, off, off}));

    EXPECT_TRUE(Tap(std::string(kSettingPath) + "ButtonMusic"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GildrunConfig::MUSIC_STATUS), 0);
    EXPECT_EQ(reopened->m_arrayToggles[UIPopUpSetting::kMusic], on);
}

// Counts the button clicks in the audio log since it was last cleared, so callers compare running
// totals, not single presses.
int ButtonSounds() {
    int count = 0;
    for (const auto& e : engine::Audio::Backend().EventLog()) {
        if (e.path == Harbix::SoundManager::BUTTON_SOUND) ++count;
    }
    return count;
}

TEST_F(SettingPopUpTest, switches_reach_the_sound_manager_and_the_games_vibration_setting) {
    engine::Audio::Backend().ClearEventLog();

    UIPopUpSetting* setting = OpenSetting();
    EXPECT_TRUE(UIHooks::IsVibration());
    setting->OnButtonSound(UIPopUpSetting::kVibration);
    EXPECT_FALSE(UIHooks::IsVibration());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Harbix::VibrationSetting::VIBRATION_STATUS, 1), 0);
    EXPECT_EQ(ButtonSounds(), 1);

    // Turning the sound off silences the very next button.
    setting->OnButtonSound(UIPopUpSetting::kSound);
    EXPECT_FALSE(Harbix::SoundManager::Instance().IsSoundOn());
    EXPECT_EQ(setting->m_arrayToggles[UIPopUpSetting::kSound], setting->m_toggleState[0]);
    // The press that turns sound off is still heard, since the click is played before the switch
    // changes: the total goes from 1 to 2. The music press after it adds nothing.
    EXPECT_EQ(ButtonSounds(), 2);
    setting->OnButtonSound(UIPopUpSetting::kMusic);
    EXPECT_EQ(ButtonSounds(), 2);

    // Capturing starts here so that the line found can only come from the bad index;
    // m_arrayToggles has three entries, so 7 lies past its end.
    LogCapture log;
    setting->OnButtonSound(7);  // no such switch: logged, nothing changes
    EXPECT_FALSE(log.lines.empty());

    setting->OnButtonSound(UIPopUpSetting::kSound);  // clicks before the switch: still silent
    EXPECT_EQ(ButtonSounds(), 2);
    EXPECT_TRUE(Tap(std::string(kSettingPath) + "ButtonClose"));
    EXPECT_EQ(ButtonSounds(), 3);
    // Closing deactivates the popup and does not destroy it, which is why the pointer can still be
    // read here.
    EXPECT_FALSE(setting->gameObject().ActiveSelf());
}

TEST_F(SettingPopUpTest, update_popup_opens_only_plain_web_links_and_reports_its_events) {
    // Both lists are declared before the fake ports whose callbacks fill them by reference, so
    // they outlive those ports when the test ends.
    std::vector<std::string> events;
    std::vector<std::string> opened;
    // A reference into the current config: assigning to url further down changes the configured
    // link itself, not a local copy.
    std::string& url = Harbix::Gildrun::RemoteConfig::Current().URLNewGame;
    url = "https://example.com/gildrun2";
    Harbix::Gildrun::ScopedPort<Harbix::Gildrun::IAnalytics, Harbix::Gildrun::FakeAnalytics>
        analytics;
    analytics->logEvent = [&](std::string_view e, const Harbix::Gildrun::EventParams&) {
        events.emplace_back(e);
    };
    Harbix::Gildrun::ScopedPort<Harbix::Gildrun::IDevice, Harbix::Gildrun::FakeDevice> device;
    device->openLink = [&](std::string_view u) {
        opened.emplace_back(u);
        return true;
    };

    auto* update =
        manager->CreatePopUp<UIPopUpUpdateGame>(CommonPopUpTemplates::UI_POPUP_UPDATE_GAME);
    ASSERT_NE(update, nullptr);
    EXPECT_TRUE(Tap("PopupCanvas/PopUpParent/UI_PopUp_UpdateGame/ButtonUpdate"));
    EXPECT_EQ(opened, (std::vector<std::string>{url}));
    // Creating the popup gives the show event; the single tap gives click and then close.
    EXPECT_EQ(events, (std::vector<std::string>{"popup_update_game_show", "popup_update_game_click",
                                                "popup_update_game_close"}));

    LogCapture log;
    for (const char* bad : {"", "file:///etc/passwd", "https://x.com/a b", "javascript:alert(1)",
                            "https://x.com/;\nrm -rf /"}) {
        // Each pass shows the popup again but calls the handler through the first pointer, which
        // relies on that object surviving its close.
        url = bad;
        manager->CreatePopUp(CommonPopUpTemplates::UI_POPUP_UPDATE_GAME);
        update->OnButtonUpdate();
    }
    // The one entry is the good link from the tap above; had any of the five others reached
    // openLink, the size would be larger.
    EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
