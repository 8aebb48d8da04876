#include "solver/Solver.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <unordered_map>

#include "engine/log/Format.h"
#include "rules/Calculator.h"
#include "rules/SideValue.h"
#include "solver/CharacterClass.h"
#include "solver/EquationText.h"

namespace {

// One glyph a cell may end as, and what it takes to get there.
struct Option {
    CellMask mask = 0;
    char character = '\0';
    std::int8_t removed = 0;  // matches taken out of the cell
    std::int8_t added = 0;    // matches dropped into it
    bool form = false;        // an accepted form, not a hash look-alike
    // The next option of its class that takes more matches away: those between take as many
    // and drop in at least as many, so when this one drops in too many, so do they.
    std::uint8_t nextCost = 0;
};

// More matches than any budget: the cost of what cannot be done.
constexpr int Unreachable = 1000;

// The options of one cell, grouped by class and, within a class, cheapest first.
struct CellOptions {
    std::vector<Option> all;
    // The options of class c are all[classStart[c]] up to, not including, all[classStart[c+1]].
    std::array<std::uint8_t, ClassCount + 1> classStart{};
    // The most matches any option takes away and drops in, and the fewest of a class
    // (more than any budget for a class without options).
    int mostRemoved = 0;
    int mostAdded = 0;
    std::array<int, ClassCount> leastRemoved{};
    std::array<int, ClassCount> leastAdded{};
};

// The target lists of a row, one per cell.
using Options = std::vector<const CellOptions*>;

// Where a prefix of the row stands in the shape of a right equation: each side an optional sign,
// then numbers joined by single operators; one equal sign. The shape Calculator::IsRight asks
// for, followed while the row is built so that a hopeless prefix is cut at once.
enum Syntax : std::uint8_t {
    LeftStart,
    LeftSign,
    LeftNumber,
    LeftOperator,
    RightStart,
    RightSign,
    RightNumber,
    RightOperator,
};

constexpr bool OnLeft(Syntax state) {
    return state < RightStart;
}

// The classes that may come next, and where they lead.
constexpr bool Allowed(Syntax state, CharacterClass type) {
    switch (state) {
        case LeftStart:
        case RightStart:
            return type == DigitClass || type == SignClass;
        case LeftNumber:
            return true;
        case RightNumber:
            return type != EqualClass;
        default:
            return type == DigitClass;
    }
}

constexpr Syntax Next(Syntax state, CharacterClass type) {
    const bool left = OnLeft(state);
    switch (type) {
        case DigitClass:
            return left ? LeftNumber : RightNumber;
        case SignClass:
            if (state == LeftStart || state == RightStart) {
                return left ? LeftSign : RightSign;
            }
            return left ? LeftOperator : RightOperator;
        case ProductClass:
            return left ? LeftOperator : RightOperator;
        case EqualClass:
            break;
    }
    return RightStart;
}

// Cells still needed after this state before the row can be a right equation ("1=1").
constexpr int CellsStillNeeded(Syntax state) {
    constexpr int needed[] = {3, 3, 2, 3, 1, 1, 0, 1};
    return needed[state];
}

// One class that may come next in a state: where it leads, and how many cells must follow.
struct Transition {
    CharacterClass type;
    Syntax next;
    std::uint8_t cellsAfter;
};

struct Transitions {
    std::array<Transition, ClassCount> steps{};
    std::uint8_t count = 0;
    constexpr const Transition* begin() const { return steps.data(); }
    constexpr const Transition* end() const { return steps.data() + count; }
};

// Allowed, Next and CellsStillNeeded for every state, worked out by the compiler: the walks
// look them up at every step.
constexpr std::array<Transitions, RightOperator + 1> TransitionTable = [] {
    std::array<Transitions, RightOperator + 1> table{};
    for (int state = LeftStart; state <= RightOperator; ++state) {
        Transitions& from = table[static_cast<std::size_t>(state)];
        for (int type = 0; type < ClassCount; ++type) {
            const auto syntax = static_cast<Syntax>(state);
            const auto kind = static_cast<CharacterClass>(type);
            if (Allowed(syntax, kind)) {
                const Syntax next = Next(syntax, kind);
                from.steps[from.count++] = {kind, next,
                                            static_cast<std::uint8_t>(CellsStillNeeded(next))};
            }
        }
    }
    return table;
}();

// The most cells any state still needs after a step; rows with more cells left than this after
// a step can take every step.
constexpr std::size_t MostCellsAfter = 3;

// The steps of TransitionTable that leave enough cells after them, by the number of cells left
// after the step (at most MostCellsAfter) and the state: a walk takes these without checking.
constexpr std::array<std::array<Transitions, RightOperator + 1>, MostCellsAfter + 1> FittingSteps =
    [] {
        std::array<std::array<Transitions, RightOperator + 1>, MostCellsAfter + 1> table{};
        for (std::size_t left = 0; left <= MostCellsAfter; ++left) {
            for (std::size_t state = 0; state <= RightOperator; ++state) {
                Transitions& fitting = table[left][state];
                for (const Transition& step : TransitionTable[state]) {
                    if (step.cellsAfter <= left) {
                        fitting.steps[fitting.count++] = step;
                    }
                }
            }
        }
        return table;
    }();

static_assert(std::all_of(TransitionTable.begin(), TransitionTable.end(),
                          [](const Transitions& from) {
                              return std::all_of(from.begin(), from.end(),
                                                 [](const Transition& step) {
                                                     return step.cellsAfter <= MostCellsAfter;
                                                 });
                          }));

// The steps a walk may take from `state` at a cell with `cellsAfter` cells after it.
constexpr const Transitions& StepsFrom(Syntax state, std::size_t cellsAfter) {
    return FittingSteps[std::min(cellsAfter, MostCellsAfter)][state];
}

constexpr int CountMatches(unsigned mask) {
    mask = mask - ((mask >> 1) & 0x5555u);
    mask = (mask & 0x3333u) + ((mask >> 2) & 0x3333u);
    mask = (mask + (mask >> 4)) & 0x0F0Fu;
    return static_cast<int>((mask + (mask >> 8)) & 0x1Fu);
}

void CheckBudget(int moves) {
    if (moves < 0 || moves > Solver::MaxMoves) {
        throw std::out_of_range(
            Engine::Format("a move budget must be 0 to {0}, not {1}", Solver::MaxMoves, moves));
    }
}

void CheckLength(std::size_t cells) {
    if (cells > static_cast<std::size_t>(Solver::MaxCells)) {
        throw std::out_of_range(Engine::Format(
            "the equation has {0} characters; at most {1} can be solved", cells, Solver::MaxCells));
    }
}

[[noreturn]] void TooBig(std::string_view what, int budget) {
    throw SearchTooBig(
        Engine::Format("{0} within {1}; ask for fewer moves or a shorter equation", what,
                       Engine::Format("{0} move{1}", budget, budget == 1 ? "" : "s")));
}

// Counts the steps of a search and ends it when they pass Solver::MaxSteps.
class StepCounter {
public:
    explicit StepCounter(int budget) : budget(budget) {}
    void Step() {
        if (++steps > Solver::MaxSteps) [[unlikely]] {
            Stop();
        }
    }

private:
    [[noreturn, gnu::noinline, gnu::cold]] void Stop() const {
        TooBig(Engine::Format("more than {0} rows to try", Solver::MaxSteps), budget);
    }

