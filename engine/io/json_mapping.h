#pragma once
// Records <-> JSON text by member name, in declaration order; enumerations as integers. For the
// .cpp files that define mappings or walk parsed JSON; headers declare the text functions with
// GILDRUN_JSON_TEXT (engine/io/json_record.h).
//
//   struct Song { int ID = 0; std::string Name; std::vector<int> Stars; };
//   GILDRUN_JSON_RECORD(Song, ID, Name, Stars)   // namespace scope, in the namespace of Song
//
// Reading is tolerant: members missing from the text, and members whose value has the wrong type
// or does not fit (1e30 into an int, -1 into an unsigned), keep the record's initial values, the
// latter with a warning naming the member. Unknown members are ignored.
//
// A record whose mapping another .cpp needs (a record held by another record) has its mapping
// declared with GILDRUN_JSON_MAPPING in a header that only .cpp files include.
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/json_record.h"
#include "engine/io/json_text.h"

namespace engine {
namespace json_detail {

using Json = nlohmann::ordered_json;

// A type counts as a record when the macro's name function accepts a pointer to it.
// Argument-dependent lookup finds that function, which is why the macro belongs in the type's own
// namespace.
template <class T>
concept Record = requires(const T* record) {
    { GildrunJsonRecordName(record) } -> std::convertible_to<std::string_view>;
};

template <class T>
inline constexpr bool kIsVector = false;
template <class T, class A>
inline constexpr bool kIsVector<std::vector<T, A>> = true;

// Only std::string keys qualify, because JSON object keys are strings.
template <class T>
inline constexpr bool kIsStringMap = false;
template <class T, class C, class A>
inline constexpr bool kIsStringMap<std::map<std::string, T, C, A>> = true;

// Only enumerations with a fixed underlying type may hold any value of it; for the others an
// out-of-range value would be undefined.
template <class E>
concept FixedEnum = std::is_enum_v<E> && requires {
    E{std::underlying_type_t<E>{}};
};

// Depends on T so that the static_assert using it fires only when an unsupported type reaches that
// branch.
template <class T>
inline constexpr bool kUnsupported = false;

// "expected <what>, got <type>".
std::string Expected(const char* what, const Json& value);
// Logs that the member at `path` keeps its initial value, and why.
void WarnKept(const std::string& path, const std::string& reason);
// Widened through its shortest text, 0.1f is written as 0.1 rather than 0.10000000149011612.
Json ShortestFloat(float value);
// Parses a record's text; false, with the reason, unless it is a JSON object.
bool ParseRecordText(std::string_view text, Json& json, std::string& problem);
// Logs that the text of record `name` was rejected, hands the reason on, and returns false.
bool RejectRecordText(std::string_view name, std::string problem, std::string* error);

// Returns false so that a caller can set the reason and fail in one statement.
inline bool Reject(std::string& reason, std::string text) {
    reason = std::move(text);
    return false;
}

template <class T>
bool ReadInteger(const Json& value, T& out, std::string& reason) {
    if (value.is_number_unsigned()) {
        auto number = value.get<std::uint64_t>();
        if (!std::in_range<T>(number))
            return Reject(reason, "value " + DumpJsonText(value) + " is out of range");
        out = static_cast<T>(number);
        return true;
    }
    if (value.is_number_integer()) {
        auto number = value.get<std::int64_t>();
        if (!std::in_range<T>(number))
            return Reject(reason, "value " + DumpJsonText(value) + " is out of range");
        out = static_cast<T>(number);
        return true;
    }
    if (value.is_number_float()) {
        // Converting a double outside the target's range is undefined: compare first.
        double number = value.get<double>();
        if (number != std::trunc(number))
            return Reject(reason, "value " + DumpJsonText(value) + " is not a whole number");
        const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
        const double lowest = std::is_signed_v<T> ? -limit : 0.0;
        if (!(number >= lowest && number < limit))
            return Reject(reason, "value " + DumpJsonText(value) + " is out of range");
        out = static_cast<T>(number);
        return true;
    }
    reason = Expected("an integer", value);
    return false;
}

// Declared ahead because ReadMember and ReadValue call each other through records. For a plain
// int, argument-dependent lookup would not find the later definition.
template <class T>
bool ReadValue(const Json& value, T& out, const std::string& path, std::string& reason);

template <Record T>
void ReadRecordMembers(const Json& object, T& record, const std::string& path) {
    GildrunJsonReadRecord(object, record, path);
}

template <class T>
void ReadMember(const Json& object, const char* name, T& member, const std::string& recordPath) {
    auto found = object.find(name);
    if (found == object.end()) return;
    std::string path = recordPath + "." + name;
    std::string reason;
    if (!ReadValue(*found, member, path, reason)) WarnKept(path, reason);
}

template <class T>
bool ReadValue(const Json& value, T& out, const std::string& path, std::string& reason) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) return Reject(reason, Expected("true or false", value));
        out = value.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(FixedEnum<T>, "give the enumeration a fixed underlying type");
        std::underlying_type_t<T> number{};
        if (!ReadInteger(value, number, reason)) return false;
        out = static_cast<T>(number);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(value, out, reason);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number()) return Reject(reason, Expected("a number", value));
        double number = value.get<double>();
        if (std::fabs(number) > std::numeric_limits<T>::max()) {
            return Reject(reason, "value " + DumpJsonText(value) + " is out of range");
        }
        out = static_cast<T>(number);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) return Reject(reason, Expected("a string", value));
        out = value.get<std::string>();
        return true;
    } else if constexpr (kIsVector<T>) {
        // All or nothing: a list with one bad element keeps its initial contents.
        if (!value.is_array()) return Reject(reason, Expected("an array", value));
        T items;
        items.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            typename T::value_type item{};
            std::string itemPath = path + "[" + std::to_string(i) + "]";
            if (!ReadValue(value[i], item, itemPath, reason)) {
                reason = "element " + std::to_string(i) + " " + reason;
                return false;
            }
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    } else if constexpr (kIsStringMap<T>) {
        if (!value.is_object()) return Reject(reason, Expected("an object", value));
        T items;
        for (const auto& [key, element] : value.items()) {
            typename T::mapped_type item{};
            if (!ReadValue(element, item, path + "." + key, reason)) {
                reason = "entry '" + key + "' " + reason;
                return false;
            }
            items.emplace(key, std::move(item));
        }
        out = std::move(items);
        return true;
    } else if constexpr (Record<T>) {
        if (!value.is_object()) return Reject(reason, Expected("an object", value));
        ReadRecordMembers(value, out, path);
        return true;
    } else {
        static_assert(kUnsupported<T>, "type not supported by the JSON mapping");
    }
}

