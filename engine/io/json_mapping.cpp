/*
 * Non-template helpers of the record mapping: they word and log its warnings, shorten floats for
 * writing and turn away text whose top level is not an object.
 */
#include "engine/io/json_mapping.h"

#include <charconv>

#include "engine/core/log.h"

namespace engine::json_detail {

std::string Expected(const char* what, const Json& value) {
    return std::string("expected ") + what + ", got " + value.type_name();
}

void WarnKept(const std::string& path, const std::string& reason) {
    Log::Warning("JSON: member '" + path + "' " + reason + "; keeping its initial value");
}

Json ShortestFloat(float value) {
    // JSON has no form for NaN or infinity; the library writes them as null.
    if (!std::isfinite(value)) return Json(value);
    // Ample for the shortest form of a float: -1.1754944e-38 takes 14 characters.
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, value);
    double widened = value;
    std::from_chars(text, written.ptr, widened);
    return Json(widened);
}

bool ParseRecordText(std::string_view text, Json& json, std::string& problem) {
    if (!ParseJsonText(text, json, &problem)) return false;
    if (json.is_object()) return true;
    problem = Expected("a JSON object", json);
    return false;
}

bool RejectRecordText(std::string_view name, std::string problem, std::string* error) {
    // Logged before the move below takes the text away.
    Log::Warning("JSON: " + std::string(name) + " text rejected: " + problem);
    if (error) *error = std::move(problem);
    return false;
}

}  // namespace engine::json_detail
