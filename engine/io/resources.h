#pragma once
// Packed resources: read-only data files under one root folder. Text assets are named without
// their extension ("Database/ShopPetData" is Database/ShopPetData.json).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
  public:
    // Root, first that applies: SetRoot, $GILDRUN_RESOURCE_DIR, the build's resource folder,
    // <executable dir>/../resources (the build folder is skipped if it is gone). An empty path
    // clears the SetRoot override.
    static void SetRoot(std::filesystem::path root);
    static std::filesystem::path Root();

    // Tries the path as given, then with ".json", ".txt" and ".bytes". Paths that could leave
    // the root (absolute, "..", empty segments, backslashes) are refused with a warning.
    static std::optional<std::string> LoadText(std::string_view path);
    static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path);
    static bool Exists(std::string_view path);

  private:
    static std::optional<std::filesystem::path> Find(std::string_view path);
};

}  // namespace engine
