/*
 * Reads back what analytics wrote to disk, parsing each line as JSON and turning the event lines
 * into names with text parameters that tests can compare directly.
 */
#include "tests/game/tracking/tracking_test_support.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/io/json_text.h"
#include "tests/support/parsed_json.h"

namespace Harbix::testing {

std::vector<Json> TrackingTest::Lines(const char* file) const {
    std::vector<Json> lines;
    // A file that does not exist yet reads as no lines, not as an error.
    std::ifstream in(dir / "data" / file);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) lines.push_back(ParsedJson(line));
    }
    return lines;
}

std::vector<SentEvent> TrackingTest::Sent() const {
    std::vector<SentEvent> events;
    for (const Json& line : Lines("analytics.jsonl")) {
        if (!line.contains("event")) continue;  // user properties
        SentEvent event{line["event"].get<std::string>(), {}};
        // The ordered JSON type keeps the parameters in file order, which exact comparisons with
        // Params need.
        for (const auto& [name, value] : line["params"].items()) {
            event.params.emplace_back(
                name, value.is_string() ? value.get<std::string>() : engine::DumpJsonText(value));
        }
        events.push_back(std::move(event));
    }
    return events;
}

}  // namespace Harbix::testing
