/*
 * Runs the matchsticks-levels command in-process through RunLevelsCommand and checks its exit
 * status, output text and error text. The show tests mostly write a level list to the temporary
 * directory, pass its path to Run, then read the two string streams Run filled. The last test does
 * without the fixture and puts the game's own level list through the same command.
 */
#include "tools/levels/LevelsCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

class LevelsCommandTest : public ::testing::Test {
protected:
    int Run(std::vector<std::string_view> args) {
        // Both streams are emptied first, so a test that runs the command several times compares
        // just the latest call's text.
        out.str("");
        err.str("");
        return RunLevelsCommand(args, out, err);
    }

    std::string WriteFile(const std::string& name, const std::string& text) {
        const auto path = std::filesystem::path(::testing::TempDir()) / name;
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the command opens the path.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(LevelsCommandTest, ShowListsLevelsEquationsAndReadBack) {
    const auto path = WriteFile("show.json", R"([
        {"step": 1, "title": "Move one match", "equations": ["6+4=4", "0+4=4"]},
        {"step": 2, "title": "Two", "equations": ["-3=3"]}])");
    ASSERT_EQ(Run({"show", path}), ExitOk) << err.str();
    // The step count follows the "step" field, not the number of equations: level 1 has two
    // equations and shows "1 step", level 2 has one and shows "2 steps".
    EXPECT_EQ(out.str(), path +
                             ": 2 levels\n"
                             "level 1: \"Move one match\", 1 step\n"
                             "  1. 6+4=4  not right, reads back as 6+4=4\n"
                             "  2. 0+4=4  right, reads back as 0+4=4\n"
                             "level 2: \"Two\", 2 steps\n"
                             "  1. -3=3  not right, reads back as -3=3\n");
    EXPECT_EQ(err.str(), "");
}

TEST_F(LevelsCommandTest, ShowReportsProblemsWithTheFileNamed) {
    const auto badChar =
        WriteFile("bad-char.json", R"([{"step": 1, "equations": ["1=1", "2x2=4"]}])");
    EXPECT_EQ(Run({"show", badChar}), ExitBadInput);
    EXPECT_EQ(err.str(), badChar + ": level 1, equation 2: 未知字符 x\n");
    EXPECT_NE(out.str().find("1. 1=1  right"), std::string::npos);  // the rest is still shown

    const auto empty = WriteFile("no-equations.json", R"([{"step": 1, "equations": []}])");
    EXPECT_EQ(Run({"show", empty}), ExitBadInput);
    EXPECT_EQ(err.str(), empty + ": level 1: has no equations\n");

    const auto wrongType = WriteFile("wrong-type.json", R"([{"step": "three"}])");
    EXPECT_EQ(Run({"show", wrongType}), ExitBadInput);
    EXPECT_EQ(err.str(), wrongType + ": level 1: \"step\" must be an integer, not a string\n");

    EXPECT_EQ(Run({"show", "/nonexistent/levels.json"}), ExitBadInput);
    EXPECT_EQ(err.str(), "/nonexistent/levels.json: cannot read: No such file or directory\n");
    EXPECT_EQ(Run({"show", ::testing::TempDir()}), ExitBadInput);
}

TEST_F(LevelsCommandTest, JudgeNamesEachEquationItJudges) {
    // Division by zero and a number beyond 32 bits still get a verdict, not an error.
    // Multiplication binds first: 2+3*4 is 14, where left to right would give 20.
    EXPECT_EQ(Run({"judge", "3+3=6", "6/0=0", "99999999999=1", "14=2+3*4"}), ExitOk);
    EXPECT_EQ(out.str(),
              "3+3=6: right\n6/0=0: not right\n99999999999=1: not right\n"
              "14=2+3*4: right\n");
    EXPECT_EQ(err.str(), "");
}

// Text that is no equation is not "not right": it is named with the reason, the others are
// still judged, and the status says so, as the solver's does.
TEST_F(LevelsCommandTest, JudgeSaysWhyTextIsNoEquation) {
    EXPECT_EQ(Run({"judge", "abc", "3+3=6", "", "1\x1b=1"}), ExitBadInput);
    EXPECT_EQ(out.str(), "3+3=6: right\n");
    // Texts are numbered by their place among the arguments, the valid second one included, and
    // columns count from 1.
    EXPECT_EQ(err.str(),
              "matchsticks-levels: judge: text 1 is no equation: \"a\" at column 1 is not an "
              "equation character (0-9 + - * / =)\n"
              "matchsticks-levels: judge: text 3 is no equation: the equation is empty\n"
              "matchsticks-levels: judge: text 4 is no equation: U+001B at column 2 is not an "
              "equation character (0-9 + - * / =)\n");
}

TEST_F(LevelsCommandTest, WrongUsage) {
    const std::vector<std::vector<std::string_view>> cases{
        {}, {"judge"}, {"show"}, {"show", "a", "b"}, {"frobnicate"}};
    for (const auto& args : cases) {
        EXPECT_EQ(Run(args), ExitUsage);
        EXPECT_NE(err.str().find("usage: matchsticks-levels"), std::string::npos);
    }
    EXPECT_EQ(Run({"--help"}), ExitOk);
    EXPECT_NE(out.str().find("judge EQUATION..."), std::string::npos);
}

TEST(ShippedLevels, EveryEquationCanBeShown) {
    std::ostringstream out, err;
    // The relative path needs the source root as working directory. Show fails on a character it
    // cannot read, so ExitOk covers the whole list.
    const std::vector<std::string_view> args{"show", "assets/levels.json"};
    EXPECT_EQ(RunLevelsCommand(args, out, err), ExitOk) << err.str();
}

}  // namespace
