#pragma once
// Save files: each file holds a JSON object of named text entries, AES-GCM encrypted unless the
// settings say otherwise. A save writes "<file>.tmp", syncs it, keeps the previous good content as
// "<file>.bak" and renames the new file over the old one, so a crash at any moment leaves a
// readable file.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

struct SaveSettings {
    std::filesystem::path directory;  // empty: AppPaths::DataDir()
    std::string password;
    bool encrypt = true;  // false writes plain JSON (tests, debugging)

    // The data folder and the build's save password.
    static SaveSettings Default();
};

struct LoadResult {
    enum Status { Ok, Missing, Damaged, NoEntry };
    Status status = Missing;
    std::string value;  // the entry when status is Ok
};

class SaveFile {
  public:
    // The entry key every file of the game uses.
    static constexpr std::string_view kDefaultKey = "MyData";

    // `file` is relative to the settings' directory; names that could leave it are refused
    // (Missing / false, with a warning).
    static bool Exists(std::string_view file, const SaveSettings& settings);

    // Damaged: unreadable, fails authentication (wrong password, tampered, truncated), not a
    // JSON object, or the entry is not text.
    static LoadResult LoadEntry(std::string_view key, std::string_view file,
                                const SaveSettings& settings);
    // The previous good content, as kept by the last save.
    static LoadResult LoadEntryFromBackup(std::string_view key, std::string_view file,
                                          const SaveSettings& settings);

    // Sets one entry and keeps the file's others. True once the new file is in place.
    static bool SaveEntry(std::string_view key, std::string_view value, std::string_view file,
                          const SaveSettings& settings);

    // Starts deriving, off the calling thread, the key reading `file` needs (the salt in its
    // header, else its backup's), or the one a first save gets when neither is ours, so that the
    // launch's first load or save finds it ready. Reads a few bytes; nothing when not encrypting.
    static void PrepareKey(std::string_view file, const SaveSettings& settings);

    // Removes the file and its backup. True when neither is left.
    static bool DeleteFile(std::string_view file, const SaveSettings& settings);
};

}  // namespace engine
