/*
 * Lets a test drive real downloads inside one process. AddRoutes defines the server's answers,
 * Store points the storage singleton at them, Download starts a request, and RunUntilReported
 * ticks the world until a callback raises a counter. Route handlers run on the server's threads,
 * so what they share with the test is an atomic flag or a list behind a mutex. The counters and
 * the event list have no lock and rely on being changed on the test's own thread.
 */
#pragma once
// Shared by the file store tests: an in-process file server, addresses that never connect or
// are refused, a world that polls the storage controller, and records of what was reported.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>

#include "engine/core/world.h"
#include "engine/io/app_paths.h"
#include "engine/platform/network.h"
#include "game/base/event_dispatcher.h"
#include "game/storage/amazon_storage_controller.h"
#include "game/storage/storage_manager.h"
#include "tests/engine/io/io_test_support.h"
#include "tests/support/fake_ports.h"
#include "tests/support/local_http_server.h"

namespace storage_test {

using namespace std::chrono_literals;

// Port 0 asks the kernel for any free port; callers then read the chosen number back with
// getsockname.
inline sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    return address;
}

// Listens with a backlog of 0 that two parked connections fill, so the kernel never completes
// another handshake: a client waits until its connect time-out.
class SilentListener {
  public:
    SilentListener() {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = Loopback(0);
        bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        listen(m_fd, 0);
        socklen_t length = sizeof(address);
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        for (int i = 0; i < 2; ++i) {
            // Non-blocking, because a blocking connect could hang here once the queue is full.
            const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            sockaddr_in target = Loopback(m_port);
            connect(fd, reinterpret_cast<sockaddr*>(&target), sizeof(target));
            // The descriptors stay open until the destructor, since closing one could free its
            // place in the queue.
            m_parked.push_back(fd);
        }
        // Gives the kernel time to settle both handshakes before a test's client tries to connect.
        std::this_thread::sleep_for(50ms);
    }
    ~SilentListener() {
        for (int fd : m_parked) close(fd);
        close(m_fd);
    }
    int port() const { return m_port; }

  private:
    int m_fd = -1;
    int m_port = 0;
    std::vector<int> m_parked;
};

