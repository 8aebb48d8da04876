#include "play/GameView.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/SmallViews.h"
#include "play/BoardCues.h"
#include "play/RectExtension.h"
#include "play/SelectView.h"
#include "support/GameFixture.h"

namespace {

using Engine::Vec3;
using ::testing::ElementsAre;

constexpr const char* kPlay = R"([
  {"step": 1, "title": "One move", "equations": ["6+4=4", "8=9"]},
  {"step": 2, "title": "Two moves", "equations": ["7-1=2"]}
])";

class GameViewTest : public GameTest::GameFixture {
protected:
    // Launches a later run and waits for the row to finish appearing (0.1 s + 0.1 s).
    void StartPlaying(const char* levels = kPlay) {
        Levels(levels);
        NotFirstRun(false);
        Start();
        Seconds(0.25f);
        log.Clear();
    }
    // After a success or a replay, the new row appears.
    void NextRow() { Seconds(0.25f); }
    Vec3 DeleteCentre() { return Centre(Play().deleteArea->GetNode()); }
    bool Logged(const char* text) { return log.Contains(text); }
    std::size_t Count(const std::string& text) {
        const auto texts = log.Texts();
        return static_cast<std::size_t>(std::count(texts.begin(), texts.end(), text));
    }
    Engine::Node& Options() { return *Find<SelectView>()->panel; }
};

TEST_F(GameViewTest, AOneMoveSolveOpensSuccessWhoseButtonLeadsOn) {
    StartPlaying();
    EXPECT_EQ(Row(), "6+4=4");
    Move(At(0, 7), At(0, 4));  // 6 -> 0
    EXPECT_THAT(log.Texts(),
                ElementsAre("拖动前编码 1,2,3,5,6,7", "拖动后编码 1,2,3,4,5,6", "相等"));
    EXPECT_EQ(Row(), "0+4=4");
    EXPECT_EQ(StepLabel(), "0");
    // The success screen opens as the move settles, while the board celebrates, and the last
    // step was spent: still a success.
    EXPECT_TRUE(IsOpen<SuccessView>());
    EXPECT_GT(Play().cues->rightGlow->Alpha(), 0);
    EXPECT_FALSE(IsOpen<GameOverView>());
    EXPECT_FALSE(Play().block->ActiveSelf());
    Settle();

    Click(Find<SuccessView>()->button);
    EXPECT_EQ(Row(), "8=9");  // built before the success screen closes
    EXPECT_EQ(LevelLabel(), "1<size=60>- 2</size>");
    EXPECT_EQ(StepLabel(), "1");
    Settle();
    EXPECT_FALSE(IsOpen<SuccessView>());

    Move(At(0, 1), DeleteCentre());  // 8 -> 9
    ASSERT_TRUE(UntilOpen<SuccessView>());
    Settle();
    Click(Find<SuccessView>()->button);
    // After a level's last equation, the first of the next level.
    EXPECT_EQ(Play().levelIndex, 1);
    EXPECT_EQ(Play().equationIndex, 0);
    EXPECT_EQ(Row(), "7-1=2");
    EXPECT_EQ(LevelLabel(), "2<size=60>- 1</size>");
    EXPECT_EQ(IntroLabel(), "Two moves");
    EXPECT_EQ(StepLabel(), "2");
}

