/*
 * Runs downloads against a local server and checks which addresses are tried, under what name the
 * file is requested and that one outcome is reported. A test lists kinds of address, the fixture
 * turns them into URLs, Store hands these to the storage manager, and Download followed by
 * RunUntilReported drives the world until a callback has fired. Results are then read from the
 * callback counters, the recorded analytics events, the targets the server saw and the files on
 * disk. The remaining tests cover cancelling, a lost network, an unset address and the downloader
 * used for songs.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/content/storage_song_downloader.h"
#include "tests/game/content/storage_test_support.h"

namespace {

using namespace storage_test;
using Harbix::StorageManager;

// What stands at one base address.
enum class Kind { Silent, SilentCloud, Refused, Good, GoodCloud, Missing, Big };

// Turns a list of kinds into base URLs in the same order, so index 0 is the address tried first
// and the later ones are its backups. The paths must match the routes of the shared server: /good
// is served, /big exceeds the body limit, and /missing has no route and gets a 404.
class StorageAddressTest : public StorageTest {
  protected:
    std::vector<std::string> Addresses(const std::vector<Kind>& kinds) {
        std::vector<std::string> urls;
        for (Kind kind : kinds) {
            switch (kind) {
                case Kind::Silent:
                    urls.push_back(Address(silent.port(), "/store"));
                    break;
                case Kind::SilentCloud:
                    // No connection is ever completed on this port, so the path matters just for
                    // its text: it contains firebasestorage, which selects the cloud form of the
                    // file name.
                    urls.push_back(Address(silent.port(), "/v0/b/app.firebasestorage.app/o"));
                    break;
                case Kind::Refused:
                    urls.push_back(Address(refusedPort, ""));
                    break;
                case Kind::Good:
                    urls.push_back(Address(port, "/good"));
                    break;
                case Kind::GoodCloud:
                    // Still matched by the /good route, so the song is served although the address
                    // counts as a cloud one.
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

    SilentListener silent;
    int refusedPort = ClosedPort();
};

// The name becomes part of the test name, so it may hold only letters, digits and underscores and
// must be unique. backupsStarted holds indexes into addresses; the first address is no backup, so
// 0 does not appear.
struct ChainCase {
    const char* name;
    std::vector<Kind> addresses;
    bool isUseURLBackup;
    bool succeeds;
    std::vector<int> backupsStarted;
};

class StorageChainTest : public StorageAddressTest,
                         public ::testing::WithParamInterface<ChainCase> {};

TEST_P(StorageChainTest, reports_one_outcome_after_trying_the_addresses_it_may) {
    const ChainCase& c = GetParam();
    const std::vector<std::string> urls = Addresses(c.addresses);
    Store(urls);

    Download("Music/abc.ogg", c.isUseURLBackup);
    RunUntilReported();

    EXPECT_EQ(successes, c.succeeds ? 1 : 0);
    EXPECT_EQ(failures, c.succeeds ? 0 : 1);
    // For the addresses silent, silent, good with backups allowed, the start events must carry
    // urls[1] and urls[2] in that order, and the success event urls[2] alone. A success on the
    // first address would log neither.
    std::vector<std::string> expectedStarts;
    for (int index : c.backupsStarted) expectedStarts.push_back(urls[index]);
    EXPECT_EQ(Values("download_file_backup_url_start"), expectedStarts);
    const bool viaBackup = c.succeeds && !c.backupsStarted.empty();
    EXPECT_EQ(
        Values("download_file_backup_url_success"),
        viaBackup ? std::vector<std::string>{expectedStarts.back()} : std::vector<std::string>{});
    // A failed chain must leave nothing readable at the destination, hence the empty string.
    EXPECT_EQ(engine::testing::ReadBytes(Data("Music/abc.ogg")), c.succeeds ? kSong : "");
}

// Failing to connect, by time-out or refusal, lets the next address have its turn. Once a server
// has answered, the outcome stands: a 404 or a body of 4096 bytes against the limit of 1024 ends
// the chain even though a good backup follows.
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

// requested is the raw request target, with escapes and query as they went over the wire.
struct CloudCase {
    const char* name;
    std::vector<Kind> addresses;
    const char* requested;
};

class StorageCloudNameTest : public StorageAddressTest,
                             public ::testing::WithParamInterface<CloudCase> {};

// For a cloud address the slash in the name is escaped and ?alt=media is added; a plain address
// gets the name unchanged. The third case goes from cloud to plain, so a name prepared once for
// the first address would be wrong for the backup.
TEST_P(StorageCloudNameTest, each_attempt_names_the_file_for_its_own_address) {
    Store(Addresses(GetParam().addresses));
    Download("Music/abc.ogg", true);
    RunUntilReported();

    EXPECT_EQ(successes, 1);
    // Silent addresses never reach the server, so exactly one target is recorded even when two
    // addresses were tried.
    EXPECT_EQ(Targets(), std::vector<std::string>{GetParam().requested});
}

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
    // Store allows 1024 bytes, which the 64-byte chunks of /slow would pass with the seventeenth.
    // The larger limit makes sure that the cancel ends the download and not the body size.
    options.maxBodyBytes = 1024 * 1024;
    controller.SetRequestOptions(options);
    std::vector<float> progress;

    Download("Music/song.ogg", false, false, [&](float value) {
        // Cancels from inside the first progress report, when the transfer is certainly under way.
        // Later reports are still recorded but do not cancel again.
        if (progress.empty()) StorageManager::Instance().CancelDownloadFile();
        progress.push_back(value);
    });
    RunUntilReported();

    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(songFailedPosts, 1);
    EXPECT_EQ(Values("download_file_cancel"), std::vector<std::string>{"Music/song.ogg"});
    // The request to cancel must be used up by this download, or it could carry over to the next
    // one.
    EXPECT_FALSE(controller.IsCancelRequested());
    ASSERT_FALSE(progress.empty());
    for (float value : progress) EXPECT_EQ(value, 0.f) << "no length was announced";
    // Neither the finished file nor the temporary .part file may remain after the abort.
    EXPECT_FALSE(std::filesystem::exists(Data("Music/song.ogg")));
    EXPECT_FALSE(std::filesystem::exists(Data("Music/song.ogg.part")));
}

TEST_F(StorageTest, without_network_a_download_fails_at_once) {
    Store({Address(port, "/good")});
    // Set after Store, so an address is known and the network state alone causes the failure.
    // TearDown makes the network reachable again.
    engine::Network::SetReachability(engine::NetworkReachability::NotReachable);

    Download("Music/abc.ogg", true);

    // Checked before a frame runs: the failure has to be reported within the call.
    // RunUntilReported then adds its five extra frames to show that it is not reported twice.
    EXPECT_EQ(failures, 1);
    RunUntilReported();
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(Values("download_file_no_network").size(), 1u);
    EXPECT_TRUE(Targets().empty());
}

TEST_F(StorageTest, before_any_address_is_set_a_download_fails_at_once) {
    // Store is left out on purpose; the download has to fail within the call and log a single
    // warning.
    engine::testing::LogCapture log;

    Download("Music/abc.ogg", true);

    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

TEST_F(StorageTest, song_downloads_of_the_sound_layer_go_to_the_file_store) {
    Store({Address(port, "/good")});
    Harbix::StorageSongDownloader downloader;

    // The same counters serve as callbacks here, because RunUntilReported waits on them.
    downloader.DownloadFile(
        "Music/abc.ogg", false, [this] { ++successes; }, [this] { ++failures; }, {}, false);
    RunUntilReported();

    EXPECT_EQ(successes, 1);
    EXPECT_EQ(engine::testing::ReadBytes(Data("Music/abc.ogg")), kSong);
}

}  // namespace
