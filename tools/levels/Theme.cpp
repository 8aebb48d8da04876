/*
 * Labels a puzzle by comparing its row with the solved row and by reading the solution's moves.
 * ThemesOf sends both through four passes that add to one shared ThemeSet; it drops duplicates and
 * lists in AllThemes order, so the order of the passes does not matter. Rows are read one
 * character per cell, so a move's cell number indexes them directly. The remaining functions turn
 * themes into names and back, search titles for words and compare puzzles for near repeats.
 */
#include "tools/levels/Theme.h"

#include <algorithm>
#include <cctype>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsSign(char c) {
    return c == '+' || c == '-';
}

bool IsProduct(char c) {
    return c == '*' || c == '/';
}

// The numbers and operators of one side, in order ("12+3" gives "12", "+", "3").
std::vector<std::string_view> Tokens(std::string_view side) {
    // The views point into `side`, so its text must outlive them. No token is empty, which lets
    // callers read its first character unchecked.
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < side.size()) {
        // Starting one past `i` makes a non-digit a token of its own and guarantees that the loop
        // advances.
        std::size_t end = i + 1;
        if (IsDigit(side[i])) {
            while (end < side.size() && IsDigit(side[end])) {
                ++end;
            }
        }
        tokens.push_back(side.substr(i, end - i));
        i = end;
    }
    return tokens;
}

int Numbers(std::string_view side) {
    const auto tokens = Tokens(side);
    return static_cast<int>(std::count_if(tokens.begin(), tokens.end(),
                                          [](std::string_view t) { return IsDigit(t[0]); }));
}

// The number a token stands for without its leading zeros ("007" is "7").
std::string_view Stripped(std::string_view number) {
    const std::size_t first = number.find_first_not_of('0');
    // A number made only of zeros has no other digit to start from, so "000" becomes "0".
    return first == std::string_view::npos ? std::string_view("0") : number.substr(first);
}