// The width the row of cells takes in the frame just drawn, from the draw list.
float DrawnRowWidth(Engine::Scene& scene, const Engine::Node& row) {
    const Engine::DrawList& list = Engine::Canvas::Of(scene).GetDrawList();
    float left = 1e9f, right = -1e9f;
    for (const Engine::DrawItem& item : list.Items()) {
        if (item.kind != Engine::DrawKind::Mesh || !item.graphic->GetNode().IsDescendantOf(row)) {
            continue;
        }
        for (std::uint32_t i = 0; i < item.indexCount; ++i) {
            const float x = list.Vertices()[list.Indices()[item.firstIndex + i]].position.x;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    return right > left ? right - left : 0;
}

// The first frame of a run shows the first equation whole; only later rows grow into place.
TEST_F(GameViewTest, TheFirstFrameShowsTheWholeRow) {
    Levels(kPlay);
    NotFirstRun(false);
    Start();  // one frame
    ASSERT_EQ(Row(), "6+4=4");
    const float first = DrawnRowWidth(game->GetScene(), *Play().cells);
    Seconds(0.5f);
    EXPECT_GT(first, 100);
    EXPECT_FLOAT_EQ(first, DrawnRowWidth(game->GetScene(), *Play().cells));
}

// After "Next" the new row grows out of nothing: no frame shows it at full size before its
// appearing animation has run (it once did for a frame, then shrank away and came back).
TEST_F(GameViewTest, ANewRowGrowsFromNothingWithNoFullSizeFrameFirst) {
    StartPlaying(R"([{"step": 1, "title": "T", "equations": ["8=9", "1+1=3"]}])");
    Move(At(0, 1), DeleteCentre());
    ASSERT_TRUE(UntilOpen<SuccessView>());
    Settle();
    Click(Find<SuccessView>()->button);  // the frame of the click draws the new row
    ASSERT_EQ(Row(), "1+1=3");
    std::vector<float> widths{DrawnRowWidth(game->GetScene(), *Play().cells)};
    for (int frame = 0; frame < 20; ++frame) {
        Frames(1);
        widths.push_back(DrawnRowWidth(game->GetScene(), *Play().cells));
    }
    const float full = widths.back();
    ASSERT_GT(full, 100);
    EXPECT_LT(widths.front(), full * 0.3f) << "the first frame of the new row";
    for (std::size_t i = 1; i < widths.size(); ++i) {
        EXPECT_GE(widths[i], widths[i - 1]) << "frame " << i << " shrank";
    }
    const auto firstFull =
        std::find_if(widths.begin(), widths.end(), [full](float w) { return w >= full - 0.01f; });
    // 0.2 s of growing at 60 frames a second.
    EXPECT_GE(firstFull - widths.begin(), 11);
}

// A settled move that leaves the row false flashes the board's frame; a right one makes it
// glow and celebrate over the board while the success screen is up; a replay ends the
// celebration with the row.
TEST_F(GameViewTest, TheBoardAnswersEverySettledMove) {
    StartPlaying(R"([{"step": 3, "title": "T", "equations": ["6+4=4"]}])");
    BoardCues& cues = *Play().cues;
    ASSERT_NE(cues.wrongFlash, nullptr);
    ASSERT_NE(cues.rightGlow, nullptr);
    Drag(At(0, 3), At(0, 3) + Vec3{0, 20, 0});              // back home: still wrong
    EXPECT_FALSE(cues.wrongFlash->GetNode().ActiveSelf());  // not before the landing
    Seconds(0.3f);
    EXPECT_TRUE(cues.wrongFlash->GetNode().ActiveSelf());
    EXPECT_GT(cues.wrongFlash->Alpha(), 0);
    Seconds(BoardCues::kWrongSeconds);
    EXPECT_EQ(cues.wrongFlash->Alpha(), 0);

    Move(At(0, 7), At(0, 4));  // 6 -> 0: right
    EXPECT_GT(cues.rightGlow->Alpha(), 0);
    EXPECT_GT(cues.sparks->ChildCount(), 0u);
    EXPECT_TRUE(IsOpen<SuccessView>());
    Seconds(1);
    EXPECT_EQ(cues.sparks->ChildCount(), 0u);  // the sparks go when they have faded
    EXPECT_FALSE(cues.rightGlow->GetNode().ActiveSelf() && cues.rightGlow->Alpha() > 0);

    Play().Replay();
    Move(At(0, 7), At(0, 4));
    Play().Replay();  // during the celebration
    EXPECT_EQ(cues.sparks->ChildCount(), 0u);
    EXPECT_FALSE(cues.rightGlow->GetNode().ActiveSelf());
    EXPECT_FALSE(Play().block->ActiveSelf());
}

// The top of the row as drawn in the last frame, from the draw list.
float DrawnRowTop(Engine::Scene& scene, const Engine::Node& row) {
    const Engine::DrawList& list = Engine::Canvas::Of(scene).GetDrawList();
    float top = 1e9f;
    for (const Engine::DrawItem& item : list.Items()) {
        if (item.kind != Engine::DrawKind::Mesh || !item.graphic->GetNode().IsDescendantOf(row)) {
            continue;
        }
        for (std::uint32_t i = 0; i < item.indexCount; ++i) {
            top = std::min(top, list.Vertices()[list.Indices()[item.firstIndex + i]].position.y);
        }
    }
    return top;
}

// The celebration's hop, cut short again and again by a replay or by "Next", leaves the row
// where the board puts it (each cut once left it higher, and the rise added up from one cut
// and one equation to the next until the row left the board).
TEST_F(GameViewTest, CuttingTheCelebrationShortLeavesTheRowAtRest) {
    StartPlaying(R"([{"step": 1, "title": "T", "equations": [
        "6+4=4", "6+4=4", "6+4=4", "6+4=4", "6+4=4", "6+4=4", "6+4=4", "6+4=4", "6+4=4",
        "6+4=4", "6+4=4", "6+4=4"]}])");
    Engine::Node& row = *Play().cells;
    const Vec3 rest = row.Transform().LocalPosition();
    const float top = DrawnRowTop(game->GetScene(), row);
    int equation = 0;
    for (const float cut : {0.0f, 0.02f, 0.05f, 0.1f, 0.14f, 0.18f, 0.22f, 0.26f, 0.3f, 0.33f}) {
        Drag(At(0, 7), At(0, 4));
        Seconds(0.2f);  // the match lands: the row is right and hops
        ASSERT_TRUE(IsOpen<SuccessView>()) << cut;
        Seconds(cut);
        Play().Replay();  // the same equation again, with its full budget
        NextRow();
        EXPECT_EQ(row.Transform().LocalPosition().y, rest.y) << "replayed " << cut << " s in";
        EXPECT_FLOAT_EQ(DrawnRowTop(game->GetScene(), row), top) << cut;
        EXPECT_EQ(Row(), "6+4=4");
        EXPECT_EQ(Play().remainStep, 1);
        EXPECT_EQ(Play().equationIndex, equation);
        // The solved equation's success screen stays, and leads on.
        ASSERT_TRUE(IsOpen<SuccessView>());
        Settle();
        Click(Find<SuccessView>()->button);
        NextRow();
        ASSERT_EQ(Play().equationIndex, ++equation);
    }
    // "Next" while the row is still in the air: the next row stands where the first did.
    Drag(At(0, 7), At(0, 4));
    Seconds(0.2f + 0.28f);
    ASSERT_TRUE(Engine::Tweens::IsTweening(row));
    Click(Find<SuccessView>()->button);
    NextRow();
    ASSERT_EQ(Play().equationIndex, ++equation);
    EXPECT_EQ(row.Transform().LocalPosition().y, rest.y);
    EXPECT_FLOAT_EQ(DrawnRowTop(game->GetScene(), row), top);
}