// A port nobody listens on: connections are refused at once.
inline int ClosedPort() {
    // The socket is bound to get a free number but never put into listening, and the number is
    // read before close ends the descriptor.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = Loopback(0);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// The path is appended unchanged, so it must begin with a slash. It is a base: the routes expect
// another slash and a file name after it, as in "/good/Music/abc.ogg".
inline std::string Address(int port, const std::string& path) {
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

class StorageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::AppPaths::SetDataDir(dir / "data");
        engine::Network::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        // Keeps just the first parameter's value of an event, or an empty string if it has none;
        // Values returns these.
        analytics->logEvent = [this](std::string_view name,
                                     const Harbix::Gildrun::EventParams& params) {
            events.emplace_back(std::string(name), params.empty() ? "" : params.front().second);
        };
        EventDispatcher::Instance().RegisterListener(
            HxEventID::DownloadSongFailed,
            EventCallback::Make(this, 0, [this](const EventPayload&) { ++songFailedPosts; }));
        // A fatal failure in SetUp skips the test body, so no test runs against a server that
        // failed to get a port.
        ASSERT_GT(port, 0);
    }
    void TearDown() override {
        // Must come before Stop: a "/slow" handler runs until this flag is set or its client
        // leaves, and would hold up the shutdown.
        stopSlow = true;
        server.Stop();
        // Reachability and the data directory are global and outlive the fixture, so they are put
        // back for the next test.
        engine::Network::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        engine::AppPaths::SetDataDir({});
    }

    static constexpr const char* kSong = "OggS-song-bytes";
    // The accented letter makes the text non-ASCII, so a conversion that loses bytes shows up when
    // the stored text is compared.
    static constexpr const char* kText = "{\"songs\":[1,2],\"name\":\"caf\u00e9\"}";

    // Everything else answers 404.
    void AddRoutes(httplib::Server& routes) {
        // Of the routes, this one alone records its requests. Targets therefore lists "/good"
        // requests and those that ended in the error handler, but not "/big", "/text", "/short",
        // "/binary" or "/slow".
        routes.Get(R"(/good/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            res.set_content(kSong, "application/octet-stream");
        });
        routes.Get(R"(/big/(.+))", [](const httplib::Request&, httplib::Response& res) {
            // Four times the 1024 byte body limit that Store sets.
            res.set_content(std::string(4096, 'x'), "application/octet-stream");
        });
        routes.Get(R"(/text/(.+))", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kText, "application/json");
        });
        // Announces more than it sends, then hangs up.
        routes.Get(R"(/short/(.+))", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(512, "application/octet-stream",
                                     [](size_t offset, size_t, httplib::DataSink& sink) {
                                         // The first call writes 15 bytes at offset 0; the next
                                         // arrives with offset 15 and gives up, well short of the
                                         // 512 announced.
                                         if (offset > 0) return false;
                                         return sink.write(kSong, std::string_view(kSong).size());
                                     });
        });
        routes.Get(R"(/binary/(.+))", [](const httplib::Request&, httplib::Response& res) {
            // The explicit length is needed because the third byte is zero, where a plain C string
            // would end. The byte 0xff cannot occur in UTF-8, so the body is not valid text.
            res.set_content(std::string("\xff\xfe\x00\x01", 4), "application/octet-stream");
        });
        // No length announced; trickles until the client goes away or the test ends.
        routes.Get(R"(/slow/(.+))", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream",
                                             [this](size_t, httplib::DataSink& sink) {
                                                 // Checked before each chunk, so the handler ends
                                                 // soon after TearDown sets it. At 64 bytes every 10
                                                 // ms, 16 chunks reach Store's 1024 byte limit after
                                                 // about 160 ms.
                                                 if (stopSlow) return false;
                                                 const std::string chunk(64, 's');
                                                 if (!sink.write(chunk.data(), chunk.size()))
                                                     return false;
                                                 std::this_thread::sleep_for(10ms);
                                                 return true;
                                             });
        });
        routes.set_error_handler(
            [this](const httplib::Request& req, httplib::Response&) { Record(req); });
    }
    void Record(const httplib::Request& req) {
        std::lock_guard lock(targetsMutex);
        targets.push_back(req.target);
    }
    std::vector<std::string> Targets() {
        std::lock_guard lock(targetsMutex);
        return targets;
    }

    // Sets the store up with `urls` and short limits, and returns its controller.
    Harbix::AmazonStorageController& Store(const std::vector<std::string>& urls) {
        Harbix::StorageManager::Instance().SetupURLBackup(urls);
        // The cast is unchecked: it relies on the manager holding an AmazonStorageController once
        // SetupURLBackup has run.
        auto& controller = *static_cast<Harbix::AmazonStorageController*>(
            Harbix::StorageManager::Instance().StorageController);
        engine::HttpRequestOptions options;
        options.connectTimeout = 150ms;
        // Shorter than the 10 s deadline in RunUntilReported, so a request that times out can
        // still be reported while frames are ticking.
        options.totalTimeout = 3s;
        options.maxBodyBytes = 1024;
        controller.SetRequestOptions(options);
        return controller;
    }

    // The order of the flags differs from the manager's: the first one here is the URL backup, the
    // second is encryption. The callbacks capture this, so the fixture must outlive the download.
    void Download(const std::string& fileName, bool isUseURLBackup = false,
                  bool isEncryption = false, Harbix::StorageManager::Progress progress = {}) {
        Harbix::StorageManager::Instance().DownloadFile(
            fileName, isEncryption, [this] { ++successes; }, [this] { ++failures; },
            std::move(progress), isUseURLBackup);
    }

    // Frames until the download reported; the deadline only keeps a broken build from hanging.
    void RunUntilReported() {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        // Both counters must be zero on entry, or the loop is skipped and a pending download is
        // not waited for.
        while (successes + failures == 0 && std::chrono::steady_clock::now() < deadline) {
            world.Tick(1.f / 60);
            std::this_thread::sleep_for(1ms);
        }
        // A few more frames show that nothing else is reported afterwards.
        for (int i = 0; i < 5; ++i) world.Tick(1.f / 60);
    }

    // Returns one entry per matching event, in the order logged and even when the value is empty,
    // so the size is the number of events.
    std::vector<std::string> Values(const std::string& eventName) const {
        std::vector<std::string> values;
        for (const auto& [name, value] : events) {
            if (name == eventName) values.push_back(value);
        }
        return values;
    }

    std::filesystem::path Data(const std::string& name) const { return dir / "data" / name; }

    // Declared ahead of the world and the server, and so destroyed after them, which keeps the
    // folder in place while they shut down.
    engine::testing::TempDir dir;
    engine::World world;
    std::atomic<bool> stopSlow{false};
    std::mutex targetsMutex;
    std::vector<std::string> targets;  // requests that reached the server, as sent
    int successes = 0;
    int failures = 0;
    int songFailedPosts = 0;
    std::vector<std::pair<std::string, std::string>> events;
    Harbix::Gildrun::ScopedPort<Harbix::Gildrun::IAnalytics, Harbix::Gildrun::FakeAnalytics>
        analytics;
    // Last, so that it stops before what its routes use goes away. One request per connection:
    // the store's client outlives it.
    LocalHttpServer server{LocalHttpServer::Connection::Close,
                           [this](httplib::Server& routes) { AddRoutes(routes); }};
    // Has to follow server, because members are initialised in the order they are declared.
    int port = server.Port();
};

}  // namespace storage_test
