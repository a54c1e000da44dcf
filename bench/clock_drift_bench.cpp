// The road clock against the song clock over a whole run: a packed song through the sound
// manager and the SDL_mixer backend (dummy driver unless SDL_AUDIODRIVER says otherwise), the
// main game scene, frames paced in real time at 60 Hz. Every frame while the song plays it
// records |TimeCurrentRoad - (song position + FirstTimeToPlay)|, once with the steering off
// and once with it on. "settled" leaves out the first 3 s of the song.
//
//   GILDRUN_CLOCK_SONG=<ID>      a packed song of the catalogue (default: the first packed one)
//   GILDRUN_CLOCK_SECONDS=<s>    stop after this much of the song (quick checks)
//   GILDRUN_CLOCK_TRACE=<file>   per-frame CSV (steering, song, road, error, frame lateness on
//                                the wall clock), appended, to see where an outlier comes from
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/process_statics.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/io/app_paths.h"
#include "engine/io/json_record.h"
#include "engine/io/player_prefs.h"
#include "engine/io/preference_store.h"
#include "engine/io/resources.h"
#include "engine/platform/headless_host.h"
#include "game/audio/sound_manager.h"
#include "game/content/list_song_servers_config.h"
#include "game/rules/gildrun_config.h"
#include "game/rules/main_game_state.h"
#include "game/rules/scene_id.h"
#include "game/run/map_loader_controller.h"
#include "game/scenes/game_boot.h"

namespace {

using namespace Harbix;
using namespace Harbix::Gildrun;

constexpr double kSettleSeconds = 3.0;

struct DriftResult {
    bool steered = false;
    std::string song;
    double seconds = 0.0;
    std::size_t frames = 0;
    double maxMs = 0.0;
    double meanMs = 0.0;
    double p99Ms = 0.0;
    double settledMaxMs = 0.0;
    double settledP99Ms = 0.0;
    std::size_t settledOver5Ms = 0;
    double endSignedMs = 0.0;  // road - (song + FirstTimeToPlay) at the last frame
};

struct TraceRow {
    double song = 0.0;
    double road = 0.0;
    double lateMs = 0.0;
};

std::vector<DriftResult>& Results() {
    static std::vector<DriftResult> results;
    return results;
}

std::optional<double> EnvNumber(const char* name) {
    const char* text = std::getenv(name);
    if (!text || !*text) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<SongDataModel> PickSong(std::string& why) {
    const auto text = engine::Resources::LoadText("ListSongServers");
    ListSongServersConfig catalogue;
    if (!text || !engine::FromJsonText(*text, catalogue)) {
        why = "no song catalogue in the resources (build the songs first)";
        return std::nullopt;
    }
    const std::optional<double> wanted = EnvNumber("GILDRUN_CLOCK_SONG");
    for (const SongDataModel& song : catalogue.ListSong) {
        if (song.IsLocal && (!wanted || song.ID == static_cast<int>(*wanted))) return song;
    }
    why = "no packed song to play";
    return std::nullopt;
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0.0;
    const auto index =
        static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size())) - 1.0);
    const auto nth =
        values.begin() + static_cast<std::ptrdiff_t>(std::min(index, values.size() - 1));
    std::nth_element(values.begin(), nth, values.end());
    return *nth;
}

void Summarise(DriftResult& result, const std::vector<double>& errors,
               const std::vector<double>& settled) {
    result.frames = errors.size();
    if (errors.empty()) return;
    double sum = 0.0;
    for (double e : errors) sum += e;
    result.maxMs = 1000.0 * *std::max_element(errors.begin(), errors.end());
    result.meanMs = 1000.0 * sum / static_cast<double>(errors.size());
    result.p99Ms = 1000.0 * Percentile(errors, 0.99);
    if (!settled.empty()) {
        result.settledMaxMs = 1000.0 * *std::max_element(settled.begin(), settled.end());
        result.settledP99Ms = 1000.0 * Percentile(settled, 0.99);
        result.settledOver5Ms = static_cast<std::size_t>(
            std::count_if(settled.begin(), settled.end(), [](double e) { return e > 0.005; }));
    }
}

void PrintTable() {
    std::printf("\n%-9s %-16s %7s %7s %9s %9s %9s %12s %12s %5s %8s\n", "steering", "song",
                "seconds", "frames", "max ms", "mean ms", "p99 ms", "settled max", "settled p99",
                ">5ms", "end ms");
    for (const DriftResult& r : Results()) {
        std::printf("%-9s %-16s %7.1f %7zu %9.3f %9.3f %9.3f %12.3f %12.3f %5zu %+8.2f\n",
                    r.steered ? "on" : "off", r.song.c_str(), r.seconds, r.frames, r.maxMs,
                    r.meanMs, r.p99Ms, r.settledMaxMs, r.settledP99Ms, r.settledOver5Ms,
                    r.endSignedMs);
    }
    std::fflush(stdout);
}

// What a run leaves behind, undone after its world has gone (the world may still write
// preferences and play sounds while it is torn down).
class RunCleanup {
  public:
    explicit RunCleanup(std::filesystem::path dataDir) : m_dataDir(std::move(dataDir)) {}
    ~RunCleanup() {
        engine::Audio::SetBackend(nullptr);
        engine::PlayerPrefs::Close();
        engine::ResetProcessStatics();
        std::error_code ec;
        std::filesystem::remove_all(m_dataDir, ec);
    }
    RunCleanup(const RunCleanup&) = delete;
    RunCleanup& operator=(const RunCleanup&) = delete;

  private:
    std::filesystem::path m_dataDir;
};

