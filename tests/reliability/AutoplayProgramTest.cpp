// The real program plays every shipped level by itself, headless: it ends with status 0, having
// printed one summary line of a full run and nothing else (no console error line, no sanitizer
// report).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "reliability/ChildProcess.h"
#include "rules/Question.h"

namespace {

TEST(AutoplayProgramTest, PlaysEveryShippedLevelToTheEndHeadless) {
    const std::string assets = std::string(MATCHSTICKS_SOURCE_DIR) + "/assets";
    std::ifstream in(assets + "/levels.json", std::ios::binary);
    const std::string levels{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::size_t equations = 0;
    for (const QueData& level : Question::FromLevelText(levels, "levels.json").questions) {
        equations += level.equations.size();
    }

    const Reliability::Finished run =
        Reliability::RunToEnd({MATCHSTICKS, "--autoplay", "--headless", "--assets", assets});
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    const std::string start = "autoplay: " + std::to_string(equations) + " equations solved in ";
    EXPECT_EQ(run.output.rfind(start, 0), 0u) << run.output;
    EXPECT_NE(run.output.find("; the end view opened ("), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << run.output;
    RecordProperty("summary", run.output);
}

}  // namespace
