/*
 * Takes one scenario from its file to an exit code. The file is read, parsed as JSON and checked
 * as a scenario before the data folder is resolved and a session is built, so a malformed file
 * never starts the game. Then the runner prepares, the session launches and the steps run. The
 * outcome goes into the report before Finish writes it, if a report file was asked for. The code
 * is 0 for a pass, 1 for a failed scenario and 2 for a refusal or a report that could not be
 * written.
 */
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "apps/sim/commands.h"
#include "apps/sim/data_folder.h"
#include "apps/sim/report.h"
#include "apps/sim/scenario.h"
#include "apps/sim/scenario_runner.h"
#include "apps/sim/session.h"
#include "engine/io/json_text.h"

namespace gildrun::sim {
namespace {

int Finish(const Options& options, Report& report, int code) {
    if (options.reportFile && !report.Write(*options.reportFile)) return 2;
    return code;
}

int Refuse(const Options& options, Report& report, const std::string& message) {
    std::fprintf(stderr, "gildrun-sim: %s\n", message.c_str());
    report.SetOutcome(false, message);
    // The result can be dropped: a refusal is 2 whether or not the report gets written.
    Finish(options, report, 2);
    return 2;
}

}  // namespace

int RunScenario(const Options& options) {
    const std::string file = options.scenarioFile.string();
    Report report(options.scenarioFile.stem().string());
    std::ifstream in(options.scenarioFile, std::ios::binary);
    if (!in) return Refuse(options, report, "cannot read the scenario " + file);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    nlohmann::ordered_json json;
    if (std::string error; !engine::ParseJsonText(text, json, &error)) {
        return Refuse(options, report, file + " is not valid JSON: " + error);
    }
    std::string error;
    auto scenario = ParseScenario(json, options.scenarioFile.stem().string(), error);
    if (!scenario) return Refuse(options, report, file + ": " + error);
    report.SetScenario(scenario->name);
    // ParseScenario sees only the JSON, so the folder is filled in here, before the runner gets
    // the scenario.
    scenario->folder = options.scenarioFile.parent_path();

    const auto folder = DataFolder::Resolve(options.dataDir);
    if (!folder) return Refuse(options, report, "no data folder to run in");

    std::optional<std::string> failure;
    try {
        Session session(report, folder->Path(), scenario->step, scenario->seed);
        ScenarioRunner runner(session, report);
        if (options.fileStoreDir) runner.SetFileStoreFolder(*options.fileStoreDir);
        // The inner try keeps an exception from the launch or a step from skipping
        // session.Finish(); the outer one catches what building or finishing the session throws.
        try {
            failure = runner.PrepareLaunch(*scenario);
            if (!failure) {
                session.Launch();
                failure = runner.Run(*scenario);
            }
        } catch (const std::exception& e) {
            failure = std::string("the game threw an exception: ") + e.what();
        }
        // Whatever happened, the report tells where the game was left.
        session.Finish();
    } catch (const std::exception& e) {
        // The first failure stays: trouble while finishing must not hide the step that failed
        // before it.
        if (!failure) failure = std::string("the game threw an exception: ") + e.what();
    }
    report.SetOutcome(!failure, failure.value_or(""));
    const auto totals = report.ToJson();
    if (failure) {
        std::fprintf(stderr, "gildrun-sim: scenario \"%s\" failed: %s\n", scenario->name.c_str(),
                     failure->c_str());
        return Finish(options, report, 1);
    }
    std::printf("scenario \"%s\" passed: %lld frames, %.2f s of game time\n",
                scenario->name.c_str(), totals["frames"].get<long long>(),
                totals["game_seconds"].get<double>());
    return Finish(options, report, 0);
}

}  // namespace gildrun::sim
