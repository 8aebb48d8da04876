/*
 * Draws a puzzle and its solutions as rows of matches in one SVG text. SolutionPicture sizes the
 * canvas from the row count, then moves one top coordinate down the page as DrawPuzzle and
 * DrawSolution each fill a row. Both turn a solution's moves into Marks, tables by cell and
 * position, and both paint through one RowPainter, which appends to the shared Svg. SVG paints in
 * the order written, so the order of calls decides what covers what: background, board, matches,
 * then numbers.
 */
#include "tools/solve/SolutionPicture.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/log/Format.h"
#include "tools/solve/Svg.h"

namespace {

constexpr double Margin = 24;
constexpr double Spacing = 14;  // between cells, as the game's row lays them out
constexpr double Label = 34;    // room for a row's caption
constexpr double RowGap = 18;

constexpr std::string_view Wood = "#E8C48A";
constexpr std::string_view Head = "#C0392B";
constexpr std::string_view Taken = "#F4D03F";    // marks a match that moves
constexpr std::string_view Dropped = "#58D68D";  // a match where it lands

struct Mark {
    int number = 0;  // the move, from 1
    bool deleted = false;
};

class RowPainter {
public:
    RowPainter(Svg& svg, const CellLayout& layout) : svg(svg), layout(layout) {}

    // The x of a cell's centre. With cells 100 wide, cell 2 is centred at 24 + 2 * 114 + 50 = 302.
    double CellX(std::size_t cell) const {
        return Margin + static_cast<double>(cell) * (layout.cellWidth + Spacing) +
               layout.cellWidth / 2;
    }

    void Board(double top, std::size_t cells) {
        // The last cell has no spacing after it, hence the subtraction: three cells of 100 give 3
        // * 114 - 14 = 328. The board then reaches 10 units past the cells on every side.
        const double width = static_cast<double>(cells) * (layout.cellWidth + Spacing) - Spacing;
        svg.Rect(Margin - 10, top - 10, width + 20, layout.cellHeight + 20,
                 "rx=\"6\" fill=\"#2D4A3B\" stroke=\"#5A4030\" stroke-width=\"6\"");
    }

    // One match at a position of a cell whose centre is (cx, cy).
    void Match(double cx, double cy, int position, std::string_view body, std::string_view outline,
               double opacity) {
        // Places are indexed by the position itself, with no shift, unlike the bits of a CellMask.
        const CellLayout::Place& place = layout.places[static_cast<std::size_t>(position)];
        const double x = cx + place.x;
        // The layout measures y upwards from the cell's centre and SVG measures it downwards, so y
        // is subtracted here and the rotation is negated below.
        const double y = cy - place.y;
        // Inside the group the match lies flat with its middle at the origin; the transform alone
        // puts it in place. Each BeginGroup needs its EndGroup, or later shapes would inherit the
        // transform.
        svg.BeginGroup(Engine::Format(
            "transform=\"translate({0} {1}) rotate({2})\" opacity=\"{3}\"", Svg::Number(x),
            Svg::Number(y), Svg::Number(-place.rotation), Svg::Number(opacity)));
        const double length = layout.matchLength;
        const double thick = layout.matchThickness;
        const std::string stroke =
            outline.empty() ? std::string()
                            : Engine::Format(" stroke=\"{0}\" stroke-width=\"4\"", outline);
        svg.Rect(-length / 2, -thick / 2, length, thick,
                 Engine::Format("fill=\"{0}\"{1}", body, stroke));
        // The head ends flush with the right end of the stick and is drawn second so that it
        // covers the wood.
        svg.Rect(length / 2 - layout.headLength, -layout.headThickness / 2, layout.headLength,
                 layout.headThickness, Engine::Format("fill=\"{0}\"", Head));
        svg.EndGroup();
    }

