#pragma once
// The promises of the record mapping every loader relies on, checked on one text: a refused
// text leaves the record as it was and says why; a read record writes a text that reads back
// to the same record.
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/json_record.h"
#include "tests/fuzz/fuzz_target.h"

namespace gildrun::fuzz {

// The record read from `text`, or nullopt when the mapping refused it.
template <class T>
std::optional<T> CheckRecord(std::string_view text) {
    static const std::string initial = engine::ToJsonText(T{});
    T record;
    std::string error;
    if (!engine::FromJsonText(text, record, &error)) {
        GILDRUN_FUZZ_CHECK(!error.empty());
        GILDRUN_FUZZ_CHECK(engine::ToJsonText(record) == initial);
        return std::nullopt;
    }
    const std::string written = engine::ToJsonText(record);
    T again;
    GILDRUN_FUZZ_CHECK(engine::FromJsonText(written, again));
    GILDRUN_FUZZ_CHECK(engine::ToJsonText(again) == written);
    return record;
}

}  // namespace gildrun::fuzz
