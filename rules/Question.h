#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "rules/QueData.h"

// The whole level list, in play order (level n is questions[n-1]).
struct Question {
    std::vector<QueData> questions;

    // Reads a level file: a JSON array of level objects with "step", "title" and "equations".
    // The text is read as the value of "questions" of one object, absent keys keep their
    // defaults and unknown keys are ignored. Anything else is a LevelFileError naming the
    // resource and what is wrong; nothing is checked beyond the types.
    static Question FromLevelText(std::string_view text, std::string_view resourceName);
};

class LevelFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
