#pragma once

#include <string>

#include "rules/Question.h"
#include "tools/levels/LevelCheck.h"

// The ramp of a level file as an SVG picture: every equation's grade and breadth in file order,
// level by level, with each level's median and its title.
std::string RampPicture(const LevelCheck& check, const Question& question);
