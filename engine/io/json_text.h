#pragma once
// The one way to parse JSON text that came from outside the program (downloads, cached and saved
// files, packed data, scenario files). Nesting is limited before parsing starts, so no document
// can exhaust the stack of code that walks it, and every parser failure (syntax, a number out of
// range such as 1e400, invalid UTF-8) comes back as false with a reason, never as an exception.
//
// Parsing and writing are compiled here once: the library's parser and serializer are large
// templates, and instantiating them in every file that reads or writes JSON made the build slow.
#include <nlohmann/json_fwd.hpp>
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

// True when `text` is one JSON document, at any depth (nothing is built).
bool IsJsonText(std::string_view text);

// `json` as text: compact when `indent` is negative, else with `indent` spaces per level. Invalid
// UTF-8 in a string is written as U+FFFD instead of throwing.
std::string DumpJsonText(const nlohmann::json& json, int indent = -1);
std::string DumpJsonText(const nlohmann::ordered_json& json, int indent = -1);

// The deepest nesting of arrays and objects in `text`, counted outside strings; stops counting
// once `limit` is passed.
int JsonNestingDepth(std::string_view text, int limit = kMaxJsonDepth);

}  // namespace engine
