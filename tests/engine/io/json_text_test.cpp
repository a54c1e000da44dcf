#include "engine/io/json_text.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

namespace engine {
namespace {

std::string Nested(int depth, char open = '[', char close = ']') {
    return std::string(static_cast<std::size_t>(depth), open) +
           std::string(static_cast<std::size_t>(depth), close);
}

TEST(JsonText, parses_documents_up_to_the_depth_limit_and_refuses_deeper_ones) {
    struct Case {
        const char* name;
        std::string text;
        bool parses;
    };
    const Case cases[] = {
        {"object", R"({"a": [1, {"b": "c"}], "n": null})", true},
        {"at the limit", Nested(kMaxJsonDepth), true},
        {"one level more", Nested(kMaxJsonDepth + 1), false},
        {"objects count too", "{\"a\":" + Nested(kMaxJsonDepth, '[', ']') + "}", false},
        {"far too deep", Nested(50000), false},
        {"unbalanced and deep", std::string(100000, '{'), false},
        // Brackets inside strings, also after an escaped quote, are text.
        {"brackets in strings", "[\"" + Nested(1000) + "\\\"" + Nested(1000) + "\"]", true},
        {"number beyond double", "[1e400]", false},
        {"negative beyond double", "{\"a\": -1e400}", false},
        {"invalid UTF-8", "[\"\xff\"]", false},
        {"trailing text", "{} x", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::ordered_json ordered;
        std::string error;
        EXPECT_EQ(ParseJsonText(c.text, ordered, &error), c.parses);
        EXPECT_EQ(error.empty(), c.parses) << error;
        if (!c.parses) {
            EXPECT_TRUE(ordered.is_null());
        }
        nlohmann::json plain;
        EXPECT_EQ(ParseJsonText(c.text, plain), c.parses);
    }
}

TEST(JsonText, accepting_a_text_has_no_depth_limit_but_refuses_what_parsing_refuses) {
    EXPECT_TRUE(IsJsonText(R"({"a": [1, "b"]})"));
    EXPECT_TRUE(IsJsonText(Nested(kMaxJsonDepth + 1)));
    EXPECT_FALSE(IsJsonText("[1e400]"));
    EXPECT_FALSE(IsJsonText("[\"\xff\"]"));
    EXPECT_FALSE(IsJsonText("{} x"));
    EXPECT_FALSE(IsJsonText(""));
}

TEST(JsonText, dumps_compact_or_indented_and_replaces_invalid_utf8) {
    nlohmann::ordered_json ordered = {{"b", 1}, {"a", {true, 0.5, nullptr}}};
    EXPECT_EQ(DumpJsonText(ordered), R"({"b":1,"a":[true,0.5,null]})");
    EXPECT_EQ(DumpJsonText(ordered, 1), "{\n \"b\": 1,\n \"a\": [\n  true,\n  0.5,\n  null\n ]\n}");
    // Written unescaped, as UTF-8; a broken sequence becomes U+FFFD.
    EXPECT_EQ(DumpJsonText(nlohmann::ordered_json("\xc3\xa9 \xff")), "\"\xc3\xa9 \xef\xbf\xbd\"");
    const nlohmann::json plain = {{"b", 1}, {"a", "\xff"}};
    EXPECT_EQ(DumpJsonText(plain), "{\"a\":\"\xef\xbf\xbd\",\"b\":1}");
}

TEST(JsonText, nesting_depth_counts_arrays_and_objects_outside_strings) {
    EXPECT_EQ(JsonNestingDepth("1"), 0);
    EXPECT_EQ(JsonNestingDepth(R"({"a": [[], {"b": [1]}]})"), 4);
    EXPECT_EQ(JsonNestingDepth(R"(["[[[", "\\", "{"])"), 1);
    // Counting stops just past the limit, so a huge text costs no more than it must.
    EXPECT_EQ(JsonNestingDepth(Nested(1000), 10), 11);
}

}  // namespace
}  // namespace engine
