/*
 * Pins down when routines start, resume and end relative to the steps of Scene::Step. Components,
 * a probe system and the coroutines write into one shared journal, so its order is the order in
 * which things ran. Tests advance time by hand with Step(0.1f), use Take to drop earlier entries,
 * and compare what is left with an expected list. Coroutine lambdas capture nothing and get the
 * fixture as a parameter, because the coroutine frame keeps parameters, while captures would die
 * with a temporary lambda.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "Recorder.h"
#include "engine/core/Scene.h"
#include "engine/log/LogCapture.h"

namespace {

using Engine::Node;
using Engine::Routine;
using Engine::RoutineHandle;
using Engine::Scene;
using EngineTest::Recorder;
using ::testing::ElementsAre;

class RoutineTest : public ::testing::Test {
public:
    RoutineTest() : host(scene.CreateNode("host").AddComponent<Recorder>(journal)) {}

    std::vector<std::string> Take() { return std::exchange(journal, {}); }
    void Note(std::string text) { journal.push_back(std::move(text)); }
    std::string At() const {
        // Appended, not "@" + ...: GCC 12 warns falsely about the inlined concatenation.
        std::string at = "@";
        at += std::to_string(scene.FrameCount());
        return at;
    }

    // Declared before scene, so it is destroyed after it, and components that write here during
    // teardown still find it alive. The constructor relies on the same order when it creates host.
    std::vector<std::string> journal;
    Scene scene;
    Recorder& host;
};

// Records the frame steps it takes part in.
class StageProbe final : public Engine::SceneSystem {
public:
    explicit StageProbe(Scene& s) : SceneSystem(s) {}
    // Must be set before the first Step, since the hooks below use it without a null check.
    std::vector<std::string>* journal = nullptr;
    void Input() override { journal->push_back("input"); }
    void Animate(float) override { journal->push_back("animate"); }
    void Draw() override { journal->push_back("draw"); }
};

// Two frames are needed. In the first, Start launches both routines; the end-of-frame one resumes
// in that same frame, the other waits for the second. So the expected list holds "next frame" but
// not "end of frame".
TEST_F(RoutineTest, FrameRunsItsStepsInTheDocumentedOrder) {
    scene.System<StageProbe>().journal = &journal;
    Node& doomed = scene.CreateNode("doomed");
    doomed.AddComponent<Recorder>(journal);
    host.inside = [&](const std::string& hook) {
        if (hook != "Start") {
            return;
        }
        host.StartRoutine([](RoutineTest& t) -> Routine {
            co_await Engine::NextFrame();
            t.Note("next frame");
        }(*this));
        host.StartRoutine([](RoutineTest& t) -> Routine {
            co_await Engine::EndOfFrame();
            t.Note("end of frame");
        }(*this));
    };
    Take();
    scene.Step(0.1f);
    Take();
    // Destroy takes effect after the animate step, so doomed still gets its Update in this frame
    // before OnDisable and OnDestroy.
    doomed.Destroy();
    scene.Step(0.1f);
    EXPECT_THAT(Take(), ElementsAre("input", "host.Update", "doomed.Update", "next frame",
                                    "animate", "doomed.OnDisable", "doomed.OnDestroy", "draw"));
}

// StartRoutine runs the body up to its first wait before it returns, hence "begin@0" without a
// Step. An end-of-frame wait made during that very step belongs to the next frame, so the last
// note is "again@2", not "again@1".
TEST_F(RoutineTest, StartRunsAtOnceAndEndOfFrameResumesInTheSameFrame) {
    scene.System<StageProbe>().journal = &journal;
    Take();
    host.StartRoutine([](RoutineTest& t) -> Routine {
        t.Note("begin" + t.At());
        co_await Engine::EndOfFrame();
        t.Note("after end of frame" + t.At());
        co_await Engine::EndOfFrame();
        t.Note("again" + t.At());
    }(*this));
    EXPECT_THAT(Take(), ElementsAre("begin@0"));
    scene.Step(0.1f);
    EXPECT_THAT(Take(), ElementsAre("input", "host.Start", "host.Update", "animate",
                                    "after end of frame@1", "draw"));
    scene.Step(0.1f);
    EXPECT_THAT(Take(), ElementsAre("input", "host.Update", "animate", "again@2", "draw"));
}

// The wait begins at time 0. Since 0.1f is slightly more than 0.1, ten steps add up to just over
// 1.0 and the routine wakes in frame 10; the two extra steps show that it wakes once.
TEST_F(RoutineTest, WaitOfOneSecondResumesInTheFrameGameTimeReachesIt) {
    host.StartRoutine([](RoutineTest& t) -> Routine {
        co_await Engine::Seconds(1.0);
        t.Note("woke" + t.At());
    }(*this));
    Take();
    for (int i = 0; i < 12; ++i) {
        scene.Step(0.1f);
        std::erase_if(journal, [](const std::string& s) { return s.starts_with("host."); });
    }
    EXPECT_THAT(Take(), ElementsAre("woke@10"));
    EXPECT_NEAR(scene.Time(), 1.2, 1e-6);
}

// A shared_ptr serves as a lifetime probe: the coroutine frame holds a copy of the argument, so
// use_count is 2 while the frame exists. Copies of a handle refer to the same routine, so stopping
// one shows in the other.
TEST_F(RoutineTest, StoppedRoutineNeverResumesAndItsFrameIsGone) {
    auto alive = std::make_shared<int>(0);
    RoutineHandle handle = host.StartRoutine([](std::shared_ptr<int>, RoutineTest& t) -> Routine {
        co_await Engine::Seconds(0.5);
        t.Note("resumed");
    }(alive, *this));
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_EQ(alive.use_count(), 2);
    RoutineHandle copy = handle;
    handle.Stop();
    EXPECT_FALSE(copy.IsRunning());
    EXPECT_EQ(alive.use_count(), 1);  // the coroutine frame with its argument was destroyed
    for (int i = 0; i < 10; ++i) {
        scene.Step(0.1f);
    }
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "resumed"), 0);
    copy.Stop();  // stopping a finished routine is harmless
    EXPECT_EQ(scene.RunningRoutineCount(), 0u);
}

Routine Inner(RoutineTest& t, std::vector<std::string>& j) {
    j.push_back("inner begins");
    co_await Engine::NextFrame();
    j.push_back("inner ends");
    (void)t;
    throw std::runtime_error("inner failed");
}

// Inner resumes in frame 1 and throws; the outer routine catches that and waits 0.2 seconds from
// time 0.1, which ends in frame 3. Its own exception has no awaiting routine to go to, so it
// becomes a log entry naming the node, and Step returns normally.
TEST_F(RoutineTest, NestedRoutineRunsToItsEndAndPassesItsErrorOut) {
    Engine::LogCapture capture;
    host.StartRoutine([](RoutineTest& t) -> Routine {
        try {
            co_await Inner(t, t.journal);
        } catch (const std::exception& e) {
            t.Note(std::string("outer caught: ") + e.what());
        }
        co_await Engine::Seconds(0.2);
        t.Note("outer ends" + t.At());
        throw std::logic_error("outer failed");
    }(*this));
    Take();
    for (int i = 0; i < 4; ++i) {
        scene.Step(0.1f);
        std::erase_if(journal, [](const std::string& s) { return s.starts_with("host."); });
    }
    (void)0;
    EXPECT_THAT(Take(), ElementsAre("inner ends", "outer caught: inner failed", "outer ends@3"));
    EXPECT_THAT(capture.Texts(Engine::LogLevel::Error),
                ElementsAre("routine on 'host' failed: outer failed"));
    EXPECT_EQ(scene.RunningRoutineCount(), 0u);
}

Routine Leaf(std::vector<std::string>& j, int waits) {
    for (int i = 0; i < waits; ++i) {
        co_await Engine::NextFrame();
    }
    j.push_back("leaf " + std::to_string(waits));
}

Routine Middle(std::vector<std::string>& j, int waits) {
    co_await Leaf(j, 0);  // ends without waiting: goes on in the same breath
    j.push_back("middle after an instant leaf");
    co_await Leaf(j, waits);
    j.push_back("middle ends");
}

// Three deep, nested routines that end at once and ones that wait, and one stopped mid-way.
TEST_F(RoutineTest, NestedRoutinesThreeDeepResumeInOrderAndStopCleanly) {
    Take();
    host.StartRoutine([](RoutineTest& t) -> Routine {
        co_await Middle(t.journal, 2);
        t.Note("outer ends" + t.At());
    }(*this));
    EXPECT_THAT(Take(), ElementsAre("leaf 0", "middle after an instant leaf"));
    // Frame 1 ends the leaf's first wait and frame 2 its second; leaf, middle and outer then
    // finish in one go within frame 2. The third step shows that nothing follows.
    for (int i = 0; i < 3; ++i) {
        scene.Step(0.1f);
    }
    std::erase_if(journal, [](const std::string& s) { return s.starts_with("host."); });
    EXPECT_THAT(Take(), ElementsAre("leaf 2", "middle ends", "outer ends@2"));

    RoutineHandle stopped = host.StartRoutine([](RoutineTest& t) -> Routine {
        co_await Middle(t.journal, 5);
        t.Note("never");
    }(*this));
    scene.Step(0.1f);
    stopped.Stop();
    // Eight more steps exceed the five waits the leaf was given, so a level that survived the stop
    // would have left a note.
    for (int i = 0; i < 8; ++i) {
        scene.Step(0.1f);
    }
    std::erase_if(journal, [](const std::string& s) { return s.starts_with("host."); });
    EXPECT_THAT(Take(), ElementsAre("leaf 0", "middle after an instant leaf"));
    EXPECT_EQ(scene.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, RoutineThatStopsItselfEndsAtItsNextWait) {
    RoutineHandle self;
    // The handle is passed by reference because self is assigned only after StartRoutine returns.
    // The first wait lets that assignment happen; before it, me would still be the default handle.
    self = host.StartRoutine([](RoutineTest& t, RoutineHandle& me) -> Routine {
        co_await Engine::NextFrame();
        // A running coroutine cannot have its frame destroyed under it, so this Stop takes effect
        // at the following co_await.
        me.Stop();
        t.Note("still runs to the wait");
        co_await Engine::NextFrame();
        t.Note("never");
    }(*this, self));
    for (int i = 0; i < 3; ++i) {
        scene.Step(0.1f);
    }
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "still runs to the wait"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "never"), 0);
}

// Deactivating a node ends its routine at once, while Destroy leaves it running until the frame
// ends. The count of 3 is keep itself plus one copy in each of the two coroutine frames.
TEST_F(RoutineTest, RoutinesEndWhenTheirObjectIsDeactivatedOrDestroyed) {
    auto keep = std::make_shared<int>(0);
    auto forever = [](std::shared_ptr<int>, RoutineTest& t) -> Routine {
        for (;;) {
            co_await Engine::NextFrame();
            t.Note("tick");
        }
    };
    RoutineHandle a = host.StartRoutine(forever(keep, *this));
    Node& other = scene.CreateNode("other");
    Recorder& second = other.AddComponent<Recorder>(journal);
    RoutineHandle b = second.StartRoutine(forever(keep, *this));
    EXPECT_EQ(keep.use_count(), 3);
    host.GetNode().SetActive(false);
    EXPECT_FALSE(a.IsRunning());
    other.Destroy();
    EXPECT_TRUE(b.IsRunning());  // until the end of the frame
    scene.Step(0.1f);
    EXPECT_FALSE(b.IsRunning());
    EXPECT_EQ(keep.use_count(), 1);

    Engine::LogCapture capture;
    // Calling forever already creates a coroutine frame with a copy of keep, so a refused start
    // has to destroy that frame too; the count of 1 below confirms it.
    EXPECT_FALSE(host.StartRoutine(forever(keep, *this)).IsRunning());
    EXPECT_THAT(capture.Texts(Engine::LogLevel::Error),
                ElementsAre("routine not started: 'host' is not active"));
    EXPECT_EQ(keep.use_count(), 1);
}

// A wait of zero seconds still suspends. The second one is requested inside the routine step of
// frame 1 and resumes in frame 2, not later in the same step.
TEST_F(RoutineTest, SceneRoutinesAndTimeWaitsStartedInsideTheRoutineStep) {
    scene.StartRoutine([](RoutineTest& t) -> Routine {
        co_await Engine::Seconds(0);
        t.Note("zero" + t.At());
        co_await Engine::Seconds(0);
        t.Note("zero again" + t.At());
    }(*this));
    scene.Step(0.1f);
    scene.Step(0.1f);
    std::erase_if(journal, [](const std::string& s) { return s.starts_with("host."); });
    EXPECT_THAT(Take(), ElementsAre("zero@1", "zero again@2"));
}

}  // namespace