TEST_F(GameViewTest, TheLastLevelEndsTheGameWithTheRowLeftInPlace) {
    StartPlaying(R"([
      {"step": 1, "title": "A", "equations": ["8=9"]},
      {"step": 1, "title": "B", "equations": ["8=9"]},
      {"step": 1, "title": "C", "equations": ["8=9", "8=9"]}
    ])");
    for (int solved = 0; solved < 4; ++solved) {
        if (solved == 3) {
            EXPECT_EQ(LevelLabel(), "3<size=60>- 2</size>");
            EXPECT_EQ(IntroLabel(), "C");
        }
        Move(At(0, 1), DeleteCentre());
        ASSERT_TRUE(UntilOpen<SuccessView>()) << solved;
        Settle();
        Click(Find<SuccessView>()->button);
        NextRow();
    }
    EXPECT_TRUE(IsOpen<EndView>());
    EXPECT_EQ(Row(), "9=9");  // the last row stays under the end view
    EXPECT_EQ(LevelLabel(), "3<size=60>- 2</size>");
    EXPECT_EQ(IntroLabel(), "C");
    Settle();
    // A replay after the end only announces the end again.
    Play().Replay();
    EXPECT_TRUE(IsOpen<EndView>());
    EXPECT_EQ(Row(), "9=9");
}

TEST_F(GameViewTest, ARowAsLongAsTheBoardHoldsIsPlayed) {
    StartPlaying(R"([{"step": 1, "title": "A", "equations": ["11111111111111111111111111+1=4"]},
                     {"step": 1, "title": "B", "equations": ["1111111111111111111111111111+1=4"]}])");
    EXPECT_EQ(Play().matchCells.size(), 30u);
    Play().levelIndex = 1;
    Play().equationIndex = 0;
    Play().Replay();
    Seconds(0.5f);
    EXPECT_EQ(Play().matchCells.size(), 32u);
    EXPECT_TRUE(log.Texts(Engine::LogLevel::Error).empty());
}

TEST_F(GameViewTest, WithNoLevelsTheEndComesAtOnce) {
    StartPlaying("[]");
    EXPECT_TRUE(IsOpen<EndView>());
    EXPECT_TRUE(Play().matchCells.empty());
}

