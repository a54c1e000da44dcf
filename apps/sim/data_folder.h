#pragma once
// The data folder a headless run uses: the one given on the command line, or a fresh temporary
// one (removed afterwards), so that a run never writes into the player's own data.
#include <filesystem>
#include <optional>

#include "apps/sim/temp_dir.h"

namespace gildrun::sim {

class DataFolder {
  public:
    static std::optional<DataFolder> Resolve(const std::optional<std::filesystem::path>& given);
    const std::filesystem::path& Path() const { return m_path; }

  private:
    std::optional<TempDir> m_temp;
    std::filesystem::path m_path;
};

}  // namespace gildrun::sim