// One whole run; an empty `why` on success.
DriftResult PlayRun(bool steered, std::string& why) {
    DriftResult result;
    result.steered = steered;
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string pattern =
        (std::filesystem::temp_directory_path() / "gildrun-clock-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        why = "no temporary data folder";
        return result;
    }
    const std::filesystem::path dataDir = pattern;
    engine::ResetProcessStatics();
    engine::AppPaths::SetDataDir(dataDir);
    engine::PlayerPrefs::Open(engine::PreferenceStore::DefaultPath());
    RunCleanup cleanup(dataDir);
    {
        engine::HeadlessHost host;
        RegisterGame(host.GetWorld());
        const std::optional<SongDataModel> song = PickSong(why);
        if (!song) return result;
        result.song = song->SongNameDownload;
        if (!engine::Audio::UseSdlMixer()) {
            why = "no SDL_mixer device";
            return result;
        }
        SoundManager& sound = SoundManager::Instance();
        sound.LoadSongCustom(*song);
        if (sound.CurrentSongLoaded() != song->ID || sound.SongDataString.empty()) {
            why = "the song did not load";
            return result;
        }
        const double length = sound.SoundLength;
        const double limit = std::min(length, EnvNumber("GILDRUN_CLOCK_SECONDS").value_or(length));
        result.seconds = limit;

        host.GetWorld().Scenes().LoadScene(SceneID::MainGame);
        host.RunFrames(2);
        MapLoaderController* road = host.GetWorld().FindObjectOfType<MapLoaderController>();
        if (!road) {
            why = "no road in the main game scene";
            return result;
        }
        road->m_steerToSongClock = steered;

        std::vector<double> errors;
        std::vector<double> settled;
        errors.reserve(static_cast<std::size_t>(limit * 60.0) + 600);
        settled.reserve(errors.capacity());
        std::vector<TraceRow> trace;
        const char* tracePath = std::getenv("GILDRUN_CLOCK_TRACE");
        if (tracePath && *tracePath) trace.reserve(errors.capacity());
        using Clock = std::chrono::steady_clock;
        std::optional<Clock::time_point> firstWall;
        std::int64_t firstFrame = 0;
        bool over = false;
        double lastSong = 0.0;
        host.SetFrameObserver([&] {
            if (over || MainGameState::MainGamePlayState != GameState::Playing) return;
            if (!road->m_isStartGame || !sound.m_fmodHelper.IsPlaying) return;
            const double songTime = sound.GetCurrentSongTime();
            // The song loops once it is over; its end closes the measurement.
            if (songTime >= std::min(limit, length - 0.05) || songTime < lastSong - 0.5) {
                over = true;
                return;
            }
            lastSong = songTime;
            const double error =
                std::fabs(static_cast<double>(road->TimeCurrentRoad) -
                          (songTime + static_cast<double>(GildrunConfig::FirstTimeToPlay)));
            errors.push_back(error);
            if (songTime >= kSettleSeconds) settled.push_back(error);
            result.endSignedMs = 1000.0 * (static_cast<double>(road->TimeCurrentRoad) - songTime -
                                           static_cast<double>(GildrunConfig::FirstTimeToPlay));
            if (trace.capacity() > 0) {
                const Clock::time_point now = Clock::now();
                if (!firstWall) {
                    firstWall = now;
                    firstFrame = host.Frames();
                }
                const double due = static_cast<double>(host.Frames() - firstFrame) * host.Step();
                const double late = std::chrono::duration<double>(now - *firstWall).count() - due;
                trace.push_back(
                    {songTime, static_cast<double>(road->TimeCurrentRoad), 1000.0 * late});
            }
        });

        // The first touch starts the run.
        engine::Input::InjectPointer(engine::PointerAction::Down, {10.0f, 10.0f});
        host.RunFrame();
        engine::Input::InjectPointer(engine::PointerAction::Up, {10.0f, 10.0f});
        host.RunUntil(
            [&] { return over || MainGameState::MainGamePlayState == GameState::GameOver; },
            limit + 10.0, true);
        host.SetFrameObserver({});
        Summarise(result, errors, settled);
        if (!trace.empty()) {
            if (std::FILE* out = std::fopen(tracePath, "a")) {
                for (const TraceRow& row : trace) {
                    std::fprintf(out, "%d,%.6f,%.6f,%.3f,%.3f\n", steered ? 1 : 0, row.song,
                                 row.road, 1000.0 * (row.road - row.song - 1.0), row.lateMs);
                }
                std::fclose(out);
            }
        }
        if (errors.empty()) why = "the song never played during the run";
    }
    return result;
}

void BM_ClockDrift(benchmark::State& state) {
    const bool steered = state.range(0) != 0;
    engine::Log::SetConsoleEnabled(false);
    const int sink = engine::Log::AddSink([](engine::LogLevel level, std::string_view message) {
        if (level != engine::LogLevel::Info) {
            std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
        }
    });
    for (auto _ : state) {
        std::string why;
        DriftResult result = PlayRun(steered, why);
        if (!why.empty()) {
            state.SkipWithError(why.c_str());
            break;
        }
        state.counters["max_ms"] = result.maxMs;
        state.counters["mean_ms"] = result.meanMs;
        state.counters["p99_ms"] = result.p99Ms;
        state.counters["settled_max_ms"] = result.settledMaxMs;
        state.counters["frames"] = static_cast<double>(result.frames);
        Results().push_back(std::move(result));
    }
    engine::Log::RemoveSink(sink);
    engine::Log::SetConsoleEnabled(true);
    PrintTable();
}
BENCHMARK(BM_ClockDrift)
    ->ArgName("steered")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
