/*
 * Starts the game on a small level file and checks the open views, labels, stored settings and
 * music, both right after the start and after presses. A second Start over the same preference
 * store stands for a restart, so what a press saved decides what the next start shows. Tests that
 * are not about the first run call NotFirstRun before Start, and Settle lets a fade end before the
 * next press. One test builds a HeadlessGame on the game's own assets instead of using the
 * fixture.
 */
#include <gmock/gmock.h>

#include "engine/ui/Image.h"
#include "engine/ui/Platform.h"
#include "engine/ui/Text.h"
#include "game/AudioMgr.h"
#include "game/Setting.h"
#include "game/SmallViews.h"
#include "support/GameFixture.h"

namespace {

using ::testing::ElementsAre;

class StartUpTest : public GameTest::GameFixture {
protected:
    // Sets up one level with two equations and a step of 2, which is why the tests expect the row
    // "8=9" and the step label "2". A test that needs other levels calls Levels again before
    // Start.
    StartUpTest() { Levels(R"([{"step": 2, "title": "Warm up", "equations": ["8=9", "6+4=4"]}])"); }
    float MusicAlpha() { return Top().audio->GetNode().GetComponent<Engine::Image>()->Alpha(); }
    // Off shows by more than colour: the loudspeaker is crossed out.
    bool Crossed() { return Top().audioCross && Top().audioCross->ActiveInHierarchy(); }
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
    // The start itself already stores the record, still marked as a first run; it takes the Help
    // press to turn that to false.
    EXPECT_EQ(prefs.Get("SettingConfig", ""), R"({"openMusic":true,"isFirstRun":true})");
    EXPECT_TRUE(game->Music().IsPlaying());
    EXPECT_FALSE(Engine::Console::Enabled());
    EXPECT_FALSE(Events().MultiTouchEnabled());
}

}  // namespace

