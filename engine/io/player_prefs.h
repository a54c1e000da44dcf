#pragma once
// The process-wide preference store that game code calls. Until Open is called, the first call
// opens PreferenceStore::DefaultPath().
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/preference_store.h"

namespace engine {

class PlayerPrefs {
  public:
    static void Open(std::filesystem::path path);  // replaces (closes) the current store
    static void Close();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool SetInt(std::string_view key, int value);
    static bool SetFloat(std::string_view key, float value);
    static bool SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();
    static std::vector<PreferenceEntry> Entries();
};

}  // namespace engine
