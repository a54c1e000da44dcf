/*
 * Lets tests run the game's data loading against real files and a real HTTP server. SetUp clears
 * process-wide state, points it at a temporary folder and writes the packed files before
 * StartWorld builds the world. A test then puts files on the server, calls Launch and ticks frames
 * until a log line shows that an answer was handled. Results are read from the captured log, the
 * recorded events and the saved files.
 */
#pragma once
// A world with the game's scene indices, a private data folder, preference store and packed
// resource folder, a file store served from this process, and the outside calls (analytics
// events, song starts, network country) recorded. Relaunch ends the world as the process would
// end and starts again on the same files.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/process_statics.h"
#include "engine/core/world.h"
#include "engine/io/app_paths.h"
#include "engine/io/json_mapping.h"
#include "engine/io/player_prefs.h"
#include "engine/io/resources.h"
#include "engine/io/save_file.h"
#include "engine/platform/device_info.h"
#include "engine/platform/network.h"
#include "game/content/game_manager.h"
#include "game/content/hx_game_config.h"
#include "game/content/list_song_servers_config.h"
#include "game/shell/app_services.h"
#include "game/shell/scene_id.h"
#include "services/analytics/analytics_service.h"
#include "tests/engine/io/io_test_support.h"
#include "tests/support/log_capture.h"

namespace Harbix::testing {

// Files by path ("/ListSongServers.json"), each with its status; unknown paths are 404.
class FileServer {
  public:
    // The handler runs on the server's own threads while the test calls Put and Hits, so the mutex
    // guards both maps. The port is bound before the listening thread starts, so Url() is valid
    // once the constructor returns.
    FileServer() {
        m_server.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            const std::lock_guard lock(m_mutex);
            // Counted before the lookup, so a request that ends in 404 is a hit too.
            ++m_hits[req.path];
            auto found = m_files.find(req.path);
            if (found == m_files.end()) {
                res.status = 404;
                return;
            }
            res.status = found->second.first;
            res.set_content(found->second.second, "application/json");
        });
        // Letting the system pick a free port keeps test processes that run side by side from
        // clashing.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // stop() only reaches a server whose loop has begun; earlier, join() would wait forever.
        while (!m_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~FileServer() {
        // stop() makes listen_after_bind return, which lets the thread end. Without the join,
        // destroying the running thread object would terminate the process.
        m_server.stop();
        m_thread.join();
    }
    // Replaces what the path held, so a test can change the server's answer between two launches.
    // The path needs its leading slash, because it is compared with the request's path.
    void Put(const std::string& path, std::string body, int status = 200) {
        const std::lock_guard lock(m_mutex);
        m_files[path] = {status, std::move(body)};
    }
    int Hits(const std::string& path) const {
        const std::lock_guard lock(m_mutex);
        auto found = m_hits.find(path);
        return found == m_hits.end() ? 0 : found->second;
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port); }

  private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::map<std::string, std::pair<int, std::string>> m_files;
    std::map<std::string, int> m_hits;
};

// Text fields follow from the id: Song(7) is "Song 7", downloads as "song_7" and has a price value
// of 100.
inline SongDataModel Song(int id, PriceType price = PriceType::Coin) {
    SongDataModel song;
    song.ID = id;
    song.Name = "Song " + std::to_string(id);
    song.SongNameDownload = "song_" + std::to_string(id);
    song.Price = ItemPrice(price, 100);
    return song;
}

// Ids start at 100 times the version, so catalogues of different versions can be told apart by
// their songs: version 1 with three songs holds 100, 101 and 102, and version 2 starts at 200.
// Beyond 100 songs the ranges would overlap.
inline std::string CatalogueText(int version, int songs, int minVersionSupport = 0) {
    ListSongServersConfig catalogue;
    catalogue.Version = version;
    catalogue.MinVersionSupport = minVersionSupport;
    for (int i = 0; i < songs; ++i) catalogue.ListSong.push_back(Song(100 * version + i));
    return engine::ToJsonText(catalogue);
}

// The braces fill GameConfigVersion by position, so this depends on the order of its members.
inline std::string VersionText(int version, int versionSongServes) {
    return engine::ToJsonText(GameConfigVersion{version, versionSongServes});
}

class GameDataTest : public ::testing::Test {
  protected:
    static constexpr float kStep = 1.0f / 60.0f;

    void SetUp() override {
        engine::ResetProcessStatics();
        engine::AppPaths::SetDataDir(dir / "data");
        engine::PlayerPrefs::Open(dir / "prefs.sqlite");
        engine::Resources::SetRoot(dir / "packed");
        engine::Network::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        engine::DeviceInfo::ResetToDefaults();
        // The default install: a remote configuration with no entries, and version 1 of everything
        // else with songs 100 to 102. Packed overwrites, so a test can replace any of them.
        Packed("RemoteConfigData", "{}");
        Packed("GameConfigVersion", VersionText(1, 1));
        Packed("ListSongServers", CatalogueText(1, 3));
        StartWorld();
    }
    void TearDown() override {
        // The world goes first, so that whatever its objects do while being destroyed still finds
        // the preference store and the folders.
        world.reset();
        engine::PlayerPrefs::Close();
        engine::AppPaths::SetDataDir({});
        engine::Resources::SetRoot({});
        engine::Network::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        engine::DeviceInfo::ResetToDefaults();
        engine::ResetProcessStatics();
    }

