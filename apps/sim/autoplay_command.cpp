/*
 * Plays a batch of autoplay runs in one headless session and turns them into console lines, a
 * report and an exit code. The data folder is resolved first; then the session launches, the songs
 * load, and a single driver waits for start-up before playing them in turn. One optional failure
 * text carries the verdict to the end, where its presence decides both the report's outcome and
 * the choice between exit codes 0 and 1.
 */
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "apps/sim/autoplay_run.h"
#include "apps/sim/commands.h"
#include "apps/sim/data_folder.h"
#include "apps/sim/report.h"
#include "apps/sim/session.h"
#include "autoplay/autoplay_songs.h"

namespace gildrun::sim {

// Whole runs, one after another on the same data folder, so the greeting sees the run count
// grow as a player's would.
int RunAutoplay(const Options& options) {
    Report report("autoplay");
    const auto folder = DataFolder::Resolve(options.dataDir);
    if (!folder) {
        std::fprintf(stderr, "gildrun-sim: no data folder to run in\n");
        return 2;
    }
    std::optional<std::string> failure;
    bool unusable = false;
    nlohmann::ordered_json runs = nlohmann::ordered_json::array();
    try {
        Session session(report, folder->Path(), engine::HeadlessHost::kDefaultStep, 1);
        session.Launch();
        std::string error;
        const std::optional<autoplay::AutoplaySongs> songs =
            autoplay::AutoplaySongs::Load(options.songId, error);
        if (!songs) {
            engine::Log::Error("gildrun-sim: " + error);
            failure = error;
            unusable = true;
        } else {
            AutoplayRun driver(session, {options.skill, options.gameplayVersion});
            // Every launch opens the main game scene by itself; the runs start from there.
            failure = driver.WaitForStartUp();
            int failed = 0;
            // A start-up failure skips the loop altogether, but a failed run does not stop it: the
            // remaining songs still play and the count is turned into a failure afterwards.
            for (int i = 0; !failure && i < options.runs; ++i) {
                const RunRecord record = driver.Play(songs->ForRun(i));
                std::printf("%s\n", record.Summary(i + 1).c_str());
                std::fflush(stdout);
                if (!record.ok) ++failed;
                runs.push_back(record.ToJson());
            }
            if (failed > 0) {
                failure = std::to_string(failed) + " of " + std::to_string(options.runs) +
                          " runs failed (see each run's \"failure\")";
            }
        }
        session.Finish();
    } catch (const std::exception& e) {
        // The runs array lives outside the try block, so runs finished before the exception still
        // reach the report.
        failure = std::string("the game threw an exception: ") + e.what();
    }
    report.SetOutcome(!failure, failure.value_or(""));
    report.SetSection("runs", std::move(runs));
    if (failure) std::fprintf(stderr, "gildrun-sim: autoplay failed: %s\n", failure->c_str());
    // A report that cannot be written gives 2 whether or not the runs passed.
    if (options.reportFile && !report.Write(*options.reportFile)) return 2;
    if (unusable) return 2;
    return failure ? 1 : 0;
}

}  // namespace gildrun::sim
