#pragma once
// Whole-file reads and writes that are on disk when they return: the building blocks of the
// save files' write-then-rename.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class DurableFile {
  public:
    enum class ReadStatus { Ok, Missing, Failed };

    // Missing when there is no such file; Failed (with `error`) when it exists but cannot be read.
    static ReadStatus Read(const std::filesystem::path& file, std::string& bytes,
                           std::string& error);

    // Creates or truncates `file`, writes all of `bytes` and fsyncs it before closing.
    static bool WriteAndSync(const std::filesystem::path& file, std::string_view bytes,
                             std::string& error);

    // Makes renames and removals inside `dir` durable.
    static bool SyncDirectory(const std::filesystem::path& dir, std::string& error);
};

}  // namespace engine
