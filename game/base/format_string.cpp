/*
 * Builds display text in two independent ways: short counts with a unit suffix, and format strings
 * with positional placeholders. FormatArgs scans the format once from left to right, passing each
 * placeholder body to WritePlaceholder, which picks the argument and uses DecimalsOf to read an
 * optional number pattern. Anything that is not a valid placeholder stays in the output as
 * ordinary text, so a bad format never throws here on that account.
 */
#include "game/base/format_string.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <ios>
#include <optional>
#include <sstream>

namespace Harbix {
namespace {

// "0", "0." and "0.000" style: the number of zeros after the dot is the count of decimals.
std::optional<int> DecimalsOf(std::string_view pattern) {
    // No value means the pattern is not understood, and the argument is then written without a
    // fixed number of decimals. "0.00" gives 2, "0" and "0." give 0, "#.0" gives none.
    if (pattern.empty() || pattern.front() != '0') return std::nullopt;
    const std::size_t dot = pattern.find('.');
    const std::string_view whole = pattern.substr(0, dot);
    if (whole.find_first_not_of('0') != std::string_view::npos) return std::nullopt;
    if (dot == std::string_view::npos) return 0;
    const std::string_view fraction = pattern.substr(dot + 1);
    if (fraction.find_first_not_of('0') != std::string_view::npos) return std::nullopt;
    return static_cast<int>(fraction.size());
}

// Writes the placeholder body ("1" or "1:0.0"); false when it names no argument.
bool WritePlaceholder(std::ostringstream& out, std::string_view body,
                      std::span<const FormatArg> args) {
    const std::size_t colon = body.find(':');
    const std::string_view indexText = body.substr(0, colon);
    std::size_t index = 0;
    const auto [end, error] =
        std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
    // The whole index text must be digits, so "1x" and an empty body are refused along with an
    // index past the last argument.
    if (error != std::errc{} || end != indexText.data() + indexText.size() || indexText.empty() ||
        index >= args.size()) {
        return false;
    }
    const std::optional<int> decimals =
        colon == std::string_view::npos ? std::nullopt : DecimalsOf(body.substr(colon + 1));
    if (!decimals) {
        args[index].WriteTo(out);
        return true;
    }
    // The stream is shared by the whole format, so its settings are put back afterwards; otherwise
    // "{0:0.0} {1}" would also force one decimal on the second argument.
    const std::ios_base::fmtflags flags = out.flags();
    const std::streamsize precision = out.precision();
    out << std::fixed;
    out.precision(*decimals);
    args[index].WriteTo(out);
    out.flags(flags);
    out.precision(precision);
    return true;
}

// Writes an unsigned whole number, returning the end of what was written.
char* WriteWhole(char* out, char* end, unsigned long long value) {
    return std::to_chars(out, end, value).ptr;
}

}  // namespace

std::string FormatCount(long long value) {
    // The magnitude as unsigned, so the most negative value has one too.
    const unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                                   : static_cast<unsigned long long>(value);
    char buffer[32];
    char* out = buffer;
    char* const end = buffer + sizeof(buffer);
    if (value < 0) *out++ = '-';
    constexpr unsigned long long kFullBelow = 10000ULL;
    if (magnitude < kFullBelow) {
        out = WriteWhole(out, end, magnitude);
        return std::string(buffer, out);
    }
    constexpr std::array<char, 4> kSuffixes = {'K', 'M', 'B', 'T'};
    unsigned long long unit = 1000ULL;
    std::size_t suffix = 0;
    // Climbs one unit per factor of 1000 and stops at the last suffix, so larger values just get
    // more digits: 5,000,000,000,000,000 becomes "5000T".
    while (suffix + 1 < kSuffixes.size() && magnitude / unit >= 1000ULL) {
        unit *= 1000ULL;
        ++suffix;
    }
    const unsigned long long whole = magnitude / unit;
    out = WriteWhole(out, end, whole);
    // One decimal is shown only below 100 units, cut off rather than rounded: 12,345 gives
    // "12.3K", 99,999 gives "99.9K" and 123,456 gives "123K". A zero tenth is dropped, so 12,050
    // gives "12K".
    if (whole < 100ULL) {
        const unsigned long long tenth = (magnitude % unit) / (unit / 10ULL);
        if (tenth != 0ULL) {
            *out++ = '.';
            *out++ = static_cast<char>('0' + tenth);
        }
    }
    *out++ = kSuffixes[suffix];
    return std::string(buffer, out);
}

std::string FormatSignedCount(long long value) {
    // Zero gets no sign, and a negative value already brings its own from FormatCount.
    if (value <= 0) return FormatCount(value);
    std::string text = FormatCount(value);
    text.insert(text.begin(), '+');
    return text;
}

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args) {
    std::ostringstream out;
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        // Doubled braces must be tested before placeholders, so that "{{0}}" yields the literal
        // "{0}".
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out << c;
            i += 2;
            continue;
        }
        // When the body is refused or no closing brace follows, only this brace is written and
        // scanning goes on behind it: "{5}" with one argument comes out as "{5}".
        if (c == '{') {
            const std::size_t close = format.find('}', i + 1);
            if (close != std::string_view::npos &&
                WritePlaceholder(out, format.substr(i + 1, close - i - 1), args)) {
                i = close + 1;
                continue;
            }
        }
        out << c;
        ++i;
    }
    return std::move(out).str();
}

}  // namespace Harbix
