#include "engine/io/json_mapping.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/engine/io/io_test_support.h"

namespace engine::json_test {

// The 8-bit underlying type gives the range check something to catch: 300 does not fit and is
// refused.
enum class Mode : std::int8_t { Off = 0, Classic = 1, Newer = 2 };

struct Item {
    // The defaults here and in Sample are mostly neither zero nor empty, so a member that was left
    // alone can be told from one that was cleared.
    int ID = -1;
    std::string Name = "none";
};
GILDRUN_JSON_RECORD(Item, ID, Name)

struct Sample {
    int Level = 7;
    unsigned Count = 3;
    std::int64_t Big = 5;
    float Speed = 1.5f;
    double Money = 2.25;
    bool On = true;
    std::string Title = "t";
    Mode Kind = Mode::Classic;
    std::vector<int> List{1, 2};
    Item Reward;
    std::vector<Item> Items;
    std::map<std::string, int> Scores;
};
// The listed names serve as the JSON keys, and their order is the order in which members are
// written.
GILDRUN_JSON_RECORD(Sample, Level, Count, Big, Speed, Money, On, Title, Kind, List, Reward, Items,
                    Scores)

namespace {

using engine::testing::LogCapture;

TEST(JsonMapping, members_are_written_by_name_in_declaration_order) {
    Sample s;
    // The float must be written as 0.1 and not as its widened double value, 0.10000000149...
    s.Speed = 0.1f;
    s.Items = {Item{4, "wing"}};
    // Given as b then a, but written as a then b, because std::map keeps its keys sorted.
    s.Scores = {{"b", 2}, {"a", 1}};
    EXPECT_EQ(ToJsonText(s),
              R"({"Level":7,"Count":3,"Big":5,"Speed":0.1,"Money":2.25,"On":true,"Title":"t",)"
              R"("Kind":1,"List":[1,2],"Reward":{"ID":-1,"Name":"none"},)"
              R"("Items":[{"ID":4,"Name":"wing"}],"Scores":{"a":1,"b":2}})");
}

TEST(JsonMapping, written_text_reads_back_into_a_fresh_record) {
    Sample s;
    s.Level = -12;
    // Larger than a 32-bit signed int can hold, so a detour through int would be noticed. Big does
    // the same for 32-bit storage.
    s.Count = 4000000000u;
    s.Big = -(std::int64_t{1} << 50);
    s.Speed = 3.25f;
    s.Money = 1e12;
    s.On = false;
    s.Title = "\"quoted\" \xc3\xa9";
    s.Kind = Mode::Newer;
    s.List = {};
    s.Reward = {9, "gold"};
    s.Items = {{1, "a"}, {2, "b"}};
    s.Scores = {{"song_1", 3}};
    Sample back;
    // s.List is empty, so this 5 has to disappear: reading an array replaces the old contents and
    // does not append to them.
    back.List = {5};
    ASSERT_TRUE(FromJsonText(ToJsonText(s), back));
    EXPECT_EQ(ToJsonText(back), ToJsonText(s));
}

// Each text is read onto a default Sample; `expect` turns a default Sample into the expected
// result, and `warning` names the member that must be reported (empty: no warning at all).
// (std::string("x") rather than "x" sidesteps a false -Wrestrict of GCC 12 at -O3.)
struct ReadCase {
    const char* text;
    std::function<void(Sample&)> expect;
    const char* warning;
};

// The numeric cases sit on the limits: 2147483648 is one past the largest int and is refused,
// while -2147483648 is the smallest and is accepted. 1099511627776 is 2^40, whose low 32 bits are
// zero, so plain truncation would store 0. An integer written as 1e3 is accepted because its value
// is whole, but 12.5 is not.
const ReadCase kReadCases[] = {
    {R"({})", [](Sample&) {}, ""},
    {R"({"Level":9,"Title":"x"})",
     [](Sample& s) {
         s.Level = 9;
         s.Title = std::string("x");
     },
     ""},
    {R"({"Unknown":[1,{"a":2}],"Level":3})", [](Sample& s) { s.Level = 3; }, ""},
    {R"({"Level":"9"})", [](Sample&) {}, "Sample.Level"},
    {R"({"Level":null})", [](Sample&) {}, "Sample.Level"},
    {R"({"Level":1e30})", [](Sample&) {}, "Sample.Level"},
    {R"({"Level":1099511627776})", [](Sample&) {}, "Sample.Level"},
    {R"({"Level":2147483648})", [](Sample&) {}, "Sample.Level"},
    {R"({"Level":-2147483648})", [](Sample& s) { s.Level = INT32_MIN; }, ""},
    {R"({"Level":12.5})", [](Sample&) {}, "Sample.Level"},
    {R"({"Level":1e3})", [](Sample& s) { s.Level = 1000; }, ""},
    {R"({"Count":-1})", [](Sample&) {}, "Sample.Count"},
    {R"({"Count":-1.0})", [](Sample&) {}, "Sample.Count"},
    {R"({"Count":4294967296})", [](Sample&) {}, "Sample.Count"},
    {R"({"Big":1e19})", [](Sample&) {}, "Sample.Big"},
    {R"({"Big":9223372036854775808})", [](Sample&) {}, "Sample.Big"},
    {R"({"Big":-9223372036854775808})", [](Sample& s) { s.Big = INT64_MIN; }, ""},
    {R"({"Kind":300})", [](Sample&) {}, "Sample.Kind"},
    {R"({"Kind":2})", [](Sample& s) { s.Kind = Mode::Newer; }, ""},
    {R"({"Speed":1e300})", [](Sample&) {}, "Sample.Speed"},
    {R"({"Speed":3,"Money":-1e300})",
     [](Sample& s) {
         s.Speed = 3.f;
         s.Money = -1e300;
     },
     ""},
    {R"({"Speed":"fast"})", [](Sample&) {}, "Sample.Speed"},
    {R"({"On":1})", [](Sample&) {}, "Sample.On"},
    {R"({"Title":5})", [](Sample&) {}, "Sample.Title"},
    {R"({"List":[1,"x"]})", [](Sample&) {}, "Sample.List"},
    {R"({"List":{"0":1}})", [](Sample&) {}, "Sample.List"},
    {R"({"List":[5]})", [](Sample& s) { s.List = {5}; }, ""},
    {R"({"Reward":{"ID":4,"Extra":true}})", [](Sample& s) { s.Reward.ID = 4; }, ""},
    {R"({"Reward":{"ID":"four","Name":"n"}})", [](Sample& s) { s.Reward.Name = std::string("n"); },
     "Sample.Reward.ID"},
    {R"({"Reward":[]})", [](Sample&) {}, "Sample.Reward"},
    {R"({"Items":[{"ID":1},{"Name":"b"}]})",
     [](Sample& s) {
         // List elements start from a default Item, so the first keeps the name "none" and the
         // second keeps the ID -1.
         s.Items = {{1, "none"}, {-1, "b"}};
     },
     ""},
    {R"({"Items":[{"ID":1e40}]})",
     [](Sample& s) {
         // The element stays in the list with its default ID, because only the member inside it
         // was bad. An element of the wrong kind, such as 7, makes the whole list keep its old
         // value.
         s.Items = {{-1, "none"}};
     },
     "Sample.Items[0].ID"},
    {R"({"Items":[7]})", [](Sample&) {}, "Sample.Items"},
    {R"({"Scores":{"a":1,"b":"x"}})", [](Sample&) {}, "Sample.Scores"},
    {R"({"Scores":{"a":1}})",
     [](Sample& s) {
         s.Scores = {{"a", 1}};
     },
     ""},
};

TEST(JsonMapping, members_that_are_missing_mistyped_or_out_of_range_keep_initial_values) {
    for (const ReadCase& c : kReadCases) {
        SCOPED_TRACE(c.text);
        Sample expected;
        c.expect(expected);
        Sample actual;
        LogCapture log;
        std::string error;
        ASSERT_TRUE(FromJsonText(c.text, actual, &error)) << error;
        // Comparing the written text covers each mapped member without needing an equality
        // operator on the records.
        EXPECT_EQ(ToJsonText(actual), ToJsonText(expected));
        if (*c.warning) {
            // The path is searched for with its quotes, so a warning about 'Sample.Items[0].ID'
            // cannot pass for one about 'Sample.Items'.
            EXPECT_TRUE(log.Has(LogLevel::Warning, std::string("'") + c.warning + "'"));
        } else {
            EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
        }
    }
}

TEST(JsonMapping, text_that_is_not_a_json_object_is_rejected_and_changes_nothing) {
    const std::string texts[] = {
        "", "not json", "{\"Level\":3", "[1,2]", "42", "\"str\"", "null", "{\"Title\":\"\xff\"}",
        "{} {}",
        // A number beyond double: the parser reports it as out of range, not as a syntax error.
        "{\"Level\":1e400}", "{\"Money\":-1e400,\"Level\":1}",
        // Too deep to walk safely, even in a member nobody reads.
        "{\"Level\":1,\"x\":" + std::string(50000, '[') + std::string(50000, ']') + "}"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 40));
        Sample record;
        record.Level = 99;
        record.List = {};
        std::string error;
        EXPECT_FALSE(FromJsonText(text, record, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(record.Level, 99);
        EXPECT_TRUE(record.List.empty());
    }
}

TEST(JsonMapping, invalid_utf8_in_a_string_is_written_without_failing) {
    // The byte 0xff never occurs in valid UTF-8, and the reader refuses it. The writer has to
    // replace or drop it for the text to read back; only the ID is compared, which leaves the
    // resulting string open.
    Item item{1, "bad \xff byte"};
    std::string text = ToJsonText(item);
    Item back;
    EXPECT_TRUE(FromJsonText(text, back));
    EXPECT_EQ(back.ID, 1);
}

}  // namespace
}  // namespace engine::json_test
