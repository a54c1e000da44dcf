/*
 * Downloads song files through the storage layer from a local HTTP server, a listener that never
 * answers and a closed port, and checks the outcome, the logged events and the files left on disk.
 * A test sets the base addresses with Store, starts a download and runs the loop until an outcome
 * is reported through the callbacks, which count successes and failures. The first address is the
 * primary one and the others are backups. Later tests go through the sound layer's downloader,
 * which also checks that the content can be used before keeping it.
 */
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/storage/storage_song_downloader.h"
#include "tests/engine/audio/test_tone_ogg.h"
#include "tests/game/storage/storage_test_support.h"

namespace {

using namespace storage_test;
using Harbix::StorageManager;
namespace fs = std::filesystem;

// Room for a real song file.
void LargeBodies(Harbix::AmazonStorageController& controller) {
    // New options replace the controller's current ones, so the body limit returns to the default
    // of HttpRequestOptions. Call this after Store, which supplies the controller.
    engine::HttpRequestOptions options;
    options.connectTimeout = 150ms;
    options.totalTimeout = 3s;
    controller.SetRequestOptions(options);
}

// What stands at one base address.
enum class Kind { Silent, SilentCloud, Refused, Good, GoodCloud, Missing, Big };

// Turns the symbolic kinds into real base addresses. Ports are known only at run time, so the
// parameter tables cannot hold the addresses themselves.
class StorageAddressTest : public StorageTest {
  protected:
    // Keeps the order of the kinds, because the position decides which address is primary and lets
    // a case refer to a backup by its index.
    std::vector<std::string> Addresses(const std::vector<Kind>& kinds) {
        std::vector<std::string> urls;
        for (Kind kind : kinds) {
            switch (kind) {
                case Kind::Silent:
                    urls.push_back(Address(silent.port(), "/store"));
                    break;
                case Kind::SilentCloud:
                    // The path contains firebasestorage, which is what makes the storage layer
                    // name the file in the cloud form.
                    urls.push_back(Address(silent.port(), "/v0/b/app.firebasestorage.app/o"));
                    break;
                case Kind::Refused:
                    urls.push_back(Address(refusedPort, ""));
                    break;
                case Kind::Good:
                    urls.push_back(Address(port, "/good"));
                    break;
                case Kind::GoodCloud:
                    urls.push_back(Address(port, "/good/firebasestorage"));
                    break;
                case Kind::Missing:
                    urls.push_back(Address(port, "/missing"));
                    break;
                case Kind::Big:
                    urls.push_back(Address(port, "/big"));
                    break;
            }
        }
        return urls;
    }

