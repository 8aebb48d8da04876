#include "solver/Solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "engine/log/Console.h"
#include "rules/Calculator.h"

namespace {

// A row as the game holds it: each cell's occupied positions, ascending.
using Row = std::vector<std::vector<std::int32_t>>;

Row StartRow(std::string_view equation) {
    Row row;
    for (const char c : equation) {
        row.push_back(Calculator::GetValue(c).code().Values());
    }
    return row;
}

std::string Read(const Row& row) {
    std::vector<MatchCode> codes;
    for (const auto& cell : row) {
        codes.emplace_back(cell);
    }
    return Calculator::CodeToString(codes);
}

// The oracle's own bookkeeping: a cell's positions as bits (bit p-1 for position p).
using Bits = std::vector<std::uint16_t>;

Row ToRow(const Bits& bits) {
    Row row;
    for (const std::uint16_t cell : bits) {
        auto& positions = row.emplace_back();
        for (std::int32_t p = 1; p <= 13; ++p) {
            if (cell & (1u << (p - 1))) {
                positions.push_back(p);
            }
        }
    }
    return row;
}

// Whether one cell reads as a character, asked of the calculator once per set of positions: a
// row with a cell that does not read as one reads as nothing, and most rows the moves make have
// one.
bool Readable(std::uint16_t cell) {
    static std::array<std::int8_t, 8192> known{};  // 0 unknown, 1 yes, -1 no
    if (known[cell] == 0) {
        known[cell] = Read(ToRow({cell})).empty() ? -1 : 1;
    }
    return known[cell] > 0;
}

// Every right row reachable in at most `moves` moves, found by playing every move sequence:
// pick up any match, then drop it on any free position of any cell or (game rules) delete it.
// Equation text -> the least number of moves.
std::map<std::string, int> BruteForce(std::string_view equation, int moves, MoveRules rules) {
    std::map<std::string, int> solutions;
    Bits start;
    for (const auto& cell : StartRow(equation)) {
        std::uint16_t bits = 0;
        for (const std::int32_t p : cell) {
            bits = static_cast<std::uint16_t>(bits | (1u << (p - 1)));
        }
        start.push_back(bits);
    }
    std::set<Bits> seen{start};
    std::vector<Bits> frontier{start};
    const auto judge = [&](const Bits& row, int depth) {
        if (std::all_of(row.begin(), row.end(), Readable)) {
            if (const auto text = Read(ToRow(row)); Calculator::IsRight(text)) {
                solutions.emplace(text, depth);  // keeps the first, least, depth
            }
        }
    };
    judge(start, 0);
    for (int depth = 1; depth <= moves; ++depth) {
        std::vector<Bits> next;
        const auto reach = [&](const Bits& row) {
            if (depth < moves) {
                if (!seen.insert(row).second) {
                    return;
                }
                next.push_back(row);
            }
            judge(row, depth);
        };
        for (const Bits& row : frontier) {
            for (std::size_t from = 0; from < row.size(); ++from) {
                for (unsigned p = 0; p < 13; ++p) {
                    if (!(row[from] & (1u << p))) {
                        continue;
                    }
                    Bits taken = row;
                    taken[from] = static_cast<std::uint16_t>(taken[from] & ~(1u << p));
                    if (rules == MoveRules::Game) {
                        reach(taken);
                    }
                    for (std::size_t to = 0; to < row.size(); ++to) {
                        for (unsigned q = 0; q < 13; ++q) {
                            if (taken[to] & (1u << q)) {
                                continue;  // only free positions, its own former one included
                            }
                            Bits dropped = taken;
                            dropped[to] = static_cast<std::uint16_t>(dropped[to] | (1u << q));
                            reach(dropped);
                        }
                    }
                }
            }
        }
        frontier = std::move(next);
    }
    return solutions;
}

// Plays a move list by the game's rules; fails the test on an illegal move.
Row Play(Row row, const std::vector<MatchMove>& moves) {
    for (const MatchMove& move : moves) {
        auto& from = row.at(static_cast<std::size_t>(move.from.cell));
        const auto it = std::find(from.begin(), from.end(), move.from.position);
        EXPECT_NE(it, from.end()) << "no match at cell " << move.from.cell << " position "
                                  << move.from.position;
        if (it == from.end()) {
            return row;
        }
        from.erase(it);
        if (move.to) {
            auto& to = row.at(static_cast<std::size_t>(move.to->cell));
            EXPECT_EQ(std::find(to.begin(), to.end(), move.to->position), to.end())
                << "cell " << move.to->cell << " position " << move.to->position << " is taken";
            to.insert(std::upper_bound(to.begin(), to.end(), move.to->position), move.to->position);
        }
    }
    return row;
}

struct OracleCase {
    const char* equation;
    int moves;
};

std::ostream& operator<<(std::ostream& out, const OracleCase& c) {
    return out << c.equation << " within " << c.moves;
}

class SolverAgainstBruteForce : public testing::TestWithParam<std::tuple<OracleCase, MoveRules>> {
protected:
    void SetUp() override {
        enabled = Engine::Console::Enabled();
        Engine::Console::SetEnabled(false);  // the calculator logs every unreadable row
    }
    void TearDown() override { Engine::Console::SetEnabled(enabled); }

