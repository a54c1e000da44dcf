// Frame times of the windowed game at 540x960 under a virtual X server during an autoplay run:
// the interval between frames (what the player sees, paced to the game's frame rate) and the
// work of a frame (tick, draw, swap), as p50/p90/p99. GILDRUN_WINDOW_FRAMES=N sets the number
// of frames (default 900, the first 15 s of a run at 60 fps). Needs xvfb-run.
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

int main() {
    int frames = 900;
    if (const char* env = std::getenv("GILDRUN_WINDOW_FRAMES")) {
        const std::string_view text = env;
        int value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end != text.data() + text.size() || value < 1) {
            std::fprintf(stderr, "bench_window: GILDRUN_WINDOW_FRAMES needs a whole number\n");
            return 2;
        }
        frames = value;
    }
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path game = self.parent_path().parent_path() / "gildrun";
    if (ec || !std::filesystem::exists(game)) {
        std::fprintf(stderr, "bench_window: the game is not built beside this program\n");
        return 2;
    }
    std::string data = (std::filesystem::temp_directory_path() / "gildrun-bench-XXXXXX").string();
    if (!mkdtemp(data.data())) {
        std::fprintf(stderr, "bench_window: no temporary data folder\n");
        return 2;
    }
    std::vector<std::string> args = {"xvfb-run",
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
                                     std::to_string(frames)};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::printf("bench_window: %d frames of autoplay at 540x960 under Xvfb\n", frames);
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        execvp("xvfb-run", argv.data());
        std::fprintf(stderr, "bench_window: xvfb-run is not installed\n");
        _exit(127);
    }
    int status = 1;
    if (child < 0 || waitpid(child, &status, 0) < 0) status = 1;
    std::filesystem::remove_all(data, ec);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
