/*
 * Adds up the counters of the solved equations and words them as one line with one of three
 * endings: success, stopped, or still playing.
 */
#include "autoplay/AutoplayReport.h"

#include "engine/log/Format.h"

std::string AutoplayReport::Summary() const {
    int moves = 0;
    int deletions = 0;
    int choices = 0;
    for (const AutoplaySolved& s : solved) {
        moves += s.moves;
        deletions += s.deletions;
        choices += s.choices;
    }
    // Autoplay sets `seconds` when it finishes, so a summary taken in mid-run shows 0.
    const std::string played = Engine::Format(
        "autoplay: {0} equations solved in {1} moves ({2} deletions, {3} picker choices), "
        "{4} s of game time",
        solved.size(), moves, deletions, choices, seconds);
    if (Succeeded()) {
        return played + "; the end view opened";
    }
    if (!failure.empty()) {
        return played + "; stopped: " + failure;
    }
    return played + "; still playing";
}