    int budget;
    std::uint64_t steps = 0;
};

// Whether option a is never worse than b for the same character: it takes no more moves and
// leaves at least as many matches to spare (under MoveOnly: exactly as many).
bool Dominates(const Option& a, const Option& b, MoveRules rules) {
    const int spareA = a.removed - a.added;
    const int spareB = b.removed - b.added;
    const bool spare = rules == MoveRules::Game ? spareA >= spareB : spareA == spareB;
    return a.removed <= b.removed && spare;
}

CellOptions Group(std::vector<Option> options) {
    std::stable_sort(options.begin(), options.end(), [](const Option& a, const Option& b) {
        const auto ka = ClassOf(a.character);
        const auto kb = ClassOf(b.character);
        if (ka != kb) {
            return ka < kb;
        }
        return a.removed != b.removed ? a.removed < b.removed : a.added < b.added;
    });
    for (std::size_t i = options.size(); i-- > 0;) {
        const bool last = i + 1 == options.size() ||
                          ClassOf(options[i + 1].character) != ClassOf(options[i].character);
        options[i].nextCost = static_cast<std::uint8_t>(
            last || options[i + 1].removed != options[i].removed ? i + 1 : options[i + 1].nextCost);
    }
    CellOptions cell;
    cell.all = std::move(options);
    std::size_t at = 0;
    for (int type = 0; type < ClassCount; ++type) {
        cell.classStart[static_cast<std::size_t>(type)] = static_cast<std::uint8_t>(at);
        while (at < cell.all.size() && ClassOf(cell.all[at].character) == type) {
            ++at;
        }
    }
    cell.classStart[ClassCount] = static_cast<std::uint8_t>(at);
    cell.leastRemoved.fill(Unreachable);
    cell.leastAdded.fill(Unreachable);
    for (const Option& option : cell.all) {
        const auto type = static_cast<std::size_t>(ClassOf(option.character));
        cell.mostRemoved = std::max<int>(cell.mostRemoved, option.removed);
        cell.mostAdded = std::max<int>(cell.mostAdded, option.added);
        cell.leastRemoved[type] = std::min<int>(cell.leastRemoved[type], option.removed);
        cell.leastAdded[type] = std::min<int>(cell.leastAdded[type], option.added);
    }
    return cell;
}

// The glyphs a cell holding `start` may end as within the budget.
CellOptions MakeTargetOptions(CellMask start, int budget, MoveRules rules) {
    std::vector<Option> all;
    for (const CellMask mask : GlyphTable::ReadableMasks()) {
        const int removed = CountMatches(static_cast<unsigned>(start & ~mask));
        const int added = CountMatches(static_cast<unsigned>(mask & ~start));
        if (removed <= budget && added <= budget) {
            all.push_back({mask, GlyphTable::Read(mask), static_cast<std::int8_t>(removed),
                           static_cast<std::int8_t>(added), GlyphTable::IsForm(mask)});
        }
    }
    // Among options of one character keep only those no other one beats; forms before
    // look-alikes so that a shown solution draws like the glyph it reads as.
    std::sort(all.begin(), all.end(), [](const Option& a, const Option& b) {
        if (a.removed != b.removed) {
            return a.removed < b.removed;
        }
        if (a.added != b.added) {
            return a.added < b.added;
        }
        if (a.form != b.form) {
            return a.form;
        }
        return a.mask < b.mask;
    });
    std::vector<Option> kept;
    for (const Option& option : all) {
        const bool beaten = std::any_of(kept.begin(), kept.end(), [&](const Option& other) {
            return other.character == option.character && Dominates(other, option, rules);
        });
        if (!beaten) {
            kept.push_back(option);
        }
    }
    return Group(std::move(kept));
}

// The target lists are made once per starting glyph, budget and rules, when a search first
// needs them, and kept for the life of the program: a search over level equations touches only
// a few dozen of the 2 x 7 x 8192 there can be.
const CellOptions& TargetOptionsOf(CellMask start, int budget, MoveRules rules) {
    constexpr std::size_t Budgets = Solver::MaxMoves + 1;
    static std::array<std::atomic<const CellOptions*>, 2 * Budgets * GlyphTable::MaskCount> made{};
    const std::size_t at =
        ((rules == MoveRules::Game ? 0 : Budgets) + static_cast<std::size_t>(budget)) *
            GlyphTable::MaskCount +
        start;
    const CellOptions* options = made[at].load(std::memory_order_acquire);
    if (!options) {
        auto fresh = std::make_unique<const CellOptions>(MakeTargetOptions(start, budget, rules));
        if (made[at].compare_exchange_strong(options, fresh.get(), std::memory_order_acq_rel)) {
            options = fresh.release();  // kept: the table owns it from now on
        }
    }
    return *options;
}

Options TargetOptions(std::span<const CellMask> row, int budget, MoveRules rules) {
    Options options;
    options.reserve(row.size());
    for (const CellMask start : row) {
        options.push_back(&TargetOptionsOf(start, budget, rules));
    }
    return options;
}

// Bounds on what the cells from a given one to the end can still take away and drop in.
class SuffixBounds {
public:
    SuffixBounds(const Options& options, int budget, MoveRules rules)
        : budget(budget), rules(rules), maxRemoved{}, maxAdded{}, leastRemoved{}, leastAdded{} {
        for (std::size_t i = options.size(); i-- > 0;) {
            maxRemoved[i] = std::min(budget, maxRemoved[i + 1] + options[i]->mostRemoved);
            maxAdded[i] = std::min(budget, maxAdded[i + 1] + options[i]->mostAdded);
        }
        // The cheapest way to end the row from every cell and state, taking away and dropping in
        // counted apart: a prefix that cannot end within the budget is not walked on.
        for (auto& states : leastRemoved) {
            states.fill(Never);
        }
        for (auto& states : leastAdded) {
            states.fill(Never);
        }
        const std::size_t cells = options.size();
        leastRemoved[cells][RightNumber] = 0;
        leastAdded[cells][RightNumber] = 0;
        for (std::size_t i = cells; i-- > 0;) {
            const auto& classRemoved = options[i]->leastRemoved;
            const auto& classAdded = options[i]->leastAdded;
            for (int state = LeftStart; state <= RightOperator; ++state) {
                for (const Transition& step : TransitionTable[static_cast<std::size_t>(state)]) {
                    const auto type = static_cast<std::size_t>(step.type);
                    int& removed = leastRemoved[i][static_cast<std::size_t>(state)];
                    int& added = leastAdded[i][static_cast<std::size_t>(state)];
                    removed =
                        std::min(removed, classRemoved[type] + leastRemoved[i + 1][step.next]);
                    added = std::min(added, classAdded[type] + leastAdded[i + 1][step.next]);
                }
            }
        }
        // The steps worth taking from every cell and state: those whose cheapest option still
        // lets the row end within the budget, in the order of TransitionTable.
        for (std::size_t i = 0; i < cells; ++i) {
            const CellOptions& cell = *options[i];
            for (std::size_t state = LeftStart; state <= RightOperator; ++state) {
                Steps& worth = steps[i][state];
                worth.count = 0;
                for (const Transition& step : TransitionTable[state]) {
                    const auto type = static_cast<std::size_t>(step.type);
                    const int restRemoved = leastRemoved[i + 1][step.next];
                    const int restAdded = leastAdded[i + 1][step.next];
                    if (cell.leastRemoved[type] + restRemoved <= budget &&
                        cell.leastAdded[type] + restAdded <= budget) {
                        worth.steps[worth.count++] = {
                            step.type,
                            step.next,
                            cell.classStart[type],
                            cell.classStart[type + 1],
                            static_cast<std::int16_t>(restRemoved),
                            static_cast<std::int16_t>(restAdded),
                        };
                    }
                }
            }
        }
    }

