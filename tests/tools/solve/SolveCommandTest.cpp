/*
 * Runs the solve command in process and checks its status, its plain and JSON answers and its
 * error messages. A helper gives each run fresh streams and returns everything as one value, so
 * runs share no state. Status 0 means a solution was found, 1 that there is none or the equation
 * cannot be read, and 2 that the command line is wrong.
 */
#include "tools/solve/SolveCommand.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome Solve(std::vector<std::string_view> args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = SolveCommand::Run(args, out, err);
    return {status, out.str(), err.str()};
}

TEST(SolveCommand, PrintsTheLeastMovesAndEverySolutionWithItsMoves) {
    // Without --moves the budget becomes the least number of moves that solves the equation, here
    // 1, so the two solutions listed are the shortest ones.
    const auto result = Solve({"6+4=4"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out,
              "6+4=4: needs 1 move; 2 solutions within 1 move (game rules)\n"
              "  0+4=4  (1 move)  cell 1: 7 -> cell 1: 4\n"
              "  8-4=4  (1 move)  cell 2: 10 -> cell 1: 4\n");
    EXPECT_EQ(result.err, "");

    // The least number and the budget are separate: the search may use 2 moves, yet the line still
    // says 1 is needed.
    const auto wider = Solve({"7=1", "--moves", "2"});
    EXPECT_EQ(wider.status, 0);
    EXPECT_EQ(wider.out,
              "7=1: needs 1 move; 1 solution within 2 moves (game rules)\n"
              "  1=1  (1 move)  cell 1: 3 -> delete\n");
}

TEST(SolveCommand, MoveOnlyRulesForbidDeleting) {
    // Options may come before the equation, and a value may be joined with an equals sign. The
    // single move that solves 7=1 under the game rules is a deletion, which these rules forbid.
    const auto result = Solve({"--rules", "move-only", "7=1", "--moves=2"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "7=1: no solution within 2 moves (move-only rules)\n");
    // Without a budget, the least number of moves is searched up to the default limit.
    EXPECT_EQ(Solve({"1-1=1"}).out, "1-1=1: no solution within 4 moves (game rules)\n");
}

TEST(SolveCommand, JsonHasTheSameAnswer) {
    const auto result = Solve({"5+7=2", "--json"});
    EXPECT_EQ(result.status, 0);
    const auto json = nlohmann::json::parse(result.out);
    EXPECT_EQ(json["equation"], "5+7=2");
    EXPECT_EQ(json["rules"], "game");
    EXPECT_EQ(json["budget"], 1);
    EXPECT_EQ(json["minimum"], 1);
    ASSERT_EQ(json["solutions"].size(), 2u);
    EXPECT_EQ(json["solutions"][0]["equation"], "5=7-2");
    EXPECT_EQ(json["solutions"][0]["cost"], 1);
    // Cells count from 1, so the match leaves the equals sign in cell 4 and lands on the plus in
    // cell 2. Comparing parsed values ignores spacing and key order.
    EXPECT_EQ(json["solutions"][0]["moves"],
              nlohmann::json::parse(R"([{"from":{"cell":4,"position":9},
                                         "to":{"cell":2,"position":11}}])"));
    // A deleted match has no destination, so "to" is null rather than absent.
    const auto deleted = nlohmann::json::parse(Solve({"7=1", "--json"}).out);
    EXPECT_TRUE(deleted["solutions"][0]["moves"][0]["to"].is_null());
    const auto none = nlohmann::json::parse(Solve({"1-1=1", "--json", "--moves", "1"}).out);
    EXPECT_TRUE(none["minimum"].is_null());
    EXPECT_TRUE(none["solutions"].empty());
}

struct UsageCase {
    std::vector<std::string_view> args;
    int status;
    const char* firstLine;
};

TEST(SolveCommand, BadCommandLinesAndEquationsSayWhy) {
    // The multiplication sign is two bytes in UTF-8 but is reported as one character at column 2.
    // Its literal is split before the 4 because a hex escape takes in all hex digits that follow,
    // and 4 would be read as part of it.
    const UsageCase cases[] = {
        {{}, 2, "matchsticks-solve: no equation given"},
        {{"1+1=3", "2+2=5"}, 2, "matchsticks-solve: one equation at a time; \"2+2=5\" is a second"},
        {{"1+1=3", "--moves"}, 2, "matchsticks-solve: --moves needs a value"},
        {{"1+1=3", "--moves", "x"},
         2,
         "matchsticks-solve: --moves takes a number from 0 to 6, not \"x\""},
        {{"1+1=3", "--moves", "7"},
         2,
         "matchsticks-solve: --moves takes a number from 0 to 6, not \"7\""},
        {{"1+1=3", "--rules", "any"},
         2,
         "matchsticks-solve: --rules takes game or move-only, not \"any\""},
        {{"1+1=3", "--fast"}, 2, "matchsticks-solve: unknown option --fast"},
        {{"6\xC3\x97"
          "4=24"},
         1,
         "matchsticks-solve: \"\xC3\x97\" at column 2 is not an equation character (0-9 + - * / "
         "=)"},
        {{""}, 1, "matchsticks-solve: the equation is empty"},
    };
    for (const auto& c : cases) {
        const auto result = Solve(c.args);
        EXPECT_EQ(result.status, c.status) << c.firstLine;
        EXPECT_EQ(result.err.substr(0, result.err.find('\n')), c.firstLine);
        // Errors must leave the output stream empty, so a caller reading the answer never gets a
        // message mixed in.
        EXPECT_EQ(result.out, "");
    }
    // A leading minus followed by a digit is an equation, not an option.
    EXPECT_EQ(Solve({"-3=3", "--moves", "1"}).status, 1);
}

TEST(SolveCommand, Help) {
    const auto result = Solve({"--help"});
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("usage: matchsticks-solve EQUATION"), std::string::npos);
    EXPECT_EQ(Solve({"-h"}).out, result.out);
}

}  // namespace
