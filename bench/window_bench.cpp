// Frame times of the windowed game at 540x960 under a virtual X server during an autoplay run:
// the interval between frames (what the player sees, paced to the game's frame rate) and the
// work of a frame (tick, draw, swap), as p50/p90/p99. Mesa's software rasteriser draws the frame,
// so the work depends on its thread count: each run is made twice, with LP_NUM_THREADS=2 (the
// two cores of a phone's budget) and with Mesa's default (a thread per core), and the frame work
// p50/p99 of both closes the report, with the load average at the start of each run (the
// machine may be shared). GILDRUN_WINDOW_FRAMES=N sets the number of frames (default 900, the
// first 15 s of a run at 60 fps); GILDRUN_WINDOW_RUNS=N repeats both runs N times (default 1)
// and reports the medians. Needs xvfb-run.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

struct Work {
    double p50 = 0.0;
    double p99 = 0.0;
};

struct Setting {
    const char* name;
    const char* threads;  // null: LP_NUM_THREADS unset
    std::vector<Work> runs;
};

std::optional<int> PositiveFromEnv(const char* name, int fallback) {
    const char* env = std::getenv(name);
    if (!env) return fallback;
    const std::string_view text = env;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
    return value;
}

std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    if (!(in >> one >> five >> fifteen)) return "unknown";
    return one + " " + five + " " + fifteen;
}

// The number after `key` in `line` ("p50 12.34 ms" -> 12.34).
std::optional<double> NumberAfter(std::string_view line, std::string_view key) {
    const std::size_t at = line.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    const char* begin = line.data() + at + key.size();
    double value = 0.0;
    const auto [end, ec] = std::from_chars(begin, line.data() + line.size(), value);
    if (ec != std::errc() || end == begin) return std::nullopt;
    return value;
}

// Runs the game under xvfb-run with its output passed through; the frame work line it printed.
std::optional<Work> RunGame(const std::vector<std::string>& args, const char* threads) {
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    for (std::string& arg : copy) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        dup2(out[1], STDOUT_FILENO);
        close(out[1]);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (threads) {
            setenv("LP_NUM_THREADS", threads, 1);
        } else {
            unsetenv("LP_NUM_THREADS");
        }
        execvp("xvfb-run", argv.data());
        std::fprintf(stderr, "bench_window: xvfb-run is not installed\n");
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
        std::fwrite(buffer, 1, static_cast<std::size_t>(n), stdout);
    }
    close(out[0]);
    int status = 1;
    if (child < 0 || waitpid(child, &status, 0) < 0) return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    const std::size_t at = text.find("frame work:");
    if (at == std::string::npos) return std::nullopt;
    const std::string_view line = std::string_view(text).substr(at, text.find('\n', at) - at);
    const std::optional<double> p50 = NumberAfter(line, "p50 ");
    const std::optional<double> p99 = NumberAfter(line, "p99 ");
    if (!p50 || !p99) return std::nullopt;
    return Work{*p50, *p99};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) * 0.5;
}

}  // namespace

int main() {
    const std::optional<int> frames = PositiveFromEnv("GILDRUN_WINDOW_FRAMES", 900);
    const std::optional<int> repeats = PositiveFromEnv("GILDRUN_WINDOW_RUNS", 1);
    if (!frames || !repeats) {
        std::fprintf(stderr,
                     "bench_window: GILDRUN_WINDOW_FRAMES and GILDRUN_WINDOW_RUNS need a whole "
                     "number\n");
        return 2;
    }
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path game = self.parent_path().parent_path() / "gildrun";
    if (ec || !std::filesystem::exists(game)) {
        std::fprintf(stderr, "bench_window: the game is not built beside this program\n");
        return 2;
    }
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    std::vector<Setting> settings = {{"LP_NUM_THREADS=2", "2", {}},
                                     {"LP_NUM_THREADS unset", nullptr, {}}};
    std::printf(
        "bench_window: %d frames of autoplay at 540x960 under Xvfb, %d time(s) each with "
        "LP_NUM_THREADS=2 and unset (Mesa's default: a thread per core, %ld cores here)\n",
        *frames, *repeats, cores);
    for (int repeat = 0; repeat < *repeats; ++repeat) {
        // Alternating the settings puts both under the same load, as near as a shared machine
        // allows.
        for (Setting& setting : settings) {
            std::string data =
                (std::filesystem::temp_directory_path() / "gildrun-bench-XXXXXX").string();
            if (!mkdtemp(data.data())) {
                std::fprintf(stderr, "bench_window: no temporary data folder\n");
                return 2;
            }
            const std::vector<std::string> args = {"xvfb-run",
                                                   "-a",
                                                   "-s",
                                                   "-screen 0 1080x1920x24",
                                                   game.string(),
                                                   "--data-dir",
                                                   data,
                                                   "--autoplay",
                                                   "--size",
                                                   "540x960",
                                                   "--frames-report",
                                                   std::to_string(*frames)};
            std::printf("-- %s, load average %s\n", setting.name, LoadAverage().c_str());
            const std::optional<Work> work = RunGame(args, setting.threads);
            std::filesystem::remove_all(data, ec);
            if (!work) {
                std::fprintf(stderr, "bench_window: the game gave no frames report\n");
                return 1;
            }
            setting.runs.push_back(*work);
        }
    }
    std::printf("frame work (median of %d run(s)):\n", *repeats);
    for (const Setting& setting : settings) {
        std::vector<double> p50;
        std::vector<double> p99;
        for (const Work& w : setting.runs) {
            p50.push_back(w.p50);
            p99.push_back(w.p99);
        }
        std::printf("  %-21s p50 %.2f ms, p99 %.2f ms\n", setting.name, Median(p50), Median(p99));
    }
    std::printf("load average at the end: %s\n", LoadAverage().c_str());
    return 0;
}
