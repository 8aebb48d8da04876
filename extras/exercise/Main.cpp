/*
 * Hands the arguments after the program name to the exercise command and passes its status through
 * the output check.
 */
#include <iostream>
#include <string_view>
#include <vector>

#include "engine/cli/OutputCheck.h"
#include "extras/exercise/ExerciseRun.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    return Engine::CheckOutput(std::cout, std::cerr, "matchsticks-exercise",
                               RunExerciseCommand(args, std::cout, std::cerr));
}