    // A member, so the port stays occupied and silent for the whole test.
    SilentListener silent;
    int refusedPort = ClosedPort();
};

struct ChainCase {
    const char* name;
    std::vector<Kind> addresses;
    bool isUseURLBackup;
    bool succeeds;
    // Indices into addresses, in the order the backups are tried. Index 0 is the primary address
    // and does not appear here.
    std::vector<int> backupsStarted;
};

class StorageChainTest : public StorageAddressTest,
                         public ::testing::WithParamInterface<ChainCase> {};

// However many addresses are tried, the caller must hear exactly one outcome. The logged events
// show which backups were started and which one delivered the file.
TEST_P(StorageChainTest, reports_one_outcome_after_trying_the_addresses_it_may) {
    const ChainCase& c = GetParam();
    const std::vector<std::string> urls = Addresses(c.addresses);
    Store(urls);

    Download("Music/abc.ogg", c.isUseURLBackup);
    RunUntilReported();

    EXPECT_EQ(successes, c.succeeds ? 1 : 0);
    EXPECT_EQ(failures, c.succeeds ? 0 : 1);
    std::vector<std::string> expectedStarts;
    for (int index : c.backupsStarted) expectedStarts.push_back(urls[index]);
    EXPECT_EQ(Values("download_file_backup_url_start"), expectedStarts);
    // A success event for a backup is expected only when the primary address did not deliver, and
    // it names the last backup started, since the chain stops at the first success.
    const bool viaBackup = c.succeeds && !c.backupsStarted.empty();
    EXPECT_EQ(
        Values("download_file_backup_url_success"),
        viaBackup ? std::vector<std::string>{expectedStarts.back()} : std::vector<std::string>{});
    // A failed chain must leave no content under the final name, not even from an attempt that got
    // part of the way.
    EXPECT_EQ(engine::testing::ReadBytes(Data("Music/abc.ogg")), c.succeeds ? kSong : "");
}

// A failure to connect moves on to the next address, while an answer from a server ends the chain.
// With Silent, Silent, Good and backups allowed, address 0 times out, 1 is started and times out,
// and 2 is started and delivers, hence the starts 1 and 2. A missing file or a body over the limit
// is an answer, so the good address behind it is not tried.
INSTANTIATE_TEST_SUITE_P(
    Addresses, StorageChainTest,
    ::testing::Values(
        ChainCase{"connect_timeouts_move_on_to_the_backups",
                  {Kind::Silent, Kind::Silent, Kind::Good},
                  true,
                  true,
                  {1, 2}},
        ChainCase{"without_backups_a_connect_timeout_fails_at_once",
                  {Kind::Silent, Kind::Silent, Kind::Good},
                  false,
                  false,
                  {}},
        ChainCase{"every_address_timing_out_fails_once",
                  {Kind::Silent, Kind::Silent, Kind::Silent},
                  true,
                  false,
                  {1, 2}},
        ChainCase{"a_refused_connection_moves_on_without_reporting_failure",
                  {Kind::Refused, Kind::Good},
                  true,
                  true,
                  {1}},
        ChainCase{"an_http_error_is_final", {Kind::Missing, Kind::Good}, true, false, {}},
        ChainCase{"a_body_over_the_limit_is_final", {Kind::Big, Kind::Good}, true, false, {}}),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return info.param.name; });

struct CloudCase {
    const char* name;
    std::vector<Kind> addresses;
    // The request target the server must receive, path and query included.
    const char* requested;
};

class StorageCloudNameTest : public StorageAddressTest,
                             public ::testing::WithParamInterface<CloudCase> {};

TEST_P(StorageCloudNameTest, each_attempt_names_the_file_for_its_own_address) {
    Store(Addresses(GetParam().addresses));
    Download("Music/abc.ogg", true);
    RunUntilReported();

    EXPECT_EQ(successes, 1);
    // Attempts on the silent listener do not reach this server, so a single target is expected
    // even where two addresses were tried.
    EXPECT_EQ(Targets(), std::vector<std::string>{GetParam().requested});
}

// For a cloud address the slash in the file name becomes %2F and ?alt=media is added; a plain
// address gets the name unchanged. The last case goes from a cloud address to a plain one, so a
// name worked out once for the first address and reused would fail it.
INSTANTIATE_TEST_SUITE_P(
    Names, StorageCloudNameTest,
    ::testing::Values(CloudCase{"cloud_address",
                                {Kind::GoodCloud},
                                "/good/firebasestorage/Music%2Fabc.ogg?alt=media"},
                      CloudCase{"cloud_backup_address",
                                {Kind::Silent, Kind::GoodCloud},
                                "/good/firebasestorage/Music%2Fabc.ogg?alt=media"},
                      CloudCase{"plain_backup_after_a_cloud_address",
                                {Kind::SilentCloud, Kind::Good},
                                "/good/Music/abc.ogg"}),
    [](const ::testing::TestParamInfo<CloudCase>& info) { return info.param.name; });

