#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <vector>

#include "rules/Question.h"
#include "tools/levels/LevelCheck.h"
#include "tools/levels/LevelsCommand.h"
#include "tools/levels/TextFile.h"

namespace {

class CheckCommandTest : public ::testing::Test {
protected:
    int Run(std::vector<std::string_view> args) {
        out.str("");
        err.str("");
        return RunLevelsCommand(args, out, err);
    }

    std::string WriteFile(const std::string& name, const std::string& text) {
        const auto path = std::filesystem::path(::testing::TempDir()) / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(CheckCommandTest, PrintsMovesSolutionsAndGradePerEquation) {
    const auto path = WriteFile("good.json", R"([
        {"step": 1, "title": "Move one match", "equations": ["6+4=4", "1+2=4"]},
        {"step": 2, "title": "Move two matches", "equations": ["11=1"]}])");
    ASSERT_EQ(Run({"check", path}), ExitOk) << err.str();
    EXPECT_EQ(out.str(), path +
                             ": 2 levels, 3 equations\n"
                             "level 1: \"Move one match\", 1 step\n"
                             "  1. 6+4=4  1 move, 2 solutions, grade 1 (easy)\n"
                             "  2. 1+2=4  1 move, 1 solution, grade 1 (easy)\n"
                             "level 2: \"Move two matches\", 2 steps\n"
                             "  1. 11=1  2 moves, 1 solution, grade 3 (medium)\n"
                             "2 with one solution; 2 of grade 1, 1 of grade 3\n"
                             "every equation passes\n");
    EXPECT_EQ(err.str(), "");
}

TEST_F(CheckCommandTest, EachProblemIsOneLineNamingFileLevelAndEquation) {
    const auto path = WriteFile("bad.json", R"([
        {"step": 1, "title": "Move one match",
         "equations": ["1+1=2", "1-1=1", "6\u00d74=4", "11=1", "6+4=4", "6+4=4"]},
        {"step": 0, "title": " ", "equations": ["7=1"]},
        {"step": 1, "title": "Empty", "equations": []}])");
    EXPECT_EQ(Run({"check", path}), ExitBadInput);
    EXPECT_EQ(err.str(),
              path + ": level 1, equation 1: 1+1=2 is right as shown; there is nothing to solve\n" +
                  path + ": level 1, equation 2: 1-1=1 has no solution within 3 moves\n" + path +
                  ": level 1, equation 3: \"\u00d7\" at column 2 is not an equation character "
                  "(0-9 + - * / =)\n" +
                  path + ": level 1, equation 4: 11=1 needs 2 moves; the level gives 1 move\n" +
                  path + ": level 1, equation 6: 6+4=4 repeats level 1, equation 5\n" + path +
                  ": level 2: \"step\" is 0; it must be at least 1\n" + path +
                  ": level 2: has no title; the title tells the player the level's rule\n" + path +
                  ": level 3: has no equations\n");
    EXPECT_NE(out.str().find("  4. 11=1  problem: 11=1 needs 2 moves; the level gives 1 move\n"),
              std::string::npos);
    EXPECT_NE(out.str().find("  5. 6+4=4  1 move, 2 solutions"), std::string::npos);
    EXPECT_NE(out.str().find("\n8 problems\n"), std::string::npos);
}

TEST_F(CheckCommandTest, SaysWhatIsWrongInWordsAnAuthorCanActOn) {
    const struct {
        const char* what;
        std::string text;
        std::string problem;  // the line after "FILE: "
    } cases[] = {
        {"no levels", "[]", "has no levels; a level file needs at least one"},
        {"missing step", R"([{"title": "A", "equations": ["6+4=4"]}])",
         "level 1: \"step\" is missing; it must be at least 1"},
        {"missing title", R"([{"step": 1, "equations": ["6+4=4"]}])",
         "level 1: \"title\" is missing; the title tells the player the level's rule"},
        {"missing equations", R"([{"step": 1, "title": "A"}])",
         "level 1: \"equations\" is missing"},
        {"longer than the board",
         R"([{"step": 1, "title": "A", "equations": [")" + std::string(30, '1') + "+1=4\"]}]",
         "level 1, equation 1: the equation has 34 characters; the board holds at most 32"},
        {"a control character in the title",
         R"([{"step": 0, "title": "A\u001b[2J\u0007", "equations": ["6+4=4"]}])",
         "level 1: \"step\" is 0; it must be at least 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto path = WriteFile("wrong.json", c.text);
        EXPECT_EQ(Run({"check", path}), ExitBadInput);
        EXPECT_EQ(err.str(), path + ": " + c.problem + "\n");
        EXPECT_EQ(out.str().find("every equation passes"), std::string::npos);
        // Nothing that a terminal would take as a command reaches it.
        EXPECT_EQ(out.str().find('\x1b'), std::string::npos) << out.str();
        EXPECT_EQ(out.str().find('\x07'), std::string::npos) << out.str();
    }
    EXPECT_NE(out.str().find("level 1: \"A\\x1b[2J\\x07\", 0 steps"), std::string::npos)
        << out.str();
    // show says so too, escapes alike.
    ASSERT_EQ(Run({"show", WriteFile("none.json", "[]")}), ExitBadInput);
    EXPECT_NE(err.str().find("has no levels"), std::string::npos);
    ASSERT_EQ(
        Run({"show", WriteFile("escape.json",
                               R"([{"step": 1, "title": "\u009b31m", "equations": ["1"]}])")}),
        ExitOk);
    EXPECT_NE(out.str().find("\"\\u009b31m\""), std::string::npos) << out.str();
}

TEST_F(CheckCommandTest, UnreadableFilesAndWrongUsage) {
    EXPECT_EQ(Run({"check", "/nonexistent/levels.json"}), ExitBadInput);
    EXPECT_EQ(err.str(), "/nonexistent/levels.json: cannot read: No such file or directory\n");
    const auto notJson = WriteFile("not-json.json", "[{\"step\": 1,}]");
    EXPECT_EQ(Run({"check", notJson}), ExitBadInput);
    EXPECT_EQ(err.str(), notJson + ": not valid JSON at line 1, column 13\n");
    EXPECT_EQ(Run({"check"}), ExitUsage);
    EXPECT_EQ(Run({"check", "a", "b"}), ExitUsage);
}

TEST_F(CheckCommandTest, GeneratedLevelsPassCheck) {
    for (const int moves : {1, 2}) {
        ASSERT_EQ(
            Run({"generate", "#+#=#", "#-#=#", "--moves", moves == 1 ? "1" : "2", "--count", "8"}),
            ExitOk)
            << err.str();
        const std::string level = out.str();
        const auto path = WriteFile("generated.json", level);
        EXPECT_EQ(Run({"check", path}), ExitOk) << level << err.str();
        const auto question = Question::FromLevelText(level, "generated");
        ASSERT_EQ(question.questions.size(), 1u);
        EXPECT_EQ(question.questions[0].step, moves);
        EXPECT_EQ(question.questions[0].equations.size(), 8u);
        EXPECT_EQ(question.questions[0].title, moves == 1 ? "Move one match" : "Move two matches");
    }
}

// The level set the game ships: at least 12 levels and 150 equations, each level's step the
// least number of moves of every one of its puzzles, no repeats, mostly unique solutions, and
// the teaching levels first.
TEST(ShippedLevels, PassCheckAsARealProgression) {
    std::ostringstream out, err;
    const std::vector<std::string_view> args{"check", "assets/levels.json"};
    ASSERT_EQ(RunLevelsCommand(args, out, err), ExitOk) << err.str();

    std::string reason;
    const auto text = ReadTextFile("assets/levels.json", reason);
    ASSERT_TRUE(text) << reason;
    const Question question = Question::FromLevelText(*text, "assets/levels.json");
    const LevelCheck check = LevelCheck::Of(question);
    EXPECT_GE(question.questions.size(), 12u);
    EXPECT_GE(check.equations.size(), 150u);
    std::size_t unique = 0;
    for (const auto& entry : check.equations) {
        const QueData& level = question.questions[entry.level - 1];
        ASSERT_TRUE(entry.moves) << entry.text;
        EXPECT_EQ(*entry.moves, level.step) << entry.text << " in level " << entry.level;
        unique += entry.solutions == 1 ? 1 : 0;
        if (entry.level <= 2) {
            EXPECT_EQ(entry.difficulty.Grade(), 1) << entry.text << " teaches";
        }
    }
    EXPECT_GT(unique * 4, check.equations.size() * 3) << "most solutions should be unique";
}

}  // namespace
