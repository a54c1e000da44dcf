#pragma once
// A world with the game's scene indices, a private data folder, preference store and packed
// resource folder, a file store served from this process, and the outside calls (analytics
// events, song starts, network country) recorded. Relaunch ends the world as the process would
// end and starts again on the same files.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/io/json_record.h"
#include "engine/io/resources.h"
#include "engine/io/save_file.h"
#include "engine/platform/device_info.h"
#include "engine/platform/network.h"
#include "game/content/hx_game_config.h"
#include "game/content/list_song_servers_config.h"
#include "game/manager/game_manager.h"
#include "game/rules/scene_id.h"
#include "services/analytics/analytics_service.h"
#include "tests/support/fake_ports.h"
#include "tests/support/game_world_fixture.h"
#include "tests/support/local_http_server.h"
#include "tests/support/log_capture.h"

namespace Harbix::testing {

inline SongDataModel Song(int id, PriceType price = PriceType::Coin) {
    SongDataModel song;
    song.ID = id;
    song.Name = "Song " + std::to_string(id);
    song.SongNameDownload = "song_" + std::to_string(id);
    song.Price = ItemPrice(price, 100);
    return song;
}

inline std::string CatalogueText(int version, int songs, int minVersionSupport = 0) {
    ListSongServersConfig catalogue;
    catalogue.Version = version;
    catalogue.MinVersionSupport = minVersionSupport;
    for (int i = 0; i < songs; ++i) catalogue.ListSong.push_back(Song(100 * version + i));
    return engine::ToJsonText(catalogue);
}

inline std::string VersionText(int version, int versionSongServes) {
    return engine::ToJsonText(GameConfigVersion{version, versionSongServes});
}

class GameDataTest : public GameWorldTest {
  protected:
    void PrepareLaunch() override {
        engine::Resources::SetRoot(dir / "packed");
        engine::Network::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        engine::DeviceInfo::ResetToDefaults();
        Packed("RemoteConfigData", "{}");
        Packed("GameConfigVersion", VersionText(1, 1));
        Packed("ListSongServers", CatalogueText(1, 3));
    }

    void StartWorld() override {
        CreatePlainWorld();
        Enter(Gildrun::SceneID::SplashScreen);
        HxGameConfig& config = HxGameConfig::Instance();
        config.URLStorages = {server.Url()};
        config.APKVersionConfig = apkVersion;
        // The remote configuration service stays out of the way unless a test wants it.
        services::AnalyticsSettings analytics;
        analytics.dependenciesAvailable = false;
        analytics.dependencyCheckSeconds = 0.0f;
        services::AnalyticsService::Instance().Configure(analytics);
        InstallRecorders();
    }
    void ForgetLaunch() override { events.clear(); }

    void InstallRecorders() {
        analytics.Reinstall();
        device.Reinstall();
        ads.Reinstall();
        analytics->logEvent = [this](std::string_view name, const Gildrun::EventParams& params) {
            std::string line(name);
            for (const auto& [key, value] : params) line += " " + key + "=" + value;
            events.push_back(std::move(line));
        };
        analytics->logSongStart = [this](int id, std::string_view name, std::string_view type,
                                         std::string_view mode) {
            events.push_back("song_start " + std::to_string(id) + " " + std::string(name) + " " +
                             std::string(type) + " " + std::string(mode));
        };
        device->networkCountryISO = [this] { return networkCountry; };
    }

    GameManager& Launch() {
        GameManager& game = GameManager::Instance();
        game.Initialize();
        return game;
    }

    // Frames until `done`, with a little real time for the server between them. The bound only
    // stops a hang; the tests never depend on how long anything takes.
    bool TickUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < 3000; ++frame) {
            if (done()) return true;
            world->Tick(kStep);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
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
        if (loaded.status != engine::LoadResult::Ok) return std::nullopt;
        return loaded.value;
    }
    static void Save(std::string_view file, std::string_view text) {
        ASSERT_TRUE(engine::SaveFile::SaveEntry(engine::SaveFile::kDefaultKey, text, file,
                                                HxGameConfig::SaveSetting()));
    }

    LocalHttpServer server;  // files by path ("/ListSongServers.json")
    std::vector<std::string> events;
    std::string networkCountry;
    Gildrun::ScopedPort<Gildrun::IAnalytics, Gildrun::FakeAnalytics> analytics;
    Gildrun::ScopedPort<Gildrun::IDevice, Gildrun::FakeDevice> device;
    Gildrun::ScopedPort<Gildrun::IAds, Gildrun::FakeAds> ads;
    int apkVersion = 1;
};

}  // namespace Harbix::testing
