#include "play/LevelListView.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/SessionPreferences.h"
#include "engine/runtime/CurrentServices.h"
#include "engine/ui/BackStack.h"
#include "game/SmallViews.h"
#include "play/KeyboardPlay.h"
#include "play/LevelIntroMsg.h"
#include "play/ScrollArea.h"
#include "play/SelectView.h"
#include "play/SessionPlace.h"
#include "support/GameFixture.h"

namespace {

using Engine::Vec3;
using Toolkit::UI::ViewMgr;

// The views' shared channel (never made: only its static accessor is used).
struct Channels : Toolkit::UI::View<> {
    static LevelIntroMsg& Intro() { return Signal<LevelIntroMsg>(); }
};

// What the play screen tells the top bar, as the bar hears it.
struct IntroTap {
    struct Heard {
        int level;
        int second;
        std::string intro;
    };
    std::vector<Heard> heard;
    void OnIntro(const LevelIntroMsg& msg) { heard.push_back({msg.level, msg.second, msg.intro}); }
};

// Everything a player sees of the arrival at a level.
struct Arrival {
    std::string row;
    std::string level;
    std::string intro;
    std::string steps;
    int remainStep = 0;
    int levelIndex = 0;
    int equationIndex = 0;
    float rowScale = 0;  // one frame into the row's growing
    std::vector<std::pair<int, int>> messages;
    std::string messageIntro;
};

class LevelListTest : public GameTest::GameFixture {
protected:
    void SetUp() override {
        Channels::Intro().Listen(Toolkit::Signal::Bind<&IntroTap::OnIntro>(&tap));
    }
    void TearDown() override {
        Channels::Intro().UnListen(Toolkit::Signal::Bind<&IntroTap::OnIntro>(&tap));
    }
    void StartPlaying(const char* levels = nullptr) {
        if (levels) {
            Levels(levels);
        }
        NotFirstRun(false);
        Start();
        Seconds(0.25f);
    }
    LevelListView& List() { return *Find<LevelListView>(); }
    void OpenList() {
        Click(Top().levels);
        Settle();
    }
    Arrival Seen() {
        Arrival seen{Row(),
                     LevelLabel(),
                     IntroLabel(),
                     StepLabel(),
                     Play().remainStep,
                     Play().levelIndex,
                     Play().equationIndex,
                     Play().cells->Transform().LocalScale().x,
                     {},
                     {}};
        for (const IntroTap::Heard& msg : tap.heard) {
            seen.messages.emplace_back(msg.level, msg.second);
            seen.messageIntro = msg.intro;
        }
        return seen;
    }
    // Turns the wheel over the list until row `index` stands wholly in its window.
    void WheelTo(std::size_t index) {
        ScrollArea& area = *List().scroll;
        const Vec3 over = Centre(area.GetNode());
        for (int turn = 0; turn < 100 && !WhollyShown(index); ++turn) {
            Events().MouseWheel(Screen(over), {0, -1});
            Frames(1);
        }
    }
    bool WhollyShown(std::size_t index) {
        const auto view = List().scroll->GetNode().Transform().WorldCorners();
        const auto row = List().Row(index)->Transform().WorldCorners();
        return List().Row(index)->ActiveSelf() && row[0].y >= view[0].y - 0.5f &&
               row[1].y <= view[1].y + 0.5f;
    }
    std::string Label(std::size_t index, const char* name) {
        Engine::Node& row = *List().Row(index);
        for (std::size_t i = 0; i < row.ChildCount(); ++i) {
            if (row.Child(i).Name() == name) {
                return row.Child(i).GetComponent<Engine::Text>()->GetText();
            }
        }
        return "(none)";
    }
    bool Marked(std::size_t index) {
        Engine::Node& row = *List().Row(index);
        for (std::size_t i = 0; i < row.ChildCount(); ++i) {
            if (row.Child(i).Name() == "Mark") {
                return row.Child(i).ActiveSelf();
            }
        }
        return false;
    }

