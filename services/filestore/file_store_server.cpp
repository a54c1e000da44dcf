#include "services/filestore/file_store_server.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <system_error>

#include <httplib.h>

#include "engine/io/safe_path.h"

namespace services {
namespace {

namespace fs = std::filesystem;

bool IsInside(const fs::path& root, const fs::path& file) {
    const auto [rootEnd, fileAt] =
        std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    return rootEnd == root.end() && fileAt != file.end();
}

// The file a request path names, or empty when it names nothing this store may serve. The path
// arrives decoded, so "%2e%2e" is checked as the ".." it stands for.
fs::path Resolve(const fs::path& root, const std::string& requestPath) {
    if (requestPath.empty() || requestPath.front() != '/') return {};
    const std::string relative = requestPath.substr(1);
    if (!engine::IsSafeRelativePath(relative)) return {};
    std::error_code ec;
    // Links are followed before the check, so one pointing out of the folder is refused.
    const fs::path file = fs::canonical(root / relative, ec);
    if (ec || !IsInside(root, file) || !fs::is_regular_file(file, ec)) return {};
    return file;
}

// Request paths come from the network; control characters must not reach the log as such.
std::string Printable(const std::string& text) {
    std::string out = text;
    std::replace_if(
        out.begin(), out.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, '?');
    return out;
}

}  // namespace

FileStoreServer::FileStoreServer() = default;

FileStoreServer::~FileStoreServer() {
    Stop();
}

const char* FileStoreServer::ContentTypeFor(const fs::path& file) {
    const std::string extension = file.extension().string();
    if (extension == ".json") return "application/json";
    if (extension == ".ogg") return "audio/ogg";
    return "application/octet-stream";
}

bool FileStoreServer::Start(fs::path root, int port) {
    if (m_server || port < 0 || port > 65535) return false;
    std::error_code ec;
    m_root = fs::canonical(root, ec);
    if (ec || !fs::is_directory(m_root, ec)) return false;

    auto server = std::make_unique<httplib::Server>();
    // One request per connection: a stop then never waits on a client's idle connection.
    server->set_keep_alive_max_count(1);
    // Address reuse only: a second store on a taken port must fail, not share the port.
    server->set_socket_options([](socket_t sock) {
        const int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    server->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        const fs::path file = Resolve(m_root, request.path);
        std::ifstream in(file, std::ios::binary);
        if (file.empty() || !in) {
            response.status = 404;
            response.set_content("not found\n", "text/plain");
            return;
        }
        std::string body{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        response.set_content(std::move(body), ContentTypeFor(file));
    });
    if (m_requestLog) {
        server->set_logger([log = m_requestLog](const httplib::Request& request,
                                                const httplib::Response& response) {
            log(request.method + " " + Printable(request.path) + " " +
                std::to_string(response.status));
        });
    }
    const int bound = port == 0 ? server->bind_to_any_port("127.0.0.1")
                                : (server->bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) return false;

    auto ended = std::make_shared<std::atomic<bool>>(false);
    httplib::Server* raw = server.get();
    m_thread = std::thread([raw, ended] {
        raw->listen_after_bind();
        *ended = true;
    });
    // A stop before the loop runs would be lost, so the loop is known to run first.
    while (!raw->is_running() && !*ended) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    m_server = std::move(server);
    m_port = bound;
    if (*ended) {
        Stop();
        return false;
    }
    return true;
}

void FileStoreServer::Stop() {
    if (!m_server) return;
    m_server->stop();
    if (m_thread.joinable()) m_thread.join();
    m_server.reset();
    m_port = 0;
}

}  // namespace services
