/*
 * Keeps typed key/value preferences in one SQLite table, behind a mutex that each read, write and
 * transaction call takes. The constructor checks the database, sets a damaged one aside and starts
 * a new one, or falls back to an in-memory database when the path cannot be opened. Single-key
 * calls run statements prepared once at open, through Lookup for reads and Execute for writes;
 * Entries prepares its own. Begin, Commit and Rollback let a caller group writes, and the lock is
 * free between those calls, so whatever else runs on the same object meanwhile joins the open
 * transaction.
 */
#include "engine/io/preference_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstddef>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/io/app_paths.h"

namespace engine {
namespace {

struct DbCloser {
    // close_v2 and not close: when Open fails with its check statement still alive, the connection
    // lingers until that statement is finalized, where plain close would refuse and leave it open.
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Stored beside each value so that reading a key as another type gives the default.
enum class Kind : int { Int = 0, Float = 1, String = 2 };

// Damaged makes the constructor move the file away and try again; Failed (locked, no permission,
// disk trouble) leaves the file where it is and leads to the in-memory store.
enum class OpenResult { Ok, Damaged, Failed };

// Leaves a kept statement ready for its next use however the call ends.
class StatementUse {
  public:
    explicit StatementUse(sqlite3_stmt* statement) : m_statement(statement) {}
    ~StatementUse() {
        // Reset ends the read or write the statement still holds open. Its return value only
        // repeats the error of the last step, which the caller has already handled.
        sqlite3_reset(m_statement);
        // Text is bound without a copy, so the bindings point into the caller's buffers and must
        // not outlive the call.
        sqlite3_clear_bindings(m_statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    sqlite3_stmt* get() const { return m_statement; }

  private:
    sqlite3_stmt* m_statement;
};

// The text must stay alive until the statement is reset, as SQLITE_STATIC tells SQLite not to copy
// it. The length is passed explicitly, so the view needs no terminator and NUL bytes inside it are
// kept.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A null pointer would bind SQL NULL, but "" is a valid key and value.
    return sqlite3_bind_text(statement, index, text.data() ? text.data() : "",
                             static_cast<int>(text.size()), SQLITE_STATIC);
}

bool IsDamageCode(int rc) {
    // Extended result codes carry the primary code in the low byte: 267 (SQLITE_CORRUPT_VTAB) &
    // 0xff gives 11, SQLITE_CORRUPT.
    int primary = rc & 0xff;
    // SQLITE_ERROR here means the file is a database but not ours (unexpected schema).
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR;
}

}  // namespace

struct PreferenceStore::Database {
    // Declared before the statements so that it is destroyed after them.
    DbHandle db;
    Statement select;
    Statement upsert;
    Statement remove;
    Statement removeAll;
    // Set only by the constructor once the file itself is open; the in-memory fallback leaves it
    // false.
    bool persistent = false;

    // Statements go first, so that closing the connection really releases the file; the
    // constructor may rename it right after a failed Open.
    void Close() {
        select.reset();
        upsert.reset();
        remove.reset();
        removeAll.reset();
        db.reset();
    }

    bool Prepare(const char* sql, Statement& out, std::string& error) {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        out.reset(raw);
        if (rc != SQLITE_OK) error = sqlite3_errmsg(db.get());
        return rc == SQLITE_OK;
    }