TEST_F(StorageTest, cancel_during_a_download_aborts_it_and_fails_once) {
    auto& controller = Store({Address(port, "/slow")});
    engine::HttpRequestOptions options;
    // The limit is raised to 1 MiB so that the body size does not end the download before the
    // cancel does.
    options.maxBodyBytes = 1024 * 1024;
    controller.SetRequestOptions(options);
    std::vector<float> progress;

    Download("Music/song.ogg", false, false, [&](float value) {
        // Cancels from inside the first progress report, while the transfer is certainly running.
        // The list is still empty at that point, so later reports do not cancel again.
        if (progress.empty()) StorageManager::Instance().CancelDownloadFile();
        progress.push_back(value);
    });
    RunUntilReported();

    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(songFailedPosts, 1);
    EXPECT_EQ(Values("download_file_cancel"), std::vector<std::string>{"Music/song.ogg"});
    // The request flag has to be cleared once it has been served, or the next download would be
    // cancelled too.
    EXPECT_FALSE(controller.IsCancelRequested());
    ASSERT_FALSE(progress.empty());
    for (float value : progress) EXPECT_EQ(value, 0.f) << "no length was announced";
    EXPECT_FALSE(std::filesystem::exists(Data("Music/song.ogg")));
    // The partial file must go as well as the final one.
    EXPECT_FALSE(std::filesystem::exists(Data("Music/song.ogg.part")));
}

TEST_F(StorageTest, without_network_a_download_fails_at_once) {
    Store({Address(port, "/good")});
    engine::Network::SetReachability(engine::NetworkReachability::NotReachable);

    Download("Music/abc.ogg", true);

    // Checked before the loop runs, which shows that the failure is reported within the call
    // itself. The second check below makes sure it is not reported again later.
    EXPECT_EQ(failures, 1);
    RunUntilReported();
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(Values("download_file_no_network").size(), 1u);
    // No request may reach the server, although it is listening and has the file.
    EXPECT_TRUE(Targets().empty());
}

// Store is deliberately not called, so there is no address to try, and the failure has to arrive
// within the call, with one warning in the log.
TEST_F(StorageTest, before_any_address_is_set_a_download_fails_at_once) {
    engine::testing::LogCapture log;

    Download("Music/abc.ogg", true);

    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

TEST_F(StorageTest, song_downloads_of_the_sound_layer_go_to_the_file_store) {
    // A real, short Ogg tone is needed because the downloader rejects content that cannot be used
    // as audio.
    const std::vector<std::uint8_t> tone = engine::testing::MakeToneOgg(0.2);
    const std::string song(tone.begin(), tone.end());
    server.Put("/store/Music/abc.ogg", song);
    LargeBodies(Store({Address(port, "/store")}));
    Harbix::StorageSongDownloader downloader;

    downloader.DownloadFile(
        "Music/abc.ogg", false, [this] { ++successes; }, [this] { ++failures; }, {}, false);
    RunUntilReported();

    EXPECT_EQ(successes, 1);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing the whole binary file into the
    // test output.
    EXPECT_TRUE(engine::testing::ReadBytes(Data("Music/abc.ogg")) == song);
}

// A song file the game cannot use must not take the cache's place: the sound layer downloads
// only what is missing, so a kept bad copy would break the song until the app's data is cleared.
TEST_F(StorageTest, song_downloads_that_cannot_be_used_fail_once_and_keep_no_file) {
    const std::vector<std::uint8_t> tone = engine::testing::MakeToneOgg(0.2);
    const std::string song(tone.begin(), tone.end());
    struct Case {
        const char* name;
        const char* fileName;
        std::string body;
        bool usable;
    };
    // Audio has to be real Ogg data, not just start with OggS. Notes have to be valid UTF-8 JSON:
    // an object whose eventList is an array with at least one usable note. NoteID 1 at 1.5 passes,
    // while an id of 99, an id given as text or an entry without an id does not count. An empty
    // list therefore fails just like a list of bad entries.
    const Case cases[] = {
        {"audio", "Music/a.ogg", song, true},
        {"audio_that_is_not_ogg", "Music/b.ogg", "OggS-but-not-audio", false},
        {"notes", "Music/d.json", R"({"eventList":[{"NoteID":1,"StartTime":1.5}]})", true},
        {"notes_not_json", "Music/e.json", "<html>maintenance</html>", false},
        {"notes_of_wrong_types", "Music/f.json",
         R"({"eventList":[{"NoteID":"coin","StartTime":"soon"},["x"],7]})", false},
        {"note_list_of_wrong_type", "Music/f2.json",
         R"({"eventList":{"0":{"NoteID":1,"StartTime":1.5}}})", false},
        {"notes_not_an_object", "Music/f3.json", "[1,2,3]", false},
        {"notes_not_utf8", "Music/g.json",
         "{\"SongName\":\"\xff\xfe\",\"eventList\":[{\"NoteID\":1,\"StartTime\":1.5}]}", false},
        {"notes_all_invalid", "Music/h.json",
         R"({"eventList":[{"NoteID":99,"StartTime":1},{"NoteID":"coin"},{"StartTime":-4}]})",
         false},
        {"notes_empty_list", "Music/i.json", R"({"eventList":[]})", false},
    };
    Harbix::StorageSongDownloader downloader;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Put(std::string("/store/") + c.fileName, c.body);
        LargeBodies(Store({Address(port, "/store")}));
        // The counters belong to the fixture, so they are reset to let each case count its own
        // outcome.
        failures = successes = 0;

        downloader.DownloadFile(
            c.fileName, false, [this] { ++successes; }, [this] { ++failures; }, {}, true);
        RunUntilReported();

        EXPECT_EQ(successes, c.usable ? 1 : 0);
        EXPECT_EQ(failures, c.usable ? 0 : 1);
        // The transfer succeeds in every case, so it is the content alone that decides whether the
        // file is kept.
        EXPECT_EQ(fs::exists(Data(c.fileName)), c.usable);
        EXPECT_FALSE(fs::exists(Data(std::string(c.fileName) + ".part")));
        if (c.usable) {
            EXPECT_TRUE(engine::testing::ReadBytes(Data(c.fileName)) == c.body);
        }
    }
}