// A level file the game cannot play through is refused before anything is shown, with one
// error line and the reason on the board, rather than failing at the level it breaks in.
TEST_F(GameViewTest, ALevelFileThatCannotBePlayedIsRefusedOnTheBoard) {
    struct Case {
        const char* levels;
        const char* reason;
    };
    const Case cases[] = {
        {"[{\"step\": 1,", "levels.json: not valid JSON"},
        {R"([{"step": 1, "title": "A", "equations": ["6+4=4"]},
             {"step": 1, "title": "B", "equations": ["8=9", "1+1=a"]}])",
         "levels.json: level 2, equation 2: \"a\" at column 5 is not an equation character"},
        {R"([{"step": 1, "title": "A", "equations": ["6+4=4"]}, {"step": 1, "title": "B"}])",
         "levels.json: level 2 has no equations"},
        {R"([{"step": 1, "title": "A", "equations": [""]}])",
         "levels.json: level 1, equation 1 is empty"},
        {R"([{"step": 1, "title": "A", "equations": ["1+1=\u00e9"]}])",
         "levels.json: level 1, equation 1: byte 0xC3 at column 5 is not an equation character"},
        // The tools refuse it in the same words.
        {R"([{"step": 1, "title": "A", "equations": ["6+4=4"]},
             {"step": 1, "title": "B", "equations": ["111111111111111111111111111111+1=4"]}])",
         "levels.json: level 2, equation 1: the equation has 34 characters; the board holds at "
         "most 32"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levels);
        log.Clear();
        Levels(c.levels);
        NotFirstRun();
        Start();
        Seconds(0.5f);
        EXPECT_TRUE(Play().matchCells.empty());
        EXPECT_FALSE(IsOpen<EndView>());
        const auto errors = log.Texts(Engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].rfind(c.reason, 0), 0u) << errors[0];
        ASSERT_NE(Play().message, nullptr);
        EXPECT_TRUE(Play().message->GetNode().ActiveInHierarchy());
        // Shown in short lines, so that it fits the board.
        std::string shown = Play().message->GetText();
        EXPECT_EQ(shown.rfind("These levels cannot be played:\n", 0), 0u) << shown;
        for (std::size_t start = 0, end; start < shown.size(); start = end + 1) {
            end = std::min(shown.find('\n', start), shown.size());
            EXPECT_LE(end - start, 44u) << shown;
        }
        std::replace(shown.begin(), shown.end(), '\n', ' ');
        EXPECT_NE(shown.find(c.reason), std::string::npos) << shown;
        // A replay has nothing to rebuild: no row, and no end of the game either.
        Click(Top().replay);
        Settle();
        EXPECT_TRUE(Play().matchCells.empty());
        EXPECT_FALSE(IsOpen<EndView>());
        EXPECT_TRUE(Play().message->GetNode().ActiveInHierarchy());
    }
    // A good file shows no message.
    StartPlaying();
    EXPECT_FALSE(Play().message->GetNode().ActiveInHierarchy());
}

TEST_F(GameViewTest, AMatchDroppedOverTheDeleteAreaIsDeleted) {
    StartPlaying();
    Drag(At(0, 7), DeleteCentre());
    // 1,2,3,5,6 is no glyph, so the row reads as nothing.
    EXPECT_THAT(log.Texts(), ElementsAre("拖动前编码 1,2,3,5,6,7", "删除", "未知编码 1,2,3,5,6",
                                         "不相等", "步数用完了"));
    EXPECT_EQ(Cell(0).GetCode().ToString(), "1,2,3,5,6");
    EXPECT_EQ(Cell(0).DragCode(), -1);
    EXPECT_FALSE(Play().block->ActiveSelf());
    EXPECT_TRUE(IsOpen<GameOverView>());
}

TEST_F(GameViewTest, AMatchOnEndOverTheDeleteAreasEdgeIsDeletedToo) {
    StartPlaying();
    const Engine::Node& area = Play().deleteArea->GetNode();
    const auto corners = area.Transform().WorldCorners();
    const Vec3 leftEdge{corners[0].x, (corners[0].y + corners[1].y) / 2, 0};
    Drag(At(0, 1), leftEdge);  // the upright lower-left match, half over the area
    EXPECT_TRUE(Logged("删除"));
    EXPECT_EQ(Cell(0).GetCode().ToString(), "2,3,5,6,7");  // 6 -> 5
}

TEST_F(GameViewTest, ADropOnATakenPositionFliesBack) {
    StartPlaying();
    Move(At(0, 3), At(4, 4));  // onto the last 4's upper right upright
    EXPECT_THAT(log.Texts(),
                ElementsAre("拖动前编码 1,2,3,5,6,7", "将要拖动的地方已存在火柴，返回原位置",
                            "拖动后编码 1,2,3,5,6,7", "不相等", "步数用完了"));
    EXPECT_EQ(Row(), "6+4=4");
    EXPECT_TRUE(Cell(0).ContainsItem(3));
    EXPECT_EQ(StepLabel(), "0");  // the step is spent all the same
}

