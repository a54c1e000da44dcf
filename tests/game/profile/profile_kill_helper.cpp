// A minimal launch of the game's profile for the kill test, on the data folder given:
//
//   profile_kill_helper DIR report   loads (or creates) the record, prints "loaded N", exits
//   profile_kill_helper DIR earn     the same, then changes coins every few milliseconds with
//                                    forced saves, printing "asked N T" right after each change
//                                    and "frame T" after each frame, T being the game's real
//                                    time in seconds, until it is killed; "may N" comes before
//                                    each change, since the change may reach the disk before
//                                    its "asked" line is out
//
// Frames are stepped with the time that really passed, so the profile's save delays are real.
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/io/app_paths.h"
#include "engine/io/player_prefs.h"
#include "game/profile/profile_manager.h"
#include "game/rules/scene_id.h"

namespace {

void Say(const std::string& line) {
    const std::string text = line + "\n";
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const std::filesystem::path dir = argv[1];
    const std::string_view mode = argv[2];
    engine::Log::SetConsoleEnabled(false);
    engine::AppPaths::SetDataDir(dir);
    engine::PlayerPrefs::Open(dir / "prefs.sqlite");

    engine::World world;
    world.Scenes().Register(Harbix::Gildrun::SceneID::MenuHome, "MenuHome", [] {});
    world.Scenes().LoadScene(Harbix::Gildrun::SceneID::MenuHome);
    world.Tick(1.0f / 60.0f);

    Harbix::ProfileManager& profile = Harbix::ProfileManager::Instance();
    profile.Initialize();
    int coins = profile.Coin();
    Say("loaded " + std::to_string(coins));
    if (mode != "earn") return 0;

    auto reportChange = [&] {
        if (profile.Coin() == coins) return;
        coins = profile.Coin();
        Say("asked " + std::to_string(coins) + " " +
            std::to_string(engine::Time::RealTimeSinceStart()));
    };
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    for (int frame = 0;; ++frame) {
        const Clock::time_point now = Clock::now();
        world.Tick(std::chrono::duration<float>(now - last).count());
        last = now;
        // Every write due by now is on disk: the profile writes inside the frame.
        Say("frame " + std::to_string(engine::Time::RealTimeSinceStart()));
        reportChange();  // an earning applied in this frame
        switch (frame % 3) {
            case 0:
                // Announced first: a kill between the write and the "asked" line still leaves
                // a balance the test knows of.
                Say("may " + std::to_string(profile.Coin() + 7));
                profile.CurrencyCoinEarn(7, std::string(Harbix::ProfileManager::CURRENCY_LEVEL));
                break;
            case 1:
                Say("may " + std::to_string(profile.Coin() + 3));
                profile.SetCoinSavedNow(profile.Coin() + 3);
                reportChange();
                break;
            default:
                // Ordinary changes and explicit saves in between.
                profile.SetCurrentLevel(frame);
                profile.SaveLocalUserData(true);
                break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}
