#pragma once
// Shared by the analytics tests: a fresh service per test with its data folder in a private
// temporary folder, a local HTTP server, and a frame loop that polls the service.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/process_statics.h"
#include "engine/io/app_paths.h"
#include "engine/io/resources.h"
#include "services/analytics/analytics_service.h"
#include "tests/support/local_http_server.h"
#include "tests/support/temp_dir.h"

namespace services::testing {

// The service's client outlives the server, so each request gets its own connection.
class ConfigServer : public LocalHttpServer {
  public:
    ConfigServer() : LocalHttpServer(Connection::Close) {}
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

    TempDir dataDir{"analytics"};
};

}  // namespace services::testing