namespace {

TEST_F(StartUpTest, HelpEndsTheFirstRunForGood) {
    Start();
    Settle();  // the first-run view fades in; the window block holds presses meanwhile
    Click(Top().help);
    EXPECT_TRUE(IsOpen<HelpView>());
    EXPECT_FALSE(IsOpen<FirstRunView>());
    EXPECT_FALSE(Setting::Config().isFirstRun);
    EXPECT_EQ(prefs.Get("SettingConfig", ""), R"({"openMusic":true,"isFirstRun":false})");
    // Lets the help view finish opening, so that the press on its close button gets through.
    Settle();
    // The help view shows the help text asset and closes with its button.
    auto& help = *Find<HelpView>();
    EXPECT_EQ(help.info->GetText(), help.gameInfo.info);
    EXPECT_NE(help.info->GetText().find("Every equation"), std::string::npos);
    Click(help.close);
    Settle();
    EXPECT_FALSE(IsOpen<HelpView>());

    Start();  // the same preference store: a restart
    EXPECT_TRUE(IsOpen<BackgroundView>());
    EXPECT_TRUE(IsOpen<GameView>());
    EXPECT_TRUE(IsOpen<TopView>());
    EXPECT_FALSE(IsOpen<FirstRunView>());
    Click(Top().help);  // later presses only open the help view
    EXPECT_TRUE(IsOpen<HelpView>());
    EXPECT_EQ(prefs.Get("SettingConfig", ""), R"({"openMusic":true,"isFirstRun":false})");
}

TEST_F(StartUpTest, TheFirstRunViewCoversTheRowButNotTheTopBar) {
    Start();
    // Once the fade is over, it is the first-run view itself that stops the press, not the window
    // block that holds presses during the fade.
    Settle();
    const Engine::Vec3 match = At(0, 3);
    Drag(match, match + Engine::Vec3{0, -400, 0});
    EXPECT_EQ(Cell(0).DragCode(), -1);  // the press landed on the first-run view
    EXPECT_EQ(Row(), "8=9");
    Click(Top().replay);  // the bar stays usable: help is the way out
    EXPECT_EQ(StepLabel(), "2");
}

TEST_F(StartUpTest, MusicSwitchedOffStaysOffAfterARestart) {
    NotFirstRun();
    Start();
    EXPECT_TRUE(game->Music().IsPlaying());
    EXPECT_FLOAT_EQ(MusicAlpha(), 1.0f);
    EXPECT_FALSE(Crossed());
    Click(Top().audio);
    EXPECT_FALSE(game->Music().IsPlaying());
    // Off is shown by an alpha of 60 out of 255, about 0.24, and by the cross; on is full alpha
    // without it.
    EXPECT_FLOAT_EQ(MusicAlpha(), 60.0f / 255);
    EXPECT_TRUE(Crossed());
    EXPECT_EQ(prefs.Get("SettingConfig", ""), R"({"openMusic":false,"isFirstRun":false})");

    Start();
    // Two seconds give a late start of the music time to show. The play count of 0 then means it
    // never began, not that it began and was stopped.
    Seconds(2);
    EXPECT_FALSE(game->Music().IsPlaying());
    EXPECT_EQ(game->Music().PlayCount(), 0);
    EXPECT_FLOAT_EQ(MusicAlpha(), 60.0f / 255);
    EXPECT_TRUE(Crossed());
    Click(Top().audio);  // and on again
    EXPECT_TRUE(game->Music().IsPlaying());
    EXPECT_FLOAT_EQ(MusicAlpha(), 1.0f);
    EXPECT_FALSE(Crossed());
    EXPECT_TRUE(Setting::Config().openMusic);
}

// With no track that can play, the switch still turns the sound off and on and keeps the choice;
// its look follows the setting, and while on, the loudspeaker sends out no waves.
TEST_F(StartUpTest, TheSoundSwitchWorksWhenNoTrackCanPlay) {
    NotFirstRun();
    Start();
    // The list is emptied after the start, when a track is already playing, so the Stop below is
    // needed as well: clearing alone would leave that track to the player.
    AudioMgr::inst->clips.clear();
    game->Music().Stop();
    // True if at least one wave is visible, counting hidden parents as well.
    const auto waves = [this] {
        bool any = false;
        for (Engine::Node* wave : Top().audioWaves) {
            any = any || wave->ActiveInHierarchy();
        }
        return any;
    };
    // With an empty list waves() would be false whatever the game did, and the last check would
    // prove nothing.
    ASSERT_EQ(Top().audioWaves.size(), 2u);
    Click(Top().audio);
    EXPECT_FALSE(Setting::Config().openMusic);
    EXPECT_EQ(prefs.Get("SettingConfig", ""), R"({"openMusic":false,"isFirstRun":false})");
    EXPECT_TRUE(Crossed());
    EXPECT_FLOAT_EQ(MusicAlpha(), 60.0f / 255);
    Click(Top().audio);
    EXPECT_TRUE(Setting::Config().openMusic);
    EXPECT_EQ(prefs.Get("SettingConfig", ""), R"({"openMusic":true,"isFirstRun":false})");
    EXPECT_FALSE(Crossed());
    EXPECT_FLOAT_EQ(MusicAlpha(), 1.0f);
    EXPECT_FALSE(game->Music().IsPlaying());
    EXPECT_FALSE(waves());  // on, but silent
}

TEST_F(StartUpTest, AStepBelowOneIsOneWarningAndAnyStepFitsTheBar) {
    // The second level has the largest 32-bit step. The single warning expected below names level
    // 1 only, so a huge step draws none.
    Levels(R"([{"step": 0, "title": "A", "equations": ["6+4=4"]},)"
           R"({"step": 2147483647, "title": "B", "equations": ["9+3=5"]}])");
    NotFirstRun();
    Start();
    Seconds(1);
    EXPECT_THAT(log.Texts(Engine::LogLevel::Warning),
                ElementsAre("levels.json: level 1 has a step of 0; a level needs at least 1, so "
                            "its first wrong move ends each equation"));
    EXPECT_EQ(StepLabel(), "0");
    // The handler is called directly, so the label can be tried without playing a level. The size
    // falls with the length of the text: ten characters get 21, eleven with the minus sign get 19,
    // and the lone 0 above has no size tag.
    Top().OnLevelStepMsg(2147483647);
    EXPECT_EQ(StepLabel(), "<size=21>2147483647</size>");
    Top().OnLevelStepMsg(-2147483647);
    EXPECT_EQ(StepLabel(), "<size=19>-2147483647</size>");
}

TEST_F(StartUpTest, MusicPlaysTheTracksOfTheAssetsOneAfterAnother) {
    NotFirstRun();
    Start();
    ASSERT_EQ(AudioMgr::inst, game->Launch().audioMgr);
    EXPECT_EQ(AudioMgr::inst->clips.size(), 3u);
    // A copy, not a reference, so the length still belongs to the first track after the player has
    // moved on.
    const Engine::AudioClip first = *game->Music().CurrentClip();
    EXPECT_GT(first.length, 45.0f);
    // Goes 0.1 s past the end of the first track, enough for the second to begin and the play
    // count to reach 2.
    Seconds(first.length + 0.1f);
    EXPECT_EQ(game->Music().PlayCount(), 2);
    EXPECT_TRUE(game->Music().IsPlaying());
}

TEST(StartUpWithTheGamesAssets, TheFirstEquationOfTheLevelFileIsShown) {
    // Declared before game, so it outlives the game that is given it. It starts without a record,
    // hence the first-run view at the end.
    Engine::PreferenceStore prefs;
    HeadlessGame game(std::string(MATCHSTICKS_SOURCE_DIR) + "/assets", prefs);
    // The row is laid out by the end of the first frame, so one step is enough.
    game.Step(1);
    const auto text = game.GetResources().LoadText("levels.json");
    ASSERT_TRUE(text.has_value());
    // The expected equation is read from the same level file the game uses, so the test holds when
    // the levels are edited.
    const Question levels = Question::FromLevelText(*text, "levels.json");
    ASSERT_FALSE(levels.questions.empty());
    auto* play = game.Launch().root->GetComponentInChildren<GameView>(true);
    std::vector<MatchCode> row;
    for (const MatchCell* cell : play->matchCells) {
        row.push_back(cell->GetCode());
    }
    EXPECT_EQ(Calculator::CodeToString(row), levels.questions[0].equations.at(0));
    EXPECT_TRUE(Toolkit::UI::ViewMgr::IsOpen<FirstRunView>());
}

TEST_F(StartUpTest, AnUnreadableSettingsRecordStartsAFirstRun) {
    // The JSON breaks off in the middle of a value. The record has to be in place before Start,
    // which reads it, warns once and stores a first-run record over it.
    prefs.Set("SettingConfig", "{\"openMusic\":tru");
    Start();
    EXPECT_TRUE(IsOpen<FirstRunView>());
    EXPECT_EQ(prefs.Get("SettingConfig", ""), R"({"openMusic":true,"isFirstRun":true})");
    EXPECT_EQ(log.Texts(Engine::LogLevel::Warning).size(), 1u);
}

}  // namespace

