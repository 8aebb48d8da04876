/*
 * Drives the static calls of ViewMgr with concrete view classes, simulated frames and active block
 * nodes. Open loads and prepares a view and starts its fade; a window also enters the history and
 * displaces the one before it, and Back drops the newest entry and reopens the one under it. Fades
 * finish only as frames run, so tests look at animating states at once and step by kSettle before
 * they check final ones. ViewMgrTest provides the manager that the static calls find;
 * NoManagerTest starts without one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "views/ViewSceneFixture.h"

namespace {

using namespace ViewTesting;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Toolkit::UI::IViewData;
using Toolkit::UI::NavigationState;
using Toolkit::UI::ViewMgr;

constexpr float kSettle = 0.3f;  // longer than a fade

class ViewMgrTest : public ViewSceneFixture {
protected:
    // The static calls need a registered manager, so it is made before any test body runs.
    ViewMgrTest() : manager(MakeManager()) {}

    std::vector<std::string> Warnings() const { return log.Texts(Engine::LogLevel::Warning); }
    std::vector<std::string> Errors() const { return log.Texts(Engine::LogLevel::Error); }

    // Windows A, B and C, each opened once the one before has finished opening.
    void OpenThreeWindows() {
        ViewMgr::Open<WindowA>();
        // Without this pause the next window would displace one that is still opening, which is a
        // case of its own further down.
        Seconds(kSettle);
        ViewMgr::Open<WindowB>();
        Seconds(kSettle);
        ViewMgr::Open<WindowC>();
        Seconds(kSettle);
    }

    ViewMgr& manager;
};

TEST_F(ViewMgrTest, RepeatedOpensAndClosesOfAPanelCountOnce) {
    // The first call starts the fade; the next three find the panel already opening and do
    // nothing, so it is prepared once.
    for (int i = 0; i < 4; ++i) {
        ViewMgr::Open<FadePanel>();
    }
    Seconds(kSettle);
    FadePanel* panel = Loaded<FadePanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->prepareCount, 1);
    EXPECT_EQ(panel->openCount, 1);
    // In the same way only the first close counts. The callback list must be empty afterwards, or
    // old callbacks would run at the next close.
    for (int i = 0; i < 4; ++i) {
        ViewMgr::Close<FadePanel>(false);
    }
    Seconds(kSettle);
    EXPECT_EQ(panel->closeCount, 1);
    EXPECT_EQ(Loaded<FadePanel>(), panel);  // closed, kept
    EXPECT_EQ(panel->OnCloseAnimFinished().Count(), 0u);
}

TEST_F(ViewMgrTest, AClassWithoutATemplateOpensNothing) {
    ViewMgr::Open<MissingView>();
    EXPECT_THAT(Errors(), ElementsAre("不存在界面：MissingView"));
    // The failed open must leave no empty object on the layer.
    EXPECT_EQ(manager.Layers()[Toolkit::UI::ViewType::Panel].ChildCount(), 0u);
}

// Turns the question whether a call compiles into a value, so that forbidden pairs can be asserted
// too. It works only while the limit is part of Open's declaration; an error inside its body would
// stop the build instead.
template <class T, class K>
concept CanOpenWith = requires(std::shared_ptr<K> data) {
    ViewMgr::Open<T, K>(data);
};
static_assert(CanOpenWith<NoteView, NoteData>);
static_assert(!CanOpenWith<FadePanel, NoteData>);
static_assert(!CanOpenWith<NoteView, IViewData>);  // an IView<K> only for its exact K
static_assert(CanOpenWith<AnyDataWindow, IViewData>);

TEST_F(ViewMgrTest, AViewOfADataClassOpensOnlyWithItsData) {
    // Refused before anything is loaded, so the view class has no object afterwards.
    ViewMgr::Open<NoteView>();
    EXPECT_THAT(Errors(), ElementsAre("打开 NoteView 错误，请使用 Open<NoteView,NoteData>"));
    EXPECT_EQ(Loaded<NoteView>(), nullptr);

    ViewMgr::Open<NoteView, NoteData>(std::make_shared<NoteData>("first"));
    NoteView* view = Loaded<NoteView>();
    ASSERT_NE(view, nullptr);
    // The data must be in place before the view is prepared, not just when the fade ends.
    EXPECT_EQ(view->seenAtPrepare, "first");
    Seconds(kSettle);
    EXPECT_EQ(view->seenAtOpen, "first");

    ViewMgr::Close<NoteView>(false);
    Seconds(kSettle);
    // Here the data is passed as a value instead of a shared pointer. The closed view was kept, so
    // the same object now sees the new text.
    ViewMgr::Open<NoteView, NoteData>(NoteData("second"));
    EXPECT_EQ(view->seenAtPrepare, "second");
}

TEST_F(ViewMgrTest, BackWalksDownTheHistoryUntilItIsEmpty) {
    OpenThreeWindows();
    // Displaced windows are closed but keep their entries; that is what Back returns to.
    EXPECT_THAT(HistoryNames(), ElementsAre("WindowA", "WindowB", "WindowC"));
    EXPECT_FALSE(ViewMgr::IsOpen<WindowA>());
    EXPECT_FALSE(ViewMgr::IsOpen<WindowB>());
    EXPECT_TRUE(ViewMgr::IsOpen<WindowC>());

    // True means that there was an older window to show. C loses its entry and B reopens.
    EXPECT_TRUE(ViewMgr::Back(NavigationState::None));
    Seconds(kSettle);
    EXPECT_EQ(Loaded<WindowC>()->State(), ViewState::Close);
    EXPECT_EQ(Loaded<WindowB>()->State(), ViewState::Open);
    EXPECT_THAT(HistoryNames(), ElementsAre("WindowA", "WindowB"));

    EXPECT_TRUE(ViewMgr::Back(NavigationState::None));
    Seconds(kSettle);
    EXPECT_TRUE(ViewMgr::IsOpen<WindowA>());
    EXPECT_FALSE(ViewMgr::IsOpen<WindowB>());

    // Closes the last window too, but returns false because nothing is left to show. The call on
    // the empty history below also returns false and logs nothing.
    EXPECT_FALSE(ViewMgr::Back(NavigationState::None));
    Seconds(kSettle);
    EXPECT_FALSE(manager.Loader().ExistOpenedWindow());
    EXPECT_EQ(manager.History().Count(), 0);
    EXPECT_FALSE(WindowBlockActive());
    EXPECT_FALSE(ViewMgr::Back(NavigationState::None));
    EXPECT_THAT(log.Lines(), IsEmpty());
}

TEST_F(ViewMgrTest, BackWithKeepOneLeavesTheLastWindowOpen) {
    OpenThreeWindows();
    EXPECT_TRUE(ViewMgr::Back(NavigationState::None));
    Seconds(kSettle);
    EXPECT_TRUE(ViewMgr::Back(NavigationState::None));
    Seconds(kSettle);
    // With one entry left, KeepOne refuses: A stays open and keeps its entry, where None would
    // have closed it.
    EXPECT_FALSE(ViewMgr::Back(NavigationState::KeepOne));
    Seconds(kSettle);
    EXPECT_EQ(Loaded<WindowA>()->State(), ViewState::Open);
    EXPECT_THAT(HistoryNames(), ElementsAre("WindowA"));
}

TEST_F(ViewMgrTest, AWindowClosedWithDestroyLeavesTheHistoryAndTheLoader) {
    ViewMgr::Open<WindowA>();
    Seconds(kSettle);
    ViewMgr::Open<WindowB>();
    Seconds(kSettle);
    // A Ref reads as null once the node is destroyed, so it can be checked later where a raw
    // pointer would dangle.
    const Engine::Ref<Engine::Node> b(Loaded<WindowB>()->GetNode());
    // A close with destroy drops the history entry at once, while B is still fading. C can
    // therefore open in the same step and lands directly above A.
    ViewMgr::Close<WindowB>(true);
    ViewMgr::Open<WindowC>();
    EXPECT_THAT(HistoryNames(), ElementsAre("WindowA", "WindowC"));
    Seconds(kSettle);
    EXPECT_EQ(b.Get(), nullptr);
    EXPECT_EQ(Loaded<WindowB>(), nullptr);
    EXPECT_EQ(Loaded<WindowC>()->State(), ViewState::Open);

    // Goes from C to A; B has no entry any more and must not be loaded again.
    EXPECT_TRUE(ViewMgr::Back(NavigationState::None));
    Seconds(kSettle);
    EXPECT_EQ(Loaded<WindowA>()->State(), ViewState::Open);
    EXPECT_EQ(Loaded<WindowC>()->State(), ViewState::Close);
    EXPECT_FALSE(ViewMgr::Back(NavigationState::KeepOne));
    EXPECT_FALSE(ViewMgr::Back(NavigationState::KeepOne));
    Seconds(kSettle);
    EXPECT_THAT(HistoryNames(), ElementsAre("WindowA"));
    EXPECT_EQ(Loaded<WindowA>()->State(), ViewState::Open);
}

TEST_F(ViewMgrTest, OpenCloseWithDestroyOpenInOneStepKeepsTheFadingWindow) {
    // No frame runs between the three calls. Each of them requests the window block for A, and
    // since the first request is still held, the second and third log a warning.
    ViewMgr::Open<WindowA>();
    WindowA* a = Loaded<WindowA>();
    ViewMgr::Close<WindowA>(true);
    ViewMgr::Open<WindowA>();
    EXPECT_THAT(Warnings(),
                ElementsAre("WindowA 多次请求block，应该只会有一次，请检查重复请求原因",
                            "WindowA 多次请求block，应该只会有一次，请检查重复请求原因"));
    // Still up, because the last opening has not finished; it is released when that fade ends.
    EXPECT_TRUE(WindowBlockActive());
    Seconds(kSettle);
    // The reopening interrupts the fade-out before it completes, so the destroy never happens and
    // the same object ends up open.
    EXPECT_EQ(Loaded<WindowA>(), a);
    EXPECT_EQ(a->State(), ViewState::Open);
    EXPECT_FALSE(a->GetNode().IsDestroyPending());
    EXPECT_THAT(HistoryNames(), ElementsAre("WindowA"));
    EXPECT_FALSE(WindowBlockActive());

    // The callback of the interrupted close with destroy is still waiting; a later plain close
    // (here: A displaced by B) must not make the loader forget A, which stays in the history.
    ViewMgr::Open<WindowB>();
    Seconds(kSettle);
    EXPECT_EQ(Loaded<WindowA>(), a);
    EXPECT_FALSE(a->GetNode().IsDestroyPending());
    // A must come back as the same object, which works only if the loader still knows it.
    EXPECT_TRUE(ViewMgr::Back(NavigationState::None));
    Seconds(kSettle);
    EXPECT_EQ(a->State(), ViewState::Open);
    EXPECT_THAT(HistoryNames(), ElementsAre("WindowA"));
    EXPECT_EQ(manager.Layers()[Toolkit::UI::ViewType::Window].ChildCount(), 2u);  // A and B
}

TEST_F(ViewMgrTest, OpenCloseWithDestroyOpenInOneStepRemakesAWindowWithoutTransition) {
    // Without a transition each call completes before it returns. The close therefore marks the
    // node for destruction at once, and the next open has to make a new object instead of reusing
    // the dying one.
    ViewMgr::Open<PlainWindow>();
    PlainWindow* first = Loaded<PlainWindow>();
    const Engine::Ref<Engine::Node> firstNode(first->GetNode());
    ViewMgr::Close<PlainWindow>(true);
    EXPECT_TRUE(firstNode->IsDestroyPending());
    ViewMgr::Open<PlainWindow>();
    PlainWindow* second = Loaded<PlainWindow>();
    ASSERT_NE(second, nullptr);
    // No frame has run, so the first object still exists and the two addresses cannot coincide.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->State(), ViewState::Open);
    Frames(1);
    EXPECT_EQ(firstNode.Get(), nullptr);
    EXPECT_THAT(HistoryNames(), ElementsAre("PlainWindow"));
    EXPECT_FALSE(WindowBlockActive());
    // Each block request is released within its own call, so the warning about repeated requests
    // does not appear here.
    EXPECT_THAT(log.Lines(), IsEmpty());
}

TEST_F(ViewMgrTest, AWindowThatWillNotBeDisplacedRefusesTheNextOne) {
    ViewMgr::Open<StubbornWindow>();
    Seconds(kSettle);
    // The refusal must undo nothing and leave nothing: the history, the open window and the block
    // are as they were before the call.
    ViewMgr::Open<WindowA>();
    EXPECT_THAT(Errors(),
                ElementsAre("一次只能打开一个window。先等待StubbornWindow关闭，试图打开 WindowA"));
    EXPECT_THAT(HistoryNames(), ElementsAre("StubbornWindow"));
    EXPECT_FALSE(ViewMgr::IsOpen<WindowA>());
    EXPECT_TRUE(ViewMgr::IsOpen<StubbornWindow>());
    EXPECT_FALSE(WindowBlockActive());
}

TEST_F(ViewMgrTest, AfterPreviousClosedWaitsForTheDisplacedWindow) {
    ViewMgr::Open<WindowA>();
    Seconds(kSettle);
    ViewMgr::Open<PatientWindow>();
    PatientWindow* patient = Loaded<PatientWindow>();
    // WindowA needs 0.25 s to fade out, so it is still closing here. The new window has not
    // started, yet the block is already up to cover the wait.
    Seconds(0.2f);
    EXPECT_EQ(patient->State(), ViewState::Close);
    EXPECT_EQ(Loaded<WindowA>()->State(), ViewState::CloseAnimating);
    EXPECT_TRUE(WindowBlockActive());
    // At 0.3 s in total A has closed and the new window is about 0.05 s into its own fade.
    Seconds(0.1f);
    EXPECT_EQ(Loaded<WindowA>()->State(), ViewState::Close);
    EXPECT_EQ(patient->State(), ViewState::OpenAnimating);
    Seconds(kSettle);
    EXPECT_EQ(patient->State(), ViewState::Open);
    EXPECT_FALSE(WindowBlockActive());
    EXPECT_THAT(HistoryNames(), ElementsAre("WindowA", "PatientWindow"));
}

TEST_F(ViewMgrTest, ImmediatelyRunsBothFadesTogetherWithTheNewWindowInFront) {
    ViewMgr::Open<WindowB>();
    Seconds(kSettle);
    ViewMgr::Open<WindowA>();
    // Checked without stepping time: both fades begin inside the same Open call.
    EXPECT_EQ(Loaded<WindowB>()->State(), ViewState::CloseAnimating);
    EXPECT_EQ(Loaded<WindowA>()->State(), ViewState::OpenAnimating);
    Seconds(kSettle);
    // Back to B: it comes to the front again; a window that is not always on top stays behind.
    ViewMgr::Back(NavigationState::None);
    EXPECT_GT(Loaded<WindowB>()->GetNode().SiblingIndex(),
              Loaded<WindowA>()->GetNode().SiblingIndex());
}

// A window displaced while it is still fading in never finishes that open: the block it held
// for it must not stay up once the new window is open, or nothing takes a press again.
TEST_F(ViewMgrTest, AWindowDisplacedWhileOpeningLeavesNoBlockBehind) {
    // Both rounds share one manager. The two Back calls at the end of a round empty the history,
    // so the second round starts from the same state.
    for (const bool patient : {false, true}) {
        SCOPED_TRACE(patient ? "AfterPreviousClosed" : "Immediately");
        ViewMgr::Open<WindowB>();
        Seconds(0.1f);  // halfway in
        ASSERT_EQ(Loaded<WindowB>()->State(), ViewState::OpenAnimating);
        if (patient) {
            ViewMgr::Open<PatientWindow>();
        } else {
            ViewMgr::Open<WindowA>();
        }
        // The waiting window needs two fades in a row, 0.25 + 0.25 = 0.5 s, which one kSettle of
        // 0.3 s would not cover.
        Seconds(2 * kSettle);
        EXPECT_EQ(Loaded<WindowB>()->State(), ViewState::Close);
        EXPECT_TRUE(patient ? ViewMgr::IsOpen<PatientWindow>() : ViewMgr::IsOpen<WindowA>());
        EXPECT_FALSE(WindowBlockActive());
        // And the displaced window, opened again through the history, releases what it holds.
        ViewMgr::Back(NavigationState::None);
        Seconds(kSettle);
        EXPECT_TRUE(ViewMgr::IsOpen<WindowB>());
        EXPECT_FALSE(WindowBlockActive());
        // Removes the last entry and closes WindowB; that fade must release the block as well.
        ViewMgr::Back(NavigationState::None);
        Seconds(kSettle);
        EXPECT_FALSE(WindowBlockActive());
    }
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(ViewMgrTest, AWindowNotAlwaysOnTopKeepsItsPlace) {
    // Opened first, so it lies behind WindowA. Back reopens it without moving it forward, unlike
    // the windows that come to the front.
    ViewMgr::Open<BeneathWindow>();
    Seconds(kSettle);
    ViewMgr::Open<WindowA>();
    Seconds(kSettle);
    ViewMgr::Back(NavigationState::None);
    EXPECT_EQ(Loaded<BeneathWindow>()->State(), ViewState::OpenAnimating);
    EXPECT_LT(Loaded<BeneathWindow>()->GetNode().SiblingIndex(),
              Loaded<WindowA>()->GetNode().SiblingIndex());
}

class ViewMgrInputTest : public ViewMgrTest {
protected:
    // The panel lies on the lowest layer, so its button receives a click only when nothing in
    // front takes it.
    ViewMgrInputTest() {
        ViewMgr::Open<ClickPanel>();
        Loaded<ClickPanel>()->GetComponent<Engine::Button>()->AddClickAction([this] { ++clicks; });
    }
    // Whether a click at the centre of the screen reaches the panel below everything.
    bool ClickReachesPanel() {
        // Compared with the count before the click, so the function can be called repeatedly. Each
        // call also runs one frame and so moves running fades on by that much.
        const int before = clicks;
        auto& events = Engine::EventSystem::Of(scene);
        events.MouseDown({540, 960});
        events.MouseUp({540, 960});
        Frames(1);
        return clicks > before;
    }
    int clicks = 0;
};

TEST_F(ViewMgrInputTest, BlocksSwallowPressesWhileWindowsAndPopupsAnimate) {
    EXPECT_TRUE(ClickReachesPanel());
    ViewMgr::Open<WindowA>();
    // The window has no graphics of its own, so it is the block that takes this press.
    EXPECT_FALSE(ClickReachesPanel());
    Seconds(kSettle);
    EXPECT_TRUE(ClickReachesPanel());  // an open window without graphics blocks nothing

    ViewMgr::Open<FadePopup>();
    // Popups use a block of their own, which lies in front of the windows; the window block stays
    // off.
    EXPECT_TRUE(PopupBlockActive());
    EXPECT_FALSE(WindowBlockActive());
    EXPECT_FALSE(ClickReachesPanel());
    Seconds(kSettle);
    EXPECT_FALSE(PopupBlockActive());
    EXPECT_TRUE(ClickReachesPanel());

    // The popup layer is the front-most child of the manager, the popup the last of its layer.
    Engine::Node& popup = Loaded<FadePopup>()->GetNode();
    EXPECT_EQ(popup.Parent()->Name(), "Popup");
    EXPECT_EQ(popup.Parent()->SiblingIndex(), manager.GetNode().ChildCount() - 1);

    ViewMgr::Close<FadePopup>(false);
    // Closing holds the block as well, until the fade-out has finished.
    EXPECT_FALSE(ClickReachesPanel());
    Seconds(kSettle);
    EXPECT_TRUE(ClickReachesPanel());
}

TEST_F(ViewMgrTest, OpenPanelsAreOrderedByPriorityBeforeAnotherOpens) {
    // Reads the children in sibling order, from back to front.
    const auto order = [this] {
        std::vector<std::string> names;
        const Engine::Node& layer = manager.Layers()[Toolkit::UI::ViewType::Panel];
        for (std::size_t i = 0; i < layer.ChildCount(); ++i) {
            names.push_back(layer.Child(i).Name());
        }
        return names;
    };
    // The sorting happens at the start of an open, before the new panel is placed. Opening P3
    // turns P5, P1 into P1, P5 and then adds P3 at the end; only the next open moves P3 between
    // them.
    ViewMgr::Open<PanelP5>();
    ViewMgr::Open<PanelP1>();
    ViewMgr::Open<PanelP3>();
    EXPECT_THAT(order(), ElementsAre("PanelP1", "PanelP5", "PanelP3"));
    ViewMgr::Open<PlainPanel>();
    EXPECT_THAT(order(), ElementsAre("PanelP1", "PanelP3", "PanelP5", "PlainPanel"));
}

TEST_F(ViewMgrTest, OpenAndCloseAlternatedEveryFrameEndInTheLastEffectiveState) {
    // A round lasts two frames, too short for any fade to finish. Each close interrupts an opening
    // and each opening interrupts a close, so the panel is prepared ten times but neither OnOpen
    // nor OnClose counts go up until the final close is left alone.
    for (int i = 0; i < 10; ++i) {
        ViewMgr::Open<FadePanel>();
        Frames(1);
        ViewMgr::Close<FadePanel>(false);
        Frames(1);
    }
    FadePanel* panel = Loaded<FadePanel>();
    EXPECT_EQ(panel->OnCloseAnimFinished().Count(), 10u);  // one per close, waiting
    Seconds(kSettle);
    EXPECT_EQ(panel->State(), ViewState::Close);
    EXPECT_EQ(panel->prepareCount, 10);
    EXPECT_EQ(panel->openCount, 0);
    EXPECT_EQ(panel->closeCount, 1);
    EXPECT_EQ(panel->OnCloseAnimFinished().Count(), 0u);  // all ran at the one completed close
}

TEST_F(ViewMgrTest, OpenOrCloseToggles) {
    ViewMgr::OpenOrClose<FadePanel>(false);
    EXPECT_TRUE(ViewMgr::IsOpen<FadePanel>());  // opening counts as open
    // The flag matters when the call closes: with true the view is destroyed after its fade, so it
    // is no longer loaded below. IsOpen turns false as soon as the closing starts.
    ViewMgr::OpenOrClose<FadePanel>(true);
    EXPECT_FALSE(ViewMgr::IsOpen<FadePanel>());
    Seconds(kSettle);
    EXPECT_EQ(Loaded<FadePanel>(), nullptr);
    EXPECT_FALSE(ViewMgr::IsOpen<MissingView>());
}

TEST_F(ViewMgrTest, KindsAndShowValuesOutsideTheirEnumerations) {
    // The exception from the layer lookup reaches the caller of Open.
    EXPECT_THROW(ViewMgr::Open<BadKindView>(), std::out_of_range);

    ViewMgr::Open<WindowA>();
    Seconds(kSettle);
    ViewMgr::Open<BadShowWindow>();
    EXPECT_THAT(Errors(), ElementsAre("未知类型:7"));
    // Its history entry and block request stay; the window it would have displaced stays open.
    EXPECT_THAT(HistoryNames(), ElementsAre("WindowA", "BadShowWindow"));
    EXPECT_TRUE(WindowBlockActive());
    EXPECT_TRUE(ViewMgr::IsOpen<WindowA>());

    // Only the newest window of the history may be closed this way. BadShowWindow is on top, so
    // the call is refused with an error and WindowA stays open.
    ViewMgr::Close<WindowA>(false);
    EXPECT_THAT(Errors()[1], "待关闭的window[WindowA]与当前[BadShowWindow]不一致");
    EXPECT_TRUE(ViewMgr::IsOpen<WindowA>());
}

TEST_F(ViewMgrTest, BackHandsTheRecordedDataToAViewOfIViewData) {
    auto first = std::make_shared<NoteData>("first");
    ViewMgr::Open<AnyDataWindow, IViewData>(first);
    Seconds(kSettle);
    AnyDataWindow* window = Loaded<AnyDataWindow>();
    EXPECT_EQ(window->Data(), first);
    ViewMgr::Open<WindowA>();
    Seconds(kSettle);
    // Clears the view's own data, so what is found after Back can only come from the history
    // entry.
    window->SetData(nullptr);
    ASSERT_TRUE(ViewMgr::Back(NavigationState::None));
    // Compares pointers: the view gets the recorded object itself, not an equal one.
    EXPECT_EQ(window->Data(), first);
}

class NoManagerTest : public ViewSceneFixture {};

TEST_F(NoManagerTest, QueriesFailInAnOrderlyWay) {
    // The rest of the test means nothing if a manager is registered, so it stops here in that
    // case.
    ASSERT_EQ(ViewMgr::Current(), nullptr);
    // Open and Close without a manager do nothing and stay silent. IsOpen, OpenOrClose and Back
    // log one error each, and the two that return a value answer false.
    ViewMgr::Open<FadePanel>();
    ViewMgr::Open<NoteView, NoteData>(NoteData("x"));
    ViewMgr::Close<FadePanel>(true);
    EXPECT_THAT(log.Lines(), IsEmpty());
    EXPECT_FALSE(ViewMgr::IsOpen<FadePanel>());
    ViewMgr::OpenOrClose<FadePanel>(false);
    EXPECT_FALSE(ViewMgr::Back(NavigationState::None));
    EXPECT_THAT(log.Texts(Engine::LogLevel::Error),
                ElementsAre("没有注册的ViewMgr，无法执行 IsOpen<FadePanel>",
                            "没有注册的ViewMgr，无法执行 OpenOrClose<FadePanel>",
                            "没有注册的ViewMgr，无法执行 Back"));
}

TEST_F(NoManagerTest, ADestroyedManagerIsNoLongerUsed) {
    ViewMgr& manager = MakeManager();
    EXPECT_EQ(ViewMgr::Current(), &manager);
    ViewMgr::Open<FadePanel>();
    manager.GetNode().Destroy();
    // The manager's node goes away in this frame. Current must then be null, or the calls below
    // would use a destroyed object.
    Frames(1);
    EXPECT_EQ(ViewMgr::Current(), nullptr);
    ViewMgr::Open<FadePanel>();
    EXPECT_FALSE(ViewMgr::Back(NavigationState::None));
}

}  // namespace
