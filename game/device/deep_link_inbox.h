#pragma once
// How a second desktop launch with `--deeplink URL` hands its link to the game already running
// on the same app data folder, as a phone hands a link to the running app. The running game
// holds a lock file there and receives datagrams on a local socket beside it (owner-only); each
// datagram is one link of at most MAX_MESSAGE bytes from a process of the same user. Anything
// else is dropped. The links are still outside input: the deep-link manager checks them.
#include <array>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Harbix {

class DeepLinkInbox {
  public:
    static constexpr std::size_t MAX_MESSAGE = 4096;
    // Links read per Receive call, so that a flood cannot stall a frame.
    static constexpr int MAX_PER_RECEIVE = 8;
    static constexpr std::string_view LOCK_FILE = "deeplink.lock";
    static constexpr std::string_view SOCKET_FILE = "deeplink.sock";

    enum class HandOver { Delivered, NoRunningGame, Failed };

    // Sends `url` to the game running on `dataDir`. Failed: a game runs but the link (empty or
    // longer than MAX_MESSAGE) could not be handed over.
    static HandOver SendToRunningGame(const std::filesystem::path& dataDir, std::string_view url);

    // Becomes the inbox of `dataDir`; null (logged) when another game holds it or the socket
    // cannot be made. Call it before other threads start: it sets the file mask for a moment.
    static std::unique_ptr<DeepLinkInbox> Open(const std::filesystem::path& dataDir);

    ~DeepLinkInbox();
    DeepLinkInbox(const DeepLinkInbox&) = delete;
    DeepLinkInbox& operator=(const DeepLinkInbox&) = delete;

    // Appends the links that arrived since the last call; never waits.
    void Receive(std::vector<std::string>& links);

  private:
    DeepLinkInbox(int lockFd, int socketFd, std::filesystem::path socketPath);

    int m_lockFd = -1;
    int m_socketFd = -1;
    std::filesystem::path m_socketPath;
    std::array<char, MAX_MESSAGE + 1> m_buffer{};
};

}  // namespace Harbix
