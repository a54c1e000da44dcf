/*
 * Spoils the saved record between two launches and checks what the next launch makes of it: the
 * main file, the copy kept beside it, or a new record. The coins differ in the three, so the
 * balance loaded tells which source was used. Files are changed inside the callback given to
 * `Relaunch`, and the following `Launch` reads them. The last table goes further, to single
 * members that are missing, mistyped or out of range.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/engine/io/io_test_support.h"
#include "tests/game/profile/profile_test_support.h"

namespace Harbix::testing {
namespace {

using engine::LogLevel;

class ProfileLoadTest : public ProfileTest {
  protected:
    // Three saves: coins 100 (new record), 500, then 700; the kept copy holds 500.
    void SaveThreeTimes() {
        ProfileManager& profile = Launch();
        // Each save needs its own settled write: changes inside one save window share a write, and
        // the kept copy would then not hold 500.
        Settle();
        profile.SetCoinSavedNow(500);
        Settle();
        profile.SetCoinSavedNow(700);
        Settle();
        ASSERT_EQ(Saved()->Coin, 700);
        ASSERT_EQ(SavedBackup()->Coin, 500);
    }
    static void Damage(const std::filesystem::path& file) {
        std::string bytes = engine::testing::ReadBytes(file);
        // Makes sure there is a real record to spoil, with a middle byte to hit.
        ASSERT_GT(bytes.size(), 40u);
        // XOR with a nonzero value is certain to change the byte, while the file keeps its size.
        bytes[bytes.size() / 2] ^= 0x5a;
        engine::testing::WriteBytes(file, bytes);
    }
    std::filesystem::path BackupPath() const {
        // `+=` appends to the file name itself, where `/=` would add a folder level.
        return std::filesystem::path(UserDataPath()) += ".bak";
    }
};

TEST_F(ProfileLoadTest, a_damaged_user_data_loads_the_copy_from_before_its_last_save) {
    SaveThreeTimes();
    Relaunch([&] { Damage(UserDataPath()); });
    // Drops what the earlier launch logged, so the warning looked for below must come from this
    // one.
    log.lines.clear();

    ProfileManager& profile = Launch();
    // 500 can only be the kept copy here: the damaged file held 700 and a new record would start
    // with 100.
    EXPECT_EQ(profile.Coin(), 500);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "loaded the copy from before its last save"));
    EXPECT_FALSE(profile.IsSavePending());  // nothing changed, nothing written yet

    // The next save replaces the damaged file and keeps the good copy.
    profile.SetCoinSavedNow(650);
    Settle();
    EXPECT_EQ(Saved()->Coin, 650);
    EXPECT_EQ(SavedBackup()->Coin, 500);
}

TEST_F(ProfileLoadTest, a_new_record_only_when_neither_copy_loads) {
    SaveThreeTimes();
    Relaunch([&] {
        Damage(UserDataPath());
        Damage(BackupPath());
    });
    log.lines.clear();

    ProfileManager& profile = Launch();
    EXPECT_EQ(profile.Coin(), 100);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "creating a new record"));
    Settle();
    EXPECT_EQ(Saved()->Coin, 100);
}

TEST_F(ProfileLoadTest, a_readable_file_with_an_unusable_text_falls_back_to_the_kept_copy) {
    // The third text has balanced brackets; it is the nesting, 50000 levels deep, that makes it
    // unusable.
    const std::string texts[] = {
        "{\"Coin\": 12",      // cut short: not JSON
        "{\"Coin\": 1e400}",  // a number no double holds
        "{\"Coin\": 12, \"x\": " + std::string(50000, '[') + std::string(50000, ']') + "}",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 20));
        SaveThreeTimes();
        // The text goes in as a regular save, so the file reads well and the fault lies in its
        // content. That save also moves 700 into the kept copy, where damaging the file in place
        // would leave 500 there.
        Relaunch([&] { WriteRecordText(text); });
        EXPECT_EQ(Launch().Coin(), 700);  // the kept copy is the 700 the text replaced
        // Clears this round's record so that the next text does not start from it.
        Relaunch([&] { engine::SaveFile::DeleteFile("user_data", Settings()); });
    }
}

TEST_F(ProfileLoadTest, bad_record_texts_fall_back_without_crashing) {
    struct Case {
        const char* name;
        const char* text;
        int coin;
        int level;
        int currentLevel;
        std::string nameField;
        std::size_t highScores;
        std::string achievementProperties;
        const char* logged;  // part of a warning
    };
    // Coins tell two kinds of failure apart. A text that cannot be used as a whole gives a new
    // record with 100 coins, while a bad member in a usable text falls back alone: "huge_numbers"
    // ends with Coin 0 but keeps Level 3.
    const Case cases[] = {
        {"not_json", "{oops", 100, 1, 0, "", 0, "", "creating a new record"},
        {"not_an_object", "[1, 2, 3]", 100, 1, 0, "", 0, "", "creating a new record"},
        {"empty", "", 100, 1, 0, "", 0, "", "creating a new record"},
        {"number_beyond_double", R"({"Coin":1e400,"Level":3})", 100, 1, 0, "", 0, "",
         "creating a new record"},
        {"wrong_types", R"({"Coin":"lots","Level":true,"Name":5,"CurrentLevel":[2]})", 0, 1, 0, "",
         0, "", "keeping its initial value"},
        {"huge_numbers", R"({"Coin":1e30,"CurrentLevel":99999999999,"Level":3})", 0, 3, 0, "", 0,
         "", "out of range"},
        {"missing_and_extra_members", R"({"Coin":42,"Unknown":{"x":1},"Name":"Ana"})", 42, 1, 0,
         "Ana", 0, "", ""},
        {"negative_coin", R"({"Coin":-5,"CurrentLevel":2})", 0, 1, 2, "", 0, "", "negative"},
        {"achievement_properties_not_json", R"({"Coin":7,"AchievementPropertiesValue":"{broken"})",
         7, 1, 0, "", 0, "", "is not JSON"},
        {"achievement_properties_kept_when_json",
         R"({"Coin":7,"AchievementPropertiesValue":"{\"List\":[]}"})", 7, 1, 0, "", 0,
         R"({"List":[]})", ""},
        {"bad_member_inside_a_score", R"({"Coin":9,"ListHighScore":[{"ID":1,"Score":"x"}]})", 9, 1,
         0, "", 1, "", "ListHighScore[0].Score"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Deleting first leaves no copy from the case before; otherwise the unusable texts would
        // load that copy and not reach the new record.
        Relaunch([&] {
            engine::SaveFile::DeleteFile("user_data", Settings());
            WriteRecordText(c.text);
        });
        log.lines.clear();
        ProfileManager& profile = Launch();
        EXPECT_EQ(profile.Coin(), c.coin);
        EXPECT_EQ(profile.Level(), c.level);
        EXPECT_EQ(profile.CurrentLevel(), c.currentLevel);
        EXPECT_EQ(profile.Name(), c.nameField);
        EXPECT_EQ(profile.UserData().ListHighScore.size(), c.highScores);
        EXPECT_EQ(profile.AchievementPropertiesValue(), c.achievementProperties);
        // An empty `logged` skips the check; it does not assert that the log stayed quiet.
        if (*c.logged) {
            EXPECT_TRUE(log.Has(LogLevel::Warning, c.logged));
        }
    }
}

}  // namespace
}  // namespace Harbix::testing
