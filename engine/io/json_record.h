#pragma once
// Reading and writing records as JSON text, for headers and their callers. The header of a
// record declares the two functions; the member list and the definitions are in a .cpp
// (GILDRUN_JSON_RECORD, engine/io/json_mapping.h), so only that file compiles the JSON library:
//
//   struct Song { int ID = 0; std::string Name; };   // song.h
//   GILDRUN_JSON_TEXT(Song)
//
//   GILDRUN_JSON_RECORD(Song, ID, Name)               // a .cpp, same namespace
//
// The reading rules are those of engine/io/json_mapping.h.
#include <string>
#include <string_view>

namespace engine {

// Reads `text` onto `record`, which holds the initial values. A text that cannot be read (not
// JSON, not a JSON object, nested too deep, a number beyond double such as 1e400) leaves the
// record unchanged and returns false (reason in `error`).
template <class T>
bool FromJsonText(std::string_view text, T& record, std::string* error = nullptr) {
    return GildrunFromJsonText(text, record, error);
}

// Compact text: members in declaration order, enumerations as integers.
template <class T>
std::string ToJsonText(const T& record) {
    return GildrunToJsonText(record);
}

}  // namespace engine

// Declares reading and writing `Type` as JSON text. Namespace scope, in the namespace of `Type`.
#define GILDRUN_JSON_TEXT(Type)                                                        \
    bool GildrunFromJsonText(std::string_view text, Type& record, std::string* error); \
    std::string GildrunToJsonText(const Type& record);
