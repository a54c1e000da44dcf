/*
 * Final steps behind the Common templates: log text goes to engine::Log and a failed assertion
 * becomes an AssertionError.
 */
#include "game/base/common.h"

#include <utility>

void Common::Assert(bool condition) {
    if (!condition) Fail("Assertion failed");
}

void Common::Write(engine::LogLevel level, std::string_view text) {
    engine::Log::Write(level, text);
}

// Tag "Ads" with text "ready" gives "Ads ready", built in one string reserved for 3 + 1 + 5
// characters.
void Common::WriteTagged(engine::LogLevel level, std::string_view logTag, std::string_view text) {
    std::string line;
    line.reserve(logTag.size() + 1 + text.size());
    line.append(logTag).append(" ").append(text);
    engine::Log::Write(level, line);
}

void Common::Fail(std::string message) {
    throw AssertionError(std::move(message));
}
