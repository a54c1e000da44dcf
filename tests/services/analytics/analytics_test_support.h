#pragma once
// Shared by the analytics tests: a fresh service per test with its data folder in a private
// temporary folder, a local HTTP server, and a frame loop that polls the service.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include <gtest/gtest.h>
#include <httplib.h>

#include "engine/core/process_statics.h"
#include "engine/io/app_paths.h"
#include "engine/io/resources.h"
#include "services/analytics/analytics_service.h"

namespace services::testing {

class TempDir {
  public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gildrun-analytics-XXXXXX");
        if (::mkdtemp(pattern.data())) m_path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return m_path; }

  private:
    std::filesystem::path m_path;
};

// Answers GET <path> with the status and body set for it; unknown paths are 404.
class ConfigServer {
  public:
    ConfigServer() {
        m_server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m_mutex);
            auto found = m_routes.find(req.path);
            if (found == m_routes.end()) {
                res.status = 404;
                return;
            }
            res.status = found->second.first;
            res.set_content(found->second.second, "application/json");
        });
        // The service's client outlives the server; a kept-alive connection would hold stop().
        m_server.set_keep_alive_max_count(1);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // stop() only reaches a server whose loop has begun; earlier, join() would wait forever.
        while (!m_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ConfigServer() {
        m_server.stop();
        m_thread.join();
    }
    void Serve(const std::string& path, std::string body, int status = 200) {
        std::lock_guard lock(m_mutex);
        m_routes[path] = {status, std::move(body)};
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

  private:
    httplib::Server m_server;
    std::mutex m_mutex;
    std::map<std::string, std::pair<int, std::string>> m_routes;
    int m_port = 0;
    std::thread m_thread;
};

class AnalyticsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::ResetProcessStatics();
        engine::AppPaths::SetDataDir(dataDir.path());
    }
    void TearDown() override {
        engine::ResetProcessStatics();
        engine::AppPaths::SetDataDir({});
        engine::Resources::SetRoot({});
    }

    static AnalyticsService& Service() { return AnalyticsService::Instance(); }

    // Settings that answer at once and fetch from `url`.
    static void UseUrl(std::string url) {
        AnalyticsSettings settings;
        settings.dependencyCheckSeconds = 0.0f;
        settings.remoteConfigUrl = std::move(url);
        settings.fetchTimeoutMs = 2000;
        Service().Configure(settings);
    }

    // Polls as a frame loop would, until `done` or a generous deadline that only guards hangs.
    static void PollUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Service().Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // One fetch, polled to its answer; nullopt when none came or it came inside the call.
    static std::optional<TaskStatus> Fetch() {
        std::optional<TaskStatus> status;
        Service().DefaultRemoteConfig().FetchAndActivate([&](TaskStatus s) { status = s; });
        if (status) return std::nullopt;
        PollUntil([&] { return status.has_value(); });
        return status;
    }

    TempDir dataDir;
};

}  // namespace services::testing
