/*
 * Runs the levels command inside the test process on small level files and compares its exit code,
 * its report and its problem lines, mostly word for word. The fixture writes each file to the test
 * temp directory and collects the two output streams, which every run starts afresh. The last test
 * instead checks the level file under assets, first through the command and then through the
 * check's own data, by a relative path, so the program has to run from the directory that holds
 * assets.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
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
    // Clears both streams first, so out and err hold the latest run only; a test that needs older
    // text has to copy it before it runs again. The arguments are views: a path built inside the
    // call lives until the end of that statement, which is long enough.
    int Run(std::vector<std::string_view> args) {
        out.str("");
        err.str("");
        return RunLevelsCommand(args, out, err);
    }

    // A second file of the same name replaces the first. The stream is a temporary, so the file is
    // flushed and closed at the end of its statement, before the path is returned. Binary mode
    // keeps the text byte for byte.
    std::string WriteFile(const std::string& name, const std::string& text) {
        const auto path = std::filesystem::path(::testing::TempDir()) / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(CheckCommandTest, PrintsBothMeasuresThemesAndEachLevelsSpread) {
    const auto path = WriteFile("good.json", R"([
        {"step": 1, "title": "Move one match", "equations": ["1+2=4", "4-2=3"]},
        {"step": 2, "title": "Move two matches", "equations": ["11=1"]}])");
    ASSERT_EQ(Run({"check", path, "--strict"}), ExitOk) << err.str();
    // The closing lines add up the levels: grades 1, 1 and 3 become "2 of grade 1, 1 of grade 3",
    // and the themes of both levels appear again as one list. The path is part of the expected
    // text because the temp directory differs between machines.
    EXPECT_EQ(out.str(), path +
                             ": 2 levels, 3 equations\n"
                             "level 1: \"Move one match\", 1 step\n"
                             "  1. 1+2=4  1 move, 1 solution, grade 1 (easy), breadth 4; "
                             "inside-digit\n"
                             "  2. 4-2=3  1 move, 1 solution, grade 1 (easy), breadth 4; "
                             "inside-digit\n"
                             "  grade median 1 (1-1), breadth median 4 (4-4); themes: "
                             "inside-digit 2\n"
                             "level 2: \"Move two matches\", 2 steps\n"
                             "  1. 11=1  2 moves, 1 solution, grade 3 (medium), breadth 4; "
                             "operator\n"
                             "  grade median 3 (3-3), breadth median 4 (4-4); themes: operator 1\n"
                             "3 with one solution; 2 of grade 1, 1 of grade 3\n"
                             "0 longer than 8 characters; 0 look-alike wins, 0 variant-shape "
                             "wins; themes: inside-digit 2, operator 1\n"
                             "every equation passes\n");
    EXPECT_EQ(err.str(), "");
}

// A win that does not look right fails the check; a weakness of the set is a note, and fails
// only with --strict.
TEST_F(CheckCommandTest, LookAlikeAndVariantWinsFailNotesFailOnlyWhenStrict) {
    const auto wins = WriteFile("wins.json", R"([
        {"step": 1, "title": "Move one match", "equations": ["0+2=8", "1-6=7"]}])");
    // Run without --strict, so these two count as problems and not as notes. They are opposites:
    // the game accepts the row for 0+2=8 though one cell is no glyph, and refuses the one for
    // 1-6=7 though a player may read it as right.
    EXPECT_EQ(Run({"check", wins}), ExitBadInput);
    EXPECT_EQ(err.str(),
              wins +
                  ": level 1, equation 1: 0+2=8 is won within 1 move by a row that reads 6+2=8 "
                  "with a look-alike cell, a set of matches that is no glyph; the player sees "
                  "a row that does not look right\n" +
                  wins +
                  ": level 1, equation 2: 1-6=7 would be right within 1 move as 1+6=7 "
                  "with a variant digit shape (a 7 of four matches, a 9 without its tail, "
                  "a 6 without its top or a 1 on the left), which the game refuses\n");
    EXPECT_NE(out.str().find("1 look-alike win, 1 variant-shape win"), std::string::npos)
        << out.str();

    // 4-2=3 differs from 4-2=1 in one character, level 2 is narrower than level 1 (breadths 2,
    // 4 and 7 against 3), and level 3 opens with its wider puzzle.
    const auto notes = WriteFile("notes.json", R"([
        {"step": 1, "title": "Move one match", "equations": ["4-2=1", "4-2=3", "7-5=4"]},
        {"step": 1, "title": "Again", "equations": ["5-1=2"]},
        {"step": 1, "title": "Once more", "equations": ["2+1=5", "1+2=4"]}])");
    // Notes go to err even when the check succeeds, so only the exit code tells success from
    // failure here.
    EXPECT_EQ(Run({"check", notes}), ExitOk) << err.str();
    // Copied because the next run clears err; --strict may change the exit code but not a word of
    // the notes.
    const std::string noted = err.str();
    // Level 1's breadths 2, 4 and 7 have the median 4, and level 2's single 3 is below it. In
    // level 3 both equations have grade 1, so breadth decides which is easier: 4 against 7.
    EXPECT_EQ(noted, notes +
                         ": level 1, equation 2: 4-2=3 is a near-repeat of level 1, equation "
                         "1 (4-2=1): it differs from it in one character (note)\n" +
                         notes + ": level 2: median breadth 3 is below level 1's 4 (note)\n" +
                         notes +
                         ": level 3: opens with 2+1=5 (grade 1, breadth 7); 1+2=4 (grade "
                         "1, breadth 4) is easier (note)\n");
    EXPECT_NE(out.str().find(" notes\nevery equation passes\n"), std::string::npos);
    // The option stands before the file here and after it in the first test; both orders have to
    // work.
    EXPECT_EQ(Run({"check", "--strict", notes}), ExitBadInput);
    EXPECT_EQ(err.str(), noted);
}

TEST_F(CheckCommandTest, SvgDrawsTheRampWithTheLevelTitles) {
    // The titles contain <, > and &, which would break the picture's XML if they were written
    // unescaped.
    const auto path = WriteFile("ramp.json", R"([
        {"step": 1, "title": "Inside a <digit>", "equations": ["1+2=4", "4-2=3"]},
        {"step": 2, "title": "Two & more", "equations": ["11=1"]}])");
    const auto picture = (std::filesystem::path(::testing::TempDir()) / "ramp.svg").string();
    ASSERT_EQ(Run({"check", path, "--svg", picture}), ExitOk) << err.str();
    std::string reason;
    const auto svg = ReadTextFile(picture, reason);
    ASSERT_TRUE(svg) << reason;
    EXPECT_TRUE(svg->starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\""));
    EXPECT_NE(svg->find("1. Inside a &lt;digit&gt; (1 step)"), std::string::npos);
    EXPECT_NE(svg->find("2. Two &amp; more (2 steps)"), std::string::npos);
    // Two dots per equation: its grade and its breadth.
    std::size_t dots = 0;
    // Three equations give 6 dots. Every circle element is counted, so one drawn for another
    // purpose, such as a legend, would change the total.
    for (auto at = svg->find("<circle"); at != std::string::npos;
         at = svg->find("<circle", at + 1)) {
        ++dots;
    }
    EXPECT_EQ(dots, 6u);
    // --svg without a file name is wrong usage, found in the arguments alone.
    EXPECT_EQ(Run({"check", path, "--svg"}), ExitUsage);
    const std::string directory = ::testing::TempDir();
    // The levels themselves pass, so this exit code comes from the picture: a directory cannot be
    // opened for writing.
    EXPECT_EQ(Run({"check", path, "--svg", directory}), ExitBadInput);
    EXPECT_NE(err.str().find("cannot write: is a directory"), std::string::npos) << err.str();
}

TEST_F(CheckCommandTest, EachProblemIsOneLineNamingFileLevelAndEquation) {
    const auto path = WriteFile("bad.json", R"([
        {"step": 1, "title": "Move one match",
         "equations": ["1+1=2", "1-1=1", "6\u00d74=4", "11=1", "1+2=4", "1+2=4"]},
        {"step": 0, "title": " ", "equations": ["7=1"]},
        {"step": 1, "title": "Empty", "equations": []}])");
    EXPECT_EQ(Run({"check", path}), ExitBadInput);
    // The search goes past the level's own step: 11=1 is reported as needing 2 moves where the
    // level gives 1, and 1-1=1 is given up only after 3. Of the two equal equations only the later
    // one is a problem. Level 2 gets lines for its step and title but none for 7=1.
    EXPECT_EQ(err.str(),
              path + ": level 1, equation 1: 1+1=2 is right as shown; there is nothing to solve\n" +
                  path + ": level 1, equation 2: 1-1=1 has no solution within 3 moves\n" + path +
                  ": level 1, equation 3: \"\u00d7\" at column 2 is not an equation character "
                  "(0-9 + - * / =)\n" +
                  path + ": level 1, equation 4: 11=1 needs 2 moves; the level gives 1 move\n" +
                  path + ": level 1, equation 6: 1+2=4 repeats level 1, equation 5\n" + path +
                  ": level 2: \"step\" is 0; it must be at least 1\n" + path +
                  ": level 2: has no title; the title tells the player the level's rule\n" + path +
                  ": level 3: has no equations\n");
    EXPECT_NE(out.str().find("  4. 11=1  problem: 11=1 needs 2 moves; the level gives 1 move\n"),
              std::string::npos);
    EXPECT_NE(out.str().find("  5. 1+2=4  1 move, 1 solution"), std::string::npos);
    // With a step of 0 there is no move budget to grade 7=1 against, so the report points to the
    // level's problem instead.
    EXPECT_NE(out.str().find("  1. 7=1  not graded (see the level's problem)\n"),
              std::string::npos);
    // Five equations of level 1, two faults of level 2 and one of level 3 make 8.
    EXPECT_NE(out.str().find("\n8 problems\n"), std::string::npos);
}

TEST_F(CheckCommandTest, SaysWhatIsWrongInWordsAnAuthorCanActOn) {
    // err is compared as a whole, so each case may contain one fault only; that is why the other
    // cases use 1+2=4, which one move solves. The long equation is 30 ones and the four characters
    // of +1=4, 34 in all.
    const struct {
        const char* what;
        std::string text;
        std::string problem;  // the line after "FILE: "
    } cases[] = {
        {"no levels", "[]", "has no levels; a level file needs at least one"},
        {"missing step", R"([{"title": "A", "equations": ["1+2=4"]}])",
         "level 1: \"step\" is missing; it must be at least 1"},
        {"missing title", R"([{"step": 1, "equations": ["1+2=4"]}])",
         "level 1: \"title\" is missing; the title tells the player the level's rule"},
        {"missing equations", R"([{"step": 1, "title": "A"}])",
         "level 1: \"equations\" is missing"},
        {"longer than the board",
         R"([{"step": 1, "title": "A", "equations": [")" + std::string(30, '1') + "+1=4\"]}]",
         "level 1, equation 1: the equation has 34 characters; the board holds at most 32"},
        {"a control character in the title",
         R"([{"step": 0, "title": "A\u001b[2J\u0007", "equations": ["1+2=4"]}])",
         "level 1: \"step\" is 0; it must be at least 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case overwrites the same file, which is fine because it is read before the next one
        // is written.
        const auto path = WriteFile("wrong.json", c.text);
        EXPECT_EQ(Run({"check", path}), ExitBadInput);
        EXPECT_EQ(err.str(), path + ": " + c.problem + "\n");
        EXPECT_EQ(out.str().find("every equation passes"), std::string::npos);
        // Nothing that a terminal would take as a command reaches it.
        EXPECT_EQ(out.str().find('\x1b'), std::string::npos) << out.str();
        EXPECT_EQ(out.str().find('\x07'), std::string::npos) << out.str();
    }
    // out still holds the run of the table's last case, so the one with the control characters has
    // to stay last. The JSON reader turns its escapes into real control bytes, and the report
    // prints them as visible text.
    EXPECT_NE(out.str().find("level 1: \"A\\x1b[2J\\x07\", 0 steps"), std::string::npos)
        << out.str();
    // show says so too, escapes alike.
    ASSERT_EQ(Run({"show", WriteFile("none.json", "[]")}), ExitBadInput);
    EXPECT_NE(err.str().find("has no levels"), std::string::npos);
    // U+009B is a control character that takes two bytes in UTF-8, so looking for single bytes
    // below 0x20 would miss it. The equation "1" can never be right, yet show succeeds: it does
    // not ask for a solvable level.
    ASSERT_EQ(
        Run({"show", WriteFile("escape.json",
                               R"([{"step": 1, "title": "\u009b31m", "equations": ["1"]}])")}),
        ExitOk);
    EXPECT_NE(out.str().find("\"\\u009b31m\""), std::string::npos) << out.str();
}

TEST_F(CheckCommandTest, UnreadableFilesAndWrongUsage) {
    EXPECT_EQ(Run({"check", "/nonexistent/levels.json"}), ExitBadInput);
    // The reason is the system's own error text, so the wording is that of a Unix platform.
    EXPECT_EQ(err.str(), "/nonexistent/levels.json: cannot read: No such file or directory\n");
    const auto notJson = WriteFile("not-json.json", "[{\"step\": 1,}]");
    EXPECT_EQ(Run({"check", notJson}), ExitBadInput);
    // Columns count from 1: the closing brace after the trailing comma is the 13th character.
    EXPECT_EQ(err.str(), notJson + ": not valid JSON at line 1, column 13\n");
    EXPECT_EQ(Run({"check"}), ExitUsage);
    // The command takes exactly one file. Neither name has to exist, since the count is refused as
    // wrong usage and not as an unreadable file.
    EXPECT_EQ(Run({"check", "a", "b"}), ExitUsage);
}

TEST_F(CheckCommandTest, GeneratedLevelsPassCheck) {
    for (const int moves : {1, 2}) {
        ASSERT_EQ(Run({"generate", "#+#=#", "#-#=#", "--moves", moves == 1 ? "1" : "2", "--count",
                       "8", "--clean"}),
                  ExitOk)
            << err.str();
        // Copied before the check below clears out; the generated text is both the file to check
        // and the level to parse.
        const std::string level = out.str();
        const auto path = WriteFile("generated.json", level);
        EXPECT_EQ(Run({"check", "--strict", path}), ExitOk) << level << err.str();
        const auto question = Question::FromLevelText(level, "generated");
        ASSERT_EQ(question.questions.size(), 1u);
        EXPECT_EQ(question.questions[0].step, moves);
        // The count covers both patterns together: 8 equations in all, not 8 for each.
        EXPECT_EQ(question.questions[0].equations.size(), 8u);
        EXPECT_EQ(question.questions[0].title, moves == 1 ? "Move one match" : "Move two matches");
    }
}

// The level set the game ships: at least 20 levels and 240 equations, each one's step its
// least number of moves with exactly one solution and no win that looks wrong; no notes (no
// near-repeat, no trivial form, each level opening with its easiest puzzles, a ramp that never
// falls within the levels of one step); the first level the gentlest and the last the hardest;
// a theme that every equation of a level carries; and the variety a player expects.
TEST(ShippedLevels, PassCheckAsARealProgression) {
    std::ostringstream out, err;
    const std::vector<std::string_view> args{"check", "--strict", "assets/levels.json"};
    // A note is enough to fail here because of --strict. The assertions below add what the command
    // does not judge, such as the size and variety of the set.
    ASSERT_EQ(RunLevelsCommand(args, out, err), ExitOk) << err.str();

    std::string reason;
    const auto text = ReadTextFile("assets/levels.json", reason);
    ASSERT_TRUE(text) << reason;
    const Question question = Question::FromLevelText(*text, "assets/levels.json");
    const LevelCheck check = LevelCheck::Of(question);
    EXPECT_GE(question.questions.size(), 20u);
    EXPECT_GE(check.equations.size(), 240u);
    std::set<Theme> themes;
    std::map<Theme, int> carried;
    int longer = 0;
    for (const auto& entry : check.equations) {
        // Level numbers start at 1 and the vector at 0, so level 1 is questions[0].
        const QueData& level = question.questions[entry.level - 1];
        // Has to stop the test when there is no value, because the next line dereferences it.
        ASSERT_TRUE(entry.moves) << entry.text;
        EXPECT_EQ(*entry.moves, level.step) << entry.text << " in level " << entry.level;
        EXPECT_EQ(entry.solutions, 1) << entry.text;
        // A text of exactly 8 characters, such as 58+46=91, does not count as longer.
        longer += entry.text.size() > 8 ? 1 : 0;
        for (const Theme theme : entry.themes) {
            // An equation can carry several themes and counts once for each, so these numbers may
            // add up to more than the equations.
            ++carried[theme];
        }
    }
    for (const auto& level : check.levels) {
        // The level's theme: carried by every one of its equations.
        ASSERT_FALSE(level.themes.empty()) << "level " << level.number;
        // Each entry pairs a theme with the number of equations that carry it. Only the first
        // entry is compared, so a shared theme has to be listed first: in a level of 12 equations
        // its count must be 12.
        EXPECT_EQ(level.themes.front().second, static_cast<int>(level.equations))
            << "level " << level.number << " has no theme all its equations share";
        themes.insert(level.themes.front().first);
    }
    // Counts the different leading themes of the levels, not every theme that occurs in an
    // equation.
    EXPECT_GE(themes.size(), 10u);
    EXPECT_GE(longer, 40);
    EXPECT_GE(carried[Theme::ThreeOperands], 20);
    EXPECT_GE(carried[Theme::RightExpression], 12);
    EXPECT_GE(carried[Theme::MovedEqual], 12);
    // Looking up a theme that no equation carries adds it with the count 0, so its absence passes.
    EXPECT_EQ(carried[Theme::TrivialForm], 0);

    const auto& first = check.levels.front();
    const auto& last = check.levels.back();
    // The first and last levels are compared with themselves too, hence "at most" and "at least"
    // instead of strict order. Only the two ends are held: medians of 1, 3, 2, 4 would pass this
    // loop, and a fall between levels of one step is left to the strict check above.
    for (const auto& level : check.levels) {
        EXPECT_LE(first.grade.median, level.grade.median) << "level " << level.number;
        EXPECT_LE(first.breadth.median, level.breadth.median) << "level " << level.number;
        EXPECT_GE(last.grade.median, level.grade.median) << "level " << level.number;
        EXPECT_GE(last.breadth.median, level.breadth.median) << "level " << level.number;
    }
}

}  // namespace
