// The headless game's speed: whole `gildrun-sim autoplay` runs, each its own process (launch,
// start-up, one run of the first packed song played to its end by the bot, exit), as the tests
// and the command line run them. One repetition is one process; five by default, and the
// aggregates give their median.
//
// Counters per run: game_s (frame time the program ran, from its report), wall_s (the process's
// life, measured here), game_s_per_wall_s (the two divided: the headless speed) and
// run_game_s_per_wall_s (the same for the run alone, as the report times it: from loading the
// song to the end of the run, without the launch and start-up) and outside_run_s (wall time
// outside the run: process start, launch, start-up, exit). The time column is wall_s.
//
//   GILDRUN_HEADLESS_SONG=<ID>   the song to play (default: autoplay's first)
//   GILDRUN_HEADLESS_SIM=<PATH>  the program to run (default: this build's gildrun-sim), so that
//                                an older build can be measured beside this one
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace {

constexpr int kRuns = 5;

struct Outcome {
    std::string error;  // empty when the run went through
    double wallSeconds = 0.0;
    double gameSeconds = 0.0;
    double runGameSeconds = 0.0;
    double runWallSeconds = 0.0;
};

// A temporary folder for one process's report and output, removed when it goes.
class ScratchDir {
  public:
    ScratchDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "gildrun-headless-XXXXXX").string();
        if (mkdtemp(pattern.data())) m_path = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& Path() const { return m_path; }

  private:
    std::filesystem::path m_path;
};

Outcome RunOnce() {
    Outcome outcome;
    ScratchDir scratch;
    if (scratch.Path().empty()) {
        outcome.error = "no temporary folder";
        return outcome;
    }
    const std::string report = (scratch.Path() / "report.json").string();
    const std::string output = (scratch.Path() / "output.txt").string();
    const char* program = std::getenv("GILDRUN_HEADLESS_SIM");
    std::vector<std::string> args = {program && *program ? program : GILDRUN_SIM_PATH, "autoplay",
                                     "--report", report};
    if (const char* song = std::getenv("GILDRUN_HEADLESS_SONG"); song && *song) {
        args.insert(args.end(), {"--song", song});
    }
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    // The program's console lines would bury the figures; they are kept for a failure.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        outcome.error = std::string("cannot start ") + argv[0];
        return outcome;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    outcome.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::ifstream lines(output);
        std::string last;
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty()) last = line;
        }
        outcome.error = "gildrun-sim autoplay failed: " + last;
        return outcome;
    }
    std::ifstream in(report);
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.contains("game_seconds") || !json.contains("frames")) {
        outcome.error = "gildrun-sim wrote no readable report";
        return outcome;
    }
    outcome.gameSeconds = json["game_seconds"].get<double>();
    const double frames = json["frames"].get<double>();
    const nlohmann::json& runs = json.value("runs", nlohmann::json::array());
    if (runs.is_array() && !runs.empty() && frames > 0.0) {
        const nlohmann::json& run = runs.front();
        outcome.runGameSeconds = run.value("frames", 0.0) * outcome.gameSeconds / frames;
        outcome.runWallSeconds = run.value("wall_seconds", 0.0);
    }
    return outcome;
}

void BM_HeadlessAutoplay(benchmark::State& state) {
    for (auto _ : state) {
        const Outcome outcome = RunOnce();
        if (!outcome.error.empty()) {
            state.SkipWithError(outcome.error.c_str());
            break;
        }
        state.SetIterationTime(outcome.wallSeconds);
        state.counters["game_s"] = outcome.gameSeconds;
        state.counters["wall_s"] = outcome.wallSeconds;
        state.counters["game_s_per_wall_s"] = outcome.gameSeconds / outcome.wallSeconds;
        state.counters["run_game_s_per_wall_s"] =
            outcome.runWallSeconds > 0.0 ? outcome.runGameSeconds / outcome.runWallSeconds : 0.0;
        state.counters["outside_run_s"] = outcome.wallSeconds - outcome.runWallSeconds;
    }
}
BENCHMARK(BM_HeadlessAutoplay)
    ->Iterations(1)
    ->Repetitions(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
