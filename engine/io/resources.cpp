/*
 * Resolves a resource name to a file by trying a list of root folders in order, and reads that
 * file whole as text or bytes. BaseRoots picks the main folders afresh on each call, Roots appends
 * the added ones, Locate checks the name and probes the disk, and the loaders pass the path it
 * finds to ReadWhole. The override and the added roots are process-wide state behind one mutex,
 * which is held only to copy or change them, not while files are probed or read.
 */
#include "engine/io/resources.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>

#include "engine/core/log.h"
#include "engine/io/safe_path.h"

namespace engine {
namespace {

// Guards both RootOverride and AddedRoots. It is not recursive, so a function holding it must not
// call BaseRoots or Roots.
std::mutex& RootMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<std::filesystem::path>& RootOverride() {
    static std::vector<std::filesystem::path> roots;
    return roots;
}

// If the link cannot be read, the working directory stands in, so the result then depends on the
// process's current folder.
std::filesystem::path ExecutableDir() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::filesystem::current_path(ec);
    return exe.parent_path();
}

std::vector<std::filesystem::path>& AddedRoots() {
    static std::vector<std::filesystem::path> roots;
    return roots;
}

// The error_code overload reports a missing or unreachable path as false instead of throwing.
bool IsDirectory(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

// Empty items are skipped: "a::b:" gives a and b, and ":" gives an empty list.
std::vector<std::filesystem::path> SplitPathList(std::string_view list) {
    std::vector<std::filesystem::path> roots;
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        const std::string_view item = list.substr(0, colon);
        if (!item.empty()) roots.emplace_back(std::string(item));
        if (colon == std::string_view::npos) break;
        list.remove_prefix(colon + 1);
    }
    return roots;
}

std::vector<std::filesystem::path> BaseRoots() {
    {
        std::lock_guard lock(RootMutex());
        if (!RootOverride().empty()) return RootOverride();
    }
    if (const char* env = std::getenv("GILDRUN_RESOURCE_DIR"); env && *env) {
        // These folders are not checked for existence. A value made only of colons yields none and
        // falls through to the build's folders.
        std::vector<std::filesystem::path> roots = SplitPathList(env);
        if (!roots.empty()) return roots;
    }
    std::vector<std::filesystem::path> roots;
    // The build tree's folders; a copied or installed binary falls through to its own.
#ifdef GILDRUN_DEFAULT_RESOURCE_DIR
    if (IsDirectory(GILDRUN_DEFAULT_RESOURCE_DIR)) roots.emplace_back(GILDRUN_DEFAULT_RESOURCE_DIR);
#endif
#ifdef GILDRUN_GENERATED_RESOURCE_DIR
    if (IsDirectory(GILDRUN_GENERATED_RESOURCE_DIR)) {
        roots.emplace_back(GILDRUN_GENERATED_RESOURCE_DIR);
    }
#endif
    if (!roots.empty()) return roots;
    const std::filesystem::path exeDir = ExecutableDir();
    for (const char* name : {"resources", "resources-gen"}) {
        if (IsDirectory(exeDir / ".." / name)) roots.push_back(exeDir / ".." / name);
    }
    // Added even if the folder is missing, because Root takes front() of this list and that is
    // undefined on an empty one.
    if (roots.empty()) roots.push_back(exeDir / ".." / "resources");
    return roots;
}

// Gives an empty container for an empty file, and nullopt when the file cannot be opened or a read
// breaks off with an I/O error.
template <class Container>
std::optional<Container> ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // Block reads into a container sized once: songs are megabytes, and a character iterator
    // goes through the stream buffer one byte at a time. The size is only a hint (one byte more,
    // so the first read meets the end); the reads decide how much there is.
    constexpr std::size_t kBlock = std::size_t{1} << 16;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    std::size_t want = error ? kBlock : static_cast<std::size_t>(size) + 1;
    Container data;
    std::size_t filled = 0;
    for (;;) {
        // For a 10-byte file want is 11: the read stores 10, meets the end and stops the loop, and
        // the resize below trims to 10. If the file has grown since, the read fills all 11 and the
        // loop goes on in 64 KiB blocks.
        data.resize(filled + want);
        in.read(reinterpret_cast<char*>(data.data() + filled), static_cast<std::streamsize>(want));
        filled += static_cast<std::size_t>(in.gcount());
        if (!in) break;
        want = kBlock;
    }
    data.resize(filled);
    // Reaching the end sets eofbit and failbit, which is the normal way out of the loop; only
    // badbit means a real read error.
    if (in.bad()) return std::nullopt;
    return data;
}

}  // namespace

void Resources::SetRoot(std::filesystem::path root) {
    std::vector<std::filesystem::path> roots;
    // Pushing an empty path would set a one-item override instead of clearing it.
    if (!root.empty()) roots.push_back(std::move(root));
    SetRoots(std::move(roots));
}

void Resources::SetRoots(std::vector<std::filesystem::path> roots) {
    std::lock_guard lock(RootMutex());
    RootOverride() = std::move(roots);
}

void Resources::AddRoot(std::filesystem::path root) {
    if (root.empty()) return;
    std::lock_guard lock(RootMutex());
    AddedRoots().push_back(std::move(root));
}

void Resources::ClearAddedRoots() {
    std::lock_guard lock(RootMutex());
    AddedRoots().clear();
}

std::vector<std::filesystem::path> Resources::Roots() {
    // BaseRoots locks the mutex itself, so it has to return before the lock is taken here.
    std::vector<std::filesystem::path> roots = BaseRoots();
    std::lock_guard lock(RootMutex());
    roots.insert(roots.end(), AddedRoots().begin(), AddedRoots().end());
    return roots;
}

std::filesystem::path Resources::Root() {
    return Roots().front();
}

std::optional<std::filesystem::path> Resources::Locate(std::string_view path) {
    std::string reason;
    if (!IsSafeRelativePath(path, &reason)) {
        Log::Warning("Resources: refused path '" + std::string(path) + "': " + reason);
        return std::nullopt;
    }
    static constexpr std::array<std::string_view, 4> kSuffixes = {"", ".json", ".txt", ".bytes"};
    // Root by root: a name in an earlier root hides the same name, with any suffix, later on.
    for (const std::filesystem::path& root : Roots()) {
        for (std::string_view suffix : kSuffixes) {
            std::filesystem::path candidate = root / (std::string(path) + std::string(suffix));
            std::error_code ec;
            // A folder of the same name is passed over, so "Database" can still resolve to
            // Database.json beside a Database folder.
            if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    std::optional<std::filesystem::path> file = Locate(path);
    if (!file) return std::nullopt;
    std::optional<std::string> text = ReadWhole<std::string>(*file);
    // A name that no root holds gives nullopt above without a log line; a file that was found but
    // cannot be read is an error.
    if (!text) Log::Error("Resources: could not read " + file->string());
    return text;
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path) {
    std::optional<std::filesystem::path> file = Locate(path);
    if (!file) return std::nullopt;
    std::optional<std::vector<std::uint8_t>> bytes = ReadWhole<std::vector<std::uint8_t>>(*file);
    if (!bytes) Log::Error("Resources: could not read " + file->string());
    return bytes;
}

bool Resources::Exists(std::string_view path) {
    // A refused path logs its warning here too, and true does not promise that the file can be
    // read.
    return Locate(path).has_value();
}

}  // namespace engine