TEST_F(StorageTest, an_unusable_download_leaves_the_previous_copy_in_place) {
    // The old copy is plain text on purpose: it must survive because the new file is rejected,
    // whatever the old one contains.
    engine::testing::WriteBytes(Data("Music/abc.json"), "previous copy");
    server.Put("/store/Music/abc.json", R"({"eventList":[{"NoteID":99}]})");
    Store({Address(port, "/store")});

    // The downloader is a temporary that is gone before the loop runs, so the pending download
    // must not depend on it.
    Harbix::StorageSongDownloader().DownloadFile(
        "Music/abc.json", false, [this] { ++successes; }, [this] { ++failures; }, {}, false);
    RunUntilReported();

    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(engine::testing::ReadBytes(Data("Music/abc.json")), "previous copy");
    // Rejected content is logged as a failed download even though the server delivered the file.
    EXPECT_EQ(Values("download_file_failed").size(), 1u);
}

TEST_F(StorageTest, a_relative_data_folder_still_takes_downloads) {
    // Expresses a folder inside the test's own directory relative to the working directory, so the
    // test writes nothing outside its directory.
    const fs::path relative = fs::relative(dir / "relative-data", fs::current_path());
    ASSERT_TRUE(relative.is_relative()) << relative;
    engine::AppPaths::SetDataDir(relative);
    // The folder is made absolute when it is set, so a later change of the working directory does
    // not move it.
    EXPECT_TRUE(engine::AppPaths::DataDir().is_absolute());
    Store({Address(port, "/good")});

    Download("Music/abc.ogg");
    RunUntilReported();

    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    // Reads through the test's own directory rather than DataDir, which proves that the relative
    // path was resolved to the right place.
    EXPECT_EQ(engine::testing::ReadBytes(dir / "relative-data/Music/abc.ogg"), kSong);
}

}  // namespace