    IntroTap tap;
};

// The shipped levels: choosing level 15 from the list shows what the flow shows when it
// arrives at level 15 from the last equation of level 14.
TEST_F(LevelListTest, ChoosingLevel15IsTheFlowsOwnArrivalThere) {
    StartPlaying();
    const std::size_t lastOf14 = Play().question.questions.at(13).equations.size() - 1;
    Play().levelIndex = 13;
    Play().equationIndex = static_cast<int>(lastOf14);
    Play().Replay();
    Seconds(0.25f);
    tap.heard.clear();
    Play().GoNextQuestion();  // what the success button does after the level's last equation
    const Arrival byFlowAtOnce = Seen();
    Frames(1);
    const Arrival byFlow = Seen();
    Seconds(0.25f);
    const Arrival byFlowSettled = Seen();

    StartPlaying();
    EXPECT_EQ(LevelLabel(), "1<size=60>- 1</size>");
    OpenList();
    ASSERT_TRUE(IsOpen<LevelListView>());
    ASSERT_EQ(List().RowCount(), 21u);
    EXPECT_TRUE(Marked(0));
    EXPECT_FALSE(Marked(14));
    EXPECT_EQ(Label(14, "Number"), "15");
    EXPECT_EQ(Label(14, "Title"), Play().question.questions[14].title);
    EXPECT_EQ(Label(14, "Detail"), "2 moves each  \u00b7  12 equations");
    EXPECT_EQ(Label(0, "Detail"), "1 move each  \u00b7  12 equations");
    EXPECT_FALSE(WhollyShown(14)) << "the list is longer than the screen";
    WheelTo(14);
    ASSERT_TRUE(WhollyShown(14));
    tap.heard.clear();
    Click(*List().Row(14));
    const Arrival byListAtOnce = Seen();
    Frames(1);
    const Arrival byList = Seen();
    Seconds(0.25f);
    const Arrival byListSettled = Seen();

    for (const auto& [flow, list] : {std::pair{byFlowAtOnce, byListAtOnce},
                                     {byFlow, byList},
                                     {byFlowSettled, byListSettled}}) {
        EXPECT_EQ(list.row, flow.row);
        EXPECT_EQ(list.level, flow.level);
        EXPECT_EQ(list.level, "15<size=60>- 1</size>");
        EXPECT_EQ(list.intro, flow.intro);
        EXPECT_EQ(list.steps, flow.steps);
        EXPECT_EQ(list.steps, "2");
        EXPECT_EQ(list.remainStep, flow.remainStep);
        EXPECT_EQ(list.levelIndex, 14);
        EXPECT_EQ(list.equationIndex, 0);
        EXPECT_EQ(list.messages, flow.messages);
        EXPECT_EQ(list.messages, (std::vector<std::pair<int, int>>{{15, 1}}));
        EXPECT_EQ(list.messageIntro, flow.messageIntro);
        EXPECT_NEAR(list.rowScale, flow.rowScale, 0.02f);
    }
    EXPECT_LT(byList.rowScale, 0.5f) << "the row grows in, as in the flow";
    EXPECT_NEAR(byListSettled.rowScale, 1.0f, 0.001f);
    EXPECT_FALSE(IsOpen<LevelListView>());
    // The next level follows as in the flow, and the choice costs nothing later on.
    OpenList();
    EXPECT_TRUE(Marked(14));
    EXPECT_FALSE(Marked(0));
}

constexpr const char* kSmall = R"([
  {"step": 2, "title": "One", "equations": ["6+4=4", "8=9"]},
  {"step": 3, "title": "Two", "equations": ["7-1=2"]},
  {"step": 1, "title": "Three", "equations": ["8=9"]}
])";

