// The road clock against the song clock over a whole run, played as a player plays it: a packed
// song through the sound manager and the SDL_mixer backend (dummy driver unless SDL_AUDIODRIVER
// says otherwise), the main game scene, a touch on the screen that starts the run, and the
// autoplay bot steering past the saws to the end of the song (a saw hit still happens now and
// then: the bot takes the revive as a player would). Once with the steering off, once on.
//
// Frames are paced as the window's host paces them: each waits for its moment at 60 Hz and
// advances the game by the time measured since the one before (clamped as the window clamps it).
// A fixed step would count the machine's lateness as clock error: a frame that starts 8 ms late
// still moves the road by 1/60 s while the song has played on, and the road stays behind until
// the frames catch up; the window's game never sees that.
//
// For every frame while the song plays it records the error road clock - (song position +
// FirstTimeToPlay), the road clock after the frame against the song at the frame's start. "settled"
// leaves out the first kSettleSeconds of the song and the same time after each resume from the
// revive popup (the steering starts over from a rewind there); it covers the rest of the song, to
// its end. A frame that takes longer than the window's cap on frame time (a "long frame": the game
// or the machine stalled) leaves the road behind by the excess, which the steering then works off;
// "clean" also leaves out kSettleSeconds after each long frame, to tell the clock's own error from
// the stalls'.
//
//   GILDRUN_CLOCK_SONG=<ID>      a packed song of the catalogue (default: the first packed one)
//   GILDRUN_CLOCK_SECONDS=<s>    stop after this much of the song (quick checks)
//   GILDRUN_CLOCK_TRACE=<file>   per-frame CSV (steering, song s, road s, error ms, the frame's
//                                measured interval ms, the song's lag ms), appended, to see
//                                where an outlier comes from
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <glm/vec2.hpp>

#include "autoplay/autoplay_bot.h"
#include "autoplay/autoplay_run_watch.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/percentile.h"
#include "engine/core/process_statics.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/io/app_paths.h"
#include "engine/io/json_record.h"
#include "engine/io/player_prefs.h"
#include "engine/io/preference_store.h"
#include "engine/io/resources.h"
#include "engine/platform/device_info.h"
#include "engine/platform/headless_host.h"
#include "engine/platform/sdl_host.h"
#include "game/audio/sound_manager.h"
#include "game/content/list_song_servers_config.h"
#include "game/content/remote_config.h"
#include "game/rules/gildrun_config.h"
#include "game/rules/main_game_state.h"
#include "game/rules/scene_id.h"
#include "game/run/box_spawner.h"
#include "game/run/map_loader_controller.h"
#include "game/scenes/game_boot.h"

namespace {

using namespace Harbix;
using namespace Harbix::Gildrun;
namespace autoplay = gildrun::autoplay;

// The steering closes a gap with a time constant of 1/kSteerGain (a third of a second) and
// learns the device's rate within about two seconds; 5 s leaves it room.
constexpr double kSettleSeconds = 5.0;
constexpr int kFrameRate = 60;
// Game seconds the bot looks at the revive popup before answering it, as autoplay does.
constexpr double kReviveAnswerDelay = 0.5;
constexpr int kTouchAttempts = 3;
// A song clock that moves on by this much less than the wall clock over a frame has lagged.
constexpr double kLagMs = 2.0;

struct DriftResult {
    bool steered = false;
    std::string song;
    double songSeconds = 0.0;     // the song's length
    double coveredSeconds = 0.0;  // song time of the last recorded frame
    std::size_t frames = 0;
    std::size_t settledFrames = 0;
    double maxMs = 0.0;
    double meanMs = 0.0;
    double p99Ms = 0.0;
    double settledMaxMs = 0.0;
    double settledP99Ms = 0.0;
    std::size_t settledOver5Ms = 0;
    double cleanMaxMs = 0.0;
    double cleanP99Ms = 0.0;
    int longFrames = 0;
    // Settled frames over whose interval the song clock moved on by more than kLagMs less than
    // the wall clock: it stood still at the end of the audio handed over while the mixer's thread
    // was late with the next chunk (with the dummy driver that time is lost for good). Each one
    // moves the song away from the road by the lag, which the steering then works off.
    int songLags = 0;
    double maxLagMs = 0.0;
    double endSignedMs = 0.0;  // the signed error at the last recorded frame
    int sawHits = 0;
    double intervalP99Ms = 0.0;  // of the measured frame intervals
    double intervalMaxMs = 0.0;
};

struct TraceRow {
    double song = 0.0;
    double road = 0.0;
    double errorMs = 0.0;
    double intervalMs = 0.0;
    double lagMs = 0.0;
};

// Keeps results across benchmark calls, so the table printed after the second setting also shows
// the first.
std::vector<DriftResult>& Results() {
    static std::vector<DriftResult> results;
    return results;
}

// Nullopt for a variable that is unset, empty, not a number or not finite. Text after a leading
// number is ignored, so "12abc" gives 12.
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
        // A requested song that is not packed is not replaced by another: the search runs out and
        // the run is reported as failed. A fractional ID is cut to its whole part.
        if (song.IsLocal && (!wanted || song.ID == static_cast<int>(*wanted))) return song;
    }
    why = "no packed song to play";
    return std::nullopt;
}

