/*
 * Passes links between two launches that share a data folder. The lock file decides the roles: the
 * launch that holds the lock owns the socket, and one that finds it taken sends its link as a
 * single datagram. Open takes the lock before it touches the socket file and the destructor gives
 * it up last, so a socket file is replaced or removed only by the lock's holder. Receive then
 * reads without waiting and checks the sender and size of each datagram before it keeps the link.
 */
#include "game/device/deep_link_inbox.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "engine/core/log.h"

namespace Harbix {
namespace {

constexpr std::string_view kTag = "[Deeplink] ";

void Warn(const std::string& what) {
    engine::Log::Warning(std::string(kTag) + what);
}

std::optional<sockaddr_un> AddressOf(const std::filesystem::path& socketPath) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string text = socketPath.string();
    // The path needs room for its closing zero, so a length equal to the array's size is already
    // too long: with 108 bytes, 107 characters fit.
    if (text.size() >= sizeof(address.sun_path)) return std::nullopt;
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return address;
}

// The lock file, open; -1 when it cannot be opened.
int OpenLock(const std::filesystem::path& dataDir) {
    const std::filesystem::path lock = dataDir / DeepLinkInbox::LOCK_FILE;
    // Close-on-exec keeps a child process from inheriting the descriptor and holding the lock
    // after the game ends. A symbolic link in the lock file's place makes the open fail.
    return ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}

bool TakeLock(int fd) {
    // Never waits: a lock held elsewhere gives false at once. The lock belongs to this open of the
    // file and goes when its descriptor is closed, also when the process crashes.
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

}  // namespace

DeepLinkInbox::HandOver DeepLinkInbox::SendToRunningGame(const std::filesystem::path& dataDir,
                                                         std::string_view url) {
    const int lockFd = OpenLock(dataDir);
    if (lockFd < 0) return HandOver::NoRunningGame;
    // Used as a question only: getting the lock means that no game holds it, and the close below
    // gives it back.
    const bool free = TakeLock(lockFd);
    ::close(lockFd);
    if (free) return HandOver::NoRunningGame;
    if (url.empty() || url.size() > MAX_MESSAGE) {
        Warn("the link is empty or longer than " + std::to_string(MAX_MESSAGE) +
             " bytes; not handed over");
        return HandOver::Failed;
    }
    const std::optional<sockaddr_un> address = AddressOf(dataDir / SOCKET_FILE);
    if (!address) {
        Warn("the app data folder's path is too long for the link socket");
        return HandOver::Failed;
    }
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return HandOver::Failed;
    // A full queue on the game's side fails here instead of blocking this launch.
    const ssize_t sent = ::sendto(fd, url.data(), url.size(), MSG_DONTWAIT | MSG_NOSIGNAL,
                                  reinterpret_cast<const sockaddr*>(&*address), sizeof(*address));
    // Saved before the close, which may overwrite errno.
    const int sendError = errno;
    ::close(fd);
    if (sent != static_cast<ssize_t>(url.size())) {
        Warn(std::string("the running game did not take the link: ") + std::strerror(sendError));
        return HandOver::Failed;
    }
    return HandOver::Delivered;
}

std::unique_ptr<DeepLinkInbox> DeepLinkInbox::Open(const std::filesystem::path& dataDir) {
    const int lockFd = OpenLock(dataDir);
    if (lockFd < 0) {
        Warn("no lock file in the app data folder; links of later launches are not taken");
        return nullptr;
    }
    // The lock counts per open of the file, so a second Open on the same folder fails here even
    // within one process.
    if (!TakeLock(lockFd)) {
        ::close(lockFd);
        engine::Log::Info(std::string(kTag) +
                          "another game runs on this app data folder; it takes the links");
        return nullptr;
    }
    const std::filesystem::path socketPath = dataDir / SOCKET_FILE;
    const std::optional<sockaddr_un> address = AddressOf(socketPath);
    // A path that is too long gives -1 as well, so both failures share the branch below.
    const int fd = address ? ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0) : -1;
    if (fd < 0) {
        Warn("no link socket; links of later launches are not taken");
        ::close(lockFd);
        return nullptr;
    }
    // Holding the lock, any socket file left there is a crashed game's.
    ::unlink(socketPath.c_str());
    const int passCredentials = 1;
    // Owner-only from the start: nobody else can reach the socket between bind and chmod.
    const mode_t oldMask = ::umask(0077);
    const bool bound =
        ::bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) == 0;
    ::umask(oldMask);
    if (!bound ||
        ::setsockopt(fd, SOL_SOCKET, SO_PASSCRED, &passCredentials, sizeof(passCredentials)) != 0) {
        Warn(std::string("the link socket cannot be opened: ") + std::strerror(errno));
        ::close(fd);
        ::close(lockFd);
        return nullptr;
    }
    // The constructor is private, which std::make_unique cannot reach.
    return std::unique_ptr<DeepLinkInbox>(new DeepLinkInbox(lockFd, fd, socketPath));
}

// Takes over both descriptors; the destructor closes them.
DeepLinkInbox::DeepLinkInbox(int lockFd, int socketFd, std::filesystem::path socketPath)
    : m_lockFd(lockFd), m_socketFd(socketFd), m_socketPath(std::move(socketPath)) {}

// The lock goes last. Released earlier, it would let a new game bind its own socket file, which
// the unlink here would then delete.
DeepLinkInbox::~DeepLinkInbox() {
    ::close(m_socketFd);
    ::unlink(m_socketPath.c_str());
    ::close(m_lockFd);
}

void DeepLinkInbox::Receive(std::vector<std::string>& links) {
    // Dropped datagrams count towards the limit too. What is left stays queued for the next call.
    for (int i = 0; i < MAX_PER_RECEIVE; ++i) {
        // The buffer is one byte longer than the limit, so a datagram of 4096 bytes fits, one of
        // 4097 is seen by its size, and a longer one by the truncation flag.
        iovec part{m_buffer.data(), m_buffer.size()};
        // Room for one credentials record, aligned because the kernel writes a cmsghdr at its
        // start.
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(ucred))];
        msghdr message{};
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof(control);
        // MSG_TRUNC makes the result the datagram's full length even when it was cut, so the
        // warning below reports the real size.
        const ssize_t size = ::recvmsg(m_socketFd, &message, MSG_DONTWAIT | MSG_TRUNC);
        if (size < 0) return;  // nothing more (or the socket failed: nothing to read either)
        const cmsghdr* header = CMSG_FIRSTHDR(&message);
        ucred sender{};
        const bool hasSender = header && header->cmsg_level == SOL_SOCKET &&
                               header->cmsg_type == SCM_CREDENTIALS &&
                               header->cmsg_len == CMSG_LEN(sizeof(ucred));
        // Copied out because the record's data need not be aligned for a ucred.
        if (hasSender) std::memcpy(&sender, CMSG_DATA(header), sizeof(sender));
        // SO_PASSCRED, set in Open, makes the kernel attach the sender's credentials. A datagram
        // without them is treated like one from another user.
        if (!hasSender || sender.uid != ::getuid()) {
            Warn("a link from another user was dropped");
            continue;
        }
        if ((message.msg_flags & MSG_TRUNC) != 0 || static_cast<std::size_t>(size) > MAX_MESSAGE ||
            size == 0) {
            Warn("an empty or oversized link (" + std::to_string(size) + " bytes) was dropped");
            continue;
        }
        links.emplace_back(m_buffer.data(), static_cast<std::size_t>(size));
    }
}

}  // namespace Harbix