// While a match is in hand or settling, or a dialog is up, the level button does nothing; the
// end view is the one dialog the list opens over, and choosing a level there goes on playing.
TEST_F(LevelListTest, TheListDoesNotOpenWhileAMatchIsHeldOrADialogIsUp) {
    StartPlaying(kSmall);
    KeyboardPlay& keys = *Play().GetNode().GetComponent<KeyboardPlay>();
    const Vec3 from = At(0, 7);
    struct Case {
        const char* name;
        std::function<void()> begin;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"a match held by the pointer",
         [&] {
             Events().MouseDown(Screen(from));
             Events().MouseMove(Screen(from + Vec3{0, -60, 0}));
             Frames(1);
             ASSERT_EQ(Cell(0).DragCode(), 7);
         },
         [&] {
             Events().MouseUp(Screen(from + Vec3{0, -60, 0}));
             Seconds(0.3f);
         }},
        {"a match carried by the keys",
         [&] {
             keys.Confirm();
             keys.Confirm();
             Frames(1);
             ASSERT_TRUE(keys.Carrying());
         },
         [&] { keys.Cancel(); }},
        {"a drop settling",
         [&] {
             Drag(from, from + Vec3{0, -40, 0});  // home again, flying there for 0.2 s
             ASSERT_TRUE(Play().block->ActiveSelf());
         },
         [&] { Seconds(0.3f); }},
        {"the help view", [] { ViewMgr::Open<HelpView>(); },
         [] { ViewMgr::Close<HelpView>(false); }},
        {"the game-over screen", [] { ViewMgr::Open<GameOverView>(); },
         [] { ViewMgr::Close<GameOverView>(false); }},
        {"the picker",
         [] { ViewMgr::Open<SelectView, SelectData>(std::make_shared<SelectData>()); },
         [] { ViewMgr::Close<SelectView>(false); }},
    };
    for (const Case& c : cases) {
        c.begin();
        Top().levels->Click();  // however it is pressed: a key, say
        Frames(1);
        EXPECT_FALSE(IsOpen<LevelListView>()) << c.name;
        c.end();
        Settle();
        Play().Replay();
        Seconds(0.25f);
        EXPECT_FALSE(IsOpen<LevelListView>()) << c.name;
        EXPECT_EQ(Engine::BackStack::Of(game->GetScene()).Depth(), 0u) << c.name;
    }
    // And with nothing in the way it opens.
    OpenList();
    EXPECT_TRUE(IsOpen<LevelListView>());
    EXPECT_EQ(Engine::BackStack::Of(game->GetScene()).Depth(), 1u);
    List().Dismiss();
    Settle();
    EXPECT_FALSE(IsOpen<LevelListView>());
    EXPECT_EQ(Engine::BackStack::Of(game->GetScene()).Depth(), 0u);
}

TEST_F(LevelListTest, AfterTheLastLevelTheListGoesOnPlaying) {
    StartPlaying(R"([{"step": 1, "title": "A", "equations": ["8=9"]},
                     {"step": 1, "title": "B", "equations": ["8=9"]}])");
    for (int solved = 0; solved < 2; ++solved) {
        Move(At(0, 1), Centre(Play().deleteArea->GetNode()));
        ASSERT_TRUE(UntilOpen<SuccessView>());
        Settle();
        Click(Find<SuccessView>()->button);
        Seconds(0.25f);
    }
    ASSERT_TRUE(IsOpen<EndView>());
    Settle();
    Click(Top().levels);  // the top bar stays within reach
    Settle();
    ASSERT_TRUE(IsOpen<LevelListView>());
    EXPECT_FALSE(Marked(0));
    EXPECT_FALSE(Marked(1));
    // Closing without a choice leaves the end where it was.
    Click(List().close);
    Settle();
    EXPECT_TRUE(IsOpen<EndView>());
    OpenList();
    Click(*List().Row(1));
    Settle();
    EXPECT_FALSE(IsOpen<EndView>());
    EXPECT_EQ(Row(), "8=9");
    EXPECT_EQ(LevelLabel(), "2<size=60>- 1</size>");
    EXPECT_EQ(StepLabel(), "1");
    // The help over the end view gives the end view back when it closes.
    Move(At(0, 1), Centre(Play().deleteArea->GetNode()));
    ASSERT_TRUE(UntilOpen<SuccessView>());
    Settle();
    Click(Find<SuccessView>()->button);
    Settle();
    ASSERT_TRUE(IsOpen<EndView>());
    Click(Top().help);
    Settle();
    ASSERT_TRUE(IsOpen<HelpView>());
    Click(Find<HelpView>()->close);
    Settle();
    EXPECT_FALSE(IsOpen<HelpView>());
    EXPECT_TRUE(IsOpen<EndView>());
}

