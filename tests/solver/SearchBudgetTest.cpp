// The budgets every search runs within: steps counted, left sides limited by their bytes, and a
// search spread over many small shares finding exactly what one run finds.
#include "solver/SearchBudget.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "solver/CheapestSolutionSearch.h"
#include "solver/Solver.h"

namespace {

std::string TooBigMessage(const std::function<void()>& search) {
    try {
        search();
    } catch (const SearchTooBig& error) {
        return error.what();
    }
    return "(no error)";
}

TEST(SearchBudget, ASearchEndsAtItsStepsAndSpendsWhatItTook) {
    const Solver solver;
    const auto row = Solver::RowOf("12+34-56=78");
    SearchBudget plenty;
    const auto all = solver.Solve(row, 3, plenty);
    ASSERT_FALSE(all.empty());
    const std::uint64_t needed = plenty.Spent();
    ASSERT_GT(needed, 10u);

    SearchBudget tight(needed / 2);
    EXPECT_EQ(TooBigMessage([&] { solver.Solve(row, 3, tight); }),
              "more than " + std::to_string(needed / 2) +
                  " rows to try within 3 moves; ask for fewer moves or a shorter equation");
    EXPECT_TRUE(tight.Exhausted());

    // One budget for several searches: the second gets what the first left.
    SearchBudget shared(needed + needed / 2);
    EXPECT_EQ(solver.Solve(row, 3, shared).size(), all.size());
    EXPECT_THROW(solver.Solve(row, 3, shared), SearchTooBig);
    EXPECT_THROW(solver.MinimumMoves("12+34-56=78", 3, shared), SearchTooBig);
    EXPECT_THROW(solver.Scrambles("1+2=3", 2, shared), SearchTooBig);
}

TEST(SearchBudget, LeftSidesAreHeldToTheirBytes) {
    const Solver solver;
    SearchBudget small(SearchBudget::DefaultSteps, std::size_t{1} << 20);
    EXPECT_EQ(TooBigMessage([&] { solver.Solve(Solver::RowOf("98-76+54-32=10+24+10"), 4, small); }),
              "the left sides to keep pass 1 MiB within 4 moves; ask for fewer moves or a shorter "
              "equation");
    // The shipped budget keeps a long row's sides without complaint.
    EXPECT_FALSE(solver.Solve("98-76+54-32=10+24+10", 4).empty());
}

// Shares of a few steps stop the walks at every kind of place (inside a left walk, between
// equal signs, in the middle of matching a right side); the answer is the one Solve lists first,
// and the steps spent are those of one run, however the search was cut.
TEST(SearchBudget, ACheapestSearchInSmallSharesFindsWhatSolveListsFirst) {
    struct Case {
        const char* equation;
        int moves;
        MoveRules rules;
    };
    const Case cases[] = {
        {"6+4=4", 2, MoveRules::Game},       {"12+34-56=78", 3, MoveRules::Game},
        {"58+46=19+86", 2, MoveRules::Game}, {"9*8-7*6=5*4", 2, MoveRules::MoveOnly},
        {"1+1=8", 1, MoveRules::Game},       {"3+3=6", 2, MoveRules::Game},
        {"88+88=88-88", 2, MoveRules::Game}, {"10-41=51", 2, MoveRules::Game},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.equation);
        const Solver solver(c.rules);
        const auto row = Solver::RowOf(c.equation);
        const auto all = solver.Solve(row, c.moves);
        CheapestSolutionSearch whole(c.rules, row, c.moves, SearchBudget());
        whole.Finish();
        for (const std::uint64_t share : {1u, 7u, 1000u}) {
            CheapestSolutionSearch search(c.rules, row, c.moves, SearchBudget());
            int shares = 0;
            while (search.Advance(share) == CheapestSolutionSearch::State::Searching) {
                ++shares;
            }
            EXPECT_EQ(search.Budget().Spent(), whole.Budget().Spent()) << "shares of " << share;
            if (all.empty()) {
                EXPECT_EQ(search.Current(), CheapestSolutionSearch::State::NoSolution);
                continue;
            }
            ASSERT_EQ(search.Current(), CheapestSolutionSearch::State::Found);
            const Solution& found = *search.Result();
            EXPECT_EQ(found.equation, all.front().equation);
            EXPECT_EQ(found.cost, all.front().cost);
            EXPECT_EQ(found.row, all.front().row);
            EXPECT_EQ(found.moves, all.front().moves);
            if (share == 1) {
                EXPECT_GT(shares, 5);
            }
        }
    }
}

TEST(SearchBudget, ACheapestSearchOutOfBudgetSaysSo) {
    CheapestSolutionSearch search(MoveRules::Game,
                                  Solver::RowOf("911282424324=4653372258+68638017"), 6,
                                  SearchBudget(100'000));
    while (search.Advance(10'000) == CheapestSolutionSearch::State::Searching) {
        EXPECT_LE(search.Budget().Spent(), 100'000u);
    }
    EXPECT_EQ(search.Current(), CheapestSolutionSearch::State::TooBig);
    EXPECT_NE(search.Why().find("rows to try within"), std::string::npos) << search.Why();
}

}  // namespace
