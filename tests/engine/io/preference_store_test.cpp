#include "engine/io/preference_store.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include <sqlite3.h>

#include "engine/io/app_paths.h"
#include "engine/io/player_prefs.h"
#include "tests/engine/io/io_test_support.h"

namespace engine {
namespace {

using testing::LogCapture;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

class PreferenceStoreTest : public ::testing::Test {
  protected:
    TempDir dir;
    // Built from dir, so it must stay declared after it: members are initialized in declaration
    // order.
    std::filesystem::path file = dir / "prefs.sqlite";
};

TEST_F(PreferenceStoreTest, values_of_each_type_survive_close_and_reopen) {
    {
        PreferenceStore store(file);
        EXPECT_TRUE(store.SetInt("coins", -42));
        EXPECT_TRUE(store.SetInt("max", INT_MAX));
        EXPECT_TRUE(store.SetFloat("volume", 0.35f));
        EXPECT_TRUE(store.SetString("last_date", "2024-05-01 10:00"));
        EXPECT_TRUE(store.SetString("empty", ""));
        EXPECT_TRUE(store.SetInt("overwritten", 1));
        EXPECT_TRUE(store.SetInt("overwritten", 2));
        EXPECT_TRUE(store.IsPersistent());
    }
    // The first store was closed at the end of its scope, so these values can only come from the
    // file.
    PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("coins"), -42);
    EXPECT_EQ(store.GetInt("max"), INT_MAX);
    EXPECT_FLOAT_EQ(store.GetFloat("volume"), 0.35f);
    EXPECT_EQ(store.GetString("last_date"), "2024-05-01 10:00");
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "default"), "");
    EXPECT_EQ(store.GetInt("overwritten"), 2);
    EXPECT_EQ(store.GetInt("absent", 9), 9);
}

TEST_F(PreferenceStoreTest, reading_a_key_as_another_type_gives_the_default) {
    PreferenceStore store(file);
    store.SetInt("an_int", 5);
    store.SetFloat("a_float", 2.5f);
    // Text that looks like a number is still text: GetInt returns the default and does not parse
    // the 7. Likewise, a stored int is not widened for GetFloat.
    store.SetString("a_text", "7");

    EXPECT_EQ(store.GetString("an_int", "d"), "d");
    EXPECT_FLOAT_EQ(store.GetFloat("an_int", -1.f), -1.f);
    EXPECT_EQ(store.GetInt("a_float", 3), 3);
    EXPECT_EQ(store.GetInt("a_text", 4), 4);
    EXPECT_FLOAT_EQ(store.GetFloat("a_text", 1.f), 1.f);

    // Writing another type replaces the value and its type.
    store.SetString("an_int", "now text");
    EXPECT_EQ(store.GetInt("an_int", 0), 0);
    EXPECT_EQ(store.GetString("an_int"), "now text");
}

TEST_F(PreferenceStoreTest, deleted_keys_are_gone_after_reopen) {
    {
        PreferenceStore store(file);
        EXPECT_FALSE(store.HasKey("a"));
        store.SetInt("a", 1);
        store.SetFloat("b", 1.f);
        store.SetString("c", "x");
        EXPECT_TRUE(store.HasKey("a"));
        EXPECT_TRUE(store.DeleteKey("a"));
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("a", 8), 8);
    }
    {
        PreferenceStore store(file);
        // This second opening checks that the single deletion was saved, then clears the rest; the
        // third opening checks the clearing.
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_TRUE(store.HasKey("b"));
        EXPECT_TRUE(store.DeleteAll());
    }
    PreferenceStore store(file);
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
}

