/*
 * Lays out runs of text with a measurer whose widths are easy to work out by hand, then checks
 * line breaks, piece positions, alignment and the limits on work and length. Most tests go through
 * one helper that supplies the measurer and the options; the last two check the fixed-advance
 * measurer and the rounding of pixel sizes directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/FixedAdvanceMeasurer.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextMeasurer.h"

namespace {

using Engine::TextAlignment;
using Engine::TextLayout;
using Engine::TextLayoutRun;

// Every code point half its pixel size wide (10 px at 20 px), lines as tall as the size with
// the baseline at four fifths. Fit is the measurer base's own. Counts the bytes it measures.
class HalfEmMeasurer final : public Engine::TextMeasurer {
public:
    Engine::FontMetrics Metrics(int pixels) override { return {pixels * 4 / 5, pixels}; }
    int Width(std::string_view text, int pixels) override {
        // Counts bytes, not characters, so the total can be compared with the length of the text.
        measured += text.size();
        int points = 0;
        for (const char c : text) {
            // In UTF-8 the bytes after a character's first have the form 10xxxxxx and add nothing,
            // so the six bytes of 火柴 count as 2.
            points += (static_cast<unsigned char>(c) & 0xC0) == 0x80 ? 0 : 1;
        }
        return points * (pixels / 2);
    }
    std::size_t measured = 0;
};

// Each run is a text and its pixel size, and a wrap of 0 means no limit. Pass a measurer to read
// its count afterwards; otherwise a fresh one is used.
TextLayout LayOut(const std::vector<TextLayoutRun>& runs, int wrap,
                  TextAlignment alignment = TextAlignment::UpperLeft,
                  Engine::TextMeasurer* measurer = nullptr) {
    HalfEmMeasurer own;
    TextLayout layout;
    Engine::LayOutText(runs, {alignment, 1, wrap}, measurer ? *measurer : own, layout);
    return layout;
}

// Joins the pieces of each line; a line with none gives an empty string, as the blank line in the
// break cases does.
std::vector<std::string> Lines(const TextLayout& layout) {
    std::vector<std::string> lines;
    for (const Engine::TextLine& line : layout.lines) {
        std::string text;
        for (const Engine::TextPiece& piece : layout.PiecesOf(line)) {
            text += piece.text;
        }
        lines.push_back(text);
    }
    return lines;
}

struct BreakCase {
    const char* text;
    int wrap;
    std::vector<std::string> lines;
};

class TextLayoutBreakTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(TextLayoutBreakTest, BreaksWhereTheLineIsFull) {
    const BreakCase& c = GetParam();
    EXPECT_EQ(Lines(LayOut({{c.text, 20}}, c.wrap)), c.lines);
}

// At size 20 a character is 10 wide, so a wrap of 70 takes the seven of "one two" exactly: a full
// line still fits. At a wrap of 5 not even one character fits, and placing one anyway is what
// keeps the layout moving forward.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextLayoutBreakTest,
    ::testing::Values(BreakCase{"one two three", 70, {"one two", "three"}},
                      BreakCase{"one two three", 0, {"one two three"}},
                      BreakCase{"a\n\nb", 0, {"a", "", "b"}}, BreakCase{"  lead", 0, {"  lead"}},
                      // Spaces go where a line wraps, and stay after a break of the text's own.
                      BreakCase{"one   two", 50, {"one", "two"}},
                      BreakCase{"one\n  two", 50, {"one", "  two"}},
                      BreakCase{"trailing  ", 0, {"trailing"}},
                      // A word wider than the line is cut between characters, at least one a line.
                      BreakCase{"abcdefghij", 40, {"abcd", "efgh", "ij"}},
                      BreakCase{"ab abcdefgh", 40, {"ab", "abcd", "efgh"}},
                      BreakCase{"abc", 5, {"a", "b", "c"}},
                      BreakCase{"火柴等式", 20, {"火柴", "等式"}}));

TEST(TextLayoutTest, RunsOfALineShareItsBaselineAndLinesStack) {
    // The larger run sets the line: height 40 and ascent 32, so the small H also sits at 32 and
    // not at its own 16. The widths 10 and 20 make 30, while "low" makes 60, the width of the
    // block.
    const TextLayout layout = LayOut({{"H", 20}, {"H\nlow", 40}}, 0);
    ASSERT_EQ(layout.lines.size(), 2u);
    ASSERT_EQ(layout.pieces.size(), 3u);
    const Engine::TextLine& first = layout.lines[0];
    EXPECT_EQ(first.height, 40);
    EXPECT_EQ(first.ascent, 32);
    EXPECT_EQ(layout.pieces[0].baseline, 32);
    EXPECT_EQ(layout.pieces[1].baseline, 32);
    EXPECT_EQ(layout.pieces[0].x, 0);
    EXPECT_EQ(layout.pieces[1].x, 10);
    EXPECT_EQ(first.width, 30);
    EXPECT_EQ(layout.lines[1].top, 40);
    EXPECT_EQ(layout.pieces[2].baseline, 40 + 32);
    EXPECT_EQ(layout.width, 60);
    EXPECT_EQ(layout.height, 80);
}

TEST(TextLayoutTest, AlignmentPlacesEachLineInTheBlock) {
    struct Case {
        TextAlignment alignment;
        int shortLineX;
    };
    for (const Case c : {Case{TextAlignment::UpperLeft, 0}, Case{TextAlignment::MiddleCenter, 10},
                         Case{TextAlignment::LowerRight, 20}}) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        // The lines are 40 and 20 wide, so the short one has 20 to spare: none, half or all of it
        // goes to its left.
        const TextLayout layout = LayOut({{"aaaa\nbb", 20}}, 0, c.alignment);
        ASSERT_EQ(layout.lines.size(), 2u);
        EXPECT_EQ(layout.lines[0].x, 0);
        EXPECT_EQ(layout.lines[1].x, c.shortLineX);
        EXPECT_EQ(layout.pieces[1].x, c.shortLineX);
    }
}

// Each byte is measured a bounded number of times, however many lines a long word makes.
TEST(TextLayoutTest, WorkIsLinearInTheLengthOfTheText) {
    for (const std::size_t length : {std::size_t{2000}, std::size_t{16000}}) {
        for (const bool spaces : {false, true}) {
            SCOPED_TRACE(testing::Message() << length << (spaces ? " with spaces" : " one word"));
            std::string text(length, 'x');
            if (spaces) {
                for (std::size_t i = 7; i < length; i += 8) {
                    text[i] = ' ';
                }
            }
            HalfEmMeasurer measurer;
            const TextLayout layout =
                LayOut({{text, 20}}, 100, TextAlignment::UpperLeft, &measurer);
            // Ten characters fit a line, so the long word of 2000 makes about 200 lines. Without
            // many lines the bound below would prove little: measuring the whole rest for each
            // would take some 200,000 bytes, against the 80,000 allowed.
            EXPECT_GT(layout.lines.size(), length / 20);
            EXPECT_LT(measurer.measured, 40 * length);
        }
    }
}

TEST(TextLayoutTest, OnlyTheStartOfAnOverlongTextIsLaidOutWholeCharactersAtATime) {
    std::string text;
    while (text.size() < Engine::MaxLaidOutBytes + 101) {
        text += "é";  // two bytes
    }
    text = "x" + text;  // the cut falls inside a character
    const TextLayout layout = LayOut({{"ab  ", 20}, {text, 30}}, 200);
    EXPECT_TRUE(layout.cut);
    std::size_t bytes = 0;
    for (const Engine::TextPiece& piece : layout.pieces) {
        bytes += piece.text.size();
    }
    EXPECT_LE(bytes, Engine::MaxLaidOutBytes);
    // The slack leaves room for the spaces dropped at the wrap and the character given up at the
    // cut.
    EXPECT_GT(bytes, Engine::MaxLaidOutBytes - 8);
    // Ending on the second byte of é shows that the last character was kept whole.
    EXPECT_EQ(layout.pieces.back().text.back(), "é"[1]);

    EXPECT_FALSE(LayOut({{"short", 20}}, 200).cut);
}

TEST(TextLayoutTest, FixedAdvanceMeasurerIsTheSameEverywhere) {
    Engine::FixedAdvanceMeasurer& measurer = Engine::FixedAdvanceMeasurer::Shared();
    EXPECT_EQ(measurer.Width("abc", 20), 36);
    EXPECT_EQ(measurer.Width("火柴", 20), 24);
    // Each character is 12 wide at size 20, so three take 36 of the 40 and a fourth would need 48.
    EXPECT_EQ(measurer.Fit("abcdef", 20, 40), 3u);
    EXPECT_EQ(measurer.Fit("abc", 20, 0), 0u);
    EXPECT_EQ(measurer.Metrics(20).ascent, 19);
    EXPECT_EQ(measurer.Metrics(20).lineHeight, 24);
}

TEST(TextLayoutTest, PixelSizesAreRoundedAndBounded) {
    EXPECT_EQ(Engine::TextPixelSize(40, 0.5f), 20);
    EXPECT_EQ(Engine::TextPixelSize(0.1f, 1), 1);
    EXPECT_EQ(Engine::TextPixelSize(1e9f, 1), 1024);
    // Not a number needs its own answer, as converting it to an integer is undefined in C++.
    EXPECT_EQ(Engine::TextPixelSize(std::nanf(""), 1), 1);
}

}  // namespace
