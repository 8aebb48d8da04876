/*
 * Checks the life of a single view with no manager involved: its states, the order of hooks and
 * callbacks, and what happens when an open or close is interrupted. Make instantiates a view from
 * its template, the test opens and closes it through IView, and stepped frames move the fade on.
 * FadePanel shows the states in between, while PlainPanel completes each call at once. The tests
 * at the end use a bare scene, since they add components directly and need no templates.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "signals/Signal.h"
#include "views/ViewSceneFixture.h"

namespace {

using namespace ViewTesting;
using ::testing::ElementsAre;
using Toolkit::UI::ViewCallback;

class ViewTest : public ViewSceneFixture {
protected:
    // A view object made straight from its template, handled through IView as the manager does.
    template <class T>
    T& Make() {
        // The view's name picks the template, so T must have one stored under "UI/". The object
        // belongs to the scene, and the reference lasts only as long as its node.
        Engine::Node* node =
            resources->Instantiate("UI/" + std::string(Toolkit::UI::ViewName<T>()), scene);
        return *node->GetComponent<T>();
    }
    // Returns the same object as its IView base, so &Handle(view) can be compared with the
    // addresses a Recorder collects.
    static IView<>& Handle(View<>& view) { return view; }
};

TEST_F(ViewTest, ANewViewIsClosedAndStaysWhereTheTemplatePutsIt) {
    FadePanel& view = Make<FadePanel>();
    EXPECT_FALSE(Handle(view).IsOpen());
    EXPECT_EQ(view.State(), ViewState::Close);
    EXPECT_TRUE(view.GetNode().ActiveSelf());
    // The template is active, so OnAwake ran while the object was being made, before any Open.
    EXPECT_EQ(view.awakeCount, 1);
}

TEST_F(ViewTest, WithoutATransitionOpenAndCloseCompleteInsideTheCall) {
    PlainPanel& view = Make<PlainPanel>();
    Recorder recorder;
    Handle(view).OnOpenAnimFinished().Add(ViewCallback::Of<&Recorder::Called>(&recorder));
    Handle(view).OnCloseAnimFinished().Add(ViewCallback::Of<&Recorder::Called>(&recorder));
    // Drops the OnAwake entry left by Make, so the journal holds only what Open and Close cause.
    Journal().clear();

    Handle(view).Open();
    EXPECT_EQ(view.State(), ViewState::Open);
    Handle(view).Close(false);
    EXPECT_EQ(view.State(), ViewState::Close);
    EXPECT_FALSE(view.GetNode().ActiveSelf());
    // Callbacks come before the matching hook: the open callback runs between OnPrepareOpen and
    // OnOpen, the close callback ahead of OnClose.
    EXPECT_THAT(Journal(),
                ElementsAre("PlainPanel.OnPrepareOpen", "callback PlainPanel", "PlainPanel.OnOpen",
                            "callback PlainPanel", "PlainPanel.OnClose"));
    EXPECT_THAT(recorder.seen, ElementsAre(&Handle(view), &Handle(view)));
}

TEST_F(ViewTest, RepeatedOpensAndClosesCountOnce) {
    FadePanel& view = Make<FadePanel>();
    for (int i = 0; i < 4; ++i) {
        Handle(view).Open();
    }
    EXPECT_EQ(view.State(), ViewState::OpenAnimating);
    // IsOpen already holds during the opening fade and turns false as soon as a close begins, well
    // before State reaches Close.
    EXPECT_TRUE(Handle(view).IsOpen());
    // 24 of the 25 frames leave the fade just short of its end, and the single frame after it
    // completes the open.
    Seconds(0.24f);
    EXPECT_EQ(view.openCount, 0);
    Frames(1);
    EXPECT_EQ(view.State(), ViewState::Open);
    for (int i = 0; i < 4; ++i) {
        Handle(view).Close(false);
    }
    EXPECT_FALSE(Handle(view).IsOpen());
    Seconds(0.5f);
    EXPECT_EQ(view.prepareCount, 1);
    EXPECT_EQ(view.openCount, 1);
    EXPECT_EQ(view.closeCount, 1);
    EXPECT_FALSE(view.GetNode().ActiveSelf());
}

TEST_F(ViewTest, ACloseDuringTheOpenAnimationEndsClosedWithoutOnOpen) {
    FadePanel& view = Make<FadePanel>();
    Recorder opened;
    Handle(view).OnOpenAnimFinished().Add(ViewCallback::Of<&Recorder::Called>(&opened));
    Handle(view).Open();
    // Ten frames in, the open is still animating, so the close interrupts it.
    Seconds(0.1f);
    Handle(view).Close(false);
    Seconds(1);
    EXPECT_EQ(view.State(), ViewState::Close);
    EXPECT_FALSE(view.GetNode().ActiveSelf());
    EXPECT_EQ(view.prepareCount, 1);
    // OnClose runs even though OnOpen never did: the two hooks are not a guaranteed pair, so
    // cleanup cannot rely on OnOpen having run.
    EXPECT_EQ(view.closeCount, 1);
    EXPECT_EQ(view.openCount, 0);
    EXPECT_TRUE(opened.seen.empty());
    // The callback of the interrupted open waits for the next open that completes.
    EXPECT_EQ(Handle(view).OnOpenAnimFinished().Count(), 1u);
}

// `fade` picks the panel, and the other fields are the hook counts expected after open, close,
// open.
struct OpenCloseOpenCase {
    bool fade;
    int prepare, open, close;
};

class OpenCloseOpenInOneFrame : public ViewTest,
                                public ::testing::WithParamInterface<OpenCloseOpenCase> {};

TEST_P(OpenCloseOpenInOneFrame, EndsOpen) {
    const OpenCloseOpenCase c = GetParam();
    // The cast gives both branches a common type, as FadePanel and PlainPanel do not convert to
    // each other.
    Probe& view = c.fade ? static_cast<Probe&>(Make<FadePanel>()) : Make<PlainPanel>();
    Handle(view).Open();
    Handle(view).Close(false);
    Handle(view).Open();
    Seconds(0.5f);
    EXPECT_EQ(view.State(), ViewState::Open);
    EXPECT_TRUE(view.GetNode().ActiveSelf());
    EXPECT_EQ(view.prepareCount, c.prepare);
    EXPECT_EQ(view.openCount, c.open);
    EXPECT_EQ(view.closeCount, c.close);
}

// With a fade, the close cuts off the first open before OnOpen and the second open cuts off the
// close before OnClose, giving 2, 1, 0. Without one, each call completes at once, giving 2, 2, 1.
INSTANTIATE_TEST_SUITE_P(Views, OpenCloseOpenInOneFrame,
                         ::testing::Values(OpenCloseOpenCase{true, 2, 1, 0},
                                           OpenCloseOpenCase{false, 2, 2, 1}));

TEST_F(ViewTest, AnOpenDuringACloseWithDestroyKeepsTheObject) {
    FadePanel& view = Make<FadePanel>();
    Handle(view).Open();
    Seconds(0.3f);
    Handle(view).Close(true);
    // The close is only partly done here. Opening again cancels it along with its request to
    // destroy, so OnClose never runs.
    Seconds(0.1f);
    Handle(view).Open();
    Seconds(0.5f);
    EXPECT_EQ(view.State(), ViewState::Open);
    EXPECT_FALSE(view.GetNode().IsDestroyPending());
    EXPECT_EQ(view.closeCount, 0);
}

TEST_F(ViewTest, ACompletedCloseDestroysOrOnlyHides) {
    for (const bool destroy : {true, false}) {
        FadePanel& view = Make<FadePanel>();
        // The Ref reads as null once the node is destroyed, so the outcome can be checked without
        // touching `view`, which may be gone.
        const Engine::Ref<Engine::Node> node(view.GetNode());
        Handle(view).Open();
        Seconds(0.3f);
        Handle(view).Close(destroy);
        Seconds(0.3f);
        // ASSERT leaves the test on a mismatch, which keeps the lines below from following a null
        // node.
        ASSERT_EQ(node.Get() == nullptr, destroy);
        if (!destroy) {
            EXPECT_FALSE(node->ActiveSelf());
        }
    }
}

TEST_F(ViewTest, AnInactiveTemplateWakesInsideTheFirstOpenAfterOnPrepareOpen) {
    SleepyPanel& view = Make<SleepyPanel>();
    EXPECT_EQ(view.awakeCount, 0);
    Journal().clear();
    Handle(view).Open();
    // OnPrepareOpen runs while the object is still inactive, so it cannot count on anything set up
    // in OnAwake. OnOpen is absent because no frame of the fade has been stepped.
    EXPECT_THAT(Journal(), ElementsAre("SleepyPanel.OnPrepareOpen", "SleepyPanel.OnAwake"));
}

TEST_F(ViewTest, DestroyingTheObjectEmptiesBothCallbackLists) {
    FadePanel& view = Make<FadePanel>();
    Recorder recorder;
    Handle(view).OnOpenAnimFinished().Add(ViewCallback::Of<&Recorder::Called>(&recorder));
    Handle(view).OnCloseAnimFinished().Add(ViewCallback::Of<&Recorder::Called>(&recorder));
    Handle(view).Open();
    view.GetNode().Destroy();
    // Destroy only marks the node. The callback is still listed until the next frame carries the
    // destruction out, after which `view` must not be used.
    EXPECT_EQ(Handle(view).OnOpenAnimFinished().Count(), 1u);
    Frames(1);
    Seconds(0.5f);
    EXPECT_TRUE(recorder.seen.empty());
}

TEST_F(ViewTest, AFailingCallbackLeavesTheStateSetAndSkipsOnOpen) {
    FadePanel& view = Make<FadePanel>();
    Recorder recorder;
    Handle(view).OnOpenAnimFinished().Add(ViewCallback::Of<&Recorder::Throws>(&recorder));
    Handle(view).Open();
    Seconds(0.3f);  // the frame loop reports the error and goes on
    // The state is set before the callbacks run and OnOpen comes after them, so an exception
    // between the two leaves an open view that missed its hook.
    EXPECT_EQ(view.State(), ViewState::Open);
    EXPECT_EQ(view.openCount, 0);
    EXPECT_THAT(log.Texts(Engine::LogLevel::Error),
                ElementsAre(::testing::HasSubstr("callback failed")));
}

struct PingMsg : Toolkit::Signal::Signal<int> {};

class SignalProbe final : public View<> {
public:
    // Makes the view's signal look-up callable from the test. The signal is chosen by its type
    // alone.
    PingMsg& Ping() { return Signal<PingMsg>(); }
};

TEST_F(ViewTest, EveryViewGetsTheSameSignalObject) {
    Engine::Node& a = scene.CreateNode("a");
    Engine::Node& b = scene.CreateNode("b");
    // Comparing addresses proves that both views share one object, not merely two equal ones.
    EXPECT_EQ(&a.AddComponent<SignalProbe>().Ping(), &b.AddComponent<SignalProbe>().Ping());
}

TEST_F(ViewTest, SetOrderAndSetTopMoveTheObjectAmongItsSiblings) {
    Engine::Node& parent = scene.CreateNode("parent");
    FadePanel& view = Make<FadePanel>();
    view.GetNode().SetParent(&parent);
    parent.CreateChild("x");
    parent.CreateChild("y");
    Handle(view).SetTop();
    // The order goes from view, x, y to x, y, view: the top is the last sibling. SetOrder(1) then
    // gives x, view, y.
    EXPECT_EQ(view.GetNode().SiblingIndex(), 2u);
    Handle(view).SetOrder(1);
    EXPECT_EQ(view.GetNode().SiblingIndex(), 1u);
    EXPECT_THROW(Handle(view).SetOrder(-1), std::out_of_range);
}

TEST(ViewComponentTest, AnObjectCarriesOneViewAtMost) {
    Engine::Scene scene;
    Engine::Node& node = scene.CreateNode("v");
    node.AddComponent<PlainPanel>();
    EXPECT_THROW(node.AddComponent<FadePanel>(), std::logic_error);
    // NoteView has another data class, so the limit covers views of every data type and not just
    // View<>.
    EXPECT_THROW(node.AddComponent<NoteView>(), std::logic_error);
}

TEST(ViewEventTest, CallbacksRunInOrderAndRemoveOneOccurrence) {
    Engine::Scene scene;
    auto& view = scene.CreateNode("v").AddComponent<PlainPanel>();
    Recorder first;
    Recorder second;
    Toolkit::UI::ViewEvent event;
    event.Add(ViewCallback::Of<&Recorder::Called>(&first));
    event.Add(ViewCallback::Of<&Recorder::Called>(&second));
    // Adding the same callback again is allowed and makes it run twice per Invoke.
    event.Add(ViewCallback::Of<&Recorder::Called>(&first));
    event.Invoke(view);
    EXPECT_EQ(first.seen.size(), 2u);
    EXPECT_EQ(second.seen.size(), 1u);

    event.Remove(ViewCallback::Of<&Recorder::Called>(&first));
    event.Remove(ViewCallback::Of<&Recorder::Throws>(&first));  // not there: ignored
    // Three were added and one removed, so Invoke itself leaves the list as it was. The second
    // entry for `first` remains. The Throws removal matched nothing because the method counts as
    // well as the object.
    EXPECT_EQ(event.Count(), 2u);
    EXPECT_TRUE(event.Contains(ViewCallback::Of<&Recorder::Called>(&first)));
    EXPECT_THROW(event.Add(ViewCallback()), std::invalid_argument);
}

}  // namespace
