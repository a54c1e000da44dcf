#include <cstdio>
#include <exception>
#include <string>

#include "apps/sim/commands.h"
#include "apps/sim/data_folder.h"
#include "apps/sim/report.h"
#include "apps/sim/session.h"

namespace gildrun::sim {

// For now autoplay boots the game and lets it run untouched; the playing bot comes later.
int RunAutoplay(const Options& options) {
    Report report("autoplay");
    const auto folder = DataFolder::Resolve(options.dataDir);
    if (!folder) {
        std::fprintf(stderr, "gildrun-sim: no data folder to run in\n");
        return 2;
    }
    std::optional<std::string> failure;
    try {
        Session session(report, folder->Path(), engine::HeadlessHost::kDefaultStep, 1);
        session.Launch();
        session.Host().RunSeconds(options.seconds);
        session.Finish();
    } catch (const std::exception& e) {
        failure = std::string("the game threw an exception: ") + e.what();
    }
    report.SetOutcome(!failure, failure.value_or(""));
    const auto json = report.ToJson();
    std::printf("autoplay: %lld frames, %.2f s of game time\n", json["frames"].get<long long>(),
                json["game_seconds"].get<double>());
    for (const auto& scene : json["scenes"]) {
        std::printf("  frame %lld: scene %d \"%s\"\n", scene["frame"].get<long long>(),
                    scene["build_index"].get<int>(), scene["name"].get<std::string>().c_str());
    }
    if (failure) std::fprintf(stderr, "gildrun-sim: autoplay failed: %s\n", failure->c_str());
    if (options.reportFile && !report.Write(*options.reportFile)) return 2;
    return failure ? 1 : 0;
}

}  // namespace gildrun::sim
