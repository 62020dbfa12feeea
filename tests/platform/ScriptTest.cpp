/*
 * Feeds script text to Script::parse() and checks the steps it returns or the error it throws. The
 * second argument, "t", stands for the source name and comes back at the front of messages,
 * followed by the line number.
 */
#include "backends/headless/Script.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

namespace {

TEST(Script, ParsesEveryStepKind) {
    fb::Script s = fb::Script::parse(R"(# a new game
wait 1.5
click Canvas/storyBtn   # skip the story
drag "Canvas/board/cell 0" Canvas/board/cell1
key back
pause
resume
date 2026-12-24T08:30:00
advance-date 3600
quit
)",
                                     "t");
    // Nine steps from ten lines: the opening comment line yields none, and the comment after the
    // click is dropped from its path. Quotes keep the space in "cell 0" within one path.
    ASSERT_EQ(s.steps().size(), 9u);
    EXPECT_EQ(s.steps()[0].kind, fb::ScriptStep::Kind::Wait);
    EXPECT_DOUBLE_EQ(s.steps()[0].seconds, 1.5);
    EXPECT_EQ(s.steps()[1].path, "Canvas/storyBtn");
    EXPECT_EQ(s.steps()[2].path, "Canvas/board/cell 0");
    EXPECT_EQ(s.steps()[2].toPath, "Canvas/board/cell1");
    EXPECT_EQ(s.steps()[6].date.hour(), 8);
    EXPECT_EQ(s.steps()[8].kind, fb::ScriptStep::Kind::Quit);
}

// Line numbers start at 1 and count blank lines, so the fault after a leading newline is reported
// at t:2. Values such as nan, inf and 1e300 are refused by range and not just by spelling, and
// advance-date is limited in both directions.
TEST(Script, BadLinesNameTheSourceTheLineAndTheProblem) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"jump 3", "t:1: unknown step 'jump'"},
        {"wait\n", "t:1: expected \"wait SECONDS\""},
        {"\nwait soon", "t:2: 'soon' is not a number of seconds"},
        {"wait -1", "is not a number of seconds"},
        {"key home", "the only key is 'back'"},
        {"date 2026-02-30T00:00:00", "is not a date-time"},
        {"click \"Canvas/x", "a quote is not closed"},
        {"drag a", "expected \"drag FROM_PATH TO_PATH\""},
        {"wait-for Canvas/x", "expected \"wait-for PATH SECONDS\""},
        {"wait-for Canvas/x soon", "'soon' is not a number of seconds"},
        {"wait nan", "'nan' is not a number of seconds"},
        {"wait inf", "'inf' is not a number of seconds"},
        {"wait 1e300", "is not a number of seconds from 0"},
        {"advance-date inf", "within a century"},
        {"advance-date 9e11", "within a century"},
        {"advance-date -1e12", "within a century"},
    };
    for (const auto& c : cases) {
        try {
            fb::Script::parse(c.text, "t");
            // Reached only if parse() accepts the bad text; without it such a case would pass
            // unnoticed.
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const fb::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

TEST(Script, WindowsLineEndingsReadTheSame) {
    fb::Script s = fb::Script::parse("wait 2\r\nclick Canvas/a\r\nquit\r\n", "t");
    ASSERT_EQ(s.steps().size(), 3u);
    // A carriage return left on the line would end up in the number, the path or the word "quit".
    EXPECT_DOUBLE_EQ(s.steps()[0].seconds, 2);
    EXPECT_EQ(s.steps()[1].path, "Canvas/a");
    EXPECT_EQ(s.steps()[2].kind, fb::ScriptStep::Kind::Quit);
}

} // namespace
