#pragma once
// A fresh folder under the system's temporary directory, removed with everything in it when the
// object goes.
#include <filesystem>
#include <optional>

namespace gildrun::sim {

class TempDir {
  public:
    // Nullopt (with an error line) when no folder could be made.
    static std::optional<TempDir> Create();
    ~TempDir();
    TempDir(TempDir&& other) noexcept;
    TempDir& operator=(TempDir&&) = delete;
    TempDir(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

  private:
    explicit TempDir(std::filesystem::path path) : m_path(std::move(path)) {}
    std::filesystem::path m_path;
};

}  // namespace gildrun::sim