    // One step from a cell and state, with the options of its class in that cell and the
    // fewest matches the cells after it must take away and drop in.
    struct Step {
        CharacterClass type;
        Syntax next;
        std::uint8_t first;  // the options cell.all[first .. end)
        std::uint8_t end;
        std::int16_t restRemoved;
        std::int16_t restAdded;
    };
    struct Steps {
        std::array<Step, ClassCount> steps;
        std::uint8_t count;
        const Step* begin() const { return steps.data(); }
        const Step* end() const { return steps.data() + count; }
    };

    // The steps from `cell` in `state` that some option of the cell can take within the budget,
    // with the cheapest end of the row; the others would find no option to take.
    const Steps& StepsWorthTaking(std::size_t cell, Syntax state) const {
        return steps[cell][state];
    }

    // The fewest matches the cells from `cell` on must take away, and drop in, to end a row
    // begun in `state`; more than any budget when it cannot be ended.
    int LeastRemoved(std::size_t cell, Syntax state) const { return leastRemoved[cell][state]; }
    int LeastAdded(std::size_t cell, Syntax state) const { return leastAdded[cell][state]; }

    // Whether the cells from `cell` on can still balance the matches: those needed must come
    // from there, and under MoveOnly those taken must find room there.
    bool CanBalance(std::size_t cell, int removed, int added) const {
        return !OwesTooMany(cell, removed, added) && CanPlaceSpare(cell, removed, added);
    }
    // Whether more matches are needed than the cells from `cell` on can still give.
    bool OwesTooMany(std::size_t cell, int removed, int added) const {
        return added - removed > std::min(budget - removed, maxRemoved[cell]);
    }
    // Under MoveOnly, whether the matches taken beyond those needed find room from `cell` on.
    bool CanPlaceSpare(std::size_t cell, int removed, int added) const {
        return rules == MoveRules::Game || removed - added <= maxAdded[cell];
    }