double Percentile(const std::vector<double>& values, double fraction) {
    return engine::NearestRankPercentile(values, fraction);
}

double Max(const std::vector<double>& values) {
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

void Summarise(DriftResult& result, const std::vector<double>& errors,
               const std::vector<double>& settled, const std::vector<double>& clean,
               const std::vector<double>& intervals) {
    result.frames = errors.size();
    result.settledFrames = settled.size();
    if (errors.empty()) return;
    double sum = 0.0;
    for (double e : errors) sum += e;
    result.maxMs = 1000.0 * Max(errors);
    result.meanMs = 1000.0 * sum / static_cast<double>(errors.size());
    result.p99Ms = 1000.0 * Percentile(errors, 0.99);
    result.settledMaxMs = 1000.0 * Max(settled);
    result.settledP99Ms = 1000.0 * Percentile(settled, 0.99);
    result.settledOver5Ms = static_cast<std::size_t>(
        std::count_if(settled.begin(), settled.end(), [](double e) { return e > 0.005; }));
    result.cleanMaxMs = 1000.0 * Max(clean);
    result.cleanP99Ms = 1000.0 * Percentile(clean, 0.99);
    result.intervalP99Ms = 1000.0 * Percentile(intervals, 0.99);
    result.intervalMaxMs = 1000.0 * Max(intervals);
}

void PrintTable() {
    std::printf(
        "\nsettled: from %.0f s into the song and %.0f s after each resume, to its end; clean: "
        "settled and %.0f s after each frame longer than %.0f ms\n",
        kSettleSeconds, kSettleSeconds, kSettleSeconds, 1000.0 * engine::SdlHost::kMaxFrameSeconds);
    std::printf("%-8s %-14s %11s %6s %8s %8s %8s %8s %8s %5s %8s %8s %4s %4s %8s %4s %8s %8s\n",
                "steering", "song", "covered s", "frames", "max", "mean", "p99", "set max",
                "set p99", ">5ms", "cln max", "cln p99", "long", "lags", "lag max", "saws", "end",
                "int p99");
    for (const DriftResult& r : Results()) {
        std::printf(
            "%-8s %-14s %5.1f/%5.1f %6zu %8.3f %8.3f %8.3f %8.3f %8.3f %5zu %8.3f %8.3f %4d %4d "
            "%8.3f %4d %+8.2f %8.3f\n",
            r.steered ? "on" : "off", r.song.c_str(), r.coveredSeconds, r.songSeconds, r.frames,
            r.maxMs, r.meanMs, r.p99Ms, r.settledMaxMs, r.settledP99Ms, r.settledOver5Ms,
            r.cleanMaxMs, r.cleanP99Ms, r.longFrames, r.songLags, r.maxLagMs, r.sawHits,
            r.endSignedMs, r.intervalP99Ms);
    }
    std::printf(
        "(errors and intervals in ms; long: frames over the cap; lags: settled frames over which "
        "the song clock fell behind the wall clock by more than %.0f ms, lag max: the largest; "
        "end: the signed error at the last frame)\n",
        kLagMs);
    std::fflush(stdout);
}

// What a run leaves behind, undone after its world has gone (the world may still write
// preferences and play sounds while it is torn down).
class RunCleanup {
  public:
    explicit RunCleanup(std::filesystem::path dataDir) : m_dataDir(std::move(dataDir)) {}
    ~RunCleanup() {
        engine::Audio::SetBackend(nullptr);
        // The preferences are closed before the folder is deleted. The error_code overload below
        // keeps a failed deletion from throwing out of the destructor, which would end the
        // process.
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

// Frames at the window's pace, with the window's frame times.
class PacedFrames {
  public:
    explicit PacedFrames(engine::HeadlessHost& host) : m_host(host) {}

    // Waits for the next frame's moment and sets its time; returns the measured interval (s).
    // RunFrame then runs it.
    double Wait() {
        const double measured = m_pacer.Wait(kFrameRate);
        m_host.SetStep(engine::SdlHost::ClampFrameSeconds(measured));
        return measured;
    }

  private:
    engine::HeadlessHost& m_host;
    engine::FramePacer m_pacer;
};

// The touch that starts a run, as a finger gives it: down in the middle of the screen for a
// frame, then up.
bool TouchToStart(engine::HeadlessHost& host) {
    const glm::vec2 centre(static_cast<float>(engine::DeviceInfo::ScreenWidth()) * 0.5f,
                           static_cast<float>(engine::DeviceInfo::ScreenHeight()) * 0.5f);
    const auto playing = [] { return MainGameState::MainGamePlayState == GameState::Playing; };
    for (int attempt = 0; attempt < kTouchAttempts; ++attempt) {
        engine::Input::InjectTouch(0, engine::TouchPhase::Began, centre);
        host.RunFrame();
        engine::Input::InjectTouch(0, engine::TouchPhase::Ended, centre);
        if (host.RunUntil(playing, 1.0)) return true;
    }
    return false;
}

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
        result.songSeconds = length;

        MapLoaderController* road = nullptr;
        // Listening before the scene starts, as autoplay does: a saw hit is seen on the bus.
        autoplay::AutoplayRunWatch watch(RemoteConfig::Current().IDGamePlayVerion,
                                         [&road] { return road ? road->TimeCurrentRoad : 0.0f; });
        host.GetWorld().Scenes().LoadScene(SceneID::MainGame);
        host.RunFrames(2);
        road = host.GetWorld().FindObjectOfType<MapLoaderController>();
        const BoxSpawner* spawner = host.GetWorld().FindObjectOfType<BoxSpawner>();
        if (!road || !spawner) {
            why = "no road or spawner in the main game scene";
            return result;
        }
        road->m_steerToSongClock = steered;
        if (watch.UpgradeOpened()) {
            autoplay::AutoplayRunWatch::CloseUpgradePopUp(host.GetWorld());
            host.RunFrame();
        }
        autoplay::AutoplayBot bot(1.0f, 1);
        bot.Bind(host.GetWorld());
        if (!TouchToStart(host)) {
            why = "touching the screen did not start the run";
            return result;
        }

        std::vector<double> errors;
        std::vector<double> settled;
        std::vector<double> clean;
        std::vector<double> intervals;
        const auto expected = static_cast<std::size_t>(limit * kFrameRate) + 600;
        errors.reserve(expected);
        settled.reserve(expected);
        clean.reserve(expected);
        intervals.reserve(expected);
        std::vector<TraceRow> trace;
        const char* tracePath = std::getenv("GILDRUN_CLOCK_TRACE");
        if (tracePath && *tracePath) trace.reserve(expected);

        PacedFrames frames(host);
        // The song at the previous frame's start, while frames follow one another in play.
        double previousSong = 0.0;
        bool havePrevious = false;
        // Song time from which frames count as settled: after the start, then after each resume.
        double settledFrom = kSettleSeconds;
        // And from which they count as clean: after the settling, then after each long frame.
        double cleanFrom = kSettleSeconds;
        bool wasPaused = false;
        double pausedSince = -1.0;
        double lastSong = 0.0;
        // The start's second of lead-in, the song, the road's end: far more than a run takes.
        const double deadline = host.Seconds() + limit + 30.0;
        while (host.Seconds() < deadline) {
            const GameState state = MainGameState::MainGamePlayState;
            if (state == GameState::GameOver) break;
            if (watch.RevivePending()) {
                if (state != GameState::Paused) {
                    watch.ReviveAnswered();
                } else if (pausedSince < 0.0) {
                    pausedSince = host.Seconds();
                    bot.Lift();
                } else if (host.Seconds() - pausedSince >= kReviveAnswerDelay) {
                    pausedSince = -1.0;
                    if (!watch.AnswerRevive(host.GetWorld())) break;  // declined: the run ends
                }
            } else if (state == GameState::Playing) {
                bot.Step(*spawner, host.Step());
            }
            const double interval = frames.Wait();
            // The frame's road clock stands for this moment, the frame's start (its time is
            // measured up to here): the song is read here too. Read after the frame, a frame
            // that stalls would count its own length as error, though the road can only take
            // it up in the next frame, as the window's game does.
            const double songTime = sound.GetCurrentSongTime();
            if (!host.RunFrame()) break;

            if (MainGameState::MainGamePlayState != GameState::Playing) {
                wasPaused = true;
                havePrevious = false;
                continue;
            }
            if (!road->m_isStartGame || !sound.m_fmodHelper.IsPlaying) {
                havePrevious = false;
                continue;
            }
            if (wasPaused) {
                // The resume rewound road and song within this frame; count from the next one.
                wasPaused = false;
                lastSong = sound.GetCurrentSongTime();
                settledFrom = lastSong + kSettleSeconds;
                continue;
            }
            // The song loops once it is over; its end closes the measurement.
            if (songTime >= std::min(limit, length - 0.05) || songTime < lastSong - 0.5) break;
            lastSong = songTime;
            const double lagMs =
                havePrevious ? 1000.0 * (interval - (songTime - previousSong)) : 0.0;
            previousSong = songTime;
            havePrevious = true;
            const double signedError =
                static_cast<double>(road->TimeCurrentRoad) -
                (songTime + static_cast<double>(GildrunConfig::FirstTimeToPlay));
            errors.push_back(std::fabs(signedError));
            intervals.push_back(interval);
            if (interval > static_cast<double>(engine::SdlHost::kMaxFrameSeconds)) {
                ++result.longFrames;
                cleanFrom = songTime + kSettleSeconds;
            }
            cleanFrom = std::max(cleanFrom, settledFrom);
            if (songTime >= settledFrom) {
                settled.push_back(std::fabs(signedError));
                if (lagMs > kLagMs) ++result.songLags;
                result.maxLagMs = std::max(result.maxLagMs, lagMs);
            }
            if (songTime >= cleanFrom) clean.push_back(std::fabs(signedError));
            result.endSignedMs = 1000.0 * signedError;
            result.coveredSeconds = songTime;
            if (trace.capacity() > 0) {
                trace.push_back({songTime, static_cast<double>(road->TimeCurrentRoad),
                                 1000.0 * signedError, 1000.0 * interval, lagMs});
            }
        }
        bot.Lift();
        result.sawHits = watch.SawHits();
        Summarise(result, errors, settled, clean, intervals);
        if (!trace.empty()) {
            if (std::FILE* out = std::fopen(tracePath, "a")) {
                for (const TraceRow& row : trace) {
                    std::fprintf(out, "%d,%.6f,%.6f,%.3f,%.3f,%.3f\n", steered ? 1 : 0, row.song,
                                 row.road, row.errorMs, row.intervalMs, row.lagMs);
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
        state.counters["settled_max_ms"] = result.settledMaxMs;
        state.counters["settled_p99_ms"] = result.settledP99Ms;
        state.counters["clean_max_ms"] = result.cleanMaxMs;
        state.counters["clean_p99_ms"] = result.cleanP99Ms;
        state.counters["long_frames"] = result.longFrames;
        state.counters["song_lags"] = result.songLags;
        state.counters["max_ms"] = result.maxMs;
        state.counters["p99_ms"] = result.p99Ms;
        state.counters["mean_ms"] = result.meanMs;
        state.counters["covered_s"] = result.coveredSeconds;
        state.counters["saw_hits"] = result.sawHits;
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
