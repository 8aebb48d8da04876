/*
 * Checks the order in which a scene calls the hooks of its behaviours, by comparing a shared
 * journal of hook names with an exact list. Recorder components append to the journal, and Take
 * empties it, so a check covers what happened since the last one. On an active node outside a
 * batch, Awake and OnEnable run while the component is added; Start and Update wait for the next
 * Step, and destruction waits for the end of that Step. Some tests put an extra action into a
 * Recorder to act in the middle of a frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "Recorder.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/log/LogCapture.h"

namespace {

using Engine::Node;
using Engine::Scene;
using EngineTest::Recorder;
using ::testing::ElementsAre;

class LifecycleTest : public ::testing::Test {
protected:
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
    Recorder& Add(Node& node) { return node.AddComponent<Recorder>(journal); }

    // Declared before the scene so that it is destroyed after it: the scene's teardown still calls
    // hooks that write here.
    std::vector<std::string> journal;
    Scene scene;
};

TEST_F(LifecycleTest, ObjectsPresentAtLaunchAllWakeBeforeAnyStarts) {
    Add(scene.CreateNode("a"));
    Add(scene.CreateNode("b"));
    EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"));
    scene.Step(0.1f);
    // Both Starts come before the first Update, so an Update can rely on what another object's
    // Start has set up.
    EXPECT_THAT(Take(), ElementsAre("a.Start", "b.Start", "a.Update", "b.Update"));
    scene.Step(0.1f);
    EXPECT_THAT(Take(), ElementsAre("a.Update", "b.Update"));
}

TEST_F(LifecycleTest, BatchWakesInAddingOrderOnceTheWholeTreeIsBuilt) {
    Node* child = nullptr;
    {
        // While this guard lives, added components stay asleep; the closing brace wakes them.
        Scene::AwakeBatch batch(scene);
        Node& parent = scene.CreateNode("parent");
        Add(parent);
        child = &parent.CreateChild("child");
        // The action runs after the hook's own entry is written, so "parent has 2" follows
        // "child.Awake". The count is 2 because "late" already exists, though it was added after
        // this child.
        Add(*child).inside = [&](const std::string& hook) {
            if (hook == "Awake") {
                // The whole tree exists when the first Awake runs.
                journal.push_back(child->Parent()->Name() + " has " +
                                  std::to_string(child->Parent()->ChildCount()));
            }
        };
        Add(parent.CreateChild("late"));
        EXPECT_TRUE(journal.empty());
    }
    EXPECT_THAT(Take(),
                ElementsAre("parent.Awake", "parent.OnEnable", "child.Awake", "parent has 2",
                            "child.OnEnable", "late.Awake", "late.OnEnable"));
}

TEST_F(LifecycleTest, InactiveObjectWakesAtFirstActivationAndStartsNextStartStep) {
    Node& holder = scene.CreateNode("holder");
    holder.SetActive(false);
    Node& inner = holder.CreateChild("inner");
    Add(inner);
    scene.Step(0.1f);
    EXPECT_TRUE(Take().empty());

    holder.SetActive(true);
    // Waking happens inside SetActive itself, without waiting for a frame.
    EXPECT_THAT(Take(), ElementsAre("inner.Awake", "inner.OnEnable"));
    scene.Step(0.1f);
    EXPECT_THAT(Take(), ElementsAre("inner.Start", "inner.Update"));

    holder.SetActive(false);
    holder.SetActive(true);
    // A later activation repeats neither Awake nor Start.
    EXPECT_THAT(Take(), ElementsAre("inner.OnDisable", "inner.OnEnable"));
}

TEST_F(LifecycleTest, DisabledBehaviourStartsOnlyOnceEnabled) {
    Recorder& r = Add(scene.CreateNode("r"));
    r.SetEnabled(false);
    scene.Step(0.1f);
    // Awake and OnEnable already ran in Add, before the behaviour was disabled, so just Start and
    // Update are held back.
    EXPECT_THAT(Take(), ElementsAre("r.Awake", "r.OnEnable", "r.OnDisable"));
    r.SetEnabled(true);
    scene.Step(0.1f);
    EXPECT_THAT(Take(), ElementsAre("r.OnEnable", "r.Start", "r.Update"));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameWithTheChildren) {
    Node& parent = scene.CreateNode("parent");
    Node& child = parent.CreateChild("child");
    Add(parent);
    Add(child);
    Add(scene.CreateNode("other")).inside = [&](const std::string& hook) {
        // FrameCount already includes the running frame, so 2 means the second Step. "other" was
        // created last, so parent and child have had their Update by then.
        if (hook == "Update" && scene.FrameCount() == 2) {
            parent.Destroy();
            journal.push_back(std::string("still there: ") +
                              (scene.Find("parent/child") ? "yes" : "no"));
        }
    };
    Engine::Ref<Node> childRef(child);
    scene.Step(0.1f);
    Take();
    scene.Step(0.1f);
    // Both OnDisable calls come before the first OnDestroy, and the parent precedes its child in
    // each round.
    EXPECT_THAT(Take(), ElementsAre("parent.Update", "child.Update", "other.Update",
                                    "still there: yes", "parent.OnDisable", "child.OnDisable",
                                    "parent.OnDestroy", "child.OnDestroy"));
    EXPECT_FALSE(childRef);
    EXPECT_EQ(scene.Find("parent"), nullptr);
    scene.Step(0.1f);
    EXPECT_THAT(Take(), ElementsAre("other.Update"));
}

TEST_F(LifecycleTest, DestroyingAChildAndItsParentInOneFrameFreesBothOnce) {
    Node& parent = scene.CreateNode("parent");
    Node& child = parent.CreateChild("child");
    Add(child);
    child.Destroy();
    parent.Destroy();
    scene.Step(0.1f);
    // Nodes waiting for destruction still go through the frame, so the child gets its Start and
    // Update first. Its OnDisable and OnDestroy appear once although it was marked directly and is
    // also covered by its parent.
    EXPECT_THAT(Take(), ElementsAre("child.Awake", "child.OnEnable", "child.Start", "child.Update",
                                    "child.OnDisable", "child.OnDestroy"));
    EXPECT_EQ(scene.RootCount(), 0u);
}

TEST_F(LifecycleTest, ComponentDestroyRemovesOnlyThatComponent) {
    Node& node = scene.CreateNode("n");
    Recorder& r = Add(node);
    scene.Step(0.1f);
    Take();
    r.Destroy();
    // The component stays findable, and gets one more Update, until the frame ends.
    EXPECT_NE(node.GetComponent<Recorder>(), nullptr);
    scene.Step(0.1f);
    EXPECT_THAT(Take(), ElementsAre("n.Update", "n.OnDisable", "n.OnDestroy"));
    EXPECT_EQ(node.GetComponent<Recorder>(), nullptr);
    // A node cannot lose its transform.
    EXPECT_THROW(node.Transform().Destroy(), std::logic_error);
}

TEST_F(LifecycleTest, AnExceptionInAHookIsOneErrorLineAndTheFrameGoesOn) {
    Engine::LogCapture capture;
    Add(scene.CreateNode("bad")).inside = [](const std::string& hook) {
        if (hook == "Update") {
            throw std::runtime_error("boom");
        }
    };
    Add(scene.CreateNode("good"));
    Take();
    scene.Step(0.1f);
    // "bad.Update" is listed because the Recorder writes its entry before the action throws.
    EXPECT_THAT(Take(), ElementsAre("bad.Start", "good.Start", "bad.Update", "good.Update"));
    EXPECT_THAT(capture.Texts(Engine::LogLevel::Error),
                ElementsAre("Update on 'bad' failed: boom"));
}

TEST_F(LifecycleTest, StepRejectsBadTimeAndReentry) {
    EXPECT_THROW(scene.Step(-0.1f), std::out_of_range);
    // NaN needs its own check, since it is not less than zero.
    EXPECT_THROW(scene.Step(std::numeric_limits<float>::quiet_NaN()), std::out_of_range);
    Engine::LogCapture capture;
    Add(scene.CreateNode("r")).inside = [&](const std::string& hook) {
        if (hook == "Update") {
            scene.Step(0.1f);
        }
    };
    scene.Step(0.1f);
    // The two rejected calls above and the nested one count no frame. The nested call's exception
    // is caught like that of any other hook and ends up in the log.
    EXPECT_EQ(scene.FrameCount(), 1u);
    EXPECT_THAT(capture.Texts(Engine::LogLevel::Error),
                ElementsAre("Update on 'r' failed: Scene::Step called from inside a frame"));
}

TEST_F(LifecycleTest, SceneTeardownDisablesAndDestroysEverything) {
    {
        Scene local;
        Node& a = local.CreateNode("a");
        a.AddComponent<Recorder>(journal);
        a.CreateChild("b").AddComponent<Recorder>(journal);
        // Drops the waking entries, so the rest comes from the scene's destructor. The objects
        // never had a Start, yet they are still disabled and destroyed in order.
        Take();
    }
    EXPECT_THAT(Take(), ElementsAre("a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy"));
}

}  // namespace
