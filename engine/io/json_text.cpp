/*
 * Parses and writes JSON for both the sorted and the insertion-ordered document type through
 * shared templates. Parsing measures the nesting first and hands the text to the library only when
 * it is shallow enough; the library's exceptions end here as false plus a reason, with the output
 * left null.
 */
#include "engine/io/json_text.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

template <class J>
bool Parse(std::string_view text, J& out, std::string* error) {
    out = nullptr;
    std::string problem;
    if (JsonNestingDepth(text) > kMaxJsonDepth) {
        problem = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    } else {
        try {
            out = J::parse(text);
            return true;
        } catch (const nlohmann::json::exception& e) {
            // parse_error for syntax and encoding, out_of_range for numbers like 1e400.
            problem = e.what();
        }
        out = nullptr;
    }
    if (error) *error = std::move(problem);
    return false;
}

template <class J>
std::string Dump(const J& json, int indent) {
    // Invalid UTF-8 in a string is written as the replacement character; the library's default
    // handler would throw.
    return json.dump(indent, ' ', false, J::error_handler_t::replace);
}

}  // namespace

// A single pass that counts brackets outside strings and does not validate: {"a":"[["} has depth
// 1. It stops as soon as the limit is passed, so with limit 2 the text [[[[ returns 3, not 4.
int JsonNestingDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is skipped whatever it is: \" stays inside the
            // string, while in \\" the second backslash is used up and the quote closes it.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                if (++depth > deepest) {
                    deepest = depth;
                    if (deepest > limit) return deepest;
                }
                break;
            case ']':
            case '}':
                // A stray closing bracket cannot push the count below zero and hide later nesting:
                // ]][ still gives 1.
                if (depth > 0) --depth;
                break;
            default:
                break;
        }
    }
    return deepest;
}

bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string* error) {
    return Parse(text, out, error);
}

bool ParseJsonText(std::string_view text, nlohmann::ordered_json& out, std::string* error) {
    return Parse(text, out, error);
}

// Checks the syntax without building a document or throwing on bad text.
bool IsJsonText(std::string_view text) {
    return nlohmann::json::accept(text);
}

std::string DumpJsonText(const nlohmann::json& json, int indent) {
    return Dump(json, indent);
}

std::string DumpJsonText(const nlohmann::ordered_json& json, int indent) {
    return Dump(json, indent);
}

}  // namespace engine
