/*
 * Splits text with size tags into runs of one size each and compares them with a table. Nested
 * tags go back to the outer size when closed, and a tag left open holds to the end.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

namespace {

using Engine::ParseRichText;
using Engine::TextRun;
using Runs = std::vector<TextRun>;

struct Case {
    const char* text;
    Runs expected;
};

class RichTextTest : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextTest, SplitsIntoSizedRuns) {
    EXPECT_EQ(ParseRichText(GetParam().text, 40), GetParam().expected);
}

// What is not a complete size tag with a positive number stays in the text as written, stray
// closing tags included, and does not split the run. A tag around nothing gives no run.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextTest,
    ::testing::Values(Case{"", {}}, Case{"plain", {{"plain", 40}}},
                      Case{"1<size=60>- 1</size>", {{"1", 40}, {"- 1", 60}}},
                      Case{"a<size=20>b<size=10>c</size>d</size>e",
                           {{"a", 40}, {"b", 20}, {"c", 10}, {"d", 20}, {"e", 40}}},
                      Case{"<size=12.5>x</size>", {{"x", 12.5f}}},
                      Case{"open <size=30>to the end", {{"open ", 40}, {"to the end", 30}}},
                      Case{"stray </size> close", {{"stray </size> close", 40}}},
                      Case{"<b>bold</b> <size=x>y</size>", {{"<b>bold</b> <size=x>y</size>", 40}}},
                      Case{"<size=0>zero</size>", {{"<size=0>zero</size>", 40}}},
                      Case{"unfinished <size=3", {{"unfinished <size=3", 40}}},
                      Case{"<size=50></size>empty", {{"empty", 40}}},
                      Case{"火柴<size=60>等式</size>", {{"火柴", 40}, {"等式", 60}}}));

}  // namespace
