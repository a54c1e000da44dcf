// PlayerPrefs writes behind on a worker: reads see writes at once, the file catches up in order,
// and nothing a caller does waits for the disk.
#include "engine/io/player_prefs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include <sqlite3.h>

#include "engine/core/process_statics.h"
#include "engine/io/preference_store.h"
#include "tests/engine/io/io_test_support.h"

namespace engine {
namespace {

using testing::LogCapture;
using testing::TempDir;
using testing::WriteBytes;

// Holds the worker at the start of its next batch until opened: a disk that does not answer.
class WorkerGate {
  public:
    WorkerGate() : m_state(std::make_shared<State>()) {
        PlayerPrefs::SetWorkerHookForTest([s = m_state] {
            std::unique_lock lock(s->mutex);
            ++s->entered;
            s->changed.notify_all();
            s->changed.wait(lock, [&] { return s->open; });
        });
    }
    ~WorkerGate() {
        Open();
        PlayerPrefs::SetWorkerHookForTest({});
    }
    WorkerGate(const WorkerGate&) = delete;
    WorkerGate& operator=(const WorkerGate&) = delete;

    void Open() {
        std::lock_guard lock(m_state->mutex);
        m_state->open = true;
        m_state->changed.notify_all();
    }
    void WaitUntilHeld() {
        std::unique_lock lock(m_state->mutex);
        m_state->changed.wait(lock, [&] { return m_state->entered > 0; });
    }

  private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        bool open = false;
        int entered = 0;
    };
    std::shared_ptr<State> m_state;
};

using Value = std::variant<int, float, std::string>;
using Model = std::map<std::string, Value>;

void Set(const std::string& key, const Value& v) {
    if (auto* i = std::get_if<int>(&v)) {
        EXPECT_TRUE(PlayerPrefs::SetInt(key, *i)) << key;
    } else if (auto* f = std::get_if<float>(&v)) {
        EXPECT_TRUE(PlayerPrefs::SetFloat(key, *f)) << key;
    } else {
        EXPECT_TRUE(PlayerPrefs::SetString(key, std::get<std::string>(v))) << key;
    }
}

// Every key of the model reads back with its type, and as the default with the other types.
template <class Reader>
void ExpectReads(const Model& model, Reader&& read, const std::string& where) {
    for (const auto& [key, v] : model) {
        SCOPED_TRACE(where + " key '" + key + "'");
        EXPECT_TRUE(read.HasKey(key));
        if (auto* i = std::get_if<int>(&v)) {
            EXPECT_EQ(read.GetInt(key, -7), *i);
            EXPECT_EQ(read.GetString(key, "d"), "d");
        } else if (auto* f = std::get_if<float>(&v)) {
            // SQLite keeps a NaN as NULL, read as 0.
            const float want = std::isnan(*f) ? 0.f : *f;
            const float got = read.GetFloat(key, -7.f);
            EXPECT_EQ(got, want);
            EXPECT_EQ(std::signbit(got), std::signbit(want));
            EXPECT_EQ(read.GetInt(key, -7), -7);
        } else {
            EXPECT_EQ(read.GetString(key, "d"), std::get<std::string>(v));
            EXPECT_EQ(read.GetFloat(key, -7.f), -7.f);
        }
    }
}

struct PrefsReader {
    bool HasKey(const std::string& k) const { return PlayerPrefs::HasKey(k); }
    int GetInt(const std::string& k, int d) const { return PlayerPrefs::GetInt(k, d); }
    float GetFloat(const std::string& k, float d) const { return PlayerPrefs::GetFloat(k, d); }
    std::string GetString(const std::string& k, const std::string& d) const {
        return PlayerPrefs::GetString(k, d);
    }
};

// Entries of the file itself, compared field by field with what PlayerPrefs lists.
void ExpectSameEntries(const std::vector<PreferenceEntry>& a,
                       const std::vector<PreferenceEntry>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i) + " '" + a[i].key + "'");
        EXPECT_EQ(a[i].key, b[i].key);
        EXPECT_EQ(a[i].type, b[i].type);
        EXPECT_EQ(a[i].intValue, b[i].intValue);
        EXPECT_EQ(a[i].floatValue, b[i].floatValue);
        EXPECT_EQ(a[i].stringValue, b[i].stringValue);
        EXPECT_EQ(a[i].typed, b[i].typed);
    }
}

class PlayerPrefsTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        PlayerPrefs::SetWriteBehind(GetParam());
        PlayerPrefs::Open(file);
    }
    void TearDown() override {
        PlayerPrefs::Close();
        PlayerPrefs::SetWriteBehind(true);
    }

    TempDir dir;
    std::filesystem::path file = dir / "prefs.sqlite";
};

const Model kValues = {
    {"coins", 1234},
    {"min", INT_MIN},
    {"max", INT_MAX},
    {"volume", 0.35f},
    {"negative_zero", -0.f},
    {"huge", std::numeric_limits<float>::max()},
    {"infinite", std::numeric_limits<float>::infinity()},
    {"nan", std::numeric_limits<float>::quiet_NaN()},
    {"last_date", std::string("2024-05-01 10:00")},
    {"empty", std::string()},
    {"nul", std::string("a\0b", 3)},
    {std::string("key\0with_nul", 12), 5},
    {"", std::string("empty key")},
    {"retyped", std::string("was an int, then a float, now text")},
};

