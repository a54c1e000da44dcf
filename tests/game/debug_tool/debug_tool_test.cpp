/*
 * Tests the debug tool from its text parsers up to the popup a player would open. The fixture
 * registers the popup template and adds a config component, and each popup test sets debug mode
 * through that component before it asks for the tool. Edits then go through row callbacks or a
 * real input field into the live records. Closing the popup writes the debug record to the save
 * file, and the tests read it back both directly and through the config.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/io/json_record.h"
#include "engine/io/save_file.h"
#include "engine/ui/input_field.h"
#include "engine/ui/recycling_list_view.h"
#include "game/content/game_data_file_path.h"
#include "game/content/hx_game_config.h"
#include "game/debug_tool/gm_manager.h"
#include "game/debug_tool/ui_button_gm_tool.h"
#include "game/manager/game_manager.h"
#include "tests/game/profile/progression_test_support.h"

namespace Harbix::testing {
namespace {

using Gildrun::GMManager;
using Gildrun::UIButtonGMTool;

class DebugToolTest : public ProgressionTest {
  protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        GMManager::RegisterTemplate();
        config = engine::GameObject::Create("HxGameConfig")->AddComponent<HxGameConfig>();
    }
    // A debug build with the switch on, whatever this test program was built as.
    void TurnDebugOn() {
        config->IsDebugMode = true;
        config->LoadCachedDebug();
    }
    // The popup gets one frame to live before a test looks at it. A failed creation comes back as
    // null, so callers assert the result first.
    GMManager* OpenTool() {
        auto* gm = manager->CreatePopUp<GMManager>(
            GMManager::ResourcePathGMTool, Gildrun::PopUpAppearType::None, 0.4f, {}, true, true);
        world->Tick(kStep);
        return gm;
    }
    // Reads the entry from the save file and not from the config, so a test sees what was really
    // written. The checks are EXPECT because ASSERT cannot be used in a function that returns a
    // value; after a failed load the caller gets a default record.
    static HxDebugDataModel SavedDebugData() {
        HxDebugDataModel saved;
        const engine::LoadResult loaded =
            engine::SaveFile::LoadEntry(engine::SaveFile::kDefaultKey, GameDataFilePath::DEBUG_DATA,
                                        HxGameConfig::SaveSetting());
        EXPECT_EQ(loaded.status, engine::LoadResult::Ok);
        EXPECT_TRUE(engine::FromJsonText(loaded.value, saved));
        return saved;
    }

    HxGameConfig* config = nullptr;
};

// Text left over after the number, or a space before it, makes the parse fail, so "12a" does not
// count as 12.
TEST(GMManagerParse, integers_must_be_the_whole_text) {
    struct Case {
        const char* text;
        bool ok;
        long long value;
    };
    const Case cases[] = {{"12", true, 12}, {"-7", true, -7},  {"12a", false, 0},
                          {"", false, 0},   {"1.5", false, 0}, {" 3", false, 0}};
    for (const Case& c : cases) {
        long long value = 0;
        EXPECT_EQ(GMManager::ParseInt(c.text, value), c.ok) << c.text;
        // The out value is compared only after a success; what a refused text leaves in it is not
        // part of the contract.
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    double number = 0.0;
    EXPECT_TRUE(GMManager::ParseFloat("0.25", number));
    EXPECT_DOUBLE_EQ(number, 0.25);
    EXPECT_FALSE(GMManager::ParseFloat("0.25x", number));
    // The C library's strtod reads "inf" to its end as a number, so using up the whole text is not
    // enough to be accepted.
    EXPECT_FALSE(GMManager::ParseFloat("inf", number));
}

// Row positions are part of the check: the debug section's title is at 0, its four fields at 1 to
// 4, the remote section's title at 5 and its first field at 6. A field added to the debug record
// shifts the last two.
TEST_F(DebugToolTest, lists_both_records_in_order_and_an_int_takes_only_integer_text) {
    TurnDebugOn();
    Gildrun::RemoteConfigDataModel& remote = GameManager::Instance().RemoteConfigData();
    GMManager* gm = OpenTool();
    ASSERT_NE(gm, nullptr);
    const auto& rows = gm->Rows();
    // The highest index used below is 6, so the test has to stop here if there are fewer rows.
    ASSERT_GE(rows.size(), 7u);
    EXPECT_EQ(rows[0].kind, GMManager::RowKind::Header);
    EXPECT_EQ(rows[0].name, GMManager::SectionDebugConfig);
    EXPECT_EQ(rows[1].name, "IsSkipAds");
    EXPECT_EQ(rows[1].kind, GMManager::RowKind::Toggle);
    EXPECT_EQ(rows[3].kind, GMManager::RowKind::TextInput);
    EXPECT_EQ(rows[5].name, GMManager::SectionRemoteConfig);
    EXPECT_EQ(rows[6].name, "PlayerMoveSpeed");
    EXPECT_EQ(rows[6].kind, GMManager::RowKind::FloatInput);

    const GMManager::Row* times =
        gm->FindRow(GMManager::SectionRemoteConfig, "InterstitialMaxTimePlay");
    ASSERT_NE(times, nullptr);
    ASSERT_EQ(times->kind, GMManager::RowKind::IntInput);
    const int before = remote.InterstitialMaxTimePlay;
    // The last text is all digits but exceeds 2147483647, the largest 32-bit int. ParseInt fills a
    // long long, which can hold it, so the row needs a range check of its own before it stores the
    // number.
    for (const char* refused : {"12a", "", "99999999999"}) {
        EXPECT_FALSE(times->onText(refused)) << refused;
        EXPECT_EQ(remote.InterstitialMaxTimePlay, before) << refused;
    }
    EXPECT_TRUE(times->onText("12"));
    EXPECT_EQ(remote.InterstitialMaxTimePlay, 12);
    EXPECT_EQ(times->text(), "12");

    const GMManager::Row* speed = gm->FindRow(GMManager::SectionRemoteConfig, "PlayerMoveSpeed");
    ASSERT_NE(speed, nullptr);
    EXPECT_TRUE(speed->onText("7.5"));
    EXPECT_FLOAT_EQ(remote.PlayerMoveSpeed, 7.5f);
    // A refused text leaves the last accepted value, 7.5, in place.
    EXPECT_FALSE(speed->onText("fast"));
    EXPECT_FLOAT_EQ(remote.PlayerMoveSpeed, 7.5f);
}

TEST_F(DebugToolTest, edits_through_the_list_are_saved_to_debug_data_on_close_and_read_back) {
    TurnDebugOn();
    GMManager* gm = OpenTool();
    ASSERT_NE(gm, nullptr);
    // The list's own rows: the text input of CurrentCountry (row 3) and the IsSkipAds switch.
    engine::ui::RecyclingListView* list = gm->m_contentParent.Get();
    engine::ui::InputField* country = nullptr;
    // The list reuses its row objects, so a slot number is not a row number and RowIndexOf has to
    // translate. If row 3 has no object or no field, country stays null and the assert below ends
    // the test.
    for (int slot = 0; slot < list->RowObjectCount(); ++slot) {
        if (list->RowIndexOf(slot) != 3) continue;
        if (engine::Transform* field = list->RowObject(slot)->transform().Find("Input/Field")) {
            country = field->gameObject().GetComponent<engine::ui::InputField>();
        }
    }
    ASSERT_NE(country, nullptr);
    country->SetText("VN");
    EXPECT_EQ(config->DebugConfig.CurrentCountry, "VN");
    gm->FindRow(GMManager::SectionDebugConfig, "IsSkipAds")->onToggle(true);
    EXPECT_TRUE(config->IsSkipAds());

    ASSERT_TRUE(Tap("UI_PopUp_GMTool/ButtonClose"));
    const HxDebugDataModel saved = SavedDebugData();
    EXPECT_EQ(saved.CurrentCountry, "VN");
    EXPECT_TRUE(saved.IsSkipAds);

    // The record in memory is wiped first, so the values checked below can only come from the save
    // file.
    config->DebugConfig = {};
    config->LoadCachedDebug();
    EXPECT_EQ(config->DebugConfig.CurrentCountry, "VN");
    EXPECT_TRUE(config->DebugConfig.IsSkipAds);
}

TEST_F(DebugToolTest, the_button_exists_only_in_debug_mode_and_opens_the_tool) {
    config->IsDebugMode = false;
    EXPECT_EQ(UIButtonGMTool::CreateToolButton(), nullptr);
    // A button component added by hand is covered too: with debug mode off it deactivates the
    // object it sits on.
    engine::GameObject* stray = engine::GameObject::Create("StrayButton");
    stray->AddComponent<UIButtonGMTool>();
    EXPECT_FALSE(stray->ActiveSelf());

    TurnDebugOn();
    engine::GameObject* canvas = UIButtonGMTool::CreateToolButton();
    ASSERT_NE(canvas, nullptr);
    // A second call hands back the existing canvas instead of stacking another one.
    EXPECT_EQ(UIButtonGMTool::CreateToolButton(), canvas);
    engine::GameObject* button = world->Find("GMToolCanvas/ButtonGMTool");
    ASSERT_NE(button, nullptr);
    ASSERT_GT(engine::SendPointerClick(*button), 0);
    // A button inside the popup being on show is the proof that the click opened the tool.
    EXPECT_TRUE(IsShown("UI_PopUp_GMTool/ButtonPageShop"));
}

}  // namespace
}  // namespace Harbix::testing