    void StartWorld() {
        world.emplace();
        // The builders are empty: game code can load scenes 0 to 4, but the load itself creates no
        // objects.
        for (int index = 0; index <= 4; ++index) {
            world->Scenes().Register(index, "Scene" + std::to_string(index), [] {});
        }
        world->Scenes().LoadScene(Gildrun::SceneID::SplashScreen);
        world->Tick(kStep);
        HxGameConfig& config = HxGameConfig::Instance();
        // These values sit on an object of the current world, so every new world needs them again,
        // and before Launch makes its requests. A test that changes `apkVersion` sees the effect
        // only after Relaunch.
        config.URLStorages = {server.Url()};
        config.APKVersionConfig = apkVersion;
        // The remote configuration service stays out of the way unless a test wants it.
        services::AnalyticsSettings analytics;
        analytics.dependenciesAvailable = false;
        analytics.dependencyCheckSeconds = 0.0f;
        services::AnalyticsService::Instance().Configure(analytics);
        InstallRecorders();
    }
    // Leaves the folder, the server and `log` as they are. A wait for a line that the earlier
    // launch also logged therefore ends at once unless the test clears the log first.
    void Relaunch() {
        world.reset();
        engine::ResetProcessStatics();
        events.clear();
        StartWorld();
    }

    // The closures capture the fixture, so they may be called only while it lives.
    void InstallRecorders() {
        AppServices& s = AppServices::Get();
        s.LogEvent = [this](std::string_view name, const AppServices::Params& params) {
            // One event becomes one line, with the parameters in the order of the map: an event
            // "open" with id 7 reads "open id=7".
            std::string line(name);
            for (const auto& [key, value] : params) line += " " + key + "=" + value;
            events.push_back(std::move(line));
        };
        s.LogSongStart = [this](int id, std::string_view name, std::string_view type,
                                std::string_view mode) {
            events.push_back("song_start " + std::to_string(id) + " " + std::string(name) + " " +
                             std::string(type) + " " + std::string(mode));
        };
        // Reads the member at each call, so a test may change the country after the world has
        // started.
        s.GetNetworkCountryISO = [this] { return networkCountry; };
    }

    // Does not tick, so work that spreads over frames needs TickUntil or one of the waits below.
    GameManager& Launch() {
        GameManager& game = GameManager::Instance();
        game.Initialize();
        return game;
    }

    // Frames until `done`, with a little real time for the server between them. The bound only
    // stops a hang; the tests never depend on how long anything takes.
    bool TickUntil(const std::function<bool()>& done) {
        // 3000 steps are 50 s of game time and, with the sleep, at least 3 s of real time.
        for (int frame = 0; frame < 3000; ++frame) {
            // Asked before the tick, so a condition that already holds costs no frame.
            if (done()) return true;
            world->Tick(kStep);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Counts what the last tick brought about.
        return done();
    }
    bool Logged(std::string_view part) const {
        for (const auto& [level, line] : log.lines) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    // The answer to the data version check has been handled, whatever it was.
    bool WaitVersionCheck() {
        return TickUntil([this] { return Logged("GameManager: data version check"); });
    }
    // The catalogue download has been handled, whatever came of it.
    bool WaitCatalogueDownload() {
        return TickUntil([this] {
            // Any of these texts ends the wait. They must match the game's log wording; if that
            // changes, the wait runs to its bound and returns false.
            return Logged("from download") || Logged("GameManager: song catalogue download") ||
                   Logged("GameManager: downloaded song catalogue");
        });
    }

    void Packed(const std::string& name, const std::string& text) {
        const std::filesystem::path file = dir / "packed" / (name + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    static std::optional<std::string> Saved(std::string_view file) {
        engine::LoadResult loaded = engine::SaveFile::LoadEntry(engine::SaveFile::kDefaultKey, file,
                                                                HxGameConfig::SaveSetting());
        // A missing file and an unreadable one both give nullopt, so a test cannot tell them apart
        // here.
        if (loaded.status != engine::LoadResult::Ok) return std::nullopt;
        return loaded.value;
    }
    static void Save(std::string_view file, std::string_view text) {
        // A failure leaves only this function: the calling test goes on, though it is marked as
        // failed.
        ASSERT_TRUE(engine::SaveFile::SaveEntry(engine::SaveFile::kDefaultKey, text, file,
                                                HxGameConfig::SaveSetting()));
    }

    // Declared first and so destroyed last, after the server and the world that use its files.
    engine::testing::TempDir dir;
    LogCapture log;
    FileServer server;
    // Optional so that the world is built only after the paths are set and can be ended and
    // rebuilt within one test.
    std::optional<engine::World> world;
    std::vector<std::string> events;
    std::string networkCountry;
    int apkVersion = 1;
};

}  // namespace Harbix::testing