TEST_P(PlayerPrefsTest, reads_see_every_write_at_once_and_the_file_matches_after_reopen) {
    WorkerGate gate;  // nothing reaches the disk until the end
    PlayerPrefs::SetInt("retyped", 1);
    PlayerPrefs::SetFloat("retyped", 2.f);
    PlayerPrefs::SetInt("deleted", 3);
    for (const auto& [key, v] : kValues) Set(key, v);
    EXPECT_TRUE(PlayerPrefs::DeleteKey("deleted"));
    EXPECT_FALSE(PlayerPrefs::HasKey("deleted"));
    EXPECT_EQ(PlayerPrefs::GetInt("deleted", -1), -1);
    EXPECT_FALSE(PlayerPrefs::HasKey("never"));
    ExpectReads(kValues, PrefsReader{}, "before the disk");
    const std::vector<PreferenceEntry> listed = PlayerPrefs::Entries();
    EXPECT_EQ(listed.size(), kValues.size());

    gate.Open();
    PlayerPrefs::Close();
    {
        PreferenceStore store(file);
        ExpectReads(kValues, store, "file");
        ExpectSameEntries(listed, store.Entries());
        EXPECT_FALSE(store.HasKey("deleted"));
    }
    PlayerPrefs::Open(file);
    ExpectReads(kValues, PrefsReader{}, "reopened");
    ExpectSameEntries(listed, PlayerPrefs::Entries());

    EXPECT_TRUE(PlayerPrefs::DeleteAll());
    EXPECT_TRUE(PlayerPrefs::Entries().empty());
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    PlayerPrefs::Close();
    EXPECT_TRUE(PreferenceStore(file).Entries().empty());
}

TEST_P(PlayerPrefsTest, the_last_write_of_each_key_wins_in_the_file) {
    // Each step is applied to PlayerPrefs and to a model; the worker is let go part-way so that
    // some writes are already on disk, one batch is in flight and the rest are queued.
    struct Op {
        enum { Set, Delete, DeleteAll } kind;
        std::string key;
        Value value;
    };
    std::vector<Op> ops;
    for (int i = 0; i < 300; ++i) {
        const std::string key = "k" + std::to_string(i % 7);
        switch (i % 11) {
            case 3:
                ops.push_back({Op::Delete, key, 0});
                break;
            case 5:
                ops.push_back({Op::Set, key, std::to_string(i)});
                break;
            case 8:
                ops.push_back({Op::Set, key, static_cast<float>(i) / 4});
                break;
            default:
                ops.push_back({Op::Set, key, i});
                break;
        }
        if (i == 150 || i == 260) ops.push_back({Op::DeleteAll, "", 0});
    }
    Model model;
    {
        WorkerGate gate;
        for (std::size_t i = 0; i < ops.size(); ++i) {
            const Op& op = ops[i];
            if (op.kind == Op::Set) {
                Set(op.key, op.value);
                model[op.key] = op.value;
            } else if (op.kind == Op::Delete) {
                EXPECT_TRUE(PlayerPrefs::DeleteKey(op.key));
                model.erase(op.key);
            } else {
                EXPECT_TRUE(PlayerPrefs::DeleteAll());
                model.clear();
            }
            if (i == 40) gate.Open();
        }
        ExpectReads(model, PrefsReader{}, "before close");
    }
    PlayerPrefs::Close();
    PreferenceStore store(file);
    EXPECT_EQ(store.Entries().size(), model.size());
    ExpectReads(model, store, "file");
}

TEST_P(PlayerPrefsTest, close_open_restart_and_switching_off_write_behind_store_the_queue_first) {
    const std::filesystem::path other = dir / "other.sqlite";
    const std::vector<std::pair<const char*, std::function<void()>>> ends = {
        {"close", [] { PlayerPrefs::Close(); }},
        {"open another file", [&] { PlayerPrefs::Open(other); }},
        {"process restart", [] { ResetProcessStatics(); }},
        {"write-behind off", [] { PlayerPrefs::SetWriteBehind(false); }},
        {"flush", [] { EXPECT_TRUE(PlayerPrefs::Flush()); }},
    };
    int round = 0;
    for (const auto& [name, end] : ends) {
        SCOPED_TRACE(name);
        PlayerPrefs::SetWriteBehind(GetParam());
        PlayerPrefs::Open(file);
        {
            WorkerGate gate;
            for (int i = 0; i <= 200; ++i) PlayerPrefs::SetInt("coins", round * 1000 + i);
            PlayerPrefs::SetString("round", name);
            gate.Open();  // the worker is still busy or idle with most of the queue left
            end();
        }
        // Another connection: it sees only what is on disk.
        PreferenceStore store(file);
        EXPECT_EQ(store.GetInt("coins"), round * 1000 + 200);
        EXPECT_EQ(store.GetString("round"), name);
        const bool restarted = name == std::string("process restart");
        // The next launch reads the file as it is then, changes made between launches too.
        if (restarted) {
            EXPECT_TRUE(store.SetString("between_launches", "set"));
        }
        // Still open (on this file, or on the other): reads go on as they were.
        if (name != std::string("close")) {
            EXPECT_EQ(PlayerPrefs::GetString("round"),
                      name == std::string("open another file") ? "" : name);
        }
        if (restarted) {
            EXPECT_EQ(PlayerPrefs::GetString("between_launches"), "set");
        }
        PlayerPrefs::Close();
        ++round;
    }
}

