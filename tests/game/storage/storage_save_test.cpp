/*
 * Runs downloads against the fixture's local server and checks three outcomes together: which
 * callback fired, what was logged, and what is left on disk. Store picks the route that answers,
 * Download starts the request, and RunUntilReported ticks frames until a callback has fired. That
 * wait ends as soon as either counter is non-zero, so a test that downloads more than once has to
 * reset both counters in between.
 */
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/io/save_file.h"
#include "game/content/hx_game_config.h"
#include "tests/game/storage/storage_test_support.h"

namespace {

using namespace storage_test;
using engine::testing::ReadBytes;
using engine::testing::WriteBytes;
namespace fs = std::filesystem;

TEST_F(StorageTest, unsafe_names_and_destinations_are_refused_before_any_request) {
    auto& controller = Store({Address(port, "/good")});
    struct Case {
        std::string fileName;
        std::string destination;  // empty: through the storage manager
    };
    // The last two cases pair a valid name with a destination outside the data directory. The
    // final one resolves to abc.ogg beside data although its text starts with the data path, so
    // comparing prefixes without resolving ".." would accept it.
    const std::vector<Case> cases = {
        {"..", ""},
        {"Music/../../outside.ogg", ""},
        {"/abs.ogg", ""},
        {"Music\\abc.ogg", ""},
        {"Music/a\x01.ogg", ""},
        {"Music/a\nb.ogg", ""},
        {"", ""},
        {"Music/abc.ogg", (dir / "elsewhere/abc.ogg").string()},
        {"Music/abc.ogg", (dir / "data/../abc.ogg").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName + " -> " + c.destination);
        engine::testing::LogCapture log;
        failures = successes = 0;
        if (c.destination.empty()) {
            Download(c.fileName, true);
        } else {
            controller.DownloadFile(
                c.fileName, c.destination, false, [this] { ++successes; }, [this] { ++failures; },
                {}, true);
        }
        // No frame has been ticked yet, so the refusal must be reported inside the call itself.
        EXPECT_EQ(failures, 1);
        EXPECT_EQ(successes, 0);
        EXPECT_GE(log.Count(engine::LogLevel::Warning), 1u);
    }
    // The last case left failures at 1, so this skips the wait and runs just the five extra
    // frames, in which a late success would show.
    RunUntilReported();
    EXPECT_EQ(successes, 0);
    EXPECT_TRUE(Targets().empty());
    EXPECT_FALSE(fs::exists(dir / "elsewhere"));
    EXPECT_FALSE(fs::exists(dir / "abc.ogg"));
}

TEST_F(StorageTest, only_a_complete_download_replaces_the_cached_file) {
    struct Case {
        const char* base;
        bool succeeds;
        std::string cached;
    };
    // "/missing" matches no route and gets a 404; "/short" announces 512 bytes but sends 15.
    for (const Case& c : {Case{"/missing", false, "old song"}, Case{"/short", false, "old song"},
                          Case{"/good", true, kSong}}) {
        SCOPED_TRACE(c.base);
        WriteBytes(Data("Music/abc.ogg"), "old song");
        Store({Address(port, c.base)});
        failures = successes = 0;

        Download("Music/abc.ogg", true);
        RunUntilReported();

        EXPECT_EQ(successes, c.succeeds ? 1 : 0);
        EXPECT_EQ(failures, c.succeeds ? 0 : 1);
        EXPECT_EQ(ReadBytes(Data("Music/abc.ogg")), c.cached);
        EXPECT_FALSE(fs::exists(Data("Music/abc.ogg.part")));
    }
}

TEST_F(StorageTest, data_that_cannot_be_written_is_a_failure) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool keepsOldFile;
    };
    const std::vector<Case> cases = {
        {"folder_is_a_file", [this] { WriteBytes(Data("Music"), "not a folder"); }, false},
        {"temporary_file_blocked",
         [this] {
             WriteBytes(Data("Music/abc.ogg"), "old song");
             // A directory now holds the temporary file's name, so that file cannot be opened for
             // writing.
             fs::create_directories(Data("Music/abc.ogg.part"));
         },
         true},
    };
    Store({Address(port, "/good")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves a plain file called Music where the second needs a folder.
        fs::remove_all(dir / "data");
        c.arrange();
        events.clear();
        failures = successes = 0;

        Download("Music/abc.ogg");
        RunUntilReported();

        EXPECT_EQ(failures, 1);
        EXPECT_EQ(successes, 0);
        EXPECT_EQ(Values("download_file_failed").size(), 1u);
        if (c.keepsOldFile) {
            EXPECT_EQ(ReadBytes(Data("Music/abc.ogg")), "old song");
        }
    }
}

TEST_F(StorageTest, encrypted_downloads_are_stored_as_save_files_of_text) {
    const auto& settings = Harbix::HxGameConfig::SaveSetting();

    Store({Address(port, "/text")});
    Download("Data/songs.json", false, true);
    RunUntilReported();

    EXPECT_EQ(successes, 1);
    const engine::LoadResult loaded =
        engine::SaveFile::LoadEntry(engine::SaveFile::kDefaultKey, "Data/songs.json", settings);
    EXPECT_EQ(loaded.status, engine::LoadResult::Ok);
    EXPECT_EQ(loaded.value, kText);
    // The key name "songs" is in the served text, so finding it in the raw bytes would mean plain
    // storage.
    EXPECT_EQ(ReadBytes(Data("Data/songs.json")).find("songs"), std::string::npos);

    Store({Address(port, "/binary")});
    // successes is still 1 from the first download; without the reset the wait below would end
    // before this one reported.
    failures = successes = 0;
    Download("Data/other.json", false, true);
    RunUntilReported();

    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
    // events was not cleared, so this also shows that the first download logged no failure.
    EXPECT_EQ(Values("download_file_failed").size(), 1u);
    EXPECT_FALSE(engine::SaveFile::Exists("Data/other.json", settings));
}

}  // namespace
