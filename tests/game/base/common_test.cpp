/*
 * Checks the logging and assertion helpers by what they leave behind. The logging checks put a
 * LogCapture on the stack before the calls and then compare its lines, pairs of level and text,
 * with the exact list expected. The assertion checks look at the exception thrown and its message
 * instead.
 */
#include "game/base/common.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/log_capture.h"

namespace {

using engine::LogLevel;
using Line = std::pair<LogLevel, std::string>;

TEST(CommonTest, warning_logs_only_when_the_condition_fails) {
    LogCapture log;
    Common::Warning(true, "x");
    Common::Warning(true, "x", nullptr);
    Common::Warning(true, nullptr, "{0}", 1);
    EXPECT_TRUE(log.lines.empty());

    Common::Warning(false, "x");
    Common::Warning(false, "y", nullptr);
    // A nullptr in front makes the next string a format, so "z{0}" with 1 gives "z1". A nullptr
    // after the text leaves the text as it is.
    Common::Warning(false, nullptr, "z{0}", 1);
    EXPECT_EQ(log.lines, (std::vector<Line>{
                             {LogLevel::Warning, "x"},
                             {LogLevel::Warning, "y"},
                             {LogLevel::Warning, "z1"},
                         }));
}

TEST(CommonTest, each_form_writes_its_level_and_text) {
    struct Case {
        // Held as a function so that the call runs later, while the capture of its own case is
        // alive.
        std::function<void()> write;
        Line expected;
    };
    // A lone string is not treated as a format, so "plain {0}" keeps its braces. A tag is joined
    // to the message by one space, which stays even when the message is null and gives "Tag ".
    const std::vector<Case> cases{
        {[] { Common::Log("plain {0}"); }, {LogLevel::Info, "plain {0}"}},
        {[] { Common::Log(std::string("text")); }, {LogLevel::Info, "text"}},
        {[] { Common::Log(42); }, {LogLevel::Info, "42"}},
        {[] { Common::Log("{0} and {1}", 1, "two"); }, {LogLevel::Info, "1 and two"}},
        {[] { Common::LogTag("Tag", "message"); }, {LogLevel::Info, "Tag message"}},
        {[] { Common::LogTag("Tag", "{1}/{0}", 2, 1); }, {LogLevel::Info, "Tag 1/2"}},
        {[] { Common::LogWarning("careful"); }, {LogLevel::Warning, "careful"}},
        {[] { Common::LogWarning("careful", nullptr); }, {LogLevel::Warning, "careful"}},
        {[] { Common::LogWarning(nullptr, "n={0}", 3); }, {LogLevel::Warning, "n=3"}},
        {[] { Common::LogWarningFormat("{0}%", 50); }, {LogLevel::Warning, "50%"}},
        {[] { Common::LogError("bad"); }, {LogLevel::Error, "bad"}},
        {[] { Common::LogErrorFormat("bad {0}", 'c'); }, {LogLevel::Error, "bad c"}},
        {[] { Common::LogErrorTag("Tag", "bad"); }, {LogLevel::Error, "Tag bad"}},
        {[] { Common::LogErrorTag("Tag", nullptr); }, {LogLevel::Error, "Tag "}},
        {[] { Common::LogErrorTag("Tag", static_cast<const char*>(nullptr)); },
         {LogLevel::Error, "Tag "}},
        {[] { Common::LogErrorTag("Tag", "code {0}", 7); }, {LogLevel::Error, "Tag code 7"}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // A fresh capture for each case keeps earlier lines out, so the comparison also proves
        // that exactly one line was written.
        LogCapture log;
        cases[i].write();
        EXPECT_EQ(log.lines, std::vector<Line>{cases[i].expected}) << "case " << i;
    }
}

TEST(CommonTest, assert_throws_with_the_message_only_when_false) {
    EXPECT_NO_THROW(Common::Assert(true));
    EXPECT_NO_THROW(Common::Assert(true, "never"));
    EXPECT_NO_THROW(Common::Assert(true, "{0}", 1));

    // Returns the message of the exception, or a marker when nothing is thrown. An exception not
    // derived from std::runtime_error passes through and fails the test.
    const auto messageOf = [](const std::function<void()>& call) -> std::string {
        try {
            call();
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return "<no throw>";
    };
    EXPECT_EQ(messageOf([] { Common::Assert(false, "broken"); }), "broken");
    EXPECT_EQ(messageOf([] { Common::Assert(false, "index {0} of {1}", 5, 3); }), "index 5 of 3");
    // The default text is left open; only the throw itself is required.
    EXPECT_NE(messageOf([] { Common::Assert(false); }), "<no throw>");
    EXPECT_THROW(Common::Assert(false), AssertionError);
}

}  // namespace
