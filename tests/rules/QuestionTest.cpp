/*
 * Checks how the text of a level file becomes a list of questions, and how a bad file is reported.
 * Good files keep their order and fall back to defaults for absent keys. Bad ones raise
 * LevelFileError with a message that starts with the resource name and then tells the place and
 * the problem.
 */
#include "rules/Question.h"

#include <gtest/gtest.h>

namespace {

TEST(Question, ReadsLevelsInFileOrder) {
    // The second level carries a key that the reader does not know, and it is passed over without
    // an error.
    const auto question = Question::FromLevelText(R"([
        {"step": 1, "title": "Move one match", "equations": ["6+4=4", "5+7=2"]},
        {"title": "No step given", "extra": [1, 2], "equations": []},
        {"step": 3, "equations": ["1=7"]}
    ])",
                                                  "levels.json");
    // ASSERT guards the indexing below, which would run past the end of a shorter list.
    ASSERT_EQ(question.questions.size(), 3u);
    EXPECT_EQ(question.questions[0].step, 1);
    EXPECT_EQ(question.questions[0].title, "Move one match");
    EXPECT_EQ(question.questions[0].equations, (std::vector<std::string>{"6+4=4", "5+7=2"}));
    EXPECT_EQ(question.questions[1].step, 0);  // absent keys keep their defaults
    EXPECT_TRUE(question.questions[1].equations.empty());
    EXPECT_EQ(question.questions[2].title, "");
    EXPECT_TRUE(Question::FromLevelText("[]", "levels.json").questions.empty());
    EXPECT_TRUE(Question::FromLevelText(" \n[ ]\n", "levels.json").questions.empty());
}

struct BadFile {
    const char* text;
    const char* message;
};

// Levels, equations, lines and columns are counted from 1. In the case with a trailing comma the
// closing brace is the 13th character, hence column 13. The range cases include -2147483649, one
// below the smallest 32-bit integer.
TEST(Question, BadFilesNameTheResourceAndTheProblem) {
    const BadFile cases[] = {
        {"", "levels.json: the file is empty; it must be a JSON array of level objects"},
        {" \n", "levels.json: the file is empty; it must be a JSON array of level objects"},
        {"[{\"step\": 1}", "levels.json: not valid JSON: the text ends too early"},
        {"[{\"step\": 1,}]", "levels.json: not valid JSON at line 1, column 13"},
        {"[\n{\"step\": 1},\n{\"step\" 2}]", "levels.json: not valid JSON at line 3, column 9"},
        {"[{\"step\": 1e999}]", "levels.json: not valid JSON: a number is too large"},
        {"[1] [2]", "levels.json: not valid JSON at line 1, column 5"},
        {"[], \"x\": 2", "levels.json: not valid JSON at line 1, column 3"},
        {"{\"step\": 1}",
         "levels.json: the level file must be a JSON array of level objects, not an object"},
        {"\"levels\"",
         "levels.json: the level file must be a JSON array of level objects, not a string"},
        {"[[]]", "levels.json: level 1 must be an object, not an array"},
        {"[{}, {\"step\": \"three\"}]",
         "levels.json: level 2: \"step\" must be an integer, not a string"},
        {"[{\"step\": 1.5}]",
         "levels.json: level 1: \"step\" must be an integer, not a fractional number"},
        {"[{\"step\": 4294967296}]", "levels.json: level 1: \"step\" is beyond the 32-bit range"},
        {"[{\"step\": -2147483649}]", "levels.json: level 1: \"step\" is beyond the 32-bit range"},
        {"[{\"title\": null}]", "levels.json: level 1: \"title\" must be a string, not null"},
        {"[{\"equations\": \"1=1\"}]",
         "levels.json: level 1: \"equations\" must be an array of strings, not a string"},
        {"[{\"equations\": [\"1=1\", 2]}]",
         "levels.json: level 1, equation 2: must be a string, not an integer"},
    };
    for (const auto& c : cases) {
        try {
            Question::FromLevelText(c.text, "levels.json");
            // ADD_FAILURE does not leave the function, so the remaining cases still run after an
            // accepted bad file.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const LevelFileError& error) {
            // Wrapping the text in std::string compares contents; two bare char pointers would be
            // compared by address.
            EXPECT_EQ(std::string(error.what()), c.message) << c.text;
        }
    }
}

}  // namespace