TEST_P(PlayerPrefsTest, a_store_that_refuses_writes_logs_the_key_and_keeps_the_value_for_the_run) {
    LogCapture log;
    // Another program holds the file's write lock past the store's busy wait.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    const bool accepted = PlayerPrefs::SetString("daily_reward_show", "value-not-for-logs");
    EXPECT_EQ(accepted, GetParam());  // behind: accepted now, refused later
    PlayerPrefs::Flush();
    EXPECT_TRUE(log.Has(LogLevel::Error, "daily_reward_show"));
    for (const auto& [level, line] : log.lines) {
        EXPECT_EQ(line.find("value-not-for-logs"), std::string::npos) << line;
    }
    EXPECT_EQ(PlayerPrefs::GetString("daily_reward_show"), GetParam() ? "value-not-for-logs" : "");
    EXPECT_FALSE(PlayerPrefs::SetInt("coins", 5));  // the last batch failed: callers log it

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    PlayerPrefs::Flush();
    EXPECT_TRUE(PlayerPrefs::SetInt("coins", 6));
    PlayerPrefs::Close();
    EXPECT_EQ(PreferenceStore(file).GetInt("coins"), 6);
}

TEST_P(PlayerPrefsTest, damaged_and_unopenable_files_fall_back_as_the_store_does) {
    PlayerPrefs::Close();
    WriteBytes(file, std::string(3000, '\x5a') + "not a database at all");
    const std::filesystem::path unopenable = dir / "not_a_folder" / "prefs.sqlite";
    WriteBytes(dir / "not_a_folder", "a file where the folder should be");
    for (const std::filesystem::path& path : {file, unopenable}) {
        SCOPED_TRACE(path.string());
        LogCapture log;
        PlayerPrefs::Open(path);
        EXPECT_TRUE(log.Has(LogLevel::Error, "PreferenceStore"));
        EXPECT_TRUE(PlayerPrefs::SetInt("coins", 9));
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 9);
        PlayerPrefs::Close();
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.sqlite.damaged"));
    EXPECT_EQ(PreferenceStore(file).GetInt("coins"), 9);
}

TEST_P(PlayerPrefsTest, writes_never_wait_for_a_worker_that_is_stuck) {
    WorkerGate gate;
    PlayerPrefs::SetInt("warm_up", 1);
    if (GetParam()) gate.WaitUntilHeld();  // the worker now holds a batch and does not return
    // Were any of these to wait for the worker, the test would never end.
    for (int i = 0; i < 20000; ++i) {
        const std::string key = "key" + std::to_string(i % 50);
        ASSERT_TRUE(PlayerPrefs::SetInt(key, i));
        ASSERT_EQ(PlayerPrefs::GetInt(key), i);
        if (i % 97 == 0) {
            ASSERT_TRUE(PlayerPrefs::DeleteKey("key0"));
        }
        if (i % 1000 == 0) {
            ASSERT_TRUE(PlayerPrefs::SetFloat("progress", i / 20000.f));
        }
    }
    gate.Open();
    PlayerPrefs::Close();
    PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("key49"), 19999);
    EXPECT_FALSE(store.HasKey("key0"));  // deleted at 19982, after its last write at 19950
    EXPECT_EQ(store.GetFloat("progress"), 19000 / 20000.f);
}

TEST_P(PlayerPrefsTest, process_exit_stores_the_queue_first) {
    PlayerPrefs::Close();
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";  // a fresh process runs the block
    // That process runs the test from its start, with a folder of its own: it keeps this one.
    ::setenv("GILDRUN_PREFS_EXIT_FILE", file.c_str(), 0);
    EXPECT_EXIT(
        {
            // A slow disk: without the wait at exit the process would end before the write.
            PlayerPrefs::SetWorkerHookForTest(
                [] { std::this_thread::sleep_for(std::chrono::milliseconds(200)); });
            PlayerPrefs::SetWriteBehind(GetParam());
            PlayerPrefs::Open(std::getenv("GILDRUN_PREFS_EXIT_FILE"));
            PlayerPrefs::SetInt("upgrade_level", 4);
            PlayerPrefs::SetString("at_exit", "stored");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    ::unsetenv("GILDRUN_PREFS_EXIT_FILE");
    PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("upgrade_level"), 4);
    EXPECT_EQ(store.GetString("at_exit"), "stored");
}

INSTANTIATE_TEST_SUITE_P(Modes, PlayerPrefsTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "write_behind" : "synchronous";
                         });

}  // namespace
}  // namespace engine
