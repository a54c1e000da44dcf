#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "engine/io/save_file.h"
#include "tests/engine/io/io_test_support.h"

namespace engine {
namespace {

// Every value the child writes: a counter and filler that grows with it, so a mix of two saves
// would show.
std::string Value(int n) {
    return std::to_string(n) + ":" + std::string(100 + 37 * n, static_cast<char>('a' + n % 26));
}

bool IsWrittenValue(const std::string& value) {
    std::size_t colon = value.find(':');
    if (colon == std::string::npos) return false;
    return value == Value(std::stoi(value.substr(0, colon)));
}

TEST(SaveFileCrash, killing_a_saving_process_at_any_moment_leaves_a_readable_file) {
    testing::TempDir dir;
    SaveSettings settings{dir.path(), "crash-password", true};
    ASSERT_TRUE(SaveFile::SaveEntry("MyData", Value(0), "user_data", settings));

    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> delayMicros(500, 10000);
    int highest = 0;
    for (int round = 0; round < 8; ++round) {
        int saved[2];
        ASSERT_EQ(::pipe(saved), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The derived key was cached before the fork, so the child starts saving at once.
            ::close(saved[0]);
            for (int n = highest + 1;; ++n) {
                SaveFile::SaveEntry("MyData", Value(n), "user_data", settings);
                const char done = 1;
                (void)!::write(saved[1], &done, 1);
            }
        }
        ::close(saved[1]);
        // Kill only after a first save has completed, however slow the disk is, so every round
        // lands somewhere in the middle of later saves.
        pollfd ready{saved[0], POLLIN, 0};
        ASSERT_EQ(::poll(&ready, 1, 10000), 1) << "the child made no save in 10 s";
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        ::close(saved[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        LoadResult main = SaveFile::LoadEntry("MyData", "user_data", settings);
        ASSERT_EQ(main.status, LoadResult::Ok) << "round " << round;
        ASSERT_TRUE(IsWrittenValue(main.value)) << main.value.substr(0, 40);
        int n = std::stoi(main.value);
        EXPECT_GE(n, highest);
        highest = n;

        LoadResult backup = SaveFile::LoadEntryFromBackup("MyData", "user_data", settings);
        if (backup.status != LoadResult::Missing) {
            ASSERT_EQ(backup.status, LoadResult::Ok);
            EXPECT_TRUE(IsWrittenValue(backup.value));
        }
    }
    EXPECT_GT(highest, 0) << "the child never completed a save; the kills tested nothing";
}

}  // namespace
}  // namespace engine
