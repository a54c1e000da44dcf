#include "engine/io/player_prefs.h"

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/process_statics.h"
#include "engine/io/preference_store.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;
using Mirror = std::map<std::string, PreferenceEntry, std::less<>>;

struct Write {
    enum class Op { Set, Delete, DeleteAll };
    Op op = Op::Set;
    PreferenceEntry entry;  // the key, and for Set the value as the caller gave it
};

bool Store(PreferenceStore& store, const Write& w) {
    switch (w.op) {
        case Write::Op::DeleteAll:
            return store.DeleteAll();
        case Write::Op::Delete:
            return store.DeleteKey(w.entry.key);
        case Write::Op::Set:
            break;
    }
    const PreferenceEntry& e = w.entry;
    switch (e.type) {
        case PreferenceEntry::Type::Int:
            return store.SetInt(e.key, static_cast<int>(e.intValue));
        case PreferenceEntry::Type::Float:
            return store.SetFloat(e.key, static_cast<float>(e.floatValue));
        case PreferenceEntry::Type::String:
            return store.SetString(e.key, e.stringValue);
    }
    return false;
}

// What the database holds after the write, so that the copy reads as the file would.
void Apply(Mirror& mirror, const Write& w) {
    switch (w.op) {
        case Write::Op::DeleteAll:
            mirror.clear();
            return;
        case Write::Op::Delete:
            if (auto it = mirror.find(w.entry.key); it != mirror.end()) mirror.erase(it);
            return;
        case Write::Op::Set:
            break;
    }
    PreferenceEntry& e = mirror[w.entry.key];
    e = w.entry;
    // SQLite stores a NaN as NULL, which reads back as 0.
    if (e.type == PreferenceEntry::Type::Float && std::isnan(e.floatValue)) e.floatValue = 0.0;
}

Mirror Load(const PreferenceStore& store) {
    Mirror mirror;
    for (PreferenceEntry& e : store.Entries()) {
        std::string key = e.key;
        mirror.insert_or_assign(std::move(key), std::move(e));
    }
    return mirror;
}

struct WorkerHook {
    std::mutex mutex;
    std::function<void()> hook;
};

WorkerHook& Hook() {
    static WorkerHook hook;
    return hook;
}

// The queue of writes and the thread's view of it. Shared with the thread, so that a thread
// that outlives a timed-out Close still has its store and queue.
class Writer {
  public:
    explicit Writer(std::shared_ptr<PreferenceStore> store) : m_store(std::move(store)) {}

    // Repeated writes of a key keep one place in the queue: a batch is one transaction, so
    // only its end state reaches the disk, and that is the same.
    void Enqueue(Write w) {
        {
            std::lock_guard lock(m_mutex);
            if (w.op == Write::Op::DeleteAll) {
                m_pending.clear();
                m_index.clear();
                m_pending.push_back(std::move(w));
            } else if (auto it = m_index.find(w.entry.key); it != m_index.end()) {
                m_pending[it->second] = std::move(w);
            } else {
                m_index.emplace(w.entry.key, m_pending.size());
                m_pending.push_back(std::move(w));
            }
        }
        m_wake.notify_one();
    }

    bool LastBatchFailed() const { return m_lastFailed.load(std::memory_order_relaxed); }

    bool Flush(Clock::time_point deadline) {
        std::unique_lock lock(m_mutex);
        return m_idle.wait_until(lock, deadline,
                                 [&] { return m_done || (m_pending.empty() && !m_busy); });
    }

    // Stops the thread once the queue is empty; true when it has stopped by the deadline.
    bool Finish(Clock::time_point deadline) {
        std::unique_lock lock(m_mutex);
        m_stop = true;
        m_wake.notify_one();
        return m_idle.wait_until(lock, deadline, [&] { return m_done; });
    }

    std::size_t Pending() {
        std::lock_guard lock(m_mutex);
        return m_pending.size() + (m_busy ? 1 : 0);
    }