    bool Balanced(int removed, int added) const {
        return rules == MoveRules::Game ? added <= removed : added == removed;
    }

private:
    int budget;
    MoveRules rules;
    static constexpr int Never = Unreachable;
    std::array<int, Solver::MaxCells + 1> maxRemoved;
    std::array<int, Solver::MaxCells + 1> maxAdded;
    std::array<std::array<int, RightOperator + 1>, Solver::MaxCells + 1> leastRemoved;
    std::array<std::array<int, RightOperator + 1>, Solver::MaxCells + 1> leastAdded;
    std::array<std::array<Steps, RightOperator + 1>, Solver::MaxCells> steps;  // filled for the row
};

// Depth-first over the cells, one option per cell: the leaf sees every well-formed row within
// the budget and returns false to end the walk.
template <class Leaf>
class Walk {
public:
    Walk(const Options& options, int budget, MoveRules rules, Leaf& leaf)
        : options(options),
          bounds(options, budget, rules),
          budget(budget),
          leaf(leaf),
          counter(budget) {}

    void Run() { Visit(0, 0, 0, LeftStart); }

private:
    void Visit(std::size_t cell, int removed, int added, Syntax syntax) {
        counter.Step();
        const std::size_t cells = options.size();
        if (cell == cells) {
            if (syntax == RightNumber && bounds.Balanced(removed, added) &&
                !leaf(std::string_view(text.data(), cells), std::span(chosen.data(), cells),
                      removed, added)) {
                stopped = true;
            }
            return;
        }
        // Branches are cut before they are entered: the walk spends its time in the loops.
        const CellOptions& cellOptions = *options[cell];
        for (const Transition& step : StepsFrom(syntax, cells - cell - 1)) {
            const CharacterClass kind = step.type;
            const Syntax next = step.next;
            const int type = kind;
            const int restRemoved = bounds.LeastRemoved(cell + 1, next);
            const int restAdded = bounds.LeastAdded(cell + 1, next);
            for (std::size_t i = cellOptions.classStart[static_cast<std::size_t>(type)];
                 i < cellOptions.classStart[static_cast<std::size_t>(type) + 1]; ++i) {
                const Option& option = cellOptions.all[i];
                const int nowRemoved = removed + option.removed;
                const int nowAdded = added + option.added;
                if (stopped || nowRemoved + restRemoved > budget) {
                    break;  // cheapest first within a class
                }
                if (nowAdded + restAdded > budget) {
                    i = option.nextCost - 1u;
                    continue;
                }
                if (bounds.OwesTooMany(cell + 1, nowRemoved, nowAdded)) {
                    i = option.nextCost - 1u;
                    continue;
                }
                if (!bounds.CanPlaceSpare(cell + 1, nowRemoved, nowAdded)) {
                    continue;
                }
                text[cell] = option.character;
                chosen[cell] = option.mask;
                Visit(cell + 1, nowRemoved, nowAdded, next);
            }
        }
    }

