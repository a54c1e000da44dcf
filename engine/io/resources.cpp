#include "engine/io/resources.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <system_error>

#include "engine/core/log.h"
#include "engine/io/safe_path.h"

namespace engine {
namespace {

std::mutex& RootMutex() {
    static std::mutex mutex;
    return mutex;
}

std::filesystem::path& RootOverride() {
    static std::filesystem::path root;
    return root;
}

std::filesystem::path ExecutableDir() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::filesystem::current_path(ec);
    return exe.parent_path();
}

template <class Container>
std::optional<Container> ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    Container data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return data;
}

}  // namespace

void Resources::SetRoot(std::filesystem::path root) {
    std::lock_guard lock(RootMutex());
    RootOverride() = std::move(root);
}

std::filesystem::path Resources::Root() {
    {
        std::lock_guard lock(RootMutex());
        if (!RootOverride().empty()) return RootOverride();
    }
    if (const char* env = std::getenv("GILDRUN_RESOURCE_DIR"); env && *env) return env;
#ifdef GILDRUN_DEFAULT_RESOURCE_DIR
    // The build tree's folder; a copied or installed binary falls through to its own.
    std::error_code ec;
    if (std::filesystem::is_directory(GILDRUN_DEFAULT_RESOURCE_DIR, ec)) {
        return GILDRUN_DEFAULT_RESOURCE_DIR;
    }
#endif
    return ExecutableDir() / ".." / "resources";
}

std::optional<std::filesystem::path> Resources::Find(std::string_view path) {
    std::string reason;
    if (!IsSafeRelativePath(path, &reason)) {
        Log::Warning("Resources: refused path '" + std::string(path) + "': " + reason);
        return std::nullopt;
    }
    static constexpr std::array<std::string_view, 4> kSuffixes = {"", ".json", ".txt", ".bytes"};
    const std::filesystem::path root = Root();
    for (std::string_view suffix : kSuffixes) {
        std::filesystem::path candidate = root / (std::string(path) + std::string(suffix));
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    std::optional<std::filesystem::path> file = Find(path);
    if (!file) return std::nullopt;
    std::optional<std::string> text = ReadWhole<std::string>(*file);
    if (!text) Log::Error("Resources: could not read " + file->string());
    return text;
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path) {
    std::optional<std::filesystem::path> file = Find(path);
    if (!file) return std::nullopt;
    std::optional<std::vector<std::uint8_t>> bytes = ReadWhole<std::vector<std::uint8_t>>(*file);
    if (!bytes) Log::Error("Resources: could not read " + file->string());
    return bytes;
}

bool Resources::Exists(std::string_view path) {
    return Find(path).has_value();
}

}  // namespace engine