    bool enabled = true;
};

// The solver's solutions are exactly the rows move sequences reach, at the same least cost, and
// every move list it gives is legal and ends on its solution.
TEST_P(SolverAgainstBruteForce, FindsExactlyTheSameSolutions) {
    const auto [c, rules] = GetParam();
    const Solver solver(rules);
    const auto solutions = solver.Solve(c.equation, c.moves);

    std::map<std::string, int> found;
    for (const auto& solution : solutions) {
        found.emplace(solution.equation, solution.cost);
        EXPECT_EQ(static_cast<int>(solution.moves.size()), solution.cost) << solution.equation;
        const Row end = Play(StartRow(c.equation), solution.moves);
        EXPECT_EQ(Read(end), solution.equation);
        Row shown;
        for (const CellMask mask : solution.row) {
            shown.push_back(GlyphTable::ToCode(mask).Values());
        }
        EXPECT_EQ(end, shown) << solution.equation;
        if (rules == MoveRules::MoveOnly) {
            EXPECT_TRUE(std::all_of(solution.moves.begin(), solution.moves.end(),
                                    [](const MatchMove& move) { return move.to.has_value(); }));
        }
    }
    EXPECT_EQ(found.size(), solutions.size()) << "an equation is listed twice";
    EXPECT_EQ(found, BruteForce(c.equation, c.moves, rules));
}

// Look-alike readings (5+7=2 -> 5=7-2 through 7,10,11 reading "="), deletions (7=1, 8=8+8,
// 0-0=8), moves inside one cell (6+4=4 -> 0+4=4), no solution (1-1=1, -3=3), already right
// (1+1=2), the four operators and a longer row.
const OracleCase OracleCases[] = {
    {"5+7=2", 1}, {"5+7=2", 2}, {"6+4=4", 2},  {"7=1", 2},      {"8=8+8", 2},    {"0-0=8", 2},
    {"1-1=1", 2}, {"-3=3", 2},  {"1+1=2", 1},  {"9/3=2", 2},    {"5*5=1", 2},    {"11=1", 2},
    {"4-1=2", 2}, {"3+3=8", 1}, {"12+3=4", 2}, {"9*8-7=65", 1}, {"58+46=91", 1},
};

INSTANTIATE_TEST_SUITE_P(Table, SolverAgainstBruteForce,
                         testing::Combine(testing::ValuesIn(OracleCases),
                                          testing::Values(MoveRules::Game, MoveRules::MoveOnly)),
                         [](const auto& info) {
                             std::string name;
                             for (const char c : std::string(std::get<0>(info.param).equation)) {
                                 switch (c) {
                                     case '+':
                                         name += "p";
                                         break;
                                     case '-':
                                         name += "m";
                                         break;
                                     case '*':
                                         name += "x";
                                         break;
                                     case '/':
                                         name += "d";
                                         break;
                                     case '=':
                                         name += "e";
                                         break;
                                     default:
                                         name += c;
                                 }
                             }
                             return name + "_" + std::to_string(std::get<0>(info.param).moves) +
                                    (std::get<1>(info.param) == MoveRules::Game ? "_game"
                                                                                : "_moveonly");
                         });

std::vector<std::string> Texts(const std::vector<Solution>& solutions) {
    std::vector<std::string> texts;
    for (const auto& solution : solutions) {
        texts.push_back(solution.equation + "/" + std::to_string(solution.cost));
    }
    return texts;
}

TEST(Solver, CasesTheTableShows) {
    const Solver game;
    const Solver moveOnly(MoveRules::MoveOnly);
    // A look-alike: 7,10,11 hashes like the equal sign 7,9.
    const auto lookAlike = game.Solve("5+7=2", 1);
    EXPECT_EQ(Texts(lookAlike), (std::vector<std::string>{"5=7-2/1", "9-7=2/1"}));
    EXPECT_EQ(GlyphTable::ToCode(lookAlike[0].row[1]).Values(),
              (std::vector<std::int32_t>{7, 10, 11}));
    // Only a deletion helps; without one there is nothing to do.
    EXPECT_EQ(Texts(game.Solve("7=1", 2)), (std::vector<std::string>{"1=1/1"}));
    EXPECT_EQ(game.Solve("7=1", 1)[0].moves, (std::vector<MatchMove>{{{0, 3}, std::nullopt}}));
    EXPECT_TRUE(moveOnly.Solve("7=1", 2).empty());
    // A move inside one cell: the middle bar of 6 goes up to make 0.
    EXPECT_EQ(game.Solve("6+4=4", 1)[0].moves,
              (std::vector<MatchMove>{{{0, 7}, MatchPlace{0, 4}}}));
    // Cost 0 for a right equation; a budget of 0 finds nothing else.
    EXPECT_EQ(Texts(game.Solve("1+1=2", 0)), (std::vector<std::string>{"1+1=2/0"}));
    EXPECT_TRUE(game.Solve("1+1=3", 0).empty());
    // Solutions come cheapest first, then in text order.
    const auto two = game.Solve("6+4=4", 2);
    EXPECT_TRUE(std::is_sorted(two.begin(), two.end(), [](const auto& a, const auto& b) {
        return std::tie(a.cost, a.equation) < std::tie(b.cost, b.equation);
    }));
}

TEST(Solver, MovesPreferTheirOwnCellThenTheirOwnSide) {
    const Solver solver;
    const auto row = Solver::RowOf("6+4=4");
    // 6 -> 0 inside cell 0, and the plus's bar 10 to the 4 after the equal sign: the first
    // taken match stays in its cell even though the other cell is listed first.
    std::vector<CellMask> target = row;
    target[0] = GlyphTable::CanonicalForm('0');
    target[1] = GlyphTable::CanonicalForm('-');
    target[4] = static_cast<CellMask>(target[4] | 1u);  // position 1 of the last cell
    const auto moves = solver.MovesBetween(row, target);
    ASSERT_TRUE(moves);
    EXPECT_EQ(*moves,
              (std::vector<MatchMove>{{{0, 7}, MatchPlace{0, 4}}, {{1, 10}, MatchPlace{4, 1}}}));
    // More matches needed than taken: no way there.
    target[2] = GlyphTable::CanonicalForm('8');
    EXPECT_FALSE(solver.MovesBetween(row, target));
    EXPECT_THROW(solver.MovesBetween(row, std::vector<CellMask>(2)), std::invalid_argument);
}

TEST(Solver, MinimumMoves) {
    const Solver game;
    EXPECT_EQ(game.MinimumMoves("1+1=2", 3), 0);
    EXPECT_EQ(game.MinimumMoves("6+4=4", 3), 1);
    EXPECT_EQ(game.MinimumMoves("11=1", 3), 2);
    EXPECT_EQ(game.MinimumMoves("1-1=1", 2), std::nullopt);
    EXPECT_EQ(Solver(MoveRules::MoveOnly).MinimumMoves("7=1", 2), std::nullopt);
}

TEST(Solver, BadInputIsAnOutOfRangeErrorThatSaysWhy) {
    const Solver solver;
    const auto message = [&](std::string_view equation, int moves) -> std::string {
        try {
            solver.Solve(equation, moves);
        } catch (const std::out_of_range& error) {
            return error.what();
        }
        return "(no error)";
    };
    EXPECT_EQ(message("6\xC3\x97"
                      "4=24",
                      1),
              "\"\xC3\x97\" at column 2 is not an equation character (0-9 + - * / =)");
    EXPECT_EQ(message("", 1), "the equation is empty");
    EXPECT_EQ(message(std::string(33, '1'), 1),
              "the equation has 33 characters; at most 32 can be solved");
    EXPECT_EQ(message("1+1=3", -1), "a move budget must be 0 to 6, not -1");
    EXPECT_EQ(message("1+1=3", 7), "a move budget must be 0 to 6, not 7");
    EXPECT_THROW(solver.Solve(std::vector<CellMask>{0x2000}, 1), std::out_of_range);
    EXPECT_TRUE(solver.Solve(std::vector<CellMask>{}, 2).empty());
    EXPECT_TRUE(solver.Solve(std::vector<CellMask>{0, 0}, 2).empty());
    EXPECT_EQ(solver.Solve(std::string(32, '8'), 1).size(), 0u);
}

// Every scramble is false, well formed, and leads back to its solution within the budget.
TEST(Solver, ScramblesLeadBackToTheirSolution) {
    for (const MoveRules rules : {MoveRules::Game, MoveRules::MoveOnly}) {
        const Solver solver(rules);
        for (const int moves : {1, 2}) {
            const auto puzzles = solver.Scrambles("9-5=4", moves);
            EXPECT_FALSE(puzzles.empty());
            EXPECT_TRUE(std::is_sorted(puzzles.begin(), puzzles.end()));
            for (const auto& puzzle : puzzles) {
                EXPECT_FALSE(Calculator::IsRight(puzzle)) << puzzle;
                const auto solutions = solver.Solve(puzzle, moves);
                EXPECT_TRUE(std::any_of(solutions.begin(), solutions.end(), [](const auto& s) {
                    return s.equation == "9-5=4";
                })) << puzzle;
            }
        }
        // With one move, 3-5=4 (9 loses its upper left match... to the 3) is among them.
        const auto one = solver.Scrambles("9-5=4", 1);
        EXPECT_NE(std::find(one.begin(), one.end(), "3+5=4"), one.end());
    }
}

}  // namespace