    // A ghost where a match was taken from.
    void Gap(double cx, double cy, int position) {
        const CellLayout::Place& place = layout.places[static_cast<std::size_t>(position)];
        // The same transform as in Match, so the dashed outline lies where the missing match
        // would.
        svg.BeginGroup(Engine::Format("transform=\"translate({0} {1}) rotate({2})\"",
                                      Svg::Number(cx + place.x), Svg::Number(cy - place.y),
                                      Svg::Number(-place.rotation)));
        svg.Rect(-layout.matchLength / 2, -layout.matchThickness / 2, layout.matchLength,
                 layout.matchThickness,
                 Engine::Format("fill=\"none\" stroke=\"{0}\" stroke-width=\"2\" "
                                "stroke-dasharray=\"5 4\"",
                                Taken));
        svg.EndGroup();
    }

    // A numbered badge on the middle of a match. It uses the place's offset but not its rotation,
    // which keeps the digits upright.
    void Number(double cx, double cy, int position, const Mark& mark, std::string_view colour) {
        const CellLayout::Place& place = layout.places[static_cast<std::size_t>(position)];
        const double x = cx + place.x;
        const double y = cy - place.y;
        svg.Circle(x, y, 11,
                   Engine::Format("fill=\"#1B2631\" stroke=\"{0}\" stroke-width=\"2\"", colour));
        // SVG places text by its baseline, so 5 units down brings digits of size 14 near the
        // middle of the circle.
        svg.Text(x, y + 5, std::to_string(mark.number),
                 Engine::Format("font-size=\"14\" font-weight=\"bold\" fill=\"{0}\" "
                                "text-anchor=\"middle\"",
                                colour));
        if (mark.deleted) {
            const std::string cross = "stroke=\"#E74C3C\" stroke-width=\"4\"";
            // The arms reach 22 units each way, well past the badge's radius of 11, so the number
            // stays framed by a visible cross.
            svg.Line(x - 22, y - 22, x + 22, y + 22, cross);
            svg.Line(x - 22, y + 22, x + 22, y - 22, cross);
        }
    }

private:
    // Both references are borrowed: the Svg and the layout must outlive the painter.
    Svg& svg;
    const CellLayout& layout;
};

// Position p is bit p - 1, so mask 0b101 holds positions 1 and 3. The position must be at least 1,
// or the shift count would be negative.
bool Holds(CellMask mask, int position) {
    return ((mask >> (position - 1)) & 1u) != 0;
}

std::string MovesText(int cost) {
    return Engine::Format("{0} move{1}", cost, cost == 1 ? "" : "s");
}

}  // namespace

