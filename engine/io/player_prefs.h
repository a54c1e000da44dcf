#pragma once
// The process-wide preference store that game code calls. Until Open is called, the first call
// opens PreferenceStore::DefaultPath().
//
// Reads come from a copy of the store kept in memory (loaded at open), so every read sees every
// earlier write at once. With write-behind on (the default), Set*/Delete* only update that copy
// and queue the write; one worker thread puts the queue on disk in order, a batch per
// transaction, so the main thread never waits for the disk's sync. Close, Open, a process
// restart and process exit wait for the queue first, at most kFlushTimeout. A write the worker
// cannot store is logged by key and stays in memory for this run only.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/preference_store.h"

namespace engine {

class PlayerPrefs {
  public:
    // The longest Close, Open, Flush or a restart wait for queued writes; writes still queued
    // then are finished by the worker in the background (and lost if the process ends first).
    static constexpr std::chrono::seconds kFlushTimeout{5};

    static void Open(std::filesystem::path path);  // replaces (closes) the current store
    static void Close();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    // True when the write is accepted: reads see it now. With write-behind it reaches the disk
    // shortly after; false when the store has no database at all (the write is dropped) or the
    // last batch the worker tried could not be stored (this and later writes may last for this
    // run only). Without write-behind: false when the write did not reach the database.
    static bool SetInt(std::string_view key, int value);
    static bool SetFloat(std::string_view key, float value);
    static bool SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();
    static std::vector<PreferenceEntry> Entries();

    // Waits (at most kFlushTimeout) until every queued write is on disk; true when it is.
    static bool Flush();
    // Off: each write is done on the calling thread before it returns (for builds without
    // threads). Turning it off flushes first; it stays on when the queue is not on disk within
    // kFlushTimeout, so that no write overtakes an older one.
    static void SetWriteBehind(bool enabled);
    static bool WriteBehind();

    // Tests: called on the worker before each batch it writes (empty function removes it).
    static void SetWorkerHookForTest(std::function<void()> hook);
};

}  // namespace engine
