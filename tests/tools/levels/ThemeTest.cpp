/*
 * Checks how a solution is labelled with themes and how puzzles that feel alike are recognised.
 * The puzzles are solved for real, and the first solution found feeds the theme list or the move
 * key, so the expectations also depend on the solver's order of solutions. The console is a global
 * switch, turned off around solving and on again afterwards.
 */
#include "tools/levels/Theme.h"

#include <gtest/gtest.h>

#include "engine/log/Console.h"

namespace {

std::string ThemesOfPuzzle(std::string_view puzzle, int moves) {
    Engine::Console::SetEnabled(false);
    const auto solutions = Solver().Solve(puzzle, moves);
    Engine::Console::SetEnabled(true);
    // front() on an empty list is undefined, so a puzzle without a solution yields a word that
    // matches none of the expected theme lists.
    if (solutions.empty()) {
        return "unsolved";
    }
    return ThemeList(ThemesOf(puzzle, solutions.front()));
}

// What a solution does, from the moves the solver finds.
TEST(Theme, TagsWhatTheSolutionDoes) {
    const struct {
        std::string_view puzzle;
        int moves;
        std::string_view themes;
    } cases[] = {
        {"1+2=4", 1, "inside-digit"},                                // 2 to 3
        {"5+7=7", 1, "digit-to-digit"},                              // 1+6=7
        {"2-6=7", 1, "sign"},                                        // 2+5=7
        {"2-2=8", 1, "delete"},                                      // 2-2=0
        {"8+7=3", 1, "digit-to-digit, across-equal"},                // 8+1=9
        {"9/4=4", 1, "operator, times-divide"},                      // 8-4=4
        {"2-7=5", 1, "moved-equal, right-expression"},               // 2=7-5
        {"6+1+8=22", 1, "digit-to-digit, three-operands"},           // 6+7+9=22
        {"22+66=107", 1, "digit-to-digit, long-numbers, long-row"},  // 22+85=107
        {"11=1", 2, "operator"},                                     // +1=1
        {"5+8=6", 1, "digit-to-digit, trivial"},                     // 6+0=6
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ThemesOfPuzzle(c.puzzle, c.moves), c.themes) << c.puzzle;
    }
}

TEST(Theme, NamesReadBack) {
    // Going through AllThemes means a theme added there must also have a name that parses back to
    // it.
    for (const Theme theme : AllThemes) {
        EXPECT_EQ(ParseTheme(ToString(theme)), theme);
    }
    EXPECT_EQ(ParseTheme("sum"), std::nullopt);
    EXPECT_TRUE(TitleAllowsTrivialForms("Times zero"));
    EXPECT_TRUE(TitleAllowsTrivialForms("Learn x*1"));
    EXPECT_FALSE(TitleAllowsTrivialForms("Move one match"));
}

TEST(NearRepeat, OneCharacterOrTheSameMoveOnTheSameShape) {
    EXPECT_TRUE(NearRepeat::DiffersInOneCharacter("2+1=5", "2+1=4"));
    EXPECT_FALSE(NearRepeat::DiffersInOneCharacter("2+1=5", "2+1=5"));
    EXPECT_FALSE(NearRepeat::DiffersInOneCharacter("2+1=5", "3+2=5"));
    // Texts of different length do not count as near, even when one merely has an extra character.
    EXPECT_FALSE(NearRepeat::DiffersInOneCharacter("2+1=5", "2+1=50"));

    Engine::Console::SetEnabled(false);
    const Solver solver;
    // The puzzle must have a solution within one move, because front() needs one. The key joins
    // the shape, with digits as #, to the changed cells. In 12+5=77 the cell at index 5, counted
    // from 0, goes from 7 to 1, giving 12+5=17.
    const auto key = [&](std::string_view puzzle) {
        return NearRepeat::MoveKey(puzzle, solver.Solve(puzzle, 1).front());
    };
    // 12+5=77, 12+6=78 and 17+2=79: the first 7 of the sum loses its top each time.
    EXPECT_EQ(key("12+5=77"), "##+#=##|5:7>1;");
    EXPECT_EQ(key("12+6=78"), key("12+5=77"));
    EXPECT_EQ(key("17+2=79"), key("12+5=77"));
    EXPECT_NE(key("1+2=4"), key("12+5=77"));
    Engine::Console::SetEnabled(true);
}

}  // namespace
