#include "game/base/format_string.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace Harbix {
namespace {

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
    EXPECT_EQ(FormatString("{{0}} is {0}", 1), "{0} is 1");
    EXPECT_EQ(FormatString("{2}", 1), "{2}");
    EXPECT_EQ(FormatString("{x} {} {-1}", 1), "{x} {} {-1}");
    EXPECT_EQ(FormatString("open {0", 1), "open {0");
    EXPECT_EQ(FormatString("close }", 1), "close }");
    EXPECT_EQ(FormatString("{0}", static_cast<const char*>(nullptr)), "");
}

TEST(FormatStringTest, zero_pattern_sets_the_decimals) {
    EXPECT_EQ(FormatString("{0:0.0} ms ({1:0.} fps)", 16.6667f, 59.99), "16.7 ms (60 fps)");
    EXPECT_EQ(FormatString("{0:0.000}", 2.0), "2.000");
    EXPECT_EQ(FormatString("{0:0.0} {0}", 0.26), "0.3 0.26");  // the pattern does not stick
    EXPECT_EQ(FormatString("{0:N2}", 1.5), "1.5");             // other patterns are ignored
}

}  // namespace
}  // namespace Harbix
