#pragma once
// The app's private data folder: preference store, save files and the song cache ("Music/").
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

class AppPaths {
  public:
    // The --data-dir option; an empty path goes back to the default. A relative path is made
    // absolute here, against the working folder of the moment.
    static void SetDataDir(std::filesystem::path dir);

    // The override, else $XDG_DATA_HOME/gildrun, else $HOME/.local/share/gildrun; absolute. The
    // folder is created on first use; a failure is logged and the path still returned.
    static std::filesystem::path DataDir();

    // dir/name, or nullopt (with a warning) when `name` could leave `dir`: absolute, "." or ".."
    // segments, empty segments, backslashes. Does not touch the file system.
    static std::optional<std::filesystem::path> ChildPath(const std::filesystem::path& dir,
                                                          std::string_view name);
};

}  // namespace engine
