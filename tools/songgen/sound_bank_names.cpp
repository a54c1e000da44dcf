/*
 * Maps event paths to effect file names read from a JSON manifest. Load reads the file and passes
 * its text to Parse, which keeps the usable entries; FileFor then looks a path up and falls back
 * to the default name, so a partial manifest is enough.
 */
#include "tools/songgen/sound_bank_names.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "tools/songgen/effects.h"

namespace songgen {
namespace {

// Accepts plain names and subfolders such as "ui/click.ogg". Two dots in a row are refused
// anywhere, even inside a name like "a..b.ogg".
bool IsSafeFileName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    if (name.find("..") != std::string::npos || name.find('\\') != std::string::npos) return false;
    if (name.find("//") != std::string::npos) return false;
    return true;
}

}  // namespace

SoundBankNames SoundBankNames::Load(const std::filesystem::path& manifest) {
    if (manifest.empty()) return {};
    std::ifstream in(manifest, std::ios::binary);
    if (!in) return {};
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return Parse(text);
}

SoundBankNames SoundBankNames::Parse(std::string_view text) {
    SoundBankNames names;
    // With exceptions off, broken text gives a discarded value that is not an object, so the next
    // test covers both cases.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        std::fprintf(stderr, "songgen: sound bank manifest is not a JSON object; default names\n");
        return names;
    }
    for (const auto& [path, entry] : json.items()) {
        std::string file;
        // An entry is either the name itself or an object with a "file" string; other kinds are
        // skipped silently.
        if (entry.is_string()) {
            file = entry.get<std::string>();
        } else if (entry.is_object() && entry.contains("file") && entry["file"].is_string()) {
            file = entry["file"].get<std::string>();
        } else {
            continue;
        }
        if (!IsSafeFileName(file)) {
            std::fprintf(stderr, "songgen: ignored sound bank file name '%s'\n", file.c_str());
            continue;
        }
        names.m_files[path] = file;
    }
    return names;
}

std::string SoundBankNames::FileFor(std::string_view eventPath) const {
    auto it = m_files.find(eventPath);
    return it == m_files.end() ? DefaultEffectFileName(eventPath) : it->second;
}

}  // namespace songgen
