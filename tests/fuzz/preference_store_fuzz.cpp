// The preference store over any database file (damaged, another program's, a crafted schema):
// opening never fails the game, reads give values or defaults, and a write that reports
// success is there when the store is opened again; PlayerPrefs reads every row as the store does.
#include <bit>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/io/player_prefs.h"
#include "engine/io/preference_store.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gildrun::fuzz::QuietLog();
    const std::filesystem::path dir = gildrun::fuzz::ScratchDir() / "prefs";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "prefs.sqlite";
    gildrun::fuzz::WriteBytes(file, data, size);

    bool persistent = false;
    bool wroteInt = false;
    bool wroteText = false;
    {
        engine::PreferenceStore store(file);
        persistent = store.IsPersistent();
        for (const engine::PreferenceEntry& entry : store.Entries()) {
            store.HasKey(entry.key);
            store.GetInt(entry.key);
            store.GetFloat(entry.key);
            store.GetString(entry.key);
        }
        wroteInt = store.SetInt("fuzz_int", 7);
        if (wroteInt) GILDRUN_FUZZ_CHECK(store.GetInt("fuzz_int") == 7);
        wroteText = store.SetString("fuzz_text", "a\nb");
        if (wroteText) GILDRUN_FUZZ_CHECK(store.GetString("fuzz_text") == "a\nb");
        if (store.SetFloat("fuzz_float", 0.5f)) {
            GILDRUN_FUZZ_CHECK(store.GetFloat("fuzz_float") == 0.5f);
            GILDRUN_FUZZ_CHECK(store.DeleteKey("fuzz_float"));
            GILDRUN_FUZZ_CHECK(!store.HasKey("fuzz_float"));
        }
    }
    if (!persistent) return 0;
    engine::PreferenceStore reopened(file);
    if (wroteInt) GILDRUN_FUZZ_CHECK(reopened.GetInt("fuzz_int") == 7);
    if (wroteText) GILDRUN_FUZZ_CHECK(reopened.GetString("fuzz_text") == "a\nb");

    // PlayerPrefs reads from a copy of the file made at open: every row must read as it does
    // from the file, whatever its kind or value.
    engine::PlayerPrefs::Open(file);
    const std::vector<engine::PreferenceEntry> stored = reopened.Entries();
    const std::vector<engine::PreferenceEntry> copied = engine::PlayerPrefs::Entries();
    GILDRUN_FUZZ_CHECK(stored.size() == copied.size());
    for (std::size_t i = 0; i < stored.size() && i < copied.size(); ++i) {
        GILDRUN_FUZZ_CHECK(stored[i].key == copied[i].key);
    }
    for (const engine::PreferenceEntry& entry : stored) {
        const std::string& key = entry.key;
        GILDRUN_FUZZ_CHECK(engine::PlayerPrefs::HasKey(key) == reopened.HasKey(key));
        GILDRUN_FUZZ_CHECK(engine::PlayerPrefs::GetInt(key, -7) == reopened.GetInt(key, -7));
        GILDRUN_FUZZ_CHECK(std::bit_cast<std::uint32_t>(engine::PlayerPrefs::GetFloat(key, -7.f)) ==
                           std::bit_cast<std::uint32_t>(reopened.GetFloat(key, -7.f)));
        GILDRUN_FUZZ_CHECK(engine::PlayerPrefs::GetString(key, "d") ==
                           reopened.GetString(key, "d"));
    }
    engine::PlayerPrefs::Close();
    return 0;
}
