// The save key a launch prepares off the main thread: loads and saves at start-up and across a
// restart wait for it when they must, and bad files fall back as before.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/io/json_record.h"
#include "engine/io/save_cipher.h"
#include "tests/engine/io/io_test_support.h"
#include "tests/engine/io/key_worker_hold.h"
#include "tests/engine/io/reference_save_format.h"
#include "tests/game/profile/profile_test_support.h"

namespace Harbix::testing {
namespace {

using engine::LogLevel;
using engine::SaveCipher;
using engine::testing::KeyWorkerHold;
using engine::testing::ReadBytes;
using engine::testing::ReferenceOpen;
using engine::testing::ReferenceSeal;
using engine::testing::WriteBytes;

class ProfileSaveKeyTest : public ProfileTest {
  protected:
    // What the programs do as soon as the data folder is set, then the start-up's load.
    ProfileManager& LaunchPrepared() {
        ProfileManager::PrepareSaveKey();
        return Launch();
    }
    std::filesystem::path BackupPath() const {
        return std::filesystem::path(UserDataPath()) += ".bak";
    }
    // A user_data file as an earlier build (or another install) stored it.
    static std::string StoredRecord(int coin, char saltByte,
                                    const std::string& password = Settings().password) {
        UserDataModel record;
        record.CreateNewData();
        record.Coin = coin;
        const std::string plain = nlohmann::json({{"MyData", engine::ToJsonText(record)}}).dump();
        return ReferenceSeal(plain, password, std::string(16, saltByte), std::string(12, 'v'));
    }
    static std::string Tampered(std::string bytes) {
        bytes[bytes.size() / 2] ^= 0x5a;
        return bytes;
    }
};

TEST_F(ProfileSaveKeyTest, a_restart_while_the_key_is_derived_saves_and_the_next_launch_reads) {
    KeyWorkerHold hold;  // no key kept: this launch derives as a new process does
    const std::uint64_t before = SaveCipher::KeysDerived();
    ProfileManager& profile = LaunchPrepared();  // no file: a new record, its save on the way
    TickFor(0.05f);
    ASSERT_FALSE(std::filesystem::exists(UserDataPath()));
    EXPECT_TRUE(profile.IsSavePending());

    // Ending the game writes what is pending: that save waits for the key under way.
    hold.OpenWhenSomeoneWaits();
    Relaunch();
    EXPECT_TRUE(hold.SawWaiter());
    ASSERT_TRUE(ReferenceOpen(ReadBytes(UserDataPath()), Settings().password))
        << "the save is not in the stored format";

    log.lines.clear();
    EXPECT_EQ(LaunchPrepared().Coin(), 100);
    EXPECT_TRUE(log.Has(LogLevel::Info, "loaded user_data"));
    EXPECT_EQ(SaveCipher::KeysDerived(), before + 1);
}

TEST_F(ProfileSaveKeyTest, the_launch_load_of_a_stored_save_waits_for_the_key_under_way) {
    Relaunch([&] { WriteBytes(UserDataPath(), StoredRecord(4321, 'S')); });
    KeyWorkerHold hold;
    const std::uint64_t before = SaveCipher::KeysDerived();
    ProfileManager::PrepareSaveKey();
    hold.OpenWhenSomeoneWaits();
    EXPECT_EQ(Launch().Coin(), 4321);
    EXPECT_TRUE(hold.SawWaiter());
    // The next save keeps the stored file's salt, so it needs no key of its own.
    ProfileManager::Instance().SetCoinSavedNow(4000);
    Settle();
    EXPECT_EQ(Saved()->Coin, 4000);
    EXPECT_EQ(SaveCipher::KeysDerived(), before + 1);
}

TEST_F(ProfileSaveKeyTest, damaged_or_foreign_saves_fall_back_as_before) {
    struct Case {
        const char* name;
        std::string mainBytes;
        std::string backupBytes;  // empty: none
        int coin;
        const char* logged;
    };
    const Case cases[] = {
        {"tampered save, good copy", Tampered(StoredRecord(700, 'T')), StoredRecord(500, 'T'), 500,
         "loaded the copy from before its last save"},
        {"another password's save, good copy", StoredRecord(700, 'T', "not-the-password"),
         StoredRecord(500, 'T'), 500, "loaded the copy from before its last save"},
        {"not a save, good copy", std::string(64, 'x'), StoredRecord(500, 'U'), 500,
         "loaded the copy from before its last save"},
        {"cut short, good copy", StoredRecord(700, 'T').substr(0, 30), StoredRecord(500, 'T'), 500,
         "loaded the copy from before its last save"},
        {"both tampered", Tampered(StoredRecord(700, 'T')), Tampered(StoredRecord(500, 'T')), 100,
         "creating a new record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Relaunch([&] {
            engine::SaveFile::DeleteFile("user_data", Settings());
            WriteBytes(UserDataPath(), c.mainBytes);
            if (!c.backupBytes.empty()) WriteBytes(BackupPath(), c.backupBytes);
        });
        KeyWorkerHold hold;
        hold.Open();
        log.lines.clear();
        ProfileManager& profile = LaunchPrepared();
        EXPECT_EQ(profile.Coin(), c.coin);
        EXPECT_TRUE(log.Has(LogLevel::Warning, c.logged));
        // The next save replaces the bad file with one in the stored format.
        profile.SetCoinSavedNow(c.coin + 1);
        Settle();
        const std::optional<std::string> plain =
            ReferenceOpen(ReadBytes(UserDataPath()), Settings().password);
        ASSERT_TRUE(plain);
        EXPECT_EQ(Saved()->Coin, c.coin + 1);
    }
}

}  // namespace
}  // namespace Harbix::testing
