#pragma once
// Key-value preferences in one SQLite file: ints, floats and strings by key. Every write is on
// disk when the call returns. A damaged file is moved aside ("<name>.damaged") and replaced by an
// empty store; if no file can be opened at all, the store lives in memory for this run.
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct PreferenceEntry {
    enum class Type { Int, Float, String };
    std::string key;
    Type type = Type::Int;
    long long intValue = 0;
    double floatValue = 0.0;
    std::string stringValue;
    // False for a row of a kind this store never writes: typed reads of it give the default.
    bool typed = true;
};

// A stored number as the typed getters give it; nullopt where they give the default instead
// (an integer outside int's range, a finite double outside float's).
std::optional<int> StoredInt(long long value);
std::optional<float> StoredFloat(double value);

class PreferenceStore {
  public:
    static std::filesystem::path DefaultPath();  // AppPaths::DataDir() / "prefs.sqlite"

    explicit PreferenceStore(std::filesystem::path path = DefaultPath());
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // A key stored with another type reads as the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    // False (with an error line) when the write did not reach the database.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    // Every stored value, ordered by key (reports and debugging, not per-frame use).
    std::vector<PreferenceEntry> Entries() const;

    // Writes between Begin and Commit reach the disk together, with one sync; Rollback drops
    // them. False (with an error line) when SQLite refused; Commit rolls back when it fails.
    bool Begin();
    bool Commit();
    void Rollback();

    const std::filesystem::path& Path() const { return m_path; }
    bool IsPersistent() const;  // false when the store fell back to memory
    bool HasDatabase() const;   // false when not even the memory store opened: writes are dropped

  private:
    struct Database;

    std::filesystem::path m_path;
    mutable std::mutex m_mutex;
    std::unique_ptr<Database> m_db;
};

}  // namespace engine