    const Options& options;
    SuffixBounds bounds;
    int budget;
    Leaf& leaf;
    StepCounter counter;
    std::array<char, Solver::MaxCells> text{};
    std::array<CellMask, Solver::MaxCells> chosen{};
    bool stopped = false;
};

// Finds the right rows by meeting in the middle at the equal sign. A first walk lists every left
// side, up to and including an equal sign, with its value; those of one equal sign are then put
// in buckets by value, and a second walk over the right sides that can follow that equal sign
// matches each with the left sides of its value. That costs the sum of the two sides' variants
// instead of their product, and only the left sides are kept: far fewer than the right ones,
// since the left walk is cut by the budget the rest of the row needs. Values are carried along
// the walks, so each character is evaluated once per branch. `found` gets the option index of
// every cell and returns false to end the search.
template <class Found>
class SolutionSearch {
public:
    SolutionSearch(const Options& options, int budget, MoveRules rules, Found& found)
        : options(options),
          bounds(options, budget, rules),
          budget(budget),
          found(found),
          counter(budget) {}

    void Run() {
        VisitLeft(0, 0, 0, LeftStart, SideValue());
        GroupByEqualSign();
        for (std::size_t equal = 0; equal + 1 < options.size() && !stopped; ++equal) {
            Heads& left = heads[equal];
            if (left.count == 0) {
                continue;
            }
            Index(left);
            current = &left;
            currentEqual = equal;
            WalkRight(equal + 1, 0, 0, RightStart, SideValue());
        }
    }

private:
    // One way to fill the cells up to and including an equal sign.
    struct Head {
        std::int32_t value;
        std::int8_t removed;
        std::int8_t added;
        std::uint8_t equal;     // the cell of its equal sign
        std::uint32_t choices;  // offset of its option indices in `pool`
    };
    // The left sides of one equal sign: a stretch of `list`, in buckets by value.
    struct Heads {
        std::uint32_t first = 0;  // list[first .. first + count)
        std::uint32_t count = 0;
        std::uint32_t bucketFirst = 0;  // bucket b is list[first + starts[bucketFirst + b] ..
                                        // first + starts[bucketFirst + b + 1])
        int shift = 31;                 // 32 less the bits of a bucket number
        int leastRemoved = 0;           // the fewest any of them takes away, and drops in
        int leastAdded = 0;

        std::uint32_t BucketOf(std::int32_t value) const {
            return (static_cast<std::uint32_t>(value) * 0x9E3779B1u) >> shift;
        }
    };

    void VisitLeft(std::size_t cell, int removed, int added, Syntax syntax, const SideValue& side) {
        counter.Step();
        // Held in locals: the stores into `choice` could otherwise be taken to change them.
        const Option* const all = options[cell]->all.data();
        for (const auto& step : bounds.StepsWorthTaking(cell, syntax)) {
            const CharacterClass kind = step.type;
            const Syntax next = step.next;
            std::optional<std::int32_t> leftValue;
            if (kind == EqualClass && !(leftValue = side.Value())) {
                continue;  // a division by zero or a number beyond 32 bits: never right
            }
            // What this cell may still take away and drop in, with the cheapest end of the row.
            const int roomRemoved = budget - removed - step.restRemoved;
            const int roomAdded = budget - added - step.restAdded;
            const std::size_t end = step.end;
            for (std::size_t i = step.first; i < end; ++i) {
                const Option& option = all[i];
                if (option.removed > roomRemoved) {
                    break;  // cheapest first within a class
                }
                const int nowRemoved = removed + option.removed;
                const int nowAdded = added + option.added;
                if (option.added > roomAdded ||
                    bounds.OwesTooMany(cell + 1, nowRemoved, nowAdded)) {
                    i = option.nextCost - 1u;  // the rest of this cost drop in no fewer
                    continue;
                }
                if (!bounds.CanPlaceSpare(cell + 1, nowRemoved, nowAdded)) {
                    continue;
                }
                choice[cell] = static_cast<std::uint8_t>(i);
                if (kind == EqualClass) {
                    Keep(cell, *leftValue, nowRemoved, nowAdded);
                    continue;
                }
                SideValue longer = side;
                if (longer.Push(option.character)) {
                    VisitLeft(cell + 1, nowRemoved, nowAdded, next, longer);
                }
            }
        }
    }

    // The left side now in `choice`, of value `value`, ends with the equal sign in `equal`.
    void Keep(std::size_t equal, std::int32_t value, int removed, int added) {
        if (list.size() == Solver::MaxSides) {
            TooBig(Engine::Format("more than {0} left sides", Solver::MaxSides), budget);
        }
        const std::size_t at = poolUsed;
        list.push_back({value, static_cast<std::int8_t>(removed), static_cast<std::int8_t>(added),
                        static_cast<std::uint8_t>(equal), static_cast<std::uint32_t>(at)});
        if (poolUsed + Solver::MaxCells > pool.size()) {
            pool.resize(std::max<std::size_t>(2 * pool.size(), 1024));
        }
        std::copy_n(choice.begin(), equal + 1, pool.begin() + static_cast<std::ptrdiff_t>(at));
        poolUsed += equal + 1;
        Heads& left = heads[equal];
        left.leastRemoved = left.count == 0 ? removed : std::min(left.leastRemoved, removed);
        left.leastAdded = left.count == 0 ? added : std::min(left.leastAdded, added);
        ++left.count;
    }