template <class T>
Json WriteValue(const T& value) {
    if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        return ShortestFloat(value);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (kIsVector<T>) {
        Json array = Json::array();
        for (const auto& item : value) array.push_back(WriteValue(item));
        return array;
    } else if constexpr (kIsStringMap<T>) {
        Json object = Json::object();
        for (const auto& [key, item] : value) object[key] = WriteValue(item);
        return object;
    } else if constexpr (Record<T>) {
        Json object = Json::object();
        GildrunJsonWriteRecord(object, value);
        return object;
    } else {
        static_assert(kUnsupported<T>, "type not supported by the JSON mapping");
    }
}

// See FromJsonText (engine/io/json_record.h).
template <Record T>
bool FromText(std::string_view text, T& record, std::string* error) {
    const std::string_view name = GildrunJsonRecordName(static_cast<const T*>(nullptr));
    std::string problem;
    Json json;
    if (ParseRecordText(text, json, problem)) {
        // Read onto a copy: a failure halfway must not leave a half-read record behind.
        T read = record;
        try {
            ReadRecordMembers(json, read, std::string(name));
            record = std::move(read);
            return true;
        } catch (const std::exception& e) {
            problem = e.what();
        }
    }
    return RejectRecordText(name, std::move(problem), error);
}

template <Record T>
std::string ToText(const T& record) {
    return DumpJsonText(WriteValue(record));
}

}  // namespace json_detail

// Maps an object already parsed (an element of a larger document) onto `record` in place, by the
// rules above; anything but an object leaves the record as it was, with a warning.
template <json_detail::Record T>
void FromJson(const json_detail::Json& json, T& record) {
    const std::string_view name = GildrunJsonRecordName(static_cast<const T*>(nullptr));
    std::string reason;
    if (!json_detail::ReadValue(json, record, std::string(name), reason)) {
        Log::Warning("JSON: " + std::string(name) + " " + reason);
    }
}

}  // namespace engine

// Declares the mapping of `Type` that GILDRUN_JSON_RECORD defines, for the .cpp files that map
// records holding a `Type` or read one out of parsed JSON.
#define GILDRUN_JSON_MAPPING(Type)                                                      \
    std::string_view GildrunJsonRecordName(const Type*);                                \
    void GildrunJsonWriteRecord(::engine::json_detail::Json& json, const Type& record); \
    void GildrunJsonReadRecord(const ::engine::json_detail::Json& json, Type& record,   \
                               const std::string& path);

// Defines the JSON mapping of `Type` over the listed members (up to 63), and its
// FromJsonText/ToJsonText. Namespace scope in a .cpp, in the namespace of `Type`.
#define GILDRUN_JSON_RECORD(Type, ...)                                                          \
    [[maybe_unused]] std::string_view GildrunJsonRecordName(const Type*) {                      \
        return #Type;                                                                           \
    }                                                                                           \
    [[maybe_unused]] void GildrunJsonWriteRecord(::engine::json_detail::Json& gildrunJson,      \
                                                 const Type& gildrunRecord) {                   \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(GILDRUN_JSON_WRITE_MEMBER, __VA_ARGS__))       \
    }                                                                                           \
    [[maybe_unused]] void GildrunJsonReadRecord(const ::engine::json_detail::Json& gildrunJson, \
                                                Type& gildrunRecord,                            \
                                                const std::string& gildrunPath) {               \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(GILDRUN_JSON_READ_MEMBER, __VA_ARGS__))        \
    }                                                                                           \
    [[maybe_unused]] bool GildrunFromJsonText(std::string_view text, Type& record,              \
                                              std::string* error) {                             \
        return ::engine::json_detail::FromText(text, record, error);                            \
    }                                                                                           \
    [[maybe_unused]] std::string GildrunToJsonText(const Type& record) {                        \
        return ::engine::json_detail::ToText(record);                                           \
    }

#define GILDRUN_JSON_WRITE_MEMBER(member) \
    gildrunJson[#member] = ::engine::json_detail::WriteValue(gildrunRecord.member);
#define GILDRUN_JSON_READ_MEMBER(member) \
    ::engine::json_detail::ReadMember(gildrunJson, #member, gildrunRecord.member, gildrunPath);
