#include "tools/solve/SolutionPicture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log/Console.h"
#include "tools/solve/SolveCommand.h"

namespace {

std::size_t Count(const std::string& text, std::string_view what) {
    std::size_t count = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++count;
    }
    return count;
}

// The built-in layout is the game's: the positions of the cell template, the match's size.
TEST(CellLayout, ReadsTheCellTemplate) {
    const CellLayout& layout = CellLayout::Game();
    EXPECT_EQ(layout.cellWidth, 120);
    EXPECT_EQ(layout.cellHeight, 200);
    EXPECT_EQ(layout.matchLength, 70);
    EXPECT_EQ(layout.places[3].y, 85);  // the top bar
    EXPECT_EQ(layout.places[1].rotation, 90);
    EXPECT_EQ(layout.places[11].rotation, -45);

    const std::string match = R"({"rect": {"sizeDelta": [50, 10]}})";
    std::string cell = R"({"children": [)";
    for (int position = 1; position <= 12; ++position) {
        // Appended piece by piece: GCC 12 takes "..." + std::string for an overlapping copy
        // (-Wrestrict) at -O2.
        cell += position > 1 ? "," : "";
        cell += R"({"name": ")";
        cell += std::to_string(position);
        cell += R"(", "rect": {"anchoredPosition": [1, 2]}})";
    }
    EXPECT_THROW(
        {
            try {
                CellLayout::FromTemplates(cell + "]}", match);
            } catch (const std::invalid_argument& error) {
                EXPECT_STREQ(error.what(), "the cell template has no match position 13");
                throw;
            }
        },
        std::invalid_argument);
    cell += R"(, {"name": "13", "rect": {"rotation": 60}}]})";
    const CellLayout read = CellLayout::FromTemplates(cell, match);
    EXPECT_EQ(read.matchLength, 50);
    EXPECT_EQ(read.places[13].rotation, 60);
    EXPECT_EQ(read.places[12].x, 1);
    EXPECT_THROW(CellLayout::FromTemplates("[", match), std::invalid_argument);
    EXPECT_THROW(CellLayout::FromTemplates(
                     R"({"children": [{"name": "1", "rect": {"anchoredPosition": 3}}]})", match),
                 std::invalid_argument);
}

// 6+4=4 has two solutions of one move: every match of the three rows is drawn, the match each
// solution moves is numbered where it leaves and where it lands, and its old place is a gap.
TEST(SolutionPicture, DrawsEveryRowWithTheMovedMatchesMarked) {
    Engine::Console::SetEnabled(false);
    const auto solutions = Solver().Solve("6+4=4", 1);
    Engine::Console::SetEnabled(true);
    ASSERT_EQ(solutions.size(), 2u);
    const std::string svg = SolutionPicture("6+4=4", solutions);
    EXPECT_TRUE(svg.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\""));
    EXPECT_TRUE(svg.ends_with("</svg>\n"));
    EXPECT_NE(svg.find(">puzzle  6+4=4  (marked: the moves of solution 1)</text>"),
              std::string::npos);
    EXPECT_NE(svg.find(">solution 1  0+4=4  (1 move)</text>"), std::string::npos);
    EXPECT_NE(svg.find(">solution 2  8-4=4  (1 move)</text>"), std::string::npos);
    // 18 matches a row, each a body and a head; one gap a solution.
    EXPECT_EQ(Count(svg, "fill=\"#C0392B\""), 3u * 18u);
    EXPECT_EQ(Count(svg, "stroke-dasharray"), 2u);
    EXPECT_EQ(Count(svg, "fill=\"#58D68D\"/>"), 2u);  // the match each solution drops
    EXPECT_EQ(Count(svg, "<circle"), 3u);             // numbered: on the puzzle, then in each
    // The puzzle's 7 (middle bar of the 6) sits at the cell's centre, drawn level.
    EXPECT_NE(svg.find("transform=\"translate(84 "), std::string::npos);
}

TEST(SolutionPicture, SolveWritesItOnRequest) {
    const auto path = (std::filesystem::path(::testing::TempDir()) / "solve.svg").string();
    std::ostringstream out, err;
    const std::vector<std::string_view> args{"2-2=8", "--svg", path};
    EXPECT_EQ(SolveCommand::Run(args, out, err), SolveCommand::ExitSolved) << err.str();
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find(">solution 1  2-2=0  (1 move)</text>"), std::string::npos);
    EXPECT_EQ(Count(text.str(), "stroke=\"#E74C3C\""), 2u);  // the deleted match, crossed out

    const std::string directory = ::testing::TempDir();
    const std::vector<std::string_view> toDirectory{"2-2=8", "--svg", directory};
    EXPECT_EQ(SolveCommand::Run(toDirectory, out, err), SolveCommand::ExitBadInput);
    EXPECT_NE(err.str().find("cannot write"), std::string::npos) << err.str();
    const std::vector<std::string_view> noFile{"2-2=8", "--svg"};
    EXPECT_EQ(SolveCommand::Run(noFile, out, err), SolveCommand::ExitUsage);
}

}  // namespace