    // Puts the left sides of each equal sign together, in the order they were found.
    void GroupByEqualSign() {
        std::uint32_t first = 0;
        for (Heads& left : heads) {
            left.first = first;
            first += left.count;
        }
        scratch.resize(list.size());
        std::array<std::uint32_t, Solver::MaxCells> next{};
        for (std::size_t e = 0; e < heads.size(); ++e) {
            next[e] = heads[e].first;
        }
        for (const Head& head : list) {
            scratch[next[head.equal]++] = head;
        }
        list.swap(scratch);
    }

    // Sorts the left sides of one equal sign into about as many buckets as there are of them,
    // keeping their order within a bucket.
    void Index(Heads& left) {
        int bits = 1;
        while (bits < 24 && (std::size_t{1} << bits) < left.count) {
            ++bits;
        }
        left.shift = 32 - bits;
        const std::size_t buckets = std::size_t{1} << bits;
        left.bucketFirst = static_cast<std::uint32_t>(bucketStarts.size());
        bucketStarts.resize(bucketStarts.size() + buckets + 1, 0);
        std::uint32_t* starts = bucketStarts.data() + left.bucketFirst;
        Head* own = list.data() + left.first;
        for (std::uint32_t i = 0; i < left.count; ++i) {
            ++starts[left.BucketOf(own[i].value) + 1];
        }
        for (std::size_t b = 0; b < buckets; ++b) {
            starts[b + 1] += starts[b];
        }
        cursors.assign(starts, starts + buckets);
        scratch.resize(left.count);
        for (std::uint32_t i = 0; i < left.count; ++i) {
            scratch[cursors[left.BucketOf(own[i].value)]++] = own[i];
        }
        std::copy(scratch.begin(), scratch.begin() + left.count, own);
    }

    // The right sides after the equal sign in `currentEqual`, each matched as it is completed.
    void WalkRight(std::size_t cell, int removed, int added, Syntax syntax, const SideValue& side) {
        counter.Step();
        const std::size_t cells = options.size();
        if (cell == cells) {
            if (syntax == RightNumber) {
                if (const auto value = side.Value()) {
                    Match(*value, removed, added);
                }
            }
            return;
        }
        // Held in locals: the stores into `choice` could otherwise be taken to change them.
        const Option* const all = options[cell]->all.data();
        // With the cheapest left side of this equal sign, the row must still end in the budget.
        const int leftRemoved = current->leastRemoved;
        const int leftAdded = current->leastAdded;
        for (const auto& step : bounds.StepsWorthTaking(cell, syntax)) {
            if (stopped) {
                return;
            }
            const Syntax next = step.next;
            const int roomRemoved = budget - removed - leftRemoved - step.restRemoved;
            const int roomAdded = budget - added - leftAdded - step.restAdded;
            const std::size_t end = step.end;
            for (std::size_t i = step.first; i < end; ++i) {
                const Option& option = all[i];
                if (option.removed > roomRemoved) {
                    break;
                }
                const int nowRemoved = removed + option.removed;
                const int nowAdded = added + option.added;
                if (option.added > roomAdded) {
                    i = option.nextCost - 1u;
                    continue;
                }
                SideValue longer = side;
                if (longer.Push(option.character)) {
                    choice[cell] = static_cast<std::uint8_t>(i);
                    WalkRight(cell + 1, nowRemoved, nowAdded, next, longer);
                }
            }
        }
    }

    // The right side now in `choice`, of value `value`, with every left side of that value.
    void Match(std::int32_t value, int removed, int added) {
        const Heads& left = *current;
        const std::uint32_t bucket = left.BucketOf(value);
        const std::uint32_t* starts = bucketStarts.data() + left.bucketFirst;
        const Head* own = list.data() + left.first;
        for (std::uint32_t at = starts[bucket]; at < starts[bucket + 1] && !stopped; ++at) {
            const Head& head = own[at];
            const int totalRemoved = removed + head.removed;
            const int totalAdded = added + head.added;
            if (head.value != value || totalRemoved > budget ||
                !bounds.Balanced(totalRemoved, totalAdded)) {
                continue;
            }
            std::copy_n(pool.begin() + head.choices, currentEqual + 1, choice.begin());
            if (!found(std::span<const std::uint8_t>(choice.data(), options.size()), totalRemoved,
                       totalAdded)) {
                stopped = true;
            }
        }
    }

