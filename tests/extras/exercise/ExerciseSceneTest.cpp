/*
 * Plays the named exercise scenes on the assets directory and checks where each leaves its views,
 * window history, blocks and log. A test calls Make to build an ExerciseRun, drives it with Step
 * or StepSeconds for a look midway or with Run to its end, then reads the run's manager through
 * the fixture's helpers. The log capture belongs to the fixture and not to the run, so lines of
 * consecutive scenes pile up in it until a test clears them. The command test goes in by
 * RunExerciseCommand instead and checks exit codes and printed text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "engine/log/LogCapture.h"
#include "engine/resources/DirectoryFileSource.h"
#include "engine/ui/OpacityGroup.h"
#include "extras/exercise/ExerciseRun.h"
#include "extras/exercise/SampleViews.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Toolkit::UI::ViewMgr;
using Toolkit::UI::ViewState;

std::shared_ptr<const Engine::FileSource> Assets() {
    return std::make_shared<Engine::DirectoryFileSource>(std::string(MATCHSTICKS_SOURCE_DIR) +
                                                         "/assets");
}

// The two Info lines of a whole run, in order: for "OpenDestroyTest" they are "开始测试
// OpenDestroyTest" and "测试完成 OpenDestroyTest". The caller compares with ==, so an extra Info line
// fails as much as a lost one.
std::vector<std::string> Started(const std::string& setUp) {
    return {"开始测试 " + setUp, "测试完成 " + setUp};
}

class ExerciseSceneTest : public ::testing::Test {
protected:
    // Without the reset, make_unique would build the new run while the old one still lived, since
    // the assignment destroys the old one last. Views found before a second Make belong to the run
    // that is gone, so fetch them again with Loaded.
    void Make(std::string_view name) {
        run.reset();  // one manager at a time
        run = std::make_unique<ExerciseRun>(name, Assets());
    }

    // Null when the loader holds no such view: the pointer starts as null, and dynamic_cast passes
    // a null on. A closed view is still found as long as it was not destroyed, which is how tests
    // read ViewState::Close after a run.
    template <class T>
    T* Loaded() const {
        Toolkit::UI::IView<>* view = nullptr;
        run->Manager().Loader().Exist(Toolkit::UI::ViewClass::Of<T>(), view);
        return dynamic_cast<T*>(view);
    }
    // Class names from the oldest entry to the newest. They are copied out, so a list taken midway
    // does not change as the scene goes on.
    std::vector<std::string> History() const {
        std::vector<std::string> names;
        for (const auto& entry : run->Manager().History().Entries()) {
            names.emplace_back(Toolkit::UI::ViewClass::Of(*entry.view.Get()).name);
        }
        return names;
    }
    // The component is used unchecked, so ask only for views that carry an OpacityGroup on their
    // own node, as SimpleAnimView does.
    static float Opacity(const Toolkit::UI::View<>& view) {
        return view.GetComponent<Engine::OpacityGroup>()->Opacity();
    }
    bool WindowBlockActive() const { return run->Manager().Layers().WindowBlock()->ActiveSelf(); }

    // Declared before run and so destroyed after it: the capture is still there while the last run
    // is torn down.
    Engine::LogCapture log;
    std::unique_ptr<ExerciseRun> run;
};

TEST_F(ExerciseSceneTest, EverySceneRunsToItsEndAndSaysSo) {
    for (const std::string_view name : ExerciseRun::SceneNames()) {
        // Cleared before Make, so that lines logged while the run is being built count too.
        log.Clear();
        Make(name);
        ASSERT_TRUE(run->Run()) << name;
        // The WindowHistory scenes share one set-up: "WindowHistoryBackAllTest" announces itself
        // as "WindowHistoryTest", while other scenes use their own name.
        const std::string setUp =
            name.starts_with("WindowHistory") ? "WindowHistoryTest" : std::string(name);
        const auto lines = log.Texts(Engine::LogLevel::Info);
        EXPECT_EQ(lines, Started(setUp)) << name;
        EXPECT_EQ(ViewMgr::Current(), &run->Manager());
    }
}

TEST_F(ExerciseSceneTest, AViewWithoutATemplateOrOpenedWithoutItsData) {
    Make("NotExistViewTest");
    run->Run();
    EXPECT_THAT(log.Texts(Engine::LogLevel::Error), ElementsAre("不存在界面：NotExistView"));
    Make("OpenWithDataViewButNoPassDataVTest");
    // The error of the first scene is still in the capture and would break the exact match below.
    log.Clear();
    run->Run();
    EXPECT_THAT(
        log.Texts(Engine::LogLevel::Error),
        ElementsAre("打开 OpenWithDataView 错误，请使用 Open<OpenWithDataView,OpenWithData>"));
    EXPECT_EQ(Loaded<OpenWithDataView>(), nullptr);
}

TEST_F(ExerciseSceneTest, OpenWithDataPassesTheRecord) {
    Make("OpenWithDataViewTest");
    run->Run();
    OpenWithDataView* view = Loaded<OpenWithDataView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->State(), ViewState::Open);
    ASSERT_NE(view->Data(), nullptr);
    EXPECT_EQ(view->Data()->name, "on");
    EXPECT_EQ(view->Data()->no, 9);
    EXPECT_FALSE(run->Manager().Layers().PopupBlock()->ActiveSelf());
}

TEST_F(ExerciseSceneTest, ASimpleWindowOpensIntoTheHistory) {
    Make("SimpleWindowViewTest");
    run->Run();
    SimpleWindowView* view = Loaded<SimpleWindowView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->State(), ViewState::Open);
    EXPECT_EQ(view->myName, "SimpleWindowView");
    EXPECT_THAT(History(), ElementsAre("SimpleWindowView"));
}

// Closing leaves both views loaded with their nodes inactive, so they can still be asked for their
// state after Run.
TEST_F(ExerciseSceneTest, OpenThenCloseWithAndWithoutAFade) {
    Make("OpenCloseSimpleViewTest");
    run->StepSeconds(0.5);
    ASSERT_NE(Loaded<SimpleView>(), nullptr);
    EXPECT_EQ(Loaded<SimpleView>()->State(), ViewState::Open);  // at once: no transition
    run->Run();
    EXPECT_EQ(Loaded<SimpleView>()->State(), ViewState::Close);
    EXPECT_FALSE(Loaded<SimpleView>()->GetNode().ActiveSelf());

    Make("OpenCloseSimpleAnimViewTest");
    // 0.1 s falls within the fade. One second more, 1.1 s in all, is past the fade but still
    // before the scene's close, so the view is seen fully open.
    run->StepSeconds(0.1);
    EXPECT_EQ(Loaded<SimpleAnimView>()->State(), ViewState::OpenAnimating);
    run->StepSeconds(1);
    EXPECT_EQ(Loaded<SimpleAnimView>()->State(), ViewState::Open);
    EXPECT_EQ(Opacity(*Loaded<SimpleAnimView>()), 1.0f);
    run->Run();
    EXPECT_EQ(Loaded<SimpleAnimView>()->State(), ViewState::Close);
    EXPECT_EQ(Opacity(*Loaded<SimpleAnimView>()), 0.0f);
    EXPECT_FALSE(Loaded<SimpleAnimView>()->GetNode().ActiveSelf());
}

// prepareCount stays at 1 to the end, and openCloseCount goes from 1 while open to 0 after the
// close, so the repeated calls leave no surplus on either side. The same pointer serves before and
// after Run because the close does not destroy the view.
TEST_F(ExerciseSceneTest, FourOpensAndThreeClosesCountAsOneOfEach) {
    Make("OpenCloseCountViewTest");
    run->StepSeconds(0.4);
    OpenCloseCountView* view = Loaded<OpenCloseCountView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->prepareCount, 1);
    EXPECT_EQ(view->openCloseCount, 1);
    run->Run();
    EXPECT_EQ(view->prepareCount, 1);
    EXPECT_EQ(view->openCloseCount, 0);
    EXPECT_EQ(view->State(), ViewState::Close);
}

TEST_F(ExerciseSceneTest, QuickOpensAndClosesEndInTheLastEffectiveState) {
    Make("QuickOpenCloseSimpleViewTest");
    run->Run();
    EXPECT_EQ(Loaded<SimpleView>()->State(), ViewState::Close);
    EXPECT_FALSE(Loaded<SimpleView>()->GetNode().ActiveSelf());

    Make("QuickOpenCloseSimpleAnimViewTest");
    run->Run();
    SimpleAnimView* view = Loaded<SimpleAnimView>();
    EXPECT_EQ(view->State(), ViewState::Open);
    EXPECT_TRUE(view->GetNode().ActiveSelf());
    EXPECT_EQ(Opacity(*view), 1.0f);
    // The log was not cleared between the two scenes, so these checks cover both.
    EXPECT_THAT(log.Texts(Engine::LogLevel::Warning), IsEmpty());
    EXPECT_THAT(log.Texts(Engine::LogLevel::Error), IsEmpty());
}

TEST_F(ExerciseSceneTest, OpenDestroyOpenKeepsTheWindow) {
    Make("OpenDestroyTest");
    SimpleWindowAView* first = nullptr;
    run->Step();
    first = Loaded<SimpleWindowAView>();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(WindowBlockActive());
    run->Run();
    // The same address means the first instance was kept, not destroyed and loaded anew; the check
    // for a pending destroy rules out one that is still waiting to happen.
    EXPECT_EQ(Loaded<SimpleWindowAView>(), first);
    EXPECT_EQ(first->State(), ViewState::Open);
    EXPECT_FALSE(first->GetNode().IsDestroyPending());
    EXPECT_EQ(first->tex->GetText(), "SimpleWindowAView");
    EXPECT_THAT(History(), ElementsAre("SimpleWindowAView"));
    EXPECT_FALSE(WindowBlockActive());
    // The warnings about repeated block requests are part of the expected outcome: exactly two,
    // and no other warning.
    EXPECT_THAT(log.Texts(Engine::LogLevel::Warning),
                ElementsAre("SimpleWindowAView 多次请求block，应该只会有一次，请检查重复请求原因",
                            "SimpleWindowAView 多次请求block，应该只会有一次，请检查重复请求原因"));
}

TEST_F(ExerciseSceneTest, WindowHistoryDestroyTest) {
    Make("WindowHistoryTest");
    run->StepSeconds(2.5);  // after the close of B with destroy and the open of C
    EXPECT_THAT(History(), ElementsAre("SimpleWindowAView", "SimpleWindowCView"));
    EXPECT_EQ(Loaded<SimpleWindowBView>(), nullptr);
    EXPECT_EQ(Loaded<SimpleWindowCView>()->State(), ViewState::Open);
    EXPECT_EQ(Loaded<SimpleWindowCView>()->tex->GetText(), "SimpleWindowCView");
    // The children are A and C. The node of B has left the layer along with its history entry, as
    // its close asked for a destroy.
    EXPECT_EQ(run->Manager().Layers()[Toolkit::UI::ViewType::Window].ChildCount(), 2u);
    run->Run();
    EXPECT_THAT(History(), ElementsAre("SimpleWindowAView"));
    EXPECT_EQ(Loaded<SimpleWindowAView>()->State(), ViewState::Open);
    EXPECT_EQ(Loaded<SimpleWindowCView>()->State(), ViewState::Close);
    EXPECT_FALSE(WindowBlockActive());
    EXPECT_THAT(log.Texts(Engine::LogLevel::Warning), IsEmpty());
    EXPECT_THAT(log.Texts(Engine::LogLevel::Error), IsEmpty());
}

// Going back all the way empties the history and leaves no window open. Going back to one keeps
// the oldest entry, A, open; B and C are closed but still loaded.
TEST_F(ExerciseSceneTest, WindowHistoryBackTests) {
    Make("WindowHistoryBackAllTest");
    run->StepSeconds(2.5);
    EXPECT_THAT(History(),
                ElementsAre("SimpleWindowAView", "SimpleWindowBView", "SimpleWindowCView"));
    run->Run();
    EXPECT_THAT(History(), IsEmpty());
    EXPECT_FALSE(run->Manager().Loader().ExistOpenedWindow());

    Make("WindowHistoryBackExistOneTest");
    run->Run();
    EXPECT_THAT(History(), ElementsAre("SimpleWindowAView"));
    EXPECT_EQ(Loaded<SimpleWindowAView>()->State(), ViewState::Open);
    EXPECT_EQ(Loaded<SimpleWindowBView>()->State(), ViewState::Close);
    EXPECT_EQ(Loaded<SimpleWindowCView>()->State(), ViewState::Close);
}

TEST(ExerciseCommandTest, ListsRunsAndRefusesBadUsage) {
    // Joins both streams, regular output first, so the text checks do not tell which stream a line
    // came from. Each call overwrites out.
    const auto command = [](std::vector<std::string_view> args, std::string& out) {
        std::ostringstream o;
        std::ostringstream e;
        const int code = RunExerciseCommand(args, o, e);
        out = o.str() + e.str();
        return code;
    };
    std::string out;
    EXPECT_EQ(command({"--list"}, out), 0);
    EXPECT_THAT(out, ::testing::HasSubstr("WindowHistoryBackAllTest\n"));
    const std::string assets = std::string(MATCHSTICKS_SOURCE_DIR) + "/assets";
    EXPECT_EQ(command({"--assets", assets, "OpenDestroyTest"}, out), 0);
    EXPECT_THAT(out, ::testing::HasSubstr("Window/SimpleWindowAView  Open\n"));
    EXPECT_THAT(out, ::testing::HasSubstr("history (oldest first): SimpleWindowAView\n"));
    // Code 2 covers every refusal here: a path in place of a scene name, an unknown name, no
    // arguments, --assets without a directory, and a directory that does not exist.
    EXPECT_EQ(command({"--assets", assets, "../UI/SimpleView"}, out), 2);
    EXPECT_EQ(command({"NoSuchTest"}, out), 2);
    EXPECT_EQ(command({}, out), 2);
    EXPECT_EQ(command({"--assets"}, out), 2);
    EXPECT_EQ(command({"--assets", assets + "/none", "OpenDestroyTest"}, out), 2);
    EXPECT_EQ(command({"--help"}, out), 0);
    EXPECT_THAT(out, ::testing::HasSubstr("usage: matchsticks-exercise [--assets DIR] NAME\n"));
    EXPECT_THAT(out, ::testing::HasSubstr("--list"));
}

}  // namespace