TEST_F(GameViewTest, ADropNearItsOwnPositionLandsBackThere) {
    StartPlaying(R"([{"step": 2, "title": "T", "equations": ["6+4=4"]}])");
    Move(At(0, 3), At(0, 3) + Vec3{18, -9, 0});
    EXPECT_EQ(Row(), "6+4=4");
    EXPECT_FALSE(Logged("将要拖动的地方已存在火柴，返回原位置"));
    EXPECT_EQ(StepLabel(), "1");
    // It landed where its position is.
    const Engine::Node& match =
        Cell(0).PositionOf(3)->Child(Cell(0).PositionOf(3)->ChildCount() - 1);
    EXPECT_NEAR(Vec3::Distance(match.Transform().Position(), At(0, 3)), 0, 1e-3);
}

TEST_F(GameViewTest, PressesThatNeverBecomeADragCostNothing) {
    StartPlaying();
    Events().MouseDown(Screen(At(0, 3)));
    Events().MouseMove(Screen(At(0, 3) + Vec3{4, 0, 0}));  // under the drag threshold
    Events().MouseUp(Screen(At(0, 3) + Vec3{4, 0, 0}));
    Seconds(0.3f);
    EXPECT_EQ(StepLabel(), "1");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(GameViewTest, EquallyNearPositionsAreOfferedInAscendingOrderAndTheChoiceDecides) {
    StartPlaying(R"([{"step": 1, "title": "Pick", "equations": ["7-1=2"]}])");
    Drag(At(0, 3), At(1, 7));  // the top of the 7 onto the middle of the minus
    ASSERT_TRUE(IsOpen<SelectView>());
    const auto data = Find<SelectView>()->Data();
    std::vector<std::int32_t> codes;
    for (const SelectItem& item : data->items) {
        codes.push_back(item.code);
    }
    EXPECT_THAT(codes, ElementsAre(7, 10, 11, 12, 13));
    EXPECT_TRUE(Play().block->ActiveSelf());
    EXPECT_EQ(StepLabel(), "0");
    Settle();  // options are built once the picker has opened
    ASSERT_EQ(Options().ChildCount(), 5u);
    // The minus's own bar is taken: its card says so, and that the match would go back,
    // instead of drawing a cell.
    EXPECT_TRUE(data->items[0].taken);
    const Engine::Node& takenCard = Options().Child(0);
    EXPECT_TRUE(takenCard.Find("Taken")->ActiveSelf());
    EXPECT_THAT(takenCard.Find("Taken")->GetComponent<Engine::Text>()->GetText(),
                ::testing::AllOf(::testing::HasSubstr("Taken"), ::testing::HasSubstr("back")));
    EXPECT_FALSE(takenCard.Find("Cell")->ActiveSelf());
    EXPECT_FALSE(takenCard.Find("Label")->ActiveSelf());
    // Each other option shows the whole cell as it would read: the minus's bar, and the
    // candidate's match, marked, turned as it stands in a cell; and it names the character
    // the cell would make.
    const char* reads[] = {"", "+", "?", "?", "/"};
    for (std::size_t i = 1; i < 5; ++i) {
        SCOPED_TRACE(codes[i]);
        EXPECT_FALSE(data->items[i].taken);
        EXPECT_FALSE(Options().Child(i).Find("Taken")->ActiveSelf());
        const Engine::Node& cell = *Options().Child(i).Find("Cell");
        std::vector<std::string> names;
        const Engine::Node* candidate = nullptr;
        for (std::size_t m = 0; m < cell.ChildCount(); ++m) {
            names.push_back(cell.Child(m).Name());
            if (cell.Child(m).Name() == "Candidate") {
                candidate = &cell.Child(m);
            }
        }
        EXPECT_THAT(names, ElementsAre("Standing", "Candidate"));
        ASSERT_NE(candidate, nullptr);
        EXPECT_NEAR(Engine::AngleBetween(candidate->Transform().LocalRotation(),
                                         Cell(1).GetPosition(codes[i]).localRot),
                    0, 1e-2);
        EXPECT_NEAR(Vec3::Distance(candidate->Transform().LocalPosition(),
                                   Cell(1).GetPosition(codes[i]).localPos),
                    0, 1e-3);
        EXPECT_EQ(Options().Child(i).Find("Label")->GetComponent<Engine::Text>()->GetText(),
                  reads[i]);
    }
    Click(Options().Child(1));  // 10: the minus becomes a plus
    Seconds(0.3f);
    EXPECT_THAT(log.Texts(),
                ElementsAre("拖动前编码 3,4,5", "选择了 10", "拖动后编码 4,5", "相等"));
    EXPECT_EQ(Row(), "1+1=2");
    EXPECT_TRUE(UntilOpen<SuccessView>());
    Settle();
    EXPECT_FALSE(IsOpen<SelectView>());
    EXPECT_EQ(Options().ChildCount(), 0u);
}

TEST_F(GameViewTest, ChoosingATakenCandidateSendsTheMatchBack) {
    StartPlaying(R"([{"step": 2, "title": "Pick", "equations": ["7-1=2"]}])");
    Drag(At(0, 3), At(1, 7));
    Settle();
    Click(Options().Child(0));  // 7, the minus's own bar
    Seconds(0.3f);
    EXPECT_THAT(log.Texts(),
                ElementsAre("拖动前编码 3,4,5", "选择了 7", "将要拖动的地方已存在火柴，返回原位置",
                            "拖动后编码 3,4,5", "不相等"));
    EXPECT_EQ(Row(), "7-1=2");
    EXPECT_EQ(StepLabel(), "1");
    EXPECT_FALSE(Play().block->ActiveSelf());
}

// A position of the next cell exactly as near as the best one does not make that cell the
// target: every candidate is a position of the one target cell.
TEST_F(GameViewTest, ATieAcrossTwoCellsStaysWithTheCellMetFirst) {
    StartPlaying(R"([{"step": 2, "title": "Tie", "equations": ["5+1=6"]}])");
    const Vec3 between = (At(0, 4) + At(1, 2)) * 0.5f;
    ASSERT_NEAR(Vec3::Distance(between, At(0, 4)), Vec3::Distance(between, At(1, 2)), 1e-4);
    Engine::Node& probe = Play().dragArea->CreateChild("probe");
    probe.Transform().SetPosition(between);
    MatchCell* moveTo = nullptr;
    std::vector<std::int32_t> codes;
    Play().FindNearestItem(probe.Transform(), moveTo, codes);
    EXPECT_EQ(moveTo, &Cell(0));
    EXPECT_THAT(codes, ElementsAre(4));

    // Played: the match lands on the first cell's position, with no picker.
    Move(At(4, 3), between);  // the top of the 6
    EXPECT_FALSE(IsOpen<SelectView>());
    EXPECT_TRUE(Cell(0).ContainsItem(4));
    EXPECT_TRUE(Logged("拖动后编码 1,2,5,6,7"));
    EXPECT_EQ(Cell(0).GetCode().ToString(), "2,3,4,5,6,7");  // 5 -> 9
}

TEST_F(GameViewTest, ThreeWrongDropsEndAThreeStepLevelAndReplayRestoresIt) {
    StartPlaying(R"([{"step": 3, "title": "Three", "equations": ["8=9"]}])");
    std::vector<std::string> steps{StepLabel()};
    for (int drop = 0; drop < 3; ++drop) {
        Drag(At(0, 3), At(0, 3) + Vec3{0, 20, 0});
        steps.push_back(StepLabel());
        EXPECT_FALSE(IsOpen<GameOverView>());  // not before the move has landed
        if (drop < 2) {
            Seconds(0.3f);
        }
    }
    EXPECT_THAT(steps, ElementsAre("3", "2", "1", "0"));
    ASSERT_TRUE(UntilOpen<GameOverView>());
    EXPECT_EQ(Count("步数用完了"), 1u);
    auto& over = *Find<GameOverView>();
    // The panel waits animDelay seconds once the screen has opened (its fade: 0.25 s).
    Seconds(0.25f + over.animDelay - 0.1f);
    EXPECT_FALSE(over.panel->ActiveSelf());
    Seconds(0.2f);
    EXPECT_TRUE(over.panel->ActiveSelf());

    Click(over.replay);
    EXPECT_EQ(Row(), "8=9");
    EXPECT_EQ(StepLabel(), "3");
    EXPECT_EQ(Play().levelIndex, 0);
    EXPECT_EQ(Play().equationIndex, 0);
    Settle();
    EXPECT_FALSE(IsOpen<GameOverView>());
    EXPECT_FALSE(over.panel->ActiveSelf());

    // A second game over waits the full delay again.
    for (int drop = 0; drop < 3; ++drop) {
        Drag(At(0, 3), At(0, 3) + Vec3{0, 20, 0});
        if (drop < 2) {
            Seconds(0.3f);
        }
    }
    ASSERT_TRUE(UntilOpen<GameOverView>());
    Seconds(0.25f + over.animDelay - 0.1f);
    EXPECT_FALSE(over.panel->ActiveSelf());
    Seconds(0.2f);
    EXPECT_TRUE(over.panel->ActiveSelf());
}

TEST_F(GameViewTest, TheStepCountNeverGoesBelowZero) {
    StartPlaying(R"([{"step": -2, "title": "None", "equations": ["8=9"]}])");
    EXPECT_EQ(StepLabel(), "0");
    Move(At(0, 3), At(0, 3) + Vec3{0, 20, 0});
    EXPECT_EQ(StepLabel(), "0");
    EXPECT_TRUE(IsOpen<GameOverView>());
}

TEST_F(GameViewTest, ReplayWhileAMoveIsLandingCancelsIt) {
    StartPlaying(R"([{"step": 2, "title": "T", "equations": ["6+4=4"]}])");
    const std::vector<MatchCell*> before = Play().matchCells;
    Drag(At(0, 7), At(0, 4));
    Engine::Node* flying = Cell(0).DraggingItem();
    ASSERT_NE(flying, nullptr);
    const Engine::Ref<Engine::Node> match(flying);
    Frames(2);  // in flight
    Click(Top().replay);
    EXPECT_EQ(StepLabel(), "2");
    EXPECT_FALSE(Play().block->ActiveSelf());
    EXPECT_NE(Play().matchCells, before);
    Seconds(0.5f);
    EXPECT_FALSE(match);  // the flying match went with its row
    EXPECT_EQ(Row(), "6+4=4");
    EXPECT_FALSE(Logged("拖动后编码 1,2,3,4,5,6"));
    EXPECT_FALSE(Logged("相等"));
    EXPECT_FALSE(IsOpen<SuccessView>());
    EXPECT_EQ(Engine::Tweens::ActiveCount(game->GetScene()), 0u);
    // The new row plays normally.
    Move(At(0, 7), At(0, 4));
    EXPECT_EQ(Row(), "0+4=4");
    EXPECT_TRUE(UntilOpen<SuccessView>());
}

TEST_F(GameViewTest, ReplayWhileAMatchIsHeldDropsTheDragQuietly) {
    StartPlaying(R"([{"step": 2, "title": "T", "equations": ["6+4=4"]}])");
    const Vec3 from = At(0, 7);
    Events().MouseDown(Screen(from));
    Events().MouseMove(Screen(from + Vec3{0, -60, 0}));
    Frames(1);
    ASSERT_EQ(Cell(0).DragCode(), 7);
    Play().Replay();  // a replay that does not need the pointer (a key, say)
    Events().MouseMove(Screen(from + Vec3{0, -120, 0}));
    Frames(1);
    Events().MouseUp(Screen(At(0, 4)));
    Seconds(0.5f);
    EXPECT_EQ(StepLabel(), "2");
    EXPECT_EQ(Row(), "6+4=4");
    EXPECT_FALSE(Play().block->ActiveSelf());
    EXPECT_THAT(log.Texts(), ElementsAre("拖动前编码 1,2,3,5,6,7"));
    Move(At(0, 7), At(0, 4));  // and the new row plays
    EXPECT_EQ(Row(), "0+4=4");
}

TEST_F(GameViewTest, ReplayWhileThePickerIsOpenClosesItWithoutAChoice) {
    StartPlaying(R"([{"step": 2, "title": "Pick", "equations": ["7-1=2"]}])");
    Drag(At(0, 3), At(1, 7));
    Settle();
    ASSERT_EQ(Options().ChildCount(), 5u);
    Engine::Node& option = Options().Child(1);
    Play().Replay();  // what ReplayMsg does, from whatever sends it
    EXPECT_FALSE(IsOpen<SelectView>());
    EXPECT_FALSE(Play().block->ActiveSelf());
    Click(option);  // still fading out: a stale choice does nothing
    Seconds(0.5f);
    EXPECT_FALSE(Logged("选择了 10"));
    EXPECT_EQ(Row(), "7-1=2");
    EXPECT_EQ(StepLabel(), "2");
    EXPECT_EQ(Options().ChildCount(), 0u);
    EXPECT_FALSE(IsOpen<SuccessView>());
}

TEST_F(GameViewTest, AStepCountsOncePerDropEvenWithTwoClicksOnThePicker) {
    StartPlaying(R"([{"step": 2, "title": "Pick", "equations": ["7-1=2"]}])");
    Drag(At(0, 3), At(1, 7));
    Settle();
    Engine::Node& plus = Options().Child(1);
    Click(plus);
    Click(plus);  // during the picker's fade-out
    Seconds(0.5f);
    EXPECT_EQ(Count("选择了 10"), 1u);
    EXPECT_EQ(Count("拖动后编码 4,5"), 1u);
    EXPECT_EQ(Row(), "1+1=2");
}

}  // namespace

