#pragma once
// A development file store: serves the files under one folder over plain HTTP on 127.0.0.1, the
// way the game's file store serves the data files and songs. GET and HEAD only; anything that
// is not a file inside the folder (after following links) is answered 404.
//
//   FileStoreServer store;
//   if (store.Start("build/filestore")) Use("http://127.0.0.1:" + std::to_string(store.Port()));
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace services {

class FileStoreServer {
  public:
    // One line per answered request ("GET /a.json 200"), called on the server's threads.
    using RequestLog = std::function<void(const std::string&)>;

    FileStoreServer();
    ~FileStoreServer();
    FileStoreServer(const FileStoreServer&) = delete;
    FileStoreServer& operator=(const FileStoreServer&) = delete;

    // Port 0 takes any free port. False when the folder is missing, the server already runs or
    // the port cannot be bound.
    bool Start(std::filesystem::path root, int port = 0);
    // The bound port while running, else 0.
    int Port() const { return m_port; }
    bool Running() const { return m_server != nullptr; }
    // Stops serving and joins the server thread; nothing happens when it is not running.
    void Stop();

    // Set before Start.
    void SetRequestLog(RequestLog log) { m_requestLog = std::move(log); }

    // The MIME type the store answers a file with.
    static const char* ContentTypeFor(const std::filesystem::path& file);

  private:
    std::filesystem::path m_root;  // canonical
    int m_port = 0;
    RequestLog m_requestLog;
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
};

}  // namespace services
