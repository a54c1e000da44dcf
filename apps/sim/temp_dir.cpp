/*
 * Creates a uniquely named folder and hands it to a move-only owner whose destructor deletes it;
 * an empty path marks an owner with nothing to delete.
 */
#include "apps/sim/temp_dir.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/core/log.h"

namespace gildrun::sim {

std::optional<TempDir> TempDir::Create() {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    std::string pattern = ((ec ? std::filesystem::path("/tmp") : base) / "gildrun-sim-XXXXXX");
    // mkdtemp replaces the X's inside the string itself, so afterwards pattern is the real path.
    if (!mkdtemp(pattern.data())) {
        engine::Log::Error("gildrun-sim: cannot make a temporary data folder from " + pattern);
        return std::nullopt;
    }
    return TempDir(pattern);
}

TempDir::TempDir(TempDir&& other) noexcept : m_path(std::move(other.m_path)) {
    // A moved-from path has no guaranteed value; without the clear, both objects could delete the
    // folder.
    other.m_path.clear();
}

TempDir::~TempDir() {
    if (m_path.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
    if (ec) engine::Log::Warning("gildrun-sim: could not remove " + m_path.string());
}

}  // namespace gildrun::sim
