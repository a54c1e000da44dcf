#pragma once
// The one way to parse JSON text that came from outside the program (downloads, cached and saved
// files, packed data, scenario files). Nesting is limited before parsing starts, so no document
// can exhaust the stack of code that walks it, and every parser failure (syntax, a number out of
// range such as 1e400, invalid UTF-8) comes back as false with a reason, never as an exception.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// Deeper documents are refused. Our own files nest a handful of levels.
inline constexpr int kMaxJsonDepth = 256;

// Parses `text` into `out`. False, with `out` null and the reason in `error`, when the text is
// not JSON, holds a number that does not fit a double, or nests deeper than kMaxJsonDepth.
bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string* error = nullptr);
bool ParseJsonText(std::string_view text, nlohmann::ordered_json& out,
                   std::string* error = nullptr);

// The deepest nesting of arrays and objects in `text`, counted outside strings; stops counting
// once `limit` is passed.
int JsonNestingDepth(std::string_view text, int limit = kMaxJsonDepth);

}  // namespace engine
