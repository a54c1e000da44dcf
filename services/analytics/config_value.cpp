/*
 * Turns the JSON text held in a ConfigValue into a string, truth value, integer or double on
 * request. Each reader first returns nothing for a static value, then parses the text again, since
 * no parsed form is cached, and picks a conversion by the JSON type it finds. Strings holding
 * numbers go through ParseAll, which accepts a text only when it is a number from end to end.
 */
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "engine/io/json_text.h"
#include "services/analytics/analytics_service.h"

namespace services {
namespace {

using Json = nlohmann::json;

// The stored text came from the service itself, but a value can also be made by hand: a text
// that is not JSON reads as nothing rather than throwing.
Json Parse(const std::string& text) {
    // The parse result is not tested here: a value left null matches none of the types the readers
    // look for, so it reads as nothing.
    Json json;
    engine::ParseJsonText(text, json);
    return json;
}

bool IsScalar(const Json& value) {
    return value.is_string() || value.is_number() || value.is_boolean();
}

// The whole text is the number: no spaces, no trailing characters.
template <class T>
std::optional<T> ParseAll(std::string_view text) {
    T number{};
    const char* end = text.data() + text.size();
    // For "12abc" the parse stops at 'a', so ptr differs from end and the text is refused. A
    // leading '+' is refused too.
    auto [ptr, ec] = std::from_chars(text.data(), end, number);
    if (text.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
    return number;
}

}  // namespace

ConfigValue::ConfigValue(ValueSource source, std::string json)
    : m_source(source), m_json(std::move(json)) {}

std::optional<std::string> ConfigValue::StringValue() const {
    if (!HasValue()) return std::nullopt;
    const Json value = Parse(m_json);
    if (value.is_string()) return value.get<std::string>();
    // Strings came back unquoted above; here 5 gives "5" and true gives "true", while null,
    // objects and arrays give nothing.
    if (!IsScalar(value)) return std::nullopt;
    return engine::DumpJsonText(value);
}

std::optional<bool> ConfigValue::BooleanValue() const {
    if (!HasValue()) return std::nullopt;
    const Json value = Parse(m_json);
    if (value.is_boolean()) return value.get<bool>();
    if (!value.is_string()) return std::nullopt;
    std::string text = value.get<std::string>();
    // Only ASCII letters are folded, independent of locale, so "TRUE" reads as true. A JSON number
    // 1 gives nothing, unlike the string "1".
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return std::nullopt;
}

std::optional<std::int64_t> ConfigValue::LongValue() const {
    if (!HasValue()) return std::nullopt;
    const Json value = Parse(m_json);
    // Must come before the integer test, which also holds for unsigned numbers:
    // 9223372036854775808 would otherwise be converted out of range.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (!std::in_range<std::int64_t>(number)) return std::nullopt;
        return static_cast<std::int64_t>(number);
    }
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number_float()) {
        // Converting a double outside the range is undefined: compare before casting.
        const double number = value.get<double>();
        // This is 2^63, exact as a double, whereas the largest int64 is not; hence the strict
        // upper comparison. 12.0 reads as 12, 12.5 as nothing.
        const double limit = std::ldexp(1.0, std::numeric_limits<std::int64_t>::digits);
        if (!std::isfinite(number) || number != std::trunc(number)) return std::nullopt;
        if (!(number >= -limit && number < limit)) return std::nullopt;
        return static_cast<std::int64_t>(number);
    }
    if (value.is_string()) return ParseAll<std::int64_t>(value.get<std::string>());
    return std::nullopt;
}

std::optional<double> ConfigValue::DoubleValue() const {
    if (!HasValue()) return std::nullopt;
    const Json value = Parse(m_json);
    std::optional<double> number;
    if (value.is_number()) {
        number = value.get<double>();
    } else if (value.is_string()) {
        number = ParseAll<double>(value.get<std::string>());
    }
    // Needed for strings as well, because from_chars accepts "inf" and "nan" as doubles.
    if (!number || !std::isfinite(*number)) return std::nullopt;
    return number;
}

}  // namespace services
