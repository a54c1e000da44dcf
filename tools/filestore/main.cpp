// gildrun-filestore: serves a folder as the game's file store on 127.0.0.1, for development.
//
//   gildrun-filestore [--root DIR] [--port N]
//
// The default folder is the one the build fills (data files, catalogue, download-only songs).
#include <signal.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "services/filestore/file_store_server.h"

namespace {

constexpr const char* kUsage =
    "usage: gildrun-filestore [--root DIR] [--port N]\n"
    "  --root DIR   the folder to serve (default: " GILDRUN_FILESTORE_DIR
    ")\n"
    "  --port N     the port on 127.0.0.1, 0 for any free one (default 8765)\n";

int UsageError(const std::string& message) {
    std::fprintf(stderr, "gildrun-filestore: %s\n%s", message.c_str(), kUsage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path root = GILDRUN_FILESTORE_DIR;
    int port = 8765;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg != "--root" && arg != "--port") {
            return UsageError("unknown option \"" + std::string(arg) + "\"");
        }
        if (i + 1 >= argc || std::string_view(argv[i + 1]).empty()) {
            return UsageError(std::string(arg) + " needs a value");
        }
        const std::string_view value = argv[++i];
        if (arg == "--root") {
            root = value;
            continue;
        }
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), port);
        if (ec != std::errc() || end != value.data() + value.size() || port < 0 || port > 65535) {
            return UsageError("--port needs a number from 0 to 65535");
        }
    }

    // Ctrl-C and a plain kill are waited for below; blocked before the server's threads start so
    // that none of them takes the signal.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    services::FileStoreServer server;
    server.SetRequestLog([](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    });
    if (!server.Start(root, port)) {
        std::fprintf(stderr, "gildrun-filestore: cannot serve %s on 127.0.0.1:%d\n", root.c_str(),
                     port);
        return 1;
    }
    std::printf("serving %s on http://127.0.0.1:%d\n", root.c_str(), server.Port());
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.Stop();
    return 0;
}