namespace {

// Views shown over the play screen take every press, so the row beneath cannot be touched;
// all but the first-run view (which sends the player to the help button) and the end view
// (after which the level list goes on) cover the top bar.
TEST_F(GameViewTest, EveryViewAboveThePlayScreenCatchesPressesEverywhere) {
    using Toolkit::UI::ViewMgr;
    struct Case {
        const char* name;
        void (*open)();
        void (*close)();
        bool coversTopBar;
    };
    const Case cases[] = {
        {"FirstRunView", [] { ViewMgr::Open<FirstRunView>(); },
         [] { ViewMgr::Close<FirstRunView>(false); }, false},
        {"HelpView", [] { ViewMgr::Open<HelpView>(); }, [] { ViewMgr::Close<HelpView>(false); },
         true},
        {"SuccessView",
         [] { ViewMgr::Open<SuccessView, SuccessData>(std::make_shared<SuccessData>()); },
         [] { ViewMgr::Close<SuccessView>(false); }, true},
        {"GameOverView", [] { ViewMgr::Open<GameOverView>(); },
         [] { ViewMgr::Close<GameOverView>(false); }, true},
        {"EndView", [] { ViewMgr::Open<EndView>(); }, [] { ViewMgr::Close<EndView>(false); },
         false},
        {"SelectView",
         [] { ViewMgr::Open<SelectView, SelectData>(std::make_shared<SelectData>()); },
         [] { ViewMgr::Close<SelectView>(false); }, true},
    };
    StartPlaying(R"([{"step": 5, "title": "T", "equations": ["6+4=4"]}])");
    for (const Case& c : cases) {
        c.open();
        Settle();
        const std::vector<MatchCell*> row = Play().matchCells;
        for (std::size_t cell = 0; cell < row.size(); ++cell) {
            Drag(At(cell, 7), DeleteCentre());
        }
        for (const MatchCell* cell : row) {
            EXPECT_EQ(cell->DragCode(), -1) << c.name;
        }
        EXPECT_EQ(StepLabel(), "5") << c.name;
        Click(Top().replay);
        EXPECT_EQ(Play().matchCells == row, c.coversTopBar) << c.name;
        c.close();
        Settle();
    }
}

}  // namespace

