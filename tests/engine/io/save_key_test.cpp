// The save key prepared off the calling thread: who needs it first waits for that derivation
// (and only that one), and the files stay in the format stored saves have.
#include <gtest/gtest.h>

#include <atomic>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "engine/io/save_cipher.h"
#include "engine/io/save_file.h"
#include "tests/engine/io/io_test_support.h"
#include "tests/engine/io/key_worker_hold.h"
#include "tests/engine/io/reference_save_format.h"
#include "tests/support/parsed_json.h"

namespace engine {
namespace {

using testing::KeyWorkerHold;
using testing::ReadBytes;
using testing::ReferenceOpen;
using testing::ReferenceSeal;
using testing::TempDir;
using testing::WriteBytes;

constexpr const char* kPassword = "test-password";
const std::string kSaltA(16, 'A');
const std::string kSaltB(16, 'B');
const std::string kIv(12, 'i');

class SaveKeyTest : public ::testing::Test {
  protected:
    KeyWorkerHold hold;
    TempDir dir;
    SaveSettings settings{dir.path(), kPassword, true};
    std::filesystem::path main = dir / "user_data";
    std::filesystem::path backup = dir / "user_data.bak";

    static std::string Sealed(std::string_view value, const std::string& salt,
                              std::string_view password = kPassword) {
        return ReferenceSeal(nlohmann::json({{"MyData", value}}).dump(), password, salt, kIv);
    }
    std::string Load(std::string_view file = "user_data") {
        LoadResult r = SaveFile::LoadEntry("MyData", file, settings);
        return r.status == LoadResult::Ok ? r.value : "<status " + std::to_string(r.status) + ">";
    }
};

TEST_F(SaveKeyTest, first_save_waits_for_the_prepared_key_and_the_old_format_reads_it) {
    const std::uint64_t before = SaveCipher::KeysDerived();
    SaveFile::PrepareKey("user_data", settings);  // no file yet: the salt a first save gets
    EXPECT_EQ(SaveCipher::KeysDerived(), before + 1);

    std::atomic<bool> saved{false};
    std::thread saver(
        [&] { saved = SaveFile::SaveEntry("MyData", "first", "user_data", settings); });
    hold.OpenWhenSomeoneWaits();
    saver.join();
    EXPECT_TRUE(hold.SawWaiter()) << "the save did not wait for the key under way";
    EXPECT_TRUE(saved);
    // It waited for that derivation rather than running one of its own.
    EXPECT_EQ(SaveCipher::KeysDerived(), before + 1);

    const std::optional<std::string> plain = ReferenceOpen(ReadBytes(main), kPassword);
    ASSERT_TRUE(plain) << "the file is not in the stored format";
    EXPECT_EQ(ParsedJson<nlohmann::json>(*plain), nlohmann::json({{"MyData", "first"}}));
    // Later saves and loads reuse the key.
    ASSERT_TRUE(SaveFile::SaveEntry("MyData", "second", "user_data", settings));
    EXPECT_EQ(Load(), "second");
    EXPECT_EQ(SaveCipher::KeysDerived(), before + 1);
}

TEST_F(SaveKeyTest, the_key_comes_from_the_file_there_and_reads_find_it_ready_or_wait) {
    struct Case {
        const char* name;
        std::string mainBytes;  // empty: no file
        std::string backupBytes;
        std::string expectMain;
        std::string expectBackup;
    };
    const std::string damaged = [] {
        std::string bytes = Sealed("tampered", kSaltA);
        bytes[bytes.size() - 20] ^= 0x5a;
        return bytes;
    }();
    const Case cases[] = {
        {"stored save", Sealed("stored", kSaltA), "", "stored", "<status 1>"},
        {"save and its copy", Sealed("new", kSaltA), Sealed("old", kSaltA), "new", "old"},
        // A main file that is not ours takes the key from the copy the last save kept.
        {"garbage main, good copy", "not a save at all, long enough to hold a header",
         Sealed("kept", kSaltB), "<status 2>", "kept"},
        {"tampered main, good copy", damaged, Sealed("kept", kSaltA), "<status 2>", "kept"},
        {"another password's save", Sealed("theirs", kSaltA, "other-password"), "", "<status 2>",
         "<status 1>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveCipher::ForgetKeys();
        std::filesystem::remove(main);
        std::filesystem::remove(backup);
        if (!c.mainBytes.empty()) WriteBytes(main, c.mainBytes);
        if (!c.backupBytes.empty()) WriteBytes(backup, c.backupBytes);
        const std::uint64_t before = SaveCipher::KeysDerived();
        SaveFile::PrepareKey("user_data", settings);
        hold.Open();
        EXPECT_EQ(Load(), c.expectMain);
        LoadResult kept = SaveFile::LoadEntryFromBackup("MyData", "user_data", settings);
        EXPECT_EQ(kept.status == LoadResult::Ok ? kept.value
                                                : "<status " + std::to_string(kept.status) + ">",
                  c.expectBackup);
        // One derivation covers every file of the install: they share the salt.
        EXPECT_EQ(SaveCipher::KeysDerived(), before + 1);
    }
}

TEST_F(SaveKeyTest, a_key_prepared_twice_is_derived_once_and_other_keys_do_not_wait) {
    WriteBytes(main, Sealed("stored", kSaltA));
    WriteBytes(dir / "other", Sealed("other", kSaltB));
    const std::uint64_t before = SaveCipher::KeysDerived();
    SaveFile::PrepareKey("user_data", settings);
    SaveFile::PrepareKey("user_data", settings);  // a second launch before the first key is ready
    EXPECT_EQ(SaveCipher::KeysDerived(), before + 1);
    // A file with another salt derives its own key on the caller, while the held one waits.
    EXPECT_EQ(Load("other"), "other");
    EXPECT_EQ(SaveCipher::KeysDerived(), before + 2);
    hold.Open();
    EXPECT_EQ(Load(), "stored");
    EXPECT_EQ(SaveCipher::KeysDerived(), before + 2);
}

}  // namespace
}  // namespace engine