    void Run() {
        std::vector<Write> batch;
        for (;;) {
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [&] { return m_stop || !m_pending.empty(); });
                if (m_pending.empty()) {
                    m_done = true;
                    m_idle.notify_all();
                    return;
                }
                batch.swap(m_pending);
                m_index.clear();
                m_busy = true;
            }
            RunHook();
            m_lastFailed.store(!StoreBatch(batch), std::memory_order_relaxed);
            batch.clear();
            {
                std::lock_guard lock(m_mutex);
                m_busy = false;
                if (m_pending.empty()) m_idle.notify_all();
            }
        }
    }

  private:
    static void RunHook() {
        std::function<void()> hook;
        {
            std::lock_guard lock(Hook().mutex);
            hook = Hook().hook;
        }
        if (hook) hook();
    }

    bool StoreBatch(const std::vector<Write>& batch) {
        const bool began = m_store->Begin();
        bool ok = began;
        for (const Write& w : batch) {
            if (ok) ok = Store(*m_store, w);
        }
        if (ok) {
            ok = m_store->Commit();
        } else if (began) {
            m_store->Rollback();
        }
        if (!ok) {
            // Keys only: the values are the player's.
            std::string keys;
            for (std::size_t i = 0; i < batch.size() && i < 8; ++i) {
                if (i) keys += ", ";
                keys += batch[i].op == Write::Op::DeleteAll ? "*" : "'" + batch[i].entry.key + "'";
            }
            if (batch.size() > 8) keys += ", ...";
            Log::Error("PlayerPrefs: " + std::to_string(batch.size()) +
                       " writes were not stored (" + keys +
                       "); they are kept in memory for this run only");
        }
        return ok;
    }

    std::shared_ptr<PreferenceStore> m_store;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::vector<Write> m_pending;
    std::map<std::string, std::size_t, std::less<>> m_index;  // key -> place in m_pending
    bool m_busy = false;
    bool m_stop = false;
    bool m_done = false;
    std::atomic<bool> m_lastFailed{false};
};

struct Current {
    // Log's state is made first so that it is destroyed after this, which logs while finishing
    // the queue at exit.
    Current() { Log::ConsoleEnabled(); }
    ~Current() {
        std::lock_guard lock(mutex);
        CloseLocked();
    }

    void OpenLocked(std::filesystem::path path) {
        store = std::make_shared<PreferenceStore>(std::move(path));
        mirror = Load(*store);
        hasDatabase = store->HasDatabase();
        if (writeBehind) StartWorker();
    }

    void CloseLocked() {
        StopWorker();
        store.reset();
        mirror.clear();
        reload = false;
    }

    void EnsureOpen() {
        if (!store) {
            OpenLocked(PreferenceStore::DefaultPath());
        } else if (reload) {
            // The queue is on disk and the worker idle: this reads the file, not its wait.
            mirror = Load(*store);
            reload = false;
        }
    }

    void StartWorker() {
        writer = std::make_shared<Writer>(store);
        thread = std::thread([w = writer] { w->Run(); });
    }

    void StopWorker() {
        if (!writer) return;
        if (writer->Finish(Clock::now() + PlayerPrefs::kFlushTimeout)) {
            thread.join();
        } else {
            Log::Error("PlayerPrefs: the disk is slow; " + std::to_string(writer->Pending()) +
                       " preference writes are still being stored in the background");
            thread.detach();
        }
        writer.reset();
    }

    bool FlushLocked() {
        return !writer || writer->Flush(Clock::now() + PlayerPrefs::kFlushTimeout);
    }

    bool Submit(Write w) {
        EnsureOpen();
        if (!hasDatabase) return false;  // dropped, as the store itself does
        if (writer) {
            Apply(mirror, w);
            writer->Enqueue(std::move(w));
            return !writer->LastBatchFailed();
        }
        if (!Store(*store, w)) return false;
        Apply(mirror, w);
        return true;
    }

    const PreferenceEntry* Find(std::string_view key) {
        EnsureOpen();
        auto it = mirror.find(key);
        return it == mirror.end() ? nullptr : &it->second;
    }

    std::mutex mutex;  // held across each call; never while the worker writes
    std::shared_ptr<PreferenceStore> store;
    Mirror mirror;             // what the store holds once the queue is written
    bool reload = false;       // after a restart: the next call reads the file afresh
    bool hasDatabase = false;  // kept here: asking the store would wait for the worker's write
    bool writeBehind = true;
    std::shared_ptr<Writer> writer;
    std::thread thread;
};

Current& State() {
    static Current current;
    return current;
}

// A restart ends the process as the OS would after the game quit: the queue is written first,
// and the next launch reads what the file holds then (also what was changed in between).
const bool kRegistered = [] {
    RegisterStaticReset([] {
        Current& c = State();
        std::lock_guard lock(c.mutex);
        if (c.store && c.FlushLocked()) c.reload = true;
    });
    return true;
}();

