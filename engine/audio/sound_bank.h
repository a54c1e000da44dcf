#pragma once
// The sound bank manifest: event path -> sound file under the sounds folder. Entries are either
// a file name or {"file": name, "loop": bool}:
//   { "event:/SFX/coin": "coin.ogg", "event:/SFX/music_bg_endgame": {"file": "...", "loop": true} }
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct SoundBankEntry {
    std::string name;            // as the manifest gives it
    std::filesystem::path file;  // inside the sounds folder
    bool loop = false;
};

class SoundBank {
  public:
    // Entries whose file name could leave `soundsDir` or that are malformed are skipped with a
    // warning; a text that is not a JSON object gives an empty bank (also warned).
    static SoundBank Parse(std::string_view manifestText, const std::filesystem::path& soundsDir);
    // "SoundBank" from the packed resources; each sound is the resource "Sounds/<name>" of the
    // first resource root that has it (the generated folder holds the synthesized ones).
    static SoundBank LoadDefault();

    const SoundBankEntry* Find(std::string_view path) const;
    std::size_t Size() const { return m_entries.size(); }

  private:
    std::map<std::string, SoundBankEntry, std::less<>> m_entries;
};

}  // namespace engine
