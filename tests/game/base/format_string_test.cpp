/*
 * Pins the text produced by a formatter with numbered placeholders and by two formatters for
 * counters. The first puts arguments in by position and leaves what it can't resolve in the text;
 * the others shorten large numbers with a suffix, one of them adding a plus sign to positive
 * values.
 */
#include "game/base/format_string.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace Harbix {
namespace {

// Stands for a type known to the formatter only through its stream operator. The operator sits in
// the same namespace as the type, so argument-dependent lookup finds it.
struct Lane {
    int index;
};
std::ostream& operator<<(std::ostream& out, const Lane& lane) {
    return out << "lane" << lane.index;
}

TEST(FormatStringTest, placeholders_take_arguments_by_position) {
    EXPECT_EQ(FormatString("{0} of {1}", 1, 2), "1 of 2");
    EXPECT_EQ(FormatString("{1}{0}{1}", 'a', "b"), "bab");
    EXPECT_EQ(FormatString("on {0}", Lane{2}), "on lane2");
    EXPECT_EQ(FormatString("{0}", std::string("text")), "text");
    EXPECT_EQ(FormatString("no placeholders"), "no placeholders");
}

TEST(FormatStringTest, braces_and_bad_placeholders_are_written_as_they_stand) {
    // Doubled braces become single literal ones, so the 0 between them is not taken as a
    // placeholder.
    EXPECT_EQ(FormatString("{{0}} is {0}", 1), "{0} is 1");
    // One argument makes 0 the only valid index; a placeholder beyond it is copied unchanged.
    EXPECT_EQ(FormatString("{2}", 1), "{2}");
    EXPECT_EQ(FormatString("{x} {} {-1}", 1), "{x} {} {-1}");
    EXPECT_EQ(FormatString("open {0", 1), "open {0");
    EXPECT_EQ(FormatString("close }", 1), "close }");
    EXPECT_EQ(FormatString("{0}", static_cast<const char*>(nullptr)), "");
}

TEST(FormatStringTest, zero_pattern_sets_the_decimals) {
    // The zeros after the point give the number of decimals, with rounding: 16.6667 becomes 16.7,
    // and "0." leaves none, so 59.99 becomes 60.
    EXPECT_EQ(FormatString("{0:0.0} ms ({1:0.} fps)", 16.6667f, 59.99), "16.7 ms (60 fps)");
    EXPECT_EQ(FormatString("{0:0.000}", 2.0), "2.000");
    EXPECT_EQ(FormatString("{0:0.0} {0}", 0.26), "0.3 0.26");  // the pattern does not stick
    EXPECT_EQ(FormatString("{0:N2}", 1.5), "1.5");             // other patterns are ignored
}

TEST(FormatStringTest, counters_are_full_below_ten_thousand_then_shortened_with_signs_on_demand) {
    struct Case {
        long long value;
        const char* count;
        const char* signedCount;
    };
    // From 10000 on, one decimal is kept while the whole part has at most two digits: 12345 gives
    // 12.3K, but 123456 gives 123K. A zero decimal is dropped, as in 10K. T is the largest suffix,
    // so the extremes keep seven digits before it. The lowest long long is written as a
    // subtraction because its magnitude does not fit the type; for the same reason it can't simply
    // be negated.
    const Case cases[] = {
        {0, "0", "0"},
        {7, "7", "+7"},
        {999, "999", "+999"},
        {1000, "1000", "+1000"},
        {1200, "1200", "+1200"},
        {9999, "9999", "+9999"},
        {10000, "10K", "+10K"},
        {12345, "12.3K", "+12.3K"},
        {99999, "99.9K", "+99.9K"},  // cut, not rounded up to 100K
        {123456, "123K", "+123K"},
        {999999, "999K", "+999K"},
        {1000000, "1M", "+1M"},
        {1250000, "1.2M", "+1.2M"},
        {2147483647, "2.1B", "+2.1B"},
        {-7, "-7", "-7"},
        {-1200, "-1200", "-1200"},
        {-12345, "-12.3K", "-12.3K"},
        {-1250000, "-1.2M", "-1.2M"},
        {9223372036854775807LL, "9223372T", "+9223372T"},
        {-9223372036854775807LL - 1, "-9223372T", "-9223372T"},
    };
    for (const Case& c : cases) {
        // Adds the value to a failure message, since the cases share the same two checks.
        SCOPED_TRACE(c.value);
        EXPECT_EQ(FormatCount(c.value), c.count);
        EXPECT_EQ(FormatSignedCount(c.value), c.signedCount);
    }
}

}  // namespace
}  // namespace Harbix
