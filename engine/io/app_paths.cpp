/*
 * Chooses the data folder, creates it on demand and builds checked paths below it. SetDataDir only
 * stores the override; the next DataDir call creates the folder. Both work on one state behind a
 * mutex, while ChildPath uses no state at all.
 */
#include "engine/io/app_paths.h"

#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>

#include "engine/core/log.h"
#include "engine/io/safe_path.h"

namespace engine {
namespace {

struct DataDirState {
    std::mutex mutex;
    std::filesystem::path override;
    std::filesystem::path created;  // last folder made sure of, so the check runs once
};

// A function-local static is built on the first call, so this also works during static
// initialisation elsewhere.
DataDirState& State() {
    static DataDirState state;
    return state;
}

std::filesystem::path DefaultDataDir() {
    // XDG says relative values are to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "gildrun";
    }
    // An empty HOME counts as unset, since it would give the relative path .local/share/gildrun.
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "gildrun";
    }
    Log::Warning("AppPaths: neither XDG_DATA_HOME nor HOME is set; using ./gildrun-data");
    return std::filesystem::path("gildrun-data");
}

// Paths under the data folder are checked against it, and a relative folder would move with the
// working folder: it is made absolute (and tidied) once.
std::filesystem::path Absolute(const std::filesystem::path& dir) {
    if (dir.empty() || dir.is_absolute()) return dir;
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(dir, ec).lexically_normal();
    if (ec) {
        Log::Warning("AppPaths: cannot make " + dir.string() + " absolute: " + ec.message());
        return dir;
    }
    // A trailing slash survives lexically_normal: in /work, "data/" becomes "/work/data/", whose
    // file name is empty, and parent_path turns it into "/work/data". The root has nothing to
    // strip and stays as it is.
    if (!absolute.has_filename() && absolute.has_parent_path() &&
        absolute != absolute.root_path()) {
        absolute = absolute.parent_path();
    }
    return absolute;
}

}  // namespace

void AppPaths::SetDataDir(std::filesystem::path dir) {
    DataDirState& s = State();
    std::lock_guard lock(s.mutex);
    s.override = Absolute(dir);
}

std::filesystem::path AppPaths::DataDir() {
    DataDirState& s = State();
    std::lock_guard lock(s.mutex);
    std::filesystem::path dir = s.override.empty() ? Absolute(DefaultDataDir()) : s.override;
    // Only a success is remembered, so a failed creation is tried again, and logged again, on the
    // next call.
    if (dir != s.created) {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (ec) {
            Log::Error("AppPaths: cannot create data folder " + dir.string() + ": " + ec.message());
        } else {
            s.created = dir;
        }
    }
    return dir;
}

std::optional<std::filesystem::path> AppPaths::ChildPath(const std::filesystem::path& dir,
                                                         std::string_view name) {
    std::string reason;
    if (!IsSafeRelativePath(name, &reason)) {
        Log::Warning("AppPaths: refused file name '" + std::string(name) + "': " + reason);
        return std::nullopt;
    }
    // The check has to come first: operator/ drops dir altogether when its right side is absolute.
    return dir / std::string(name);
}

}  // namespace engine
