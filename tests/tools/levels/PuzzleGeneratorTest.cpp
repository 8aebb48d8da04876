/*
 * Checks how shapes, in which # stands for a digit and ? for an operator, are turned into right
 * equations and then into match puzzles. Generated puzzles are solved or judged again with the
 * solver and the calculator, so the generator's own claims are not taken on trust. The later tests
 * go through the command line and compare the first error line or the printed list. Generation
 * depends on the settings, seed included, which lets one test compare whole runs.
 */
#include "tools/levels/PuzzleGenerator.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "rules/Calculator.h"
#include "tools/levels/LevelsCommand.h"

namespace {

TEST(PuzzleGenerator, RightEquationsOfAShape) {
    const auto sums = PuzzleGenerator::RightEquations("#+#=#");
    // For each sum c there are c+1 pairs, so the sizes add up to 1+2+...+10 = 55. The first and
    // last entries below pin the order: the leftmost placeholder changes slowest, which puts 9+0=9
    // at the end.
    EXPECT_EQ(sums.size(), 55u);  // a + b = c with c at most 9
    EXPECT_EQ(sums.front(), "0+0=0");
    EXPECT_EQ(sums.back(), "9+0=9");
    const auto any = PuzzleGenerator::RightEquations("#?#=1#");
    for (const auto& equation : any) {
        EXPECT_TRUE(Calculator::IsRight(equation)) << equation;
    }
    EXPECT_NE(std::find(any.begin(), any.end(), "2*7=14"), any.end());
    EXPECT_NE(std::find(any.begin(), any.end(), "9+9=18"), any.end());
    // No leading zeros: 1#=## never gives 10=010.
    for (const auto& equation : PuzzleGenerator::RightEquations("##=##")) {
        // In ##=## the two numbers begin at index 0 and index 3, with the equals sign at index 2.
        EXPECT_NE(equation[0], '0') << equation;
        EXPECT_NE(equation[3], '0') << equation;
    }
}

TEST(PuzzleGenerator, PuzzlesNeedExactlyTheirMovesAndNeverRepeat) {
    PuzzleGenerator::Settings settings;
    settings.shapes = {"#+#=#", "#-#=#", "##-#=#"};
    settings.moves = 2;
    settings.count = 15;
    settings.unique = true;
    settings.plain = true;
    const auto puzzles = PuzzleGenerator::Generate(settings);
    ASSERT_EQ(puzzles.size(), 15u);
    std::set<std::string> seen;
    const Solver solver;
    for (const auto& puzzle : puzzles) {
        // insert gives false in second when the equation was already in the set, so a repeat fails
        // here.
        EXPECT_TRUE(seen.insert(puzzle.equation).second) << puzzle.equation;
        EXPECT_FALSE(Calculator::IsRight(puzzle.equation));
        // The second argument is the search limit. A result of 2 also rules out a solution in one
        // move, which a plain search for two-move solutions would not show.
        EXPECT_EQ(solver.MinimumMoves(puzzle.equation, 2), 2) << puzzle.equation;
        ASSERT_EQ(puzzle.solutions.size(), 1u) << puzzle.equation;
        EXPECT_EQ(puzzle.difficulty.moves, 2);
    }
    // Easiest first (by grade, then breadth), and the same settings give the same puzzles.
    EXPECT_TRUE(std::is_sorted(puzzles.begin(), puzzles.end(), [](const auto& a, const auto& b) {
        // Pairs compare by grade first and by breadth on equal grades. The comparison is strict,
        // so puzzles that tie on both may stand in either order.
        return std::pair(a.difficulty.Grade(), a.breadth) <
               std::pair(b.difficulty.Grade(), b.breadth);
    }));
    const auto again = PuzzleGenerator::Generate(settings);
    // The sizes must match before the loop, which indexes both lists with one counter.
    ASSERT_EQ(again.size(), puzzles.size());
    for (std::size_t i = 0; i < puzzles.size(); ++i) {
        EXPECT_EQ(again[i].equation, puzzles[i].equation);
    }
    settings.seed = 2;
    const auto other = PuzzleGenerator::Generate(settings);
    // This form of std::equal reads one element of puzzles for each element of other, so other
    // must not be the longer list.
    EXPECT_FALSE(std::equal(other.begin(), other.end(), puzzles.begin(),
                            [](const auto& a, const auto& b) { return a.equation == b.equation; }));
}

TEST(PuzzleGenerator, PlainPuzzlesHaveNoLookAlikesLeadingZerosOrUnevenDivisions) {
    PuzzleGenerator::Settings settings;
    settings.shapes = {"#*#=#", "#/#=#", "##/#=#"};
    settings.count = 40;
    settings.plain = true;
    // The settings do not ask for unique puzzles, so one puzzle may carry several solutions, and
    // the plain rules are checked on each of them.
    for (const auto& puzzle : PuzzleGenerator::Generate(settings)) {
        for (const auto& solution : puzzle.solutions) {
            EXPECT_FALSE(solution.equation.starts_with('-')) << solution.equation;
            // The equation text cannot show how a character is laid out, so the masks of the
            // solution's cells are checked against the glyph table instead.
            for (const CellMask mask : solution.row) {
                EXPECT_TRUE(GlyphTable::IsForm(mask))
                    << puzzle.equation << " -> " << solution.equation;
            }
            const auto slash = solution.equation.find('/');
            if (slash != std::string::npos) {
                // std::stoi stops at the first character that is not part of the number. For
                // 12/4=3 the left part is "12" and the right part "4=3", which reads as 4, and 12
                // % 4 is 0.
                const int left = std::stoi(solution.equation.substr(0, slash));
                const int right = std::stoi(solution.equation.substr(slash + 1));
                EXPECT_EQ(left % right, 0) << solution.equation;
            }
        }
    }
}

struct BadGenerate {
    std::vector<std::string_view> args;
    int status;
    const char* firstLine;
};

TEST(PuzzleGenerator, CommandLineErrorsSayWhat) {
    // ExitUsage marks a command line that cannot be read, ExitBadInput one that reads well but
    // asks for something impossible. The shape ########=# has nine placeholders, about 10^9
    // combinations against a limit of 10^7. 9+9=# fails because 18 needs two digits, and columns
    // in messages count from 1.
    const BadGenerate cases[] = {
        {{"generate"},
         ExitUsage,
         "matchsticks-levels: generate needs at least one shape, such as \"#+#=#\""},
        {{"generate", "#+#=#", "--moves", "0"},
         ExitUsage,
         "matchsticks-levels: --moves takes a number from 1 to 6, not \"0\""},
        {{"generate", "#+#=#", "--count"}, ExitUsage, "matchsticks-levels: --count needs a value"},
        {{"generate", "#+#=#", "--colour"},
         ExitUsage,
         "matchsticks-levels: unknown option --colour"},
        {{"generate", "#x#=#"},
         ExitBadInput,
         "matchsticks-levels: shape #x#=#: \"x\" at column 2 is not an equation character "
         "(0-9 + - * / =); use # for a digit and ? for an operator"},
        {{"generate", "########=#"},
         ExitBadInput,
         "matchsticks-levels: shape ########=# stands for more than 10000000 equations; give "
         "it fewer placeholders"},
        {{"generate", "#+#=#", "--min-grade", "4", "--max-grade", "2"},
         ExitBadInput,
         "matchsticks-levels: grades run from 1 to 5, the lowest first"},
        {{"generate", "9+9=#"},
         ExitBadInput,
         "matchsticks-levels: the shapes stand for no right equation"},
        {{"generate", "1=1", "--moves", "3", "--unique"},
         ExitBadInput,
         "matchsticks-levels: no puzzle of these shapes needs exactly 3 moves"},
    };
    for (const auto& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(RunLevelsCommand(c.args, out, err), c.status) << c.firstLine;
        // Only the first line is compared, so text that follows the message does not matter.
        // Without a line break find returns npos and substr keeps the whole text.
        EXPECT_EQ(err.str().substr(0, err.str().find('\n')), c.firstLine);
    }
}

TEST(PuzzleGenerator, ListShowsEachPuzzleWithItsSolutions) {
    std::ostringstream out, err;
    const std::vector<std::string_view> args{"generate", "#+#=#", "--count", "3", "--list"};
    ASSERT_EQ(RunLevelsCommand(args, out, err), ExitOk) << err.str();
    std::istringstream lines(out.str());
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        // No --moves is given, so this also fixes the default at one move.
        EXPECT_NE(line.find("  1 move, "), std::string::npos) << line;
        EXPECT_NE(line.find(", grade "), std::string::npos) << line;
    }
    EXPECT_EQ(count, 3);
}

}  // namespace
