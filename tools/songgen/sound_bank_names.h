#pragma once
// The effect file names the sound bank manifest gives (event path -> file under "Sounds/"),
// so that the generated files are the ones the game looks for.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace songgen {

class SoundBankNames {
  public:
    // A missing or unreadable manifest gives no names; entries whose file could leave the
    // sounds folder are ignored with a message.
    static SoundBankNames Load(const std::filesystem::path& manifest);
    static SoundBankNames Parse(std::string_view text);

    // The manifest's file for the path, else its last segment + ".ogg".
    std::string FileFor(std::string_view eventPath) const;

  private:
    std::map<std::string, std::string, std::less<>> m_files;
};

}  // namespace songgen
