#pragma once
// An HTTP server in this process on 127.0.0.1 at a free port. GET answers the status and body
// Put for a path (404 for any other path); a test may add its own routes before it starts.
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include <httplib.h>

class LocalHttpServer {
  public:
    using Routes = std::function<void(httplib::Server&)>;
    // Close is for clients that outlive the server: a connection kept alive would hold stop()
    // for seconds.
    enum class Connection { KeepAlive, Close };

    // `routes` are tried before the Put paths.
    explicit LocalHttpServer(Connection connection = Connection::KeepAlive,
                             const Routes& routes = {}) {
        m_server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
            const std::lock_guard lock(m_mutex);
            ++m_hits[req.path];
            return httplib::Server::HandlerResponse::Unhandled;
        });
        if (routes) routes(m_server);
        m_server.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            const std::lock_guard lock(m_mutex);
            auto found = m_files.find(req.path);
            if (found == m_files.end()) {
                res.status = 404;
                return;
            }
            res.status = found->second.first;
            res.set_content(found->second.second, "application/json");
        });
        if (connection == Connection::Close) m_server.set_keep_alive_max_count(1);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        if (m_port <= 0) return;
        m_thread = std::thread([this] {
            m_server.listen_after_bind();
            m_ended = true;
        });
        // stop() only reaches a server whose loop has begun; earlier, join() would wait forever.
        while (!m_server.is_running() && !m_ended) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~LocalHttpServer() { Stop(); }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // Waits for the requests being answered; later calls do nothing.
    void Stop() {
        if (!m_thread.joinable()) return;
        m_server.stop();
        m_thread.join();
    }

    void Put(const std::string& path, std::string body, int status = 200) {
        const std::lock_guard lock(m_mutex);
        m_files[path] = {status, std::move(body)};
    }
    // Requests that reached the server for `path`, whatever route answered them.
    int Hits(const std::string& path) const {
        const std::lock_guard lock(m_mutex);
        auto found = m_hits.find(path);
        return found == m_hits.end() ? 0 : found->second;
    }
    // Zero or less when no port could be bound.
    int Port() const { return m_port; }
    std::string Url(const std::string& path = {}) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

  private:
    httplib::Server m_server;
    int m_port = 0;
    std::atomic<bool> m_ended{false};
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::map<std::string, std::pair<int, std::string>> m_files;
    std::map<std::string, int> m_hits;
};
