/*
 * Runs the game's profile in a child process that keeps changing coins, kills it, then launches it
 * again on the same folder to see which balance was kept. `Helper` owns the child and the pipe its
 * lines come through. From those lines the test works out the least balance that must have
 * survived and the set of balances that may appear. The balance loaded after one round is the
 * starting point of the next, so the rounds depend on their order.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "game/profile/profile_manager.h"
#include "tests/engine/io/io_test_support.h"

// POSIX leaves this declaration to the program; passing it on gives the child the test's own
// environment.
extern char** environ;

#ifndef GILDRUN_PROFILE_KILL_HELPER
#error "GILDRUN_PROFILE_KILL_HELPER names the helper executable"
#endif

namespace {

using Clock = std::chrono::steady_clock;

struct Line {
    Clock::time_point received;
    std::string text;
};

// A running helper whose stdout lines are read with the time they arrived.
class Helper {
  public:
    // Failure is not thrown: if the pipe or the spawn fails, `m_pid` is -1 and `Started()` tells
    // the caller.
    Helper(const std::filesystem::path& dir, const char* mode) {
        int out[2];
        if (::pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, out[1]);
        const std::string dirText = dir.string();
        char* argv[] = {const_cast<char*>(GILDRUN_PROFILE_KILL_HELPER),
                        const_cast<char*>(dirText.c_str()), const_cast<char*>(mode), nullptr};
        if (::posix_spawn(&m_pid, GILDRUN_PROFILE_KILL_HELPER, &actions, nullptr, argv, environ) !=
            0) {
            // A failed spawn leaves the pid unspecified, and the destructor would signal whatever
            // positive number stood there.
            m_pid = -1;
        }
        // The parent gives up its write end as well: while one copy of it stays open, `read`
        // cannot report the end of output, which `Pump` needs to return false.
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        m_out = out[0];
    }
    // A failed ASSERT can leave a round while the child still runs, so it is killed and reaped
    // here. `Kill` and `Wait` set `m_pid` to -1, which keeps a finished child from being signalled
    // again.
    ~Helper() {
        if (m_pid > 0) Kill();
        if (m_out >= 0) ::close(m_out);
    }
    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;

    bool Started() const { return m_pid > 0; }

    // Reads whatever arrives within `timeoutMs`; false at end of output.
    bool Pump(int timeoutMs) {
        pollfd ready{m_out, POLLIN, 0};
        // A timeout is not the end of output, so it returns true and the caller may try again.
        if (::poll(&ready, 1, timeoutMs) <= 0) return true;
        char buffer[4096];
        const ssize_t n = ::read(m_out, buffer, sizeof buffer);
        if (n <= 0) return false;
        const Clock::time_point now = Clock::now();
        m_partial.append(buffer, static_cast<std::size_t>(n));
        // A read can end in the middle of a line. With "asked 11" now and "0 1.5" plus a newline
        // later, one line "asked 110 1.5" comes out. A tail cut off by the kill stays in
        // `m_partial` and is not parsed as a shorter number.
        for (std::size_t end; (end = m_partial.find('\n')) != std::string::npos;) {
            lines.push_back({now, m_partial.substr(0, end)});
            m_partial.erase(0, end + 1);
        }
        return true;
    }
    // The number after `prefix` in the first such line, waiting up to `seconds` for it.
    std::optional<int> WaitFor(const std::string& prefix, double seconds) {
        const Clock::time_point deadline =
            Clock::now() +
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        while (Clock::now() < deadline) {
            // The search starts from the first line again, so a line received before the call is
            // found too.
            for (const Line& line : lines) {
                if (line.text.rfind(prefix, 0) == 0)
                    return std::stoi(line.text.substr(prefix.size()));
            }
            if (!Pump(10)) break;
        }
        return std::nullopt;
    }
    // SIGKILL cannot be caught, so the child gets no chance to save on its way out. The status
    // returned lets the caller tell this death from an exit of its own.
    int Kill() {
        ::kill(m_pid, SIGKILL);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        return status;
    }
    int Wait() {
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        return status;
    }

    std::vector<Line> lines;

  private:
    pid_t m_pid = -1;
    int m_out = -1;
    std::string m_partial;
};

// Gives no value when the helper does not start, prints no balance in time or exits with anything
// but 0, so a crash after loading counts as a failed relaunch.
std::optional<int> Relaunch(const std::filesystem::path& dir) {
    Helper report(dir, "report");
    if (!report.Started()) return std::nullopt;
    std::optional<int> coins = report.WaitFor("loaded ", 30.0);
    const int status = report.Wait();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return coins;
}

TEST(ProfileKill, coins_asked_to_be_saved_survive_killing_the_process_at_any_moment) {
    engine::testing::TempDir dir;
    const std::filesystem::path data = dir / "data";
    const std::filesystem::path temporaries[] = {data / "user_data.tmp",
                                                 data / "user_data.bak.tmp"};
    // The guarantee: a forced save asked for is on disk once the profile's save window has
    // passed in the game's own frames (slack for the frame that carries the write). Measured in
    // the game's time, not the test's, so a busy machine that starves the game changes nothing.
    const double window = Harbix::ProfileManager::MIN_TIME_SAVE + 0.05;
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> delayMs(600, 1600);

    std::optional<int> coins = Relaunch(data);
    ASSERT_EQ(coins, 100) << "a first launch starts with the starting coins";
    int midSaveKills = 0;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Helper earner(data, "earn");
        ASSERT_TRUE(earner.Started());
        ASSERT_EQ(earner.WaitFor("loaded ", 30.0), coins);
        const Clock::time_point start = Clock::now();

        // Even rounds at a random moment; odd ones the moment a write is seen in progress.
        const bool aimed = round % 2 == 1;
        // An aimed round waits 600 ms, then kills at the first temporary file seen, or at 2600 ms
        // if none shows up.
        const Clock::time_point earliest =
            start + std::chrono::milliseconds(aimed ? 600 : delayMs(random));
        const Clock::time_point latest = earliest + std::chrono::seconds(2);
        bool midSave = false;
        for (;;) {
            // Reading goes on during the wait because a full pipe would block the child's `write`
            // and stop its frames.
            earner.Pump(0);
            const Clock::time_point now = Clock::now();
            if (now < earliest) continue;
            midSave = std::any_of(std::begin(temporaries), std::end(temporaries),
                                  [](const std::filesystem::path& p) {
                                      // The file may be renamed or removed while it is looked up;
                                      // the error code form keeps that from throwing.
                                      std::error_code ec;
                                      return std::filesystem::exists(p, ec);
                                  });
            if (!aimed || midSave || now >= latest) break;
        }
        const int status = earner.Kill();
        ASSERT_TRUE(WIFSIGNALED(status)) << "the helper ended on its own";
        midSaveKills += midSave;
        // Everything it printed before it died, times included.
        while (earner.Pump(1000)) {
        }

        double lastFrame = 0.0;
        // The last frame time tells how far the game's own clock got, and so which saves were due.
        for (const Line& line : earner.lines) {
            if (line.text.rfind("frame ", 0) == 0) {
                lastFrame = std::max(lastFrame, std::stod(line.text.substr(6)));
            }
        }
        // The balance loaded at the start was already on disk, so it is the lowest result allowed.
        int required = *coins;
        std::set<int> written{*coins};
        for (const Line& line : earner.lines) {
            // A "may" balance is allowed but not required, as the kill can come before the change
            // is made.
            if (line.text.rfind("may ", 0) == 0) written.insert(std::stoi(line.text.substr(4)));
            if (line.text.rfind("asked ", 0) != 0) continue;
            const std::string rest = line.text.substr(6);
            const std::size_t space = rest.find(' ');
            const int asked = std::stoi(rest.substr(0, space));
            const double askedAt = std::stod(rest.substr(space + 1));
            written.insert(asked);
            // With a window of 0.25, "asked 110 1.0" becomes required once a frame at 1.25 or
            // later was printed. Taking the maximum works because the helper's coins only grow.
            if (askedAt + window <= lastFrame) required = std::max(required, asked);
        }
        ASSERT_GT(written.size(), 1u) << "the helper changed no coins before the kill";

        coins = Relaunch(data);
        ASSERT_TRUE(coins.has_value()) << "the relaunch failed";
        // More than `required` is fine: a later change may have been written before the kill.
        EXPECT_GE(*coins, required) << "coins whose save window had passed were lost";
        EXPECT_TRUE(written.contains(*coins)) << *coins << " is no balance the game ever had";
    }
    // The count is reported without a check, since an aimed round can time out without seeing a
    // write.
    RecordProperty("mid_save_kills", midSaveKills);
}

}  // namespace