    const Options& options;
    SuffixBounds bounds;
    int budget;
    Found& found;
    StepCounter counter;
    std::array<Heads, Solver::MaxCells> heads{};  // by the cell of the equal sign
    // Shared by the left sides of every equal sign, so that a search allocates a few times only.
    std::vector<Head> list;
    std::vector<std::uint8_t> pool;  // option indices of the left sides' cells
    std::size_t poolUsed = 0;        // of `pool`, grown ahead in large steps
    std::vector<std::uint32_t> bucketStarts;
    std::vector<std::uint32_t> cursors;
    std::vector<Head> scratch;
    const Heads* current = nullptr;
    std::size_t currentEqual = 0;
    std::array<std::uint8_t, Solver::MaxCells> choice{};
    bool stopped = false;
};

struct Best {
    int cost = 0;
    int lookAlikes = 0;
    int deletions = 0;
    std::array<std::uint8_t, Solver::MaxCells> choice{};
};

// Keeps the cheapest row per equation text; among equally cheap ones the one with fewer
// look-alike cells, then fewer deletions, so a shown solution is the plainest; among rows alike
// in that too the one a walk through the options, cell by cell, meets first.
struct CollectSolutions {
    const Options& options;
    int budget;
    std::unordered_map<std::string, Best> found;
    std::string text;

    bool operator()(std::span<const std::uint8_t> choice, int removed, int added) {
        text.clear();
        int lookAlikes = 0;
        for (std::size_t i = 0; i < choice.size(); ++i) {
            const Option& option = options[i]->all[choice[i]];
            text += option.character;
            lookAlikes += option.form ? 0 : 1;
        }
        const int deletions = removed - added;
        auto [it, fresh] = found.try_emplace(text);
        if (fresh && found.size() > Solver::MaxSolutions) {
            TooBig(Engine::Format("more than {0} solutions", Solver::MaxSolutions), budget);
        }
        Best& best = it->second;
        const auto key = [](int cost, int look, int del) { return std::array{cost, look, del}; };
        const auto now = key(removed, lookAlikes, deletions);
        const auto before = key(best.cost, best.lookAlikes, best.deletions);
        if (fresh || now < before ||
            (now == before &&
             std::lexicographical_compare(choice.begin(), choice.end(), best.choice.begin(),
                                          best.choice.begin() + choice.size()))) {
            best.cost = removed;
            best.lookAlikes = lookAlikes;
            best.deletions = deletions;
            std::copy(choice.begin(), choice.end(), best.choice.begin());
        }
        return true;
    }

    // The row of a kept solution.
    std::vector<CellMask> RowOf(const Best& best) const {
        std::vector<CellMask> row;
        row.reserve(options.size());
        for (std::size_t i = 0; i < options.size(); ++i) {
            row.push_back(options[i]->all[best.choice[i]].mask);
        }
        return row;
    }
};

struct FindAny {
    bool found = false;

    bool operator()(std::span<const std::uint8_t>, int, int) {
        found = true;
        return false;
    }
};

struct CollectScrambles {
    int budget;
    std::vector<std::string> found;

