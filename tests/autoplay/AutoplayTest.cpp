#include "autoplay/Autoplay.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/log/LogCapture.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/EndView.h"
#include "launch/HeadlessGame.h"
#include "rules/Calculator.h"
#include "support/GameFixture.h"
#include "views/ViewMgr.h"

namespace {

class AutoplayTest : public GameTest::GameFixture {
protected:
    // Launches the game with an autoplay and steps frames until the run ends (or a frame
    // budget far beyond any honest run is spent).
    const AutoplayReport& RunToEnd(int maxFrames) {
        game = std::make_unique<HeadlessGame>(files, prefs);
        autoplay = &Autoplay::Attach(game->GetScene(), game->Launch(), AutoplayPace::Fast());
        for (int frame = 0; frame < maxFrames && !autoplay->Report().Finished(); ++frame) {
            game->Step(1, kFrame);
        }
        return autoplay->Report();
    }

    Autoplay* autoplay = nullptr;
};

// From the very first launch (first-run view, help) through every shipped equation to the end
// view, by pointer alone.
TEST_F(AutoplayTest, SolvesEveryShippedEquationWithinItsBudgetAndReachesTheEnd) {
    const AutoplayReport& report = RunToEnd(200'000);
    ASSERT_TRUE(report.Succeeded()) << report.Summary();
    RecordProperty("summary", report.Summary());
    EXPECT_TRUE(Toolkit::UI::ViewMgr::IsOpen<EndView>());

    const Question shipped = Question::FromLevelText(*files->Read("levels.json"), "levels.json");
    std::size_t equations = 0;
    for (const QueData& level : shipped.questions) {
        equations += level.equations.size();
    }
    ASSERT_EQ(report.solved.size(), equations);
    std::size_t index = 0;
    int choices = 0;
    int deletions = 0;
    for (std::size_t l = 0; l < shipped.questions.size(); ++l) {
        const QueData& level = shipped.questions[l];
        for (std::size_t e = 0; e < level.equations.size(); ++e, ++index) {
            const AutoplaySolved& solved = report.solved[index];
            SCOPED_TRACE(solved.equation);
            EXPECT_EQ(solved.level, static_cast<int>(l) + 1);
            EXPECT_EQ(solved.second, static_cast<int>(e) + 1);
            EXPECT_EQ(solved.equation, level.equations[e]);
            EXPECT_EQ(solved.budget, level.step);
            EXPECT_GE(solved.moves, 1);
            EXPECT_LE(solved.moves, solved.budget);
            EXPECT_TRUE(Calculator::IsRight(solved.answer)) << solved.answer;
            choices += solved.choices;
            deletions += solved.deletions;
        }
    }
    // The shipped set exercises both ways of ending a drop besides a plain landing.
    EXPECT_GT(choices, 0);
    EXPECT_GT(deletions, 0);
    EXPECT_TRUE(log.Texts(Engine::LogLevel::Error).empty())
        << log.Texts(Engine::LogLevel::Error).front();
    // The first-run view was dismissed the way a player does it, and stays dismissed.
    EXPECT_EQ(prefs.Get("SettingConfig", ""), R"({"openMusic":true,"isFirstRun":false})");
}

TEST_F(AutoplayTest, AnEquationWithoutASolutionInItsBudgetStopsTheRunWithTheReason) {
    NotFirstRun(false);
    Levels(R"([{"step": 1, "title": "Fine", "equations": ["6+4=4"]},
               {"step": 1, "title": "Stuck", "equations": ["1+1=8"]}])");
    const AutoplayReport& report = RunToEnd(20'000);
    ASSERT_TRUE(report.Finished());
    EXPECT_FALSE(report.Succeeded());
    ASSERT_EQ(report.solved.size(), 1u);
    EXPECT_EQ(report.failure, "level 2 equation 1 (1+1=8): no solution within 1 steps");
    EXPECT_TRUE(log.Contains("autoplay: level 2 equation 1 (1+1=8): no solution within 1 steps"));
}

}  // namespace