// Rows stored in descending key order under a schema that says ascending: every page is sound,
// but a lookup misses rows, so a write that reports success is not found by the next read.
void RowsOutOfKeyOrder(const std::filesystem::path& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    std::string sql =
        "CREATE TABLE prefs(key TEXT NOT NULL, kind INTEGER NOT NULL, value, "
        "PRIMARY KEY(key DESC)) WITHOUT ROWID;";
    for (int i = 0; i < 400; ++i) {
        sql += "INSERT INTO prefs VALUES('key_" + std::to_string(i) + "', 2, 'v');";
    }
    sql +=
        "PRAGMA writable_schema=ON;"
        "UPDATE sqlite_schema SET sql='CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, "
        "kind INTEGER NOT NULL, value) WITHOUT ROWID' WHERE name='prefs';";
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// A file that is not a database, a real one with a damaged page, and one whose rows are sound
// but out of their key's order.
TEST_F(PreferenceStoreTest, damaged_file_is_moved_aside_and_replaced_by_an_empty_store) {
    auto garbage = [](const std::filesystem::path& path) {
        WriteBytes(path, std::string(3000, '\x5a') + "not a database at all");
    };
    auto damagedPage = [](const std::filesystem::path& path) {
        {
            PreferenceStore store(path);
            for (int i = 0; i < 400; ++i) {
                store.SetString("key_" + std::to_string(i), std::string(64, 'v'));
            }
        }
        std::string bytes = ReadBytes(path);
        ASSERT_GT(bytes.size(), 3u * 4096);
        for (std::size_t i = 4096; i < 3u * 4096; ++i) bytes[i] = static_cast<char>(i * 7);
        WriteBytes(path, bytes);
    };
    for (const auto& damage :
         {std::function<void(const std::filesystem::path&)>(garbage),
          std::function<void(const std::filesystem::path&)>(damagedPage),
          std::function<void(const std::filesystem::path&)>(RowsOutOfKeyOrder)}) {
        TempDir caseDir;
        std::filesystem::path path = caseDir / "prefs.sqlite";
        damage(path);
        std::string damagedBytes = ReadBytes(path);

        LogCapture log;
        {
            PreferenceStore store(path);
            EXPECT_TRUE(log.Has(LogLevel::Error, "damaged"));
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_FALSE(store.HasKey("key_1"));
            EXPECT_TRUE(store.SetInt("fresh", 3));
        }
        std::filesystem::path aside = path;
        aside += ".damaged";
        EXPECT_EQ(ReadBytes(aside), damagedBytes);
        PreferenceStore reopened(path);
        EXPECT_EQ(reopened.GetInt("fresh"), 3);
    }
}

TEST_F(PreferenceStoreTest, unopenable_location_falls_back_to_memory) {
    // A plain file stands where a folder is needed, so opening fails regardless of the user's
    // permissions.
    WriteBytes(dir / "not_a_folder", "x");
    LogCapture log;
    PreferenceStore store(dir / "not_a_folder" / "prefs.sqlite");
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(log.Has(LogLevel::Error, "in memory"));
    // Writes succeed in memory too, so a true result does not mean the value was saved;
    // IsPersistent tells the difference.
    EXPECT_TRUE(store.SetString("k", "v"));
    EXPECT_EQ(store.GetString("k"), "v");
}

TEST_F(PreferenceStoreTest, player_prefs_opens_the_data_folder_store_unless_told_otherwise) {
    AppPaths::SetDataDir(dir.path());
    // Closes any store left open earlier, so that the next call opens the default one in the new
    // data folder.
    PlayerPrefs::Close();
    EXPECT_TRUE(PlayerPrefs::SetInt("sound_status", 1));
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.sqlite"));

    std::filesystem::path other = dir / "other.sqlite";
    PlayerPrefs::Open(other);
    // Opening another file switches stores: the value written to the default one is not visible
    // here.
    EXPECT_FALSE(PlayerPrefs::HasKey("sound_status"));
    PlayerPrefs::SetString("daily_reward_show", "today");
    PlayerPrefs::Close();
    PlayerPrefs::Open(other);
    EXPECT_EQ(PlayerPrefs::GetString("daily_reward_show"), "today");
    PlayerPrefs::Close();

    EXPECT_EQ(PlayerPrefs::GetInt("sound_status"), 1);  // lazily reopened default store
    // The open store and the data folder are shared by the whole process, so both are reset for
    // the tests that follow.
    PlayerPrefs::Close();
    AppPaths::SetDataDir({});
}

}  // namespace
}  // namespace engine
