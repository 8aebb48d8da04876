#pragma once

#include <string>
#include <vector>

// One equation the autoplay solved.
struct AutoplaySolved {
    int level = 0;   // counted from 1
    int second = 0;  // the equation's number within the level, from 1
    std::string equation;
    std::string answer;  // the row as it read when the success screen opened
    int budget = 0;      // steps the equation came with
    int moves = 0;       // drops made
    int deletions = 0;   // of which onto the delete area
    int choices = 0;     // of which settled in the picker
};

// What an autoplay run did: the equations solved in order, and how it ended.
struct AutoplayReport {
    std::vector<AutoplaySolved> solved;
    // The end view opened.
    bool reachedEnd = false;
    // Why the run stopped before the end; empty while it goes on and after a full run.
    std::string failure;
    // Game time the run took.
    double seconds = 0;

    bool Finished() const { return reachedEnd || !failure.empty(); }
    bool Succeeded() const { return reachedEnd && failure.empty(); }
    // One line: what was solved and how it ended.
    std::string Summary() const;
};