    bool operator()(std::string_view text, std::span<const CellMask>, int, int) {
        if (!Calculator::IsRight(text)) {
            if (found.size() == Solver::MaxSolutions) {
                TooBig(Engine::Format("more than {0} scrambles", Solver::MaxSolutions), budget);
            }
            found.emplace_back(text);
        }
        return true;
    }
};

int FirstEqual(std::span<const CellMask> row) {
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (GlyphTable::Read(row[i]) == Calculator::Equal) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

std::string_view ToString(MoveRules rules) {
    return rules == MoveRules::Game ? "game" : "move-only";
}

std::optional<MoveRules> ParseMoveRules(std::string_view text) {
    if (text == "game") {
        return MoveRules::Game;
    }
    if (text == "move-only") {
        return MoveRules::MoveOnly;
    }
    return std::nullopt;
}

std::vector<CellMask> Solver::RowOf(std::string_view equation) {
    if (const auto error = EquationText::AlphabetError(equation)) {
        throw std::out_of_range(*error);
    }
    CheckLength(equation.size());
    std::vector<CellMask> row;
    row.reserve(equation.size());
    for (const char c : equation) {
        row.push_back(GlyphTable::CanonicalForm(c));
    }
    return row;
}

std::vector<Solution> Solver::Solve(std::string_view equation, int moves) const {
    return Solve(RowOf(equation), moves);
}

std::vector<Solution> Solver::Solve(std::span<const CellMask> row, int moves) const {
    CheckBudget(moves);
    CheckLength(row.size());
    for (const CellMask mask : row) {
        if (mask >= GlyphTable::MaskCount) {
            throw std::out_of_range("a cell holds positions beyond 13");
        }
    }
    if (row.empty()) {
        return {};  // nothing reads as a right equation
    }
    const Options options = TargetOptions(row, moves, rules);
    CollectSolutions collect{options, moves, {}, {}};
    SolutionSearch(options, moves, rules, collect).Run();

    std::vector<Solution> solutions;
    solutions.reserve(collect.found.size());
    for (auto& [text, best] : collect.found) {
        auto end = collect.RowOf(best);
        auto path = MovesBetween(row, end);
        solutions.push_back({text, best.cost, std::move(end), std::move(*path)});
    }
    std::sort(solutions.begin(), solutions.end(), [](const Solution& a, const Solution& b) {
        return a.cost != b.cost ? a.cost < b.cost : a.equation < b.equation;
    });
    return solutions;
}

std::optional<int> Solver::MinimumMoves(std::string_view equation, int limit) const {
    CheckBudget(limit);
    const auto row = RowOf(equation);
    if (Calculator::IsRight(equation)) {
        return 0;
    }
    for (int moves = 1; moves <= limit; ++moves) {
        const Options options = TargetOptions(row, moves, rules);
        FindAny find;
        SolutionSearch(options, moves, rules, find).Run();
        if (find.found) {
            return moves;
        }
    }
    return std::nullopt;
}

std::vector<std::string> Solver::Scrambles(std::string_view solution, int moves) const {
    CheckBudget(moves);
    const auto target = RowOf(solution);
    // Played backwards, the matches a puzzle cell holds beyond the solution's are the ones the
    // player takes away, and the ones it lacks are the ones the player drops in.
    std::vector<CellOptions> lists;
    lists.reserve(target.size());
    for (const CellMask cell : target) {
        std::vector<Option> all;
        for (const char c : std::string_view("0123456789+-*/=")) {
            const CellMask mask = GlyphTable::CanonicalForm(c);
            const int removed = CountMatches(static_cast<unsigned>(mask & ~cell));
            const int added = CountMatches(static_cast<unsigned>(cell & ~mask));
            if (removed <= moves && added <= moves) {
                all.push_back({mask, c, static_cast<std::int8_t>(removed),
                               static_cast<std::int8_t>(added), true});
            }
        }
        lists.push_back(Group(std::move(all)));
    }
    Options options;
    for (const CellOptions& list : lists) {
        options.push_back(&list);
    }
    CollectScrambles collect{moves, {}};
    Walk(options, moves, rules, collect).Run();
    std::sort(collect.found.begin(), collect.found.end());
    return collect.found;
}

std::optional<std::vector<MatchMove>> Solver::MovesBetween(std::span<const CellMask> start,
                                                           std::span<const CellMask> target) const {
    if (start.size() != target.size()) {
        throw std::invalid_argument("target: a row of another length than start");
    }
    // At most 13 places a cell: on the stack for the rows a solve asks this for, once per
    // solution (left uninitialised: only what is filled in is read); a longer row gets them from
    // the heap.
    struct Place {
        int cell;
        int position;
    };
    constexpr std::size_t StackPlaces = static_cast<std::size_t>(Solver::MaxCells) * 13;
    const std::size_t places = start.size() * GlyphTable::PositionCount;
    std::array<Place, 2 * StackPlaces> onStack;
    std::vector<Place> onHeap(places > StackPlaces ? 2 * places : 0);
    const std::span<Place> storage =
        places > StackPlaces ? std::span<Place>(onHeap) : std::span<Place>(onStack);
    const std::span<Place> taken = storage.first(storage.size() / 2);
    const std::span<Place> needed = storage.last(storage.size() / 2);
    std::size_t takenCount = 0;
    std::size_t neededCount = 0;
    for (std::size_t i = 0; i < start.size(); ++i) {
        for (int position = 1; position <= GlyphTable::PositionCount; ++position) {
            const unsigned bit = 1u << (position - 1);
            if ((start[i] & bit) && !(target[i] & bit)) {
                taken[takenCount++] = {static_cast<int>(i), position};
            } else if (!(start[i] & bit) && (target[i] & bit)) {
                needed[neededCount++] = {static_cast<int>(i), position};
            }
        }
    }
    if (neededCount > takenCount || (rules == MoveRules::MoveOnly && neededCount != takenCount)) {
        return std::nullopt;
    }

    int equal = FirstEqual(start);
    if (equal < 0) {
        equal = FirstEqual(target);
    }
    const auto side = [equal](int cell) {
        return equal < 0 ? 0 : (cell < equal ? -1 : (cell > equal ? 1 : 0));
    };
    constexpr std::size_t None = ~std::size_t{0};
    std::vector<std::size_t> destination(takenCount, None);  // index into `needed`
    std::vector<bool> used(neededCount, false);
    const auto pair = [&](auto&& fits) {
        for (std::size_t t = 0; t < takenCount; ++t) {
            for (std::size_t n = 0; n < neededCount && destination[t] == None; ++n) {
                if (!used[n] && fits(taken[t], needed[n])) {
                    destination[t] = n;
                    used[n] = true;
                }
            }
        }
    };
    pair([](const Place& a, const Place& b) { return a.cell == b.cell; });
    pair([&](const Place& a, const Place& b) { return side(a.cell) == side(b.cell); });
    pair([](const Place&, const Place&) { return true; });

    const auto place = [](const Place& p) { return MatchPlace{p.cell, p.position}; };
    std::vector<MatchMove> moves;
    moves.reserve(takenCount);
    for (std::size_t t = 0; t < takenCount; ++t) {
        if (destination[t] != None) {
            moves.push_back({place(taken[t]), place(needed[destination[t]])});
        }
    }
    for (std::size_t t = 0; t < takenCount; ++t) {
        if (destination[t] == None) {
            moves.push_back({place(taken[t]), std::nullopt});
        }
    }
    return moves;
}
