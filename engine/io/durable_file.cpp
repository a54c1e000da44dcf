/*
 * Wraps POSIX file calls around a descriptor that closes itself on early returns. To replace a
 * file durably, a caller syncs the new contents, renames the file, then syncs its folder; the
 * rename itself is not done here.
 */
#include "engine/io/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

// Closes the descriptor on every path out; Close() reports the error for files being written.
class Descriptor {
  public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    // Two owners would close the same number twice, and the second close could hit a file opened
    // since.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    // Gives up the descriptor before closing, so the destructor does not close it again even when
    // this close fails.
    bool Close() {
        int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

  private:
    int m_fd;
};

// Reads errno, so call it straight after the failing call.
std::string ErrnoText(const char* what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

}  // namespace

DurableFile::ReadStatus DurableFile::Read(const std::filesystem::path& file, std::string& bytes,
                                          std::string& error) {
    bytes.clear();
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT) return ReadStatus::Missing;
        error = ErrnoText("cannot open", file);
        return ReadStatus::Failed;
    }
    struct stat info {};
    // Opening a folder read-only succeeds, so the type has to be checked here.
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        error = file.string() + " is not a regular file";
        return ReadStatus::Failed;
    }
    // The size is only a hint; the loop reads to end of file even if the file grows meanwhile.
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            error = ErrnoText("cannot read", file);
            // bytes may hold part of the file at this point, so use it only when the status is Ok.
            return ReadStatus::Failed;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return ReadStatus::Ok;
}

bool DurableFile::WriteAndSync(const std::filesystem::path& file, std::string_view bytes,
                               std::string& error) {
    // The old contents are gone as soon as this succeeds. Mode 0600 applies only to a newly
    // created file.
    Descriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (fd.get() < 0) {
        error = ErrnoText("cannot create", file);
        return false;
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(fd.get(), bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = ErrnoText("cannot write", file);
            return false;
        }
        // A write may take fewer bytes than offered: if 4096 of 10000 are taken, the next round
        // offers the remaining 5904.
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd.get()) != 0) {
        error = ErrnoText("cannot sync", file);
        return false;
    }
    // Some write errors surface only at close, and the destructor would swallow them.
    if (!fd.Close()) {
        error = ErrnoText("cannot close", file);
        return false;
    }
    return true;
}

bool DurableFile::SyncDirectory(const std::filesystem::path& dir, std::string& error) {
    // The parent path of a bare file name is empty and means the current folder.
    std::filesystem::path target = dir.empty() ? std::filesystem::path(".") : dir;
    Descriptor fd(::open(target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0 || ::fsync(fd.get()) != 0) {
        error = ErrnoText("cannot sync folder", target);
        return false;
    }
    return true;
}

}  // namespace engine
