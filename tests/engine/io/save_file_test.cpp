/*
 * Saves, loads, damages and deletes files in a temporary folder to pin down how named entries are
 * kept. A save changes one entry, leaves the others as they were, goes through user_data.tmp and
 * keeps the previous content as user_data.bak. Loads give a status with the value, so a missing
 * file, a missing entry and a damaged file can be told apart. The tests look at the files and
 * their raw bytes as well as at what the calls return.
 */
#include "engine/io/save_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/io/save_cipher.h"
#include "tests/engine/io/io_test_support.h"
#include "tests/support/parsed_json.h"

namespace engine {
namespace {

using testing::LogCapture;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

class SaveFileTest : public ::testing::Test {
  protected:
    // Declared first because the settings and paths below are built from it.
    TempDir dir;
    SaveSettings settings{dir.path(), "test-password", true};
    std::filesystem::path main = dir / "user_data";
    std::filesystem::path backup = dir / "user_data.bak";
    std::filesystem::path temp = dir / "user_data.tmp";

    // A failed load comes back as text such as "<status 2>", so a comparison that fails shows the
    // status in its message.
    std::string Load(const char* key = "MyData") {
        LoadResult r = SaveFile::LoadEntry(key, "user_data", settings);
        return r.status == LoadResult::Ok ? r.value : "<status " + std::to_string(r.status) + ">";
    }
    std::string LoadBackup() {
        LoadResult r = SaveFile::LoadEntryFromBackup("MyData", "user_data", settings);
        return r.status == LoadResult::Ok ? r.value : "<status " + std::to_string(r.status) + ">";
    }
};

TEST_F(SaveFileTest, saved_entry_reads_back_and_is_not_stored_in_clear) {
    EXPECT_FALSE(SaveFile::Exists("user_data", settings));
    EXPECT_EQ(SaveFile::LoadEntry("MyData", "user_data", settings).status, LoadResult::Missing);

    const std::string record = R"({"CurrentLevel":3,"FirstTimePlayGame":"2024-05-01"})";
    ASSERT_TRUE(SaveFile::SaveEntry("MyData", record, "user_data", settings));
    EXPECT_TRUE(SaveFile::Exists("user_data", settings));
    EXPECT_EQ(Load(), record);
    // The field name must not appear in the raw bytes; a file written unencrypted would contain
    // it.
    EXPECT_EQ(ReadBytes(main).find("CurrentLevel"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(temp));
}

TEST_F(SaveFileTest, saving_one_entry_keeps_the_others) {
    ASSERT_TRUE(SaveFile::SaveEntry("MyData", "one", "user_data", settings));
    ASSERT_TRUE(SaveFile::SaveEntry("Other", "two", "user_data", settings));
    ASSERT_TRUE(SaveFile::SaveEntry("MyData", "three", "user_data", settings));
    EXPECT_EQ(Load("MyData"), "three");
    EXPECT_EQ(Load("Other"), "two");
    // NoEntry, not Missing: the file exists and opens, and just the entry is absent.
    EXPECT_EQ(SaveFile::LoadEntry("Absent", "user_data", settings).status, LoadResult::NoEntry);
}

TEST_F(SaveFileTest, subfolders_are_created_and_plain_mode_writes_a_json_object) {
    SaveSettings plain = settings;
    plain.encrypt = false;
    ASSERT_TRUE(SaveFile::SaveEntry("MyData", "notes", "Music/song_3.json", plain));
    auto json = ParsedJson<nlohmann::json>(ReadBytes(dir / "Music" / "song_3.json"));
    EXPECT_EQ(json, nlohmann::json({{"MyData", "notes"}}));
    // Reading a plain file as encrypted (or the other way round) is not silently accepted.
    EXPECT_EQ(SaveFile::LoadEntry("MyData", "Music/song_3.json", settings).status,
              LoadResult::Damaged);
}

TEST_F(SaveFileTest, bad_files_are_reported_damaged) {
    // Long enough that byte 60, changed below, falls in the ciphertext, which starts at byte 32
    // after the magic, salt and iv (4 + 16 + 12).
    ASSERT_TRUE(SaveFile::SaveEntry("MyData", std::string(300, 'r'), "user_data", settings));
    const std::string good = ReadBytes(main);
    struct Case {
        const char* name;
        std::function<std::string()> bytes;
        std::string password = "test-password";
    };
    // Up to the empty file, the bytes fail before any text comes out. The last three decrypt with
    // the right password and fail as content: an array, cut-off JSON, and a number where text
    // belongs.
    const Case cases[] = {
        {"truncated", [&] { return good.substr(0, good.size() - 5); }},
        {"truncated to the header", [&] { return good.substr(0, 32); }},
        {"tampered ciphertext byte",
         [&] {
             std::string b = good;
             b[60] ^= 0x01;
             return b;
         }},
        {"tampered salt byte",
         [&] {
             std::string b = good;
             // Byte 5 lies in the salt (bytes 4 to 19). The salt is not authenticated itself, but
             // another salt gives another key, and the tag then no longer matches.
             b[5] ^= 0x40;
             return b;
         }},
        {"tampered tag byte",
         [&] {
             std::string b = good;
             b.back() ^= 0x10;
             return b;
         }},
        {"wrong password", [&] { return good; }, "another-password"},
        {"random garbage",
         [] {
             std::string b;
             // A fixed sequence (7, 138, 18, ...), the same in each run. It doesn't start with the
             // magic, though at 500 bytes it is long enough for a header and tag.
             for (int i = 0; i < 500; ++i) b.push_back(static_cast<char>((i * 131 + 7) % 251));
             return b;
         }},
        {"empty file", [] { return std::string(); }},
        {"encrypted text that is not an object",
         [] { return *SaveCipher::Encrypt("[\"MyData\"]", "test-password"); }},
        {"encrypted text that is not JSON",
         [] { return *SaveCipher::Encrypt("{\"MyData\":", "test-password"); }},
        {"entry that is not text",
         [] { return *SaveCipher::Encrypt("{\"MyData\":12}", "test-password"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(main, c.bytes());
        SaveSettings s = settings;
        s.password = c.password;
        LogCapture log;
        LoadResult r = SaveFile::LoadEntry("MyData", "user_data", s);
        EXPECT_EQ(r.status, LoadResult::Damaged);
        // No part of what was read may be handed out with a failure.
        EXPECT_TRUE(r.value.empty());
        EXPECT_TRUE(log.Has(LogLevel::Warning, "user_data"));
    }
}

// An interrupted save leaves its temporary file; whatever is in it, the main file still holds the
// last completed save, and the next save goes through.
TEST_F(SaveFileTest, interrupted_save_leaves_the_old_content_loadable) {
    ASSERT_TRUE(SaveFile::SaveEntry("MyData", "old", "user_data", settings));
    TempDir elsewhere;
    SaveSettings other = settings;
    other.directory = elsewhere.path();
    // The same settings in another folder give a complete, valid file to plant as the temporary
    // one.
    ASSERT_TRUE(SaveFile::SaveEntry("MyData", "new", "user_data", other));
    const std::string completeNew = ReadBytes(elsewhere / "user_data");

    // The 20-byte piece ends after the magic and salt, inside the header.
    const std::pair<const char*, std::string> leftovers[] = {
        {"complete new file, not yet renamed", completeNew},
        {"partly written", completeNew.substr(0, 20)},
        {"empty", ""},
    };
    for (const auto& [name, bytes] : leftovers) {
        SCOPED_TRACE(name);
        WriteBytes(temp, bytes);
        EXPECT_TRUE(SaveFile::Exists("user_data", settings));
        EXPECT_EQ(Load(), "old");
    }
    // The last leftover, the empty one, is still there as the .tmp when the main file goes.
    std::filesystem::remove(main);
    EXPECT_FALSE(SaveFile::Exists("user_data", settings)) << "a lone .tmp is not a save";
    EXPECT_EQ(SaveFile::LoadEntry("MyData", "user_data", settings).status, LoadResult::Missing);

    ASSERT_TRUE(SaveFile::SaveEntry("MyData", "next", "user_data", settings));
    EXPECT_EQ(Load(), "next");
    EXPECT_FALSE(std::filesystem::exists(temp));
}

TEST_F(SaveFileTest, backup_holds_the_previous_good_content) {
    ASSERT_TRUE(SaveFile::SaveEntry("MyData", "v1", "user_data", settings));
    EXPECT_EQ(SaveFile::LoadEntryFromBackup("MyData", "user_data", settings).status,
              LoadResult::Missing);
    // The backup is one save behind the whole file, not one behind for each entry: this save
    // copies {MyData: v1} to it, the next one {v1, kept}, and the v3 save {v2, kept}.
    ASSERT_TRUE(SaveFile::SaveEntry("Other", "kept", "user_data", settings));
    ASSERT_TRUE(SaveFile::SaveEntry("MyData", "v2", "user_data", settings));
    EXPECT_EQ(LoadBackup(), "v1");
    ASSERT_TRUE(SaveFile::SaveEntry("MyData", "v3", "user_data", settings));
    EXPECT_EQ(LoadBackup(), "v2");

    // A damaged main file is not copied over the good backup; its other entries come from there.
    WriteBytes(main, "garbage");
    // The main file can't be read, so the save starts from the backup {v2, kept}, writes {v4,
    // kept} and leaves the backup as it was.
    ASSERT_TRUE(SaveFile::SaveEntry("MyData", "v4", "user_data", settings));
    EXPECT_EQ(Load(), "v4");
    EXPECT_EQ(Load("Other"), "kept");
    EXPECT_EQ(LoadBackup(), "v2");
}

TEST_F(SaveFileTest, delete_removes_the_file_and_its_backup) {
    ASSERT_TRUE(SaveFile::SaveEntry("MyData", "a", "user_data", settings));
    // The second save is needed to make a backup; a first one has no earlier content to keep.
    ASSERT_TRUE(SaveFile::SaveEntry("MyData", "b", "user_data", settings));
    ASSERT_TRUE(std::filesystem::exists(backup));
    EXPECT_TRUE(SaveFile::DeleteFile("user_data", settings));
    EXPECT_FALSE(SaveFile::Exists("user_data", settings));
    EXPECT_FALSE(std::filesystem::exists(backup));
    EXPECT_TRUE(SaveFile::DeleteFile("user_data", settings)) << "nothing left is still success";
}

TEST_F(SaveFileTest, names_that_leave_the_folder_are_refused) {
    for (const char* name : {"../x", "/etc/passwd", "a//b", "Music/../../x", "a\\b", ""}) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_FALSE(SaveFile::SaveEntry("MyData", "v", name, settings));
        EXPECT_FALSE(SaveFile::Exists(name, settings));
        // A refused name loads as Missing, like an absent file; the warning is what tells the two
        // apart.
        EXPECT_EQ(SaveFile::LoadEntry("MyData", name, settings).status, LoadResult::Missing);
        // Differs from a valid name with no file, for which DeleteFile returns true.
        EXPECT_FALSE(SaveFile::DeleteFile(name, settings));
        EXPECT_TRUE(log.Has(LogLevel::Warning, "refused"));
    }
    // Both "../x" and "Music/../../x" lead here.
    EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "x"));
}

}  // namespace
}  // namespace engine