Write SetOf(std::string_view key, PreferenceEntry::Type type) {
    Write w;
    w.entry.key = std::string(key);
    w.entry.type = type;
    return w;
}

}  // namespace

void PlayerPrefs::Open(std::filesystem::path path) {
    Current& c = State();
    std::lock_guard lock(c.mutex);
    c.CloseLocked();
    c.OpenLocked(std::move(path));
}

void PlayerPrefs::Close() {
    Current& c = State();
    std::lock_guard lock(c.mutex);
    c.CloseLocked();
}

bool PlayerPrefs::Flush() {
    Current& c = State();
    std::lock_guard lock(c.mutex);
    return c.FlushLocked();
}

void PlayerPrefs::SetWriteBehind(bool enabled) {
    Current& c = State();
    std::lock_guard lock(c.mutex);
    if (c.writeBehind == enabled) return;
    if (c.store && !enabled && !c.FlushLocked()) {
        // Writes on this thread now could land before the older ones still queued.
        Log::Error("PlayerPrefs: the queue is not on disk yet; writes stay behind for now");
        return;
    }
    c.writeBehind = enabled;
    if (!c.store) return;
    if (enabled) {
        c.StartWorker();
    } else {
        c.StopWorker();
    }
}

bool PlayerPrefs::WriteBehind() {
    Current& c = State();
    std::lock_guard lock(c.mutex);
    return c.writeBehind;
}

void PlayerPrefs::SetWorkerHookForTest(std::function<void()> hook) {
    std::lock_guard lock(Hook().mutex);
    Hook().hook = std::move(hook);
}

std::vector<PreferenceEntry> PlayerPrefs::Entries() {
    Current& c = State();
    std::lock_guard lock(c.mutex);
    c.EnsureOpen();
    std::vector<PreferenceEntry> entries;
    entries.reserve(c.mirror.size());
    for (const auto& [key, entry] : c.mirror) entries.push_back(entry);
    return entries;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    Current& c = State();
    std::lock_guard lock(c.mutex);
    const PreferenceEntry* e = c.Find(key);
    if (!e || !e->typed || e->type != PreferenceEntry::Type::Int) return defaultValue;
    return StoredInt(e->intValue).value_or(defaultValue);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    Current& c = State();
    std::lock_guard lock(c.mutex);
    const PreferenceEntry* e = c.Find(key);
    if (!e || !e->typed || e->type != PreferenceEntry::Type::Float) return defaultValue;
    return StoredFloat(e->floatValue).value_or(defaultValue);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    Current& c = State();
    std::lock_guard lock(c.mutex);
    const PreferenceEntry* e = c.Find(key);
    if (!e || !e->typed || e->type != PreferenceEntry::Type::String) {
        return std::string(defaultValue);
    }
    return e->stringValue;
}

bool PlayerPrefs::HasKey(std::string_view key) {
    Current& c = State();
    std::lock_guard lock(c.mutex);
    return c.Find(key) != nullptr;
}

bool PlayerPrefs::SetInt(std::string_view key, int value) {
    Write w = SetOf(key, PreferenceEntry::Type::Int);
    w.entry.intValue = value;
    Current& c = State();
    std::lock_guard lock(c.mutex);
    return c.Submit(std::move(w));
}

bool PlayerPrefs::SetFloat(std::string_view key, float value) {
    Write w = SetOf(key, PreferenceEntry::Type::Float);
    w.entry.floatValue = value;
    Current& c = State();
    std::lock_guard lock(c.mutex);
    return c.Submit(std::move(w));
}

bool PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Write w = SetOf(key, PreferenceEntry::Type::String);
    w.entry.stringValue = std::string(value);
    Current& c = State();
    std::lock_guard lock(c.mutex);
    return c.Submit(std::move(w));
}

bool PlayerPrefs::DeleteKey(std::string_view key) {
    Write w;
    w.op = Write::Op::Delete;
    w.entry.key = std::string(key);
    Current& c = State();
    std::lock_guard lock(c.mutex);
    return c.Submit(std::move(w));
}

bool PlayerPrefs::DeleteAll() {
    Write w;
    w.op = Write::Op::DeleteAll;
    Current& c = State();
    std::lock_guard lock(c.mutex);
    return c.Submit(std::move(w));
}

}  // namespace engine
