/*
 * Draws two panels one above the other, grades on top and breadths below, that share one
 * horizontal axis with a 7-unit slot per equation. Level bands, medians and titles go in first,
 * then the axes, then the dots, because later SVG shapes cover earlier ones. Bands are placed by
 * summing each level's equation count while dots go by list index, so the two line up only if the
 * equations are listed level by level in the order of the levels.
 */
#include "tools/levels/RampPicture.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Format.h"
#include "tools/solve/Svg.h"

namespace {

constexpr double Left = 70;
constexpr double Top = 40;
constexpr double Step = 7;           // across, per equation
constexpr double GradeHeight = 150;  // the grade panel
constexpr double Gap = 40;
constexpr double BreadthHeight = 200;  // the breadth panel, on a log scale
constexpr double TitleHeight = 270;

// Steps outside 1 to 4 take the nearest end colour: 0 gives the first, 6 the fourth.
std::string_view StepColour(int step) {
    constexpr std::string_view colours[] = {"#2e86c1", "#e67e22", "#c0392b", "#7d3c98"};
    return colours[std::clamp(step, 1, 4) - 1];
}

}  // namespace

std::string RampPicture(const LevelCheck& check, const Question& question) {
    // Counting at least one equation keeps a slot's width in the picture when the check is empty.
    const double count = static_cast<double>(std::max<std::size_t>(check.equations.size(), 1));
    const double width = Left + count * Step + 30;
    const double breadthTop = Top + GradeHeight + Gap;
    const double height = breadthTop + BreadthHeight + TitleHeight;
    Svg svg(width, height);
    svg.Rect(0, 0, width, height, "fill=\"#ffffff\"");

    // Starting at 10 makes the scale at least one decade high, so breadthY never divides by zero.
    std::uint64_t most = 10;
    for (const auto& entry : check.equations) {
        most = std::max<std::uint64_t>(most, entry.breadth);
    }
    // Rounded up to whole decades so the top line is a power of ten: a largest breadth of 2500
    // gives 4.
    const double decades = std::ceil(std::log10(static_cast<double>(most)));
    // SVG y grows downwards, so grade 5 lies at Top (40), grade 3 at 115 and grade 1 at 190.
    const auto gradeY = [&](double grade) { return Top + GradeHeight * (5 - grade) / 4; };
    const auto breadthY = [&](double breadth) {
        // A breadth of 0 has no logarithm and is drawn as 1, on the bottom line. With 4 decades, a
        // breadth of 100 lands halfway up.
        const double log = std::log10(std::max(1.0, breadth));
        return breadthTop + BreadthHeight * (1 - log / decades);
    };
    const double right = Left + count * Step;

    // Level bands, medians and titles.
    std::size_t first = 0;
    for (const auto& level : check.levels) {
        const double x = Left + static_cast<double>(first) * Step;
        const double w = static_cast<double>(level.equations) * Step;
        if (level.number % 2 == 0) {
            svg.Rect(x, Top, w, breadthTop + BreadthHeight - Top, "fill=\"#f2f3f4\"");
        }
        // A level with no graded equation has no median to draw.
        if (level.graded > 0) {
            const auto median = [&](double y) {
                svg.Line(x, y, x + w, y,
                         Engine::Format("stroke=\"{0}\" stroke-width=\"2\" opacity=\"0.6\"",
                                        StepColour(level.step)));
            };
            median(gradeY(level.grade.median));
            median(breadthY(level.breadth.median));
        }
        // Level numbers count from 1, so each must have its entry in the question list.
        const QueData& data = question.questions[level.number - 1];
        const double tx = x + w / 2 + 3;
        const double ty = breadthTop + BreadthHeight + 8;
        // Turned a quarter clockwise about its own start, the title runs down into the TitleHeight
        // strip.
        svg.Text(
            tx, ty,
            Engine::Format("{0}. {1} ({2})", level.number, data.title,
                           Engine::Format("{0} step{1}", data.step, data.step == 1 ? "" : "s")),
            Engine::Format("font-size=\"10\" fill=\"{0}\" transform=\"rotate(90 {1} {2})\"",
                           StepColour(level.step), Svg::Number(tx), Svg::Number(ty)));
        first += level.equations;
    }

    // Axes.
    const std::string axis = "stroke=\"#aab7b8\" stroke-width=\"0.5\"";
    const std::string label = "font-size=\"10\" fill=\"#555\" text-anchor=\"end\"";
    for (int grade = 1; grade <= 5; ++grade) {
        svg.Line(Left, gradeY(grade), right, gradeY(grade), axis);
        svg.Text(Left - 6, gradeY(grade) + 3, std::to_string(grade), label);
    }
    for (int decade = 0; decade <= static_cast<int>(decades); ++decade) {
        const double y = breadthY(std::pow(10.0, decade));
        svg.Line(Left, y, right, y, axis);
        svg.Text(Left - 6, y + 3,
                 Engine::Format("{0}", static_cast<long long>(std::pow(10.0, decade))), label);
    }
    const std::string heading = "font-size=\"12\" fill=\"#222\" font-weight=\"bold\"";
    svg.Text(Left, Top - 12, "grade (1 easy to 5 fiendish), equation by equation", heading);
    svg.Text(Left, breadthTop - 12, "breadth: well-formed equations within the step (log scale)",
             heading);

    // One dot per equation, coloured by its level's step.
    for (std::size_t i = 0; i < check.equations.size(); ++i) {
        const auto& entry = check.equations[i];
        // The half slot centres the dot: the first equation sits at 73.5.
        const double x = Left + (static_cast<double>(i) + 0.5) * Step;
        const int step = question.questions[entry.level - 1].step;
        const std::string fill = Engine::Format("fill=\"{0}\"", StepColour(step));
        // An equation without a move count gets a cross just above the grade 5 line and no dot in
        // either panel.
        if (!entry.moves) {
            svg.Text(x, gradeY(5) - 4, "x",
                     "font-size=\"9\" fill=\"#c0392b\" text-anchor=\"middle\"");
            continue;
        }
        svg.Circle(x, gradeY(entry.difficulty.Grade()), 2.6, fill);
        svg.Circle(x, breadthY(static_cast<double>(entry.breadth)), 2.6, fill);
    }
    return svg.Finish();
}
