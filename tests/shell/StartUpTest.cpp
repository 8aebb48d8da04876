/*
 * Runs the game through a first launch with one prepared level and checks the open views, the
 * labels, the stored settings and the state of music, console and touch input.
 */
#include <gmock/gmock.h>

#include "GameFixture.h"
#include "engine/ui/Image.h"
#include "shell/AudioMgr.h"
#include "shell/SmallViews.h"

namespace {

using ::testing::ElementsAre;

class StartUpTest : public GameTest::GameFixture {
protected:
    // The level text is set in the constructor, so it is in place before the test body calls
    // Start.
    StartUpTest() { Levels(R"([{"step": 2, "title": "Warm up", "equations": ["8=9", "6+4=4"]}])"); }
    float MusicAlpha() { return Top().audio->GetNode().GetComponent<Engine::Image>()->Alpha(); }
};

TEST_F(StartUpTest, AFirstLaunchOpensTheFirstRunViewOverThePlayScreen) {
    Start();
    EXPECT_TRUE(IsOpen<BackgroundView>());
    EXPECT_TRUE(IsOpen<GameView>());
    EXPECT_TRUE(IsOpen<TopView>());
    EXPECT_TRUE(IsOpen<FirstRunView>());
    EXPECT_EQ(Row(), "8=9");  // the first equation, at the end of the first frame
    EXPECT_EQ(LevelLabel(), "1<size=60>- 1</size>");
    EXPECT_EQ(IntroLabel(), "Warm up");
    EXPECT_EQ(StepLabel(), "2");
    // The settings are already stored at this point, with isFirstRun still true.
    EXPECT_EQ(prefs.Get("SettingConfig", ""), R"({"openMusic":true,"isFirstRun":true})");
    EXPECT_TRUE(game->Music().IsPlaying());
    EXPECT_FALSE(Engine::Console::Enabled());
    EXPECT_FALSE(Events().MultiTouchEnabled());
}

}  // namespace
