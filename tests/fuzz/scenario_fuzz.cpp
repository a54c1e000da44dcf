// A scenario file, read as `gildrun-sim scenario` reads it: every step is checked before the
// game boots, so a file the parser takes is one the runner can carry out step by step.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "apps/sim/scenario.h"
#include "engine/io/json_text.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gildrun::fuzz::QuietLog();
    nlohmann::ordered_json json;
    if (!engine::ParseJsonText(gildrun::fuzz::AsText(data, size), json)) return 0;
    std::string error;
    const std::optional<gildrun::sim::Scenario> scenario =
        gildrun::sim::ParseScenario(json, "fuzz", error);
    GILDRUN_FUZZ_CHECK(scenario.has_value() == error.empty());
    if (!scenario) return 0;
    GILDRUN_FUZZ_CHECK(scenario->step > 0.0f);
    for (std::size_t i = 0; i < scenario->steps.size(); ++i) {
        GILDRUN_FUZZ_CHECK(scenario->steps[i].number == static_cast<int>(i) + 1);
    }
    return 0;
}
