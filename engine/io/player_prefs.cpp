/*
 * Forwards each static call to one store shared by the whole process, which lives behind a
 * function-local static together with its mutex. The forwarding calls go through WithStore, which
 * takes the lock, opens the default store if none is open, and runs the matching PreferenceStore
 * method. Open and Close swap the store under the same lock. After Close, the next forwarded call
 * opens the default path again, not the path last given to Open.
 */
#include "engine/io/player_prefs.h"

#include <memory>
#include <mutex>
#include <utility>

#include "engine/io/preference_store.h"

namespace engine {
namespace {

struct Current {
    std::mutex mutex;  // held across each call so Close cannot pull the store from under it
    // Null before first use and after Close; WithStore takes null as the cue to open the default
    // path.
    std::unique_ptr<PreferenceStore> store;
};

Current& State() {
    static Current current;
    return current;
}

// Runs fn on the current store, opening the default one first if needed.
template <class Fn>
auto WithStore(Fn&& fn) {
    Current& c = State();
    // The mutex is not recursive, so fn must not call back into PlayerPrefs.
    std::lock_guard lock(c.mutex);
    if (!c.store) c.store = std::make_unique<PreferenceStore>(PreferenceStore::DefaultPath());
    // Plain auto returns by value, so no reference into the store outlives the lock.
    return fn(*c.store);
}

}  // namespace

void PlayerPrefs::Open(std::filesystem::path path) {
    Current& c = State();
    std::lock_guard lock(c.mutex);
    // The old store must close first: assignment alone would build the new one while the old still
    // had its file open, which matters when both use the same path.
    c.store.reset();
    c.store = std::make_unique<PreferenceStore>(std::move(path));
}

void PlayerPrefs::Close() {
    Current& c = State();
    std::lock_guard lock(c.mutex);
    c.store.reset();
}

std::vector<PreferenceEntry> PlayerPrefs::Entries() {
    return WithStore([](PreferenceStore& s) { return s.Entries(); });
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return WithStore([&](PreferenceStore& s) { return s.GetInt(key, defaultValue); });
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return WithStore([&](PreferenceStore& s) { return s.GetFloat(key, defaultValue); });
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return WithStore([&](PreferenceStore& s) { return s.GetString(key, defaultValue); });
}

bool PlayerPrefs::SetInt(std::string_view key, int value) {
    return WithStore([&](PreferenceStore& s) { return s.SetInt(key, value); });
}

bool PlayerPrefs::SetFloat(std::string_view key, float value) {
    return WithStore([&](PreferenceStore& s) { return s.SetFloat(key, value); });
}

bool PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    return WithStore([&](PreferenceStore& s) { return s.SetString(key, value); });
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return WithStore([&](PreferenceStore& s) { return s.HasKey(key); });
}

bool PlayerPrefs::DeleteKey(std::string_view key) {
    return WithStore([&](PreferenceStore& s) { return s.DeleteKey(key); });
}

bool PlayerPrefs::DeleteAll() {
    return WithStore([](PreferenceStore& s) { return s.DeleteAll(); });
}

}  // namespace engine