// x*0, 0*x, 0/x, x+0, 0+x, x-0, x*1, 1*x, x/1 on one side.
bool HasTrivialTerm(std::string_view side) {
    const auto tokens = Tokens(side);
    // A zero alone on its side is a plain result, as in "3-3=0", and must not count as trivial.
    const bool several = Numbers(side) > 1;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (!IsDigit(tokens[i][0])) {
            continue;
        }
        const char before = i > 0 ? tokens[i - 1][0] : '\0';
        // '\0' stands for no neighbour at either end of the side.
        const char after = i + 1 < tokens.size() ? tokens[i + 1][0] : '\0';
        if (Stripped(tokens[i]) == "0" && several) {
            return true;
        }
        // A 1 counts after * or / but before * only: "3*01" is trivial, while "1/4" is not, since
        // dividing 1 changes the value.
        if (Stripped(tokens[i]) == "1" && (before == '*' || before == '/' || after == '*')) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string_view ToString(Theme theme) {
    switch (theme) {
        case Theme::InsideDigit:
            return "inside-digit";
        case Theme::DigitToDigit:
            return "digit-to-digit";
        case Theme::SignChange:
            return "sign";
        case Theme::OperatorChange:
            return "operator";
        case Theme::Deletion:
            return "delete";
        case Theme::AcrossEqual:
            return "across-equal";
        case Theme::MovedEqual:
            return "moved-equal";
        case Theme::RightExpression:
            return "right-expression";
        case Theme::ThreeOperands:
            return "three-operands";
        case Theme::LongNumbers:
            return "long-numbers";
        case Theme::LongRow:
            return "long-row";
        case Theme::TimesDivide:
            return "times-divide";
        case Theme::TrivialForm:
            return "trivial";
    }
    return "?";
}

std::optional<Theme> ParseTheme(std::string_view name) {
    // Searching through ToString keeps the names in one place. The match is exact, including case,
    // and a theme left out of AllThemes could not be parsed.
    for (const Theme theme : AllThemes) {
        if (ToString(theme) == name) {
            return theme;
        }
    }
    return std::nullopt;
}

namespace {

// The themes found so far, set one by one.
class ThemeSet {
public:
    void Set(Theme theme) { has[static_cast<std::size_t>(theme)] = true; }
    std::vector<Theme> List() const {
        std::vector<Theme> themes;
        for (const Theme theme : AllThemes) {
            if (has[static_cast<std::size_t>(theme)]) {
                themes.push_back(theme);
            }
        }
        return themes;
    }

private:
    // Indexed by the enum's value but sized by AllThemes, so every enumerator must be listed
    // there, or Set would write past the end.
    bool has[std::size(AllThemes)] = {};
};

// What the moves themselves do: delete, move inside a digit or from digit to digit, cross "=".
void MoveThemes(std::string_view puzzle, const Solution& solution, ThemeSet& themes) {
    const std::string_view target = solution.equation;
    const std::size_t equal = puzzle.find('=');
    for (const MatchMove& move : solution.moves) {
        // A move without a target takes the match away; skipping the rest keeps `move.to` from
        // being read when empty.
        if (!move.to) {
            themes.Set(Theme::Deletion);
            continue;
        }
        const auto from = static_cast<std::size_t>(move.from.cell);
        const auto to = static_cast<std::size_t>(move.to->cell);
        // Within one cell the digit must be a digit before and after; between two cells both are
        // judged by the puzzle, before the move.
        if (from == to && IsDigit(puzzle[from]) && IsDigit(target[to])) {
            themes.Set(Theme::InsideDigit);
        } else if (from != to && IsDigit(puzzle[from]) && IsDigit(puzzle[to])) {
            themes.Set(Theme::DigitToDigit);
        }
        // A match taken from or put on the equal sign itself lies on neither side, so it does not
        // cross.
        if (equal != std::string_view::npos && from != equal && to != equal &&
            (from < equal) != (to < equal)) {
            themes.Set(Theme::AcrossEqual);
        }
    }
}

// What changes cell by cell: a sign, an operator, the equal sign.
void ChangeThemes(std::string_view puzzle, std::string_view target, ThemeSet& themes) {
    for (std::size_t i = 0; i < puzzle.size() && i < target.size(); ++i) {
        const char a = puzzle[i];
        const char b = target[i];
        if (a == b) {
            continue;
        }
        if (IsSign(a) && IsSign(b)) {
            themes.Set(Theme::SignChange);
        }
        // A digit that turns into a sign, or the reverse, counts as an operator that comes or
        // goes. A - that becomes = does not; the check after the loop catches it.
        if (IsProduct(a) || IsProduct(b) || IsDigit(a) != IsDigit(b)) {
            themes.Set(Theme::OperatorChange);
        }
    }
    // The first position alone would miss an added equal sign: "1=2-3" and "1=2=3" both have it at
    // 1, but the counts are 1 and 2.
    if (puzzle.find('=') != target.find('=') || std::count(puzzle.begin(), puzzle.end(), '=') !=
                                                    std::count(target.begin(), target.end(), '=')) {
        themes.Set(Theme::MovedEqual);
    }
}

// What the solution reads as: an expression on the right, three operands, a trivial term.
void SolutionThemes(std::string_view target, ThemeSet& themes) {
    const std::size_t equal = target.find('=');
    if (equal == std::string_view::npos) {
        return;
    }
    const std::string_view left = target.substr(0, equal);
    const std::string_view right = target.substr(equal + 1);
    if (Numbers(left) == 1 && Numbers(right) >= 2) {
        themes.Set(Theme::RightExpression);
    }
    if (Numbers(left) >= 3 || Numbers(right) >= 3) {
        themes.Set(Theme::ThreeOperands);
    }
    if (HasTrivialTerm(left) || HasTrivialTerm(right)) {
        themes.Set(Theme::TrivialForm);
    }
}

// What the row looks like: long numbers, a long row, a product or quotient in either.
void LookThemes(std::string_view puzzle, std::string_view target, ThemeSet& themes) {
    int run = 0;
    for (const char c : puzzle) {
        // Any non-digit resets the run, so "12+34" peaks at 2 and "12+345" reaches 3.
        run = IsDigit(c) ? run + 1 : 0;
        if (run >= 3) {
            themes.Set(Theme::LongNumbers);
        }
    }
    if (puzzle.size() > 8) {
        themes.Set(Theme::LongRow);
    }
    if (puzzle.find_first_of("*/") != std::string_view::npos ||
        target.find_first_of("*/") != std::string_view::npos) {
        themes.Set(Theme::TimesDivide);
    }
}

}  // namespace

std::vector<Theme> ThemesOf(std::string_view puzzle, const Solution& solution) {
    ThemeSet themes;
    MoveThemes(puzzle, solution, themes);
    ChangeThemes(puzzle, solution.equation, themes);
    SolutionThemes(solution.equation, themes);
    LookThemes(puzzle, solution.equation, themes);
    return themes.List();
}

std::string ThemeList(const std::vector<Theme>& themes) {
    std::string text;
    for (const Theme theme : themes) {
        text += (text.empty() ? "" : ", ") + std::string(ToString(theme));
    }
    return text;
}

bool TitleAllowsTrivialForms(std::string_view title) {
    std::string lower(title);
    // The cast to unsigned char matters because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const std::string_view word : {"zero", "times one", "*0", "*1", "+0", "x+0"}) {
        if (lower.find(word) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool NearRepeat::DiffersInOneCharacter(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    int different = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        different += a[i] != b[i] ? 1 : 0;
    }
    // Equal rows give 0 and return false, so exact repeats need their own test.
    return different == 1;
}

// Only the changed cells keep their digits. "12+5=77" solved as "12+5=17" gives "##+#=##|5:7>1;",
// and so does "13+4=77" solved as "13+4=17".
std::string NearRepeat::MoveKey(std::string_view puzzle, const Solution& solution) {
    std::string key;
    for (const char c : puzzle) {
        key += IsDigit(c) ? '#' : c;
    }
    key += '|';
    for (std::size_t i = 0; i < puzzle.size() && i < solution.equation.size(); ++i) {
        if (puzzle[i] != solution.equation[i]) {
            key += std::to_string(i) + ':' + puzzle[i] + '>' + solution.equation[i] + ';';
        }
    }
    return key;
}
