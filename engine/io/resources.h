#pragma once
// Packed resources: read-only data files under an ordered list of root folders (the hand-written
// data first, then what the build generates); the first root holding a name wins. Text assets are
// named without their extension ("Database/ShopPetData" is Database/ShopPetData.json).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
  public:
    // Roots, first that applies: SetRoot/SetRoots; $GILDRUN_RESOURCE_DIR (several folders
    // separated by ':'); the build's resource folder and generated resource folder (those that
    // exist); <executable dir>/../resources and ../resources-gen (those that exist, else the
    // former). Roots given to AddRoot follow in every case. An empty path or list clears the
    // SetRoot/SetRoots override.
    static void SetRoot(std::filesystem::path root);
    static void SetRoots(std::vector<std::filesystem::path> roots);
    static void AddRoot(std::filesystem::path root);
    static void ClearAddedRoots();
    static std::vector<std::filesystem::path> Roots();
    // The first root.
    static std::filesystem::path Root();

    // The file a resource name resolves to, for readers that need a path (streamed audio).
    static std::optional<std::filesystem::path> Locate(std::string_view path);

    // Tries the path as given, then with ".json", ".txt" and ".bytes". Paths that could leave
    // the root (absolute, "..", empty segments, backslashes) are refused with a warning.
    static std::optional<std::string> LoadText(std::string_view path);
    static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path);
    static bool Exists(std::string_view path);
};

}  // namespace engine
