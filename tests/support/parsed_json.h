#pragma once
// Files and texts the code under test wrote, as JSON values for the assertions. They go through
// the game's own parser, compiled once rather than in every test file; a text that is not JSON
// fails the running test and gives null.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/io/json_text.h"

template <class Json = nlohmann::ordered_json>
Json ParsedJson(std::string_view text) {
    Json json;
    std::string error;
    if (!engine::ParseJsonText(text, json, &error)) {
        ADD_FAILURE() << "not JSON (" << error << "): " << text;
    }
    return json;
}
