// What a save and a preference write cost on this machine's disk; both are durable (fsync)
// before they return, so the figures are mostly the storage's sync time.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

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

void BM_PreferenceGetInt(benchmark::State& state) {
    BenchDir dir;
    engine::PreferenceStore store(dir.path() / "prefs.sqlite");
    store.SetInt("sound_status", 1);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("sound_status"));
}
BENCHMARK(BM_PreferenceGetInt)->Unit(benchmark::kMicrosecond);

}  // namespace