    // Every failing path ends in Close, so a null `db` means that the last Open failed, and the
    // statements are then null too. `error` is filled before that, since its text comes from the
    // connection.
    OpenResult Open(const char* filename, std::string& error) {
        Close();
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(filename, &raw,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
        // SQLite usually hands back a connection even when opening fails; it is owned at once so
        // that it gets closed, and it supplies the error text.
        db.reset(raw);
        if (rc != SQLITE_OK) {
            error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
            Close();
            return OpenResult::Failed;
        }
        // Waits up to 2000 ms for another connection's lock before a call reports busy.
        sqlite3_busy_timeout(raw, 2000);

        // The full check, not quick_check: rows out of key order pass the quick one, and there a
        // write reports success that no read finds again. The store is a few rows; it is cheap.
        Statement check;
        if (!Prepare("PRAGMA integrity_check", check, error)) {
            return Fail(sqlite3_errcode(raw));
        }
        rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) {
            error = sqlite3_errmsg(raw);
            return Fail(rc);
        }
        // A sound database gives the single row "ok"; otherwise the first row describes a problem.
        const unsigned char* verdict = sqlite3_column_text(check.get(), 0);
        if (!verdict || std::string_view(reinterpret_cast<const char*>(verdict)) != "ok") {
            error = verdict ? reinterpret_cast<const char*>(verdict) : "integrity_check failed";
            // The verdict can span several lines; it is flattened and cut to 160 bytes to fit one
            // log message.
            std::replace(error.begin(), error.end(), '\n', ' ');
            if (error.size() > 160) error.resize(160);
            // The step itself succeeded, so the connection has no error code to pass on; the
            // damage code is given by hand.
            return Fail(SQLITE_CORRUPT);
        }
        // Must end before the setup below: SQLite refuses to switch to WAL while another statement
        // is still reading.
        check.reset();

        // WAL with FULL sync makes each autocommit write durable with a single fsync.
        const char* setup =
            "PRAGMA journal_mode=WAL;"
            "PRAGMA synchronous=FULL;"
            "CREATE TABLE IF NOT EXISTS prefs("
            "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;";
        // The `value` column has no declared type, so integers, doubles and text are stored as
        // they were bound. An existing prefs table is accepted here whatever its columns are; a
        // mismatch shows up when the statements are prepared.
        if (sqlite3_exec(raw, setup, nullptr, nullptr, nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(raw);
            return Fail(sqlite3_errcode(raw));
        }
        bool prepared = Prepare("SELECT kind, value FROM prefs WHERE key = ?1", select, error) &&
                        Prepare("INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)",
                                upsert, error) &&
                        Prepare("DELETE FROM prefs WHERE key = ?1", remove, error) &&
                        Prepare("DELETE FROM prefs", removeAll, error);
        // The chain stops at the first failure, so the connection's error code still belongs to
        // the statement that failed.
        if (!prepared) return Fail(sqlite3_errcode(raw));
        return OpenResult::Ok;
    }

    OpenResult Fail(int rc) {
        Close();
        return IsDamageCode(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }
};

std::filesystem::path PreferenceStore::DefaultPath() {
    return AppPaths::DataDir() / "prefs.sqlite";
}

PreferenceStore::PreferenceStore(std::filesystem::path path)
    : m_path(std::move(path)), m_db(std::make_unique<Database>()) {
    // Errors from the directory call are not examined here: if the directory is missing, opening
    // the database fails and takes the fallback below.
    std::error_code ec;
    if (m_path.has_parent_path()) std::filesystem::create_directories(m_path.parent_path(), ec);

    std::string error;
    OpenResult result = m_db->Open(m_path.c_str(), error);
    if (result == OpenResult::Damaged) {
        std::filesystem::path aside = m_path;
        // += appends to the name itself, giving prefs.sqlite.damaged; the / operator would add a
        // path component.
        aside += ".damaged";
        std::filesystem::rename(m_path, aside, ec);
        // The journal files belong to the damaged database; left beside a new one they would
        // be replayed into it or block it.
        for (const char* suffix : {"-wal", "-shm", "-journal"}) {
            std::filesystem::path side = m_path;
            side += suffix;
            std::filesystem::remove(side, ec);
        }
        Log::Error("PreferenceStore: " + m_path.string() + " is damaged (" + error +
                   "); moved it to " + aside.string() + " and started an empty store");
        result = m_db->Open(m_path.c_str(), error);
    }
    if (result != OpenResult::Ok) {
        Log::Error("PreferenceStore: cannot open " + m_path.string() + " (" + error +
                   "); preferences are kept in memory for this run only");
        if (m_db->Open(":memory:", error) != OpenResult::Ok) {
            Log::Error("PreferenceStore: no in-memory store either (" + error +
                       "); reads give defaults and writes are dropped");
        }
        return;
    }
    m_db->persistent = true;
}

PreferenceStore::~PreferenceStore() = default;

bool PreferenceStore::IsPersistent() const {
    std::lock_guard lock(m_mutex);
    return m_db->persistent;
}

// True for the in-memory fallback as well; IsPersistent tells the two apart. False means that
// reads give defaults and writes return false.
bool PreferenceStore::HasDatabase() const {
    std::lock_guard lock(m_mutex);
    return m_db->db != nullptr;
}

namespace {

// Runs the kept SELECT for `key`; calls read(statement) when the key holds a value of `kind`
// (any kind when `kind` is empty).
template <class Read>
void Lookup(sqlite3* db, sqlite3_stmt* select, std::string_view key, std::optional<Kind> kind,
            Read&& read) {
    if (!select) return;
    // The reset comes after `read` has run, and column pointers die with it, so `read` must copy
    // what it wants to keep.
    StatementUse use(select);
    BindText(select, 1, key);
    int rc = sqlite3_step(select);
    if (rc == SQLITE_ROW) {
        // A kind mismatch is not an error: `read` is skipped and the caller's default stands.
        if (!kind || sqlite3_column_int(select, 0) == static_cast<int>(*kind)) read(select);
    } else if (rc != SQLITE_DONE) {
        Log::Error("PreferenceStore: reading '" + std::string(key) +
                   "' failed: " + sqlite3_errmsg(db));
    }
}

// Runs a kept write statement after `bind` has filled its parameters; `key` serves only the log
// message. Success means the statement completed, not that a row changed, so deleting an absent
// key returns true. Outside Begin/Commit each call is a transaction of its own.
template <class Bind>
bool Execute(sqlite3* db, sqlite3_stmt* statement, std::string_view key, Bind&& bind) {
    if (!statement) return false;
    StatementUse use(statement);
    bind(statement);
    if (sqlite3_step(statement) == SQLITE_DONE) return true;
    Log::Error("PreferenceStore: writing '" + std::string(key) + "' failed: " + sqlite3_errmsg(db));
    return false;
}

}  // namespace

std::optional<int> StoredInt(long long value) {
    // 2147483647 passes; 2147483648 gives no value instead of wrapping to a negative number.
    if (value < INT_MIN || value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<float> StoredFloat(double value) {
    // A finite double beyond float's range has no float value (undefined conversion).
    if (std::isfinite(value) && std::fabs(value) > FLT_MAX) return std::nullopt;
    // Infinities and NaN pass through, as float can hold them; 1e39 was refused above because
    // FLT_MAX is about 3.4e38.
    return static_cast<float>(value);
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(m_mutex);
    int result = defaultValue;
    Lookup(m_db->db.get(), m_db->select.get(), key, Kind::Int, [&](sqlite3_stmt* s) {
        // Read as 64 bits so that the range check sees the real number: a stored 4294967297 would
        // come back as 1 from sqlite3_column_int.
        result = StoredInt(sqlite3_column_int64(s, 1)).value_or(defaultValue);
    });
    return result;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(m_mutex);
    float result = defaultValue;
    Lookup(m_db->db.get(), m_db->select.get(), key, Kind::Float, [&](sqlite3_stmt* s) {
        result = StoredFloat(sqlite3_column_double(s, 1)).value_or(defaultValue);
    });
    return result;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(m_mutex);
    std::string result(defaultValue);
    Lookup(m_db->db.get(), m_db->select.get(), key, Kind::String, [&](sqlite3_stmt* s) {
        // The text is fetched before the size, since fetching it may convert the value, and the
        // byte count must describe the converted form.
        const unsigned char* text = sqlite3_column_text(s, 1);
        int size = sqlite3_column_bytes(s, 1);
        result.assign(text ? reinterpret_cast<const char*>(text) : "",
                      static_cast<std::size_t>(size));
    });
    return result;
}

std::vector<PreferenceEntry> PreferenceStore::Entries() const {
    std::lock_guard lock(m_mutex);
    std::vector<PreferenceEntry> entries;
    sqlite3* db = m_db->db.get();
    if (!db) return entries;
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs ORDER BY key", -1, &raw,
                           nullptr) != SQLITE_OK) {
        Log::Error(std::string("PreferenceStore: listing failed: ") + sqlite3_errmsg(db));
        return entries;
    }
    Statement statement(raw);
    while (sqlite3_step(raw) == SQLITE_ROW) {
        PreferenceEntry e;
        // By byte count: keys and values may hold NUL bytes.
        const unsigned char* key = sqlite3_column_text(raw, 0);
        e.key.assign(key ? reinterpret_cast<const char*>(key) : "",
                     static_cast<std::size_t>(sqlite3_column_bytes(raw, 0)));
        const int kind = sqlite3_column_int(raw, 1);
        // A row with an unknown kind, say 7, is still listed, but with `typed` false; it takes the
        // default branch below and its value is read as an integer.
        e.typed = kind == static_cast<int>(Kind::Int) || kind == static_cast<int>(Kind::Float) ||
                  kind == static_cast<int>(Kind::String);
        switch (kind) {
            case static_cast<int>(Kind::Float):
                e.type = PreferenceEntry::Type::Float;
                e.floatValue = sqlite3_column_double(raw, 2);
                break;
            case static_cast<int>(Kind::String): {
                e.type = PreferenceEntry::Type::String;
                const unsigned char* text = sqlite3_column_text(raw, 2);
                e.stringValue.assign(text ? reinterpret_cast<const char*>(text) : "",
                                     static_cast<std::size_t>(sqlite3_column_bytes(raw, 2)));
                break;
            }
            default:
                e.type = PreferenceEntry::Type::Int;
                // Kept at full 64-bit width; a reader that wants an int has to pass it through
                // StoredInt.
                e.intValue = sqlite3_column_int64(raw, 2);
                break;
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

bool PreferenceStore::SetInt(std::string_view key, int value) {
    std::lock_guard lock(m_mutex);
    // The upsert replaces the whole row, so setting a key also changes its kind: after SetInt on a
    // key that held a string, GetString gives its default.
    return Execute(m_db->db.get(), m_db->upsert.get(), key, [&](sqlite3_stmt* s) {
        BindText(s, 1, key);
        sqlite3_bind_int(s, 2, static_cast<int>(Kind::Int));
        sqlite3_bind_int64(s, 3, value);
    });
}

bool PreferenceStore::SetFloat(std::string_view key, float value) {
    std::lock_guard lock(m_mutex);
    return Execute(m_db->db.get(), m_db->upsert.get(), key, [&](sqlite3_stmt* s) {
        BindText(s, 1, key);
        sqlite3_bind_int(s, 2, static_cast<int>(Kind::Float));
        // Widening float to double is exact, so the same float reads back. SQLite stores NaN as
        // NULL, which GetFloat reads as 0, not as the default.
        sqlite3_bind_double(s, 3, value);
    });
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(m_mutex);
    return Execute(m_db->db.get(), m_db->upsert.get(), key, [&](sqlite3_stmt* s) {
        BindText(s, 1, key);
        sqlite3_bind_int(s, 2, static_cast<int>(Kind::String));
        BindText(s, 3, value);
    });
}

bool PreferenceStore::HasKey(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    bool found = false;
    // With no kind asked for, a row counts even if none of the typed getters would return its
    // value.
    Lookup(m_db->db.get(), m_db->select.get(), key, std::nullopt,
           [&](sqlite3_stmt*) { found = true; });
    return found;
}

bool PreferenceStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(m_mutex);
    return Execute(m_db->db.get(), m_db->remove.get(), key,
                   [&](sqlite3_stmt* s) { BindText(s, 1, key); });
}

bool PreferenceStore::DeleteAll() {
    std::lock_guard lock(m_mutex);
    return Execute(m_db->db.get(), m_db->removeAll.get(), "*", [](sqlite3_stmt*) {});
}

namespace {

// For statements without parameters or results; a null `db` fails quietly, and other failures are
// logged with the SQL text.
bool Run(sqlite3* db, const char* sql) {
    if (!db) return false;
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    Log::Error(std::string("PreferenceStore: ") + sql + " failed: " + sqlite3_errmsg(db));
    return false;
}

}  // namespace

bool PreferenceStore::Begin() {
    std::lock_guard lock(m_mutex);
    // IMMEDIATE takes the write lock now, so no write inside can fail for another writer.
    return Run(m_db->db.get(), "BEGIN IMMEDIATE");
}

bool PreferenceStore::Commit() {
    std::lock_guard lock(m_mutex);
    if (Run(m_db->db.get(), "COMMIT")) return true;
    // A failed COMMIT can leave the transaction open, for example when the database is busy, and
    // the next BEGIN would then fail. Autocommit is off only inside a transaction, so this rolls
    // back just when one remains.
    if (m_db->db && !sqlite3_get_autocommit(m_db->db.get())) Run(m_db->db.get(), "ROLLBACK");
    return false;
}

void PreferenceStore::Rollback() {
    std::lock_guard lock(m_mutex);
    // SQLite ends the transaction by itself after some errors, such as a full disk; a ROLLBACK
    // then would only log a second failure.
    if (m_db->db && !sqlite3_get_autocommit(m_db->db.get())) Run(m_db->db.get(), "ROLLBACK");
}

}  // namespace engine