namespace {

// For each cell and position, the move that takes its match (from) or drops one there.
using Marks = std::vector<std::vector<std::optional<Mark>>>;

Marks NoMarks(std::size_t cells) {
    // Fourteen slots let positions 1 to 13 index directly; slot 0 stays empty.
    return Marks(cells, std::vector<std::optional<Mark>>(14));
}

// Numbers the moves in list order and files each under the place it leaves (from) or reaches.
// Deletions use up a number in both tables, so a move has the same number on the puzzle and in its
// solution: for a deletion followed by a move, the table of landings holds only number 2.
Marks MarksOf(const Solution& solution, std::size_t cells, bool from) {
    Marks marks = NoMarks(cells);
    int number = 0;
    for (const MatchMove& move : solution.moves) {
        ++number;
        // The fallback to move.from only gives the reference something to bind to; a deletion has
        // no landing place and is skipped just below.
        const MatchPlace& place = from ? move.from : move.to.value_or(move.from);
        if (!from && !move.to) {
            continue;
        }
        // Places outside the row or the 13 positions are left out, which keeps the indexing below
        // in range. If two moves share a place, the later one's mark stays.
        if (place.cell >= 0 && static_cast<std::size_t>(place.cell) < cells &&
            place.position >= 1 && place.position <= 13) {
            marks[static_cast<std::size_t>(place.cell)][static_cast<std::size_t>(place.position)] =
                Mark{number, !move.to.has_value()};
        }
    }
    return marks;
}

constexpr std::string_view Caption = "font-size=\"20\" fill=\"#F3E3D3\"";

// The puzzle, with the matches the first solution takes marked.
void DrawPuzzle(Svg& svg, RowPainter& paint, const CellLayout& layout, double top,
                std::string_view equation, const std::vector<CellMask>& start,
                std::span<const Solution> solutions) {
    svg.Text(Margin, top - 20,
             Engine::Format("puzzle  {0}{1}", equation,
                            solutions.size() > 1 ? "  (marked: the moves of solution 1)" : ""),
             Caption);
    paint.Board(top, start.size());
    // Only the first solution is marked, as the caption says when there are several.
    const Marks taken =
        solutions.empty() ? NoMarks(start.size()) : MarksOf(solutions.front(), start.size(), true);
    const double centre = layout.cellHeight / 2;
    for (std::size_t i = 0; i < start.size(); ++i) {
        for (int position = 1; position <= 13; ++position) {
            if (Holds(start[i], position)) {
                const bool marked = taken[i][static_cast<std::size_t>(position)].has_value();
                paint.Match(paint.CellX(i), top + centre, position, Wood, marked ? Taken : "", 1);
            }
        }
        // A second pass, so that no match of this cell is painted over a number.
        for (int position = 1; position <= 13; ++position) {
            if (const auto& mark = taken[i][static_cast<std::size_t>(position)]) {
                paint.Number(paint.CellX(i), top + centre, position, *mark, Taken);
            }
        }
    }
}

// One solution: the matches that land green, a gap where one left.
void DrawSolution(Svg& svg, RowPainter& paint, const CellLayout& layout, double top,
                  std::size_t number, const Solution& solution, std::size_t cells) {
    svg.Text(Margin, top - 20,
             Engine::Format("solution {0}  {1}  ({2})", number, solution.equation,
                            MovesText(solution.cost)),
             Caption);
    paint.Board(top, cells);
    const Marks from = MarksOf(solution, cells, true);
    const Marks to = MarksOf(solution, cells, false);
    const double centre = layout.cellHeight / 2;
    // Bounded by both sizes, because the mark tables have only `cells` entries while the solution
    // brings its own row.
    for (std::size_t i = 0; i < solution.row.size() && i < cells; ++i) {
        for (int position = 1; position <= 13; ++position) {
            const auto& landed = to[i][static_cast<std::size_t>(position)];
            // What the final row holds decides first: a place that lost one match and received
            // another shows the landed match and no gap. A gap appears only where the place ends
            // up empty.
            if (Holds(solution.row[i], position)) {
                paint.Match(paint.CellX(i), top + centre, position, landed ? Dropped : Wood, "", 1);
            } else if (from[i][static_cast<std::size_t>(position)]) {
                paint.Gap(paint.CellX(i), top + centre, position);
            }
        }
        for (int position = 1; position <= 13; ++position) {
            if (const auto& landed = to[i][static_cast<std::size_t>(position)]) {
                paint.Number(paint.CellX(i), top + centre, position, *landed, Dropped);
            }
        }
    }
}

}  // namespace

std::string SolutionPicture(std::string_view equation, std::span<const Solution> solutions,
                            const CellLayout& layout) {
    const std::vector<CellMask> start = Solver::RowOf(equation);
    // At least one cell, so that the canvas keeps a sensible width for an empty row.
    const std::size_t cells = std::max<std::size_t>(start.size(), 1);
    // Caption, cells, the board's 10 units above and below, and the gap to the next row. Cells 200
    // high give 34 + 200 + 20 + 18 = 272, and two solutions then make the picture 24 + 3 * 272 =
    // 840 high.
    const double rowHeight = Label + layout.cellHeight + 20 + RowGap;
    const double width = 2 * Margin + static_cast<double>(cells) * (layout.cellWidth + Spacing);
    const double height =
        Margin + static_cast<double>(1 + std::max<std::size_t>(solutions.size(), 0)) * rowHeight;
    Svg svg(width, height);
    svg.Rect(0, 0, width, height, "fill=\"#201A17\"");
    RowPainter paint(svg, layout);
    // The top of the cells, not of the row: the caption and the board's edge are drawn above it.
    double top = Margin + Label;
    DrawPuzzle(svg, paint, layout, top, equation, start, solutions);
    for (std::size_t s = 0; s < solutions.size(); ++s) {
        top += rowHeight;
        DrawSolution(svg, paint, layout, top, s + 1, solutions[s], start.size());
    }
    return svg.Finish();
}