// The keys alone: the arrows walk the rows from the level being played, stopping at the
// ends, and Enter starts the highlighted level.
TEST_F(LevelListTest, TheArrowsAndEnterChooseALevel) {
    StartPlaying(kSmall);
    KeyboardPlay& keys = *Play().GetNode().GetComponent<KeyboardPlay>();
    OpenList();
    EXPECT_FALSE(List().Focus());
    keys.Arrow(KeyDirection::Down);
    EXPECT_EQ(List().Focus(), 0u) << "the first key lands on the level being played";
    for (int i = 0; i < 4; ++i) {
        keys.Arrow(KeyDirection::Down);
    }
    EXPECT_EQ(List().Focus(), 2u);
    keys.Arrow(KeyDirection::Up);
    EXPECT_EQ(List().Focus(), 1u);
    keys.Confirm();
    Frames(1);
    keys.Confirm();  // a second Enter while the list fades chooses nothing more
    Settle();
    EXPECT_FALSE(IsOpen<LevelListView>());
    EXPECT_EQ(Row(), "7-1=2");
    EXPECT_EQ(StepLabel(), "3");
    EXPECT_EQ(LevelLabel(), "2<size=60>- 1</size>");
}

// The highlight never leaves the window: the rows scroll under it, down to the last level
// and back up to the first.
TEST_F(LevelListTest, TheKeysScrollTheHighlightIntoView) {
    StartPlaying();
    KeyboardPlay& keys = *Play().GetNode().GetComponent<KeyboardPlay>();
    OpenList();
    const std::size_t last = List().RowCount() - 1;
    ASSERT_FALSE(WhollyShown(last));
    for (std::size_t i = 0; i <= last + 2; ++i) {
        keys.Arrow(KeyDirection::Down);
        Frames(1);
        ASSERT_TRUE(WhollyShown(*List().Focus())) << *List().Focus();
    }
    EXPECT_EQ(List().Focus(), last);
    EXPECT_FALSE(WhollyShown(0));
    for (std::size_t i = 0; i <= last; ++i) {
        keys.Arrow(KeyDirection::Up);
        Frames(1);
    }
    EXPECT_EQ(List().Focus(), 0u);
    EXPECT_TRUE(WhollyShown(0));
    EXPECT_FALSE(WhollyShown(last));
}

// The place in the levels lasts as long as the session the platform keeps (a reload of the
// browser tab): a new launch on the same session store goes on there with a full budget, and a
// place the level file does not have is no place.
TEST_F(LevelListTest, ALaunchInTheSameSessionGoesOnWhereThePlayerWas) {
    Engine::PreferenceStore session;
    Engine::CurrentServices services;
    services.Install<Engine::SessionPreferences>(&session);
    StartPlaying(kSmall);
    EXPECT_EQ(session.Get(SessionPlace::Key), "1-1");
    Move(At(0, 7), At(0, 4));  // 6+4=4 -> 0+4=4
    ASSERT_TRUE(UntilOpen<SuccessView>());
    Settle();
    Click(Find<SuccessView>()->button);
    Seconds(0.25f);
    EXPECT_EQ(session.Get(SessionPlace::Key), "1-2");
    Move(At(0, 1), Centre(Play().deleteArea->GetNode()));  // a step spent
    EXPECT_EQ(StepLabel(), "1");

    StartPlaying(kSmall);  // the reload
    EXPECT_EQ(LevelLabel(), "1<size=60>- 2</size>");
    EXPECT_EQ(Row(), "8=9");
    EXPECT_EQ(StepLabel(), "2");

    for (const char* stored : {"4-1", "1-3", "0-1", "1-0", "x", "", "2-1-1", "-1", "99999999-1"}) {
        session.Set(SessionPlace::Key, stored);
        StartPlaying(kSmall);
        EXPECT_EQ(LevelLabel(), "1<size=60>- 1</size>") << stored;
        EXPECT_EQ(Row(), "6+4=4") << stored;
    }
    session.Set(SessionPlace::Key, "3-1");
    StartPlaying(kSmall);
    EXPECT_EQ(LevelLabel(), "3<size=60>- 1</size>");
}

TEST_F(LevelListTest, WithoutASessionEveryLaunchStartsAtTheFirstLevel) {
    ASSERT_EQ(Engine::SessionPreferences::Current(), nullptr);
    StartPlaying(kSmall);
    OpenList();
    Click(*List().Row(2));
    Seconds(0.25f);
    EXPECT_EQ(LevelLabel(), "3<size=60>- 1</size>");
    StartPlaying(kSmall);
    EXPECT_EQ(LevelLabel(), "1<size=60>- 1</size>");
    EXPECT_FALSE(prefs.Has(SessionPlace::Key)) << "nothing of the choice is stored";
}

}  // namespace