namespace {

// What a view over the play screen covers, against the row and the delete tray: "Out of
// steps" and "Well done!" leave the row in sight, and the picker covers neither the row nor a
// part of the tray.
TEST_F(GameViewTest, ViewsOverTheBoardLeaveTheRowAndTheTrayWhole) {
    StartPlaying();
    Toolkit::UI::ViewMgr::Open<GameOverView>();
    Seconds(1.5f);  // the game-over panel shows after its delay
    Toolkit::UI::ViewMgr::Close<GameOverView>(false);
    Settle();
    Toolkit::UI::ViewMgr::Open<SuccessView, SuccessData>(std::make_shared<SuccessData>());
    Settle();
    Toolkit::UI::ViewMgr::Close<SuccessView>(false);
    Settle();
    Drag(At(0, 3), At(1, 7));
    Settle();
    ASSERT_TRUE(IsOpen<SelectView>());

    const Engine::Rect row = RectExtension::WorldRect(Play().cues->GetNode().Transform());
    const Engine::Rect tray = RectExtension::WorldRect(*Play().deleteArea);
    const auto overlap = [](const Engine::Rect& a, const Engine::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    };
    const auto inside = [](const Engine::Rect& inner, const Engine::Rect& outer) {
        return inner.x >= outer.x && inner.y >= outer.y &&
               inner.x + inner.width <= outer.x + outer.width &&
               inner.y + inner.height <= outer.y + outer.height;
    };
    struct Case {
        const char* name;
        const Engine::Node* node;
    };
    const Case cases[] = {
        {"game over", Find<GameOverView>()->panel},
        {"game over's shade", Find<GameOverView>()->GetNode().Find("Shade")},
        {"success", Find<SuccessView>()->GetNode().Find("Panel")},
        {"picker", Find<SelectView>()->GetNode().Find("Options")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.node, nullptr);
        const Engine::Rect covers = RectExtension::WorldRect(c.node->Transform());
        EXPECT_FALSE(overlap(covers, row));
        EXPECT_TRUE(!overlap(covers, tray) || inside(tray, covers));
    }
}

}  // namespace
