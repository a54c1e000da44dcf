// What a save and a preference write cost on this machine's disk; both are durable (fsync)
// before they return, so the figures are mostly the storage's sync time.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "engine/io/player_prefs.h"
#include "engine/io/preference_store.h"
#include "engine/io/save_file.h"

namespace {

class BenchDir {
  public:
    BenchDir() {
        std::string pattern = std::filesystem::temp_directory_path() / "gildrun-bench-XXXXXX";
        if (::mkdtemp(pattern.data())) m_path = pattern;
    }
    ~BenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    const std::filesystem::path& path() const { return m_path; }

  private:
    std::filesystem::path m_path;
};

// A profile-sized record: about 10 KB of JSON text under the game's one entry key.
void BM_SaveEntry10KB(benchmark::State& state) {
    BenchDir dir;
    engine::SaveSettings settings{dir.path(), "bench-password", state.range(0) != 0};
    std::string value = "{\"ListHighScore\":[";
    while (value.size() < 10u * 1024) value += "{\"ID\":12,\"Score\":3456,\"Star\":3},";
    value += "{}]}";
    int n = 0;
    for (auto _ : state) {
        value[20] = static_cast<char>('0' + n++ % 10);
        if (!engine::SaveFile::SaveEntry("MyData", value, "user_data", settings)) {
            state.SkipWithError("save failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * value.size()));
    state.SetLabel(settings.encrypt ? "encrypted" : "plain");
}
BENCHMARK(BM_SaveEntry10KB)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_PreferenceSetInt(benchmark::State& state) {
    BenchDir dir;
    engine::PreferenceStore store(dir.path() / "prefs.sqlite");
    int n = 0;
    for (auto _ : state) {
        if (!store.SetInt("accumulated_count", n++)) {
            state.SkipWithError("write failed");
            break;
        }
    }
}
BENCHMARK(BM_PreferenceSetInt)->Unit(benchmark::kMicrosecond);

// What the game's main thread pays for a preference write: 1 with the writes behind on the
// worker (the game's default), 0 with them on the calling thread.
void BM_PlayerPrefsSetInt(benchmark::State& state) {
    BenchDir dir;
    engine::PlayerPrefs::SetWriteBehind(state.range(0) != 0);
    engine::PlayerPrefs::Open(dir.path() / "prefs.sqlite");
    int n = 0;
    std::chrono::steady_clock::duration longest{};
    for (auto _ : state) {
        // The longest single call is what a frame would feel.
        const auto start = std::chrono::steady_clock::now();
        const bool stored = engine::PlayerPrefs::SetInt("accumulated_count", n++);
        longest = std::max(longest, std::chrono::steady_clock::now() - start);
        if (!stored) {
            state.SkipWithError("write refused");
            break;
        }
    }
    state.counters["longest_us"] = std::chrono::duration<double, std::micro>(longest).count();
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::SetWriteBehind(true);
    state.SetLabel(state.range(0) ? "write-behind" : "synchronous");
}
BENCHMARK(BM_PlayerPrefsSetInt)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_PreferenceGetInt(benchmark::State& state) {
    BenchDir dir;
    engine::PreferenceStore store(dir.path() / "prefs.sqlite");
    store.SetInt("sound_status", 1);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("sound_status"));
}
BENCHMARK(BM_PreferenceGetInt)->Unit(benchmark::kMicrosecond);

}  // namespace