namespace {

// The first-run view and the help speak of touch on a touch device, and of keys only where
// there is a keyboard.
TEST_F(StartUpTest, TheWordsFollowThePlayersHands) {
    struct Case {
        // The first flag is touch, the second a keyboard: {false, true} expects "Press Help" and a
        // "Keys:" part in the help text, {true, false} expects "Tap Help" and no such part.
        Engine::PlatformInput hands;
        const char* firstRun;  // in the first-run view
        const char* helpHas;   // in the help text
        bool speaksOfKeys;
        const char* helpHasNot;
    };
    // With both at hand, touch decides the wording and the keyboard still adds the keys, so the
    // two are independent.
    const Case cases[] = {
        {{false, true}, "Press Help", "Press a match and drag it", true, "Tap"},
        {{true, false}, "Tap Help", "Drag a match to another place", false, "Press a match"},
        {{true, true}, "Tap Help", "Drag a match to another place", true, "Press a match"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstRun);
        // Set before Start, so the views come up under this input. The setting is shared by the
        // whole platform layer, so the earlier value is kept and put back at the end of each case.
        const Engine::PlatformInput before = Engine::Platform::SetInput(c.hands);
        // The Help press of the case before stored isFirstRun false; without the delete, the
        // first-run view would not open and Find would have nothing to give.
        prefs.Delete("SettingConfig");  // a first run each time
        Start();
        Settle();
        const auto* welcome =
            Find<FirstRunView>()->GetNode().GetComponentInChildren<Engine::Text>(true);
        std::string words;
        // The phrase may stand in any text of the view, so they are all joined; the line breaks
        // keep words of neighbouring texts from running together into a false match.
        for (const Engine::Text* text :
             Find<FirstRunView>()->GetNode().GetComponentsInChildren<Engine::Text>(true)) {
            words += text->GetText() + "\n";
        }
        ASSERT_NE(welcome, nullptr);
        EXPECT_NE(words.find(c.firstRun), std::string::npos) << words;
        Click(Top().help);
        Settle();
        const std::string help = Find<HelpView>()->info->GetText();
        EXPECT_NE(help.find(c.helpHas), std::string::npos);
        EXPECT_EQ(help.find("Keys:") != std::string::npos, c.speaksOfKeys);
        EXPECT_EQ(help.find(c.helpHasNot), std::string::npos);
        Engine::Platform::SetInput(before);
    }
}

}  // namespace
