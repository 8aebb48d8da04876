/*
 * Checks the node tree of a scene: child order, lookup by path, component search, reparenting and
 * the limit on nodes. Misuse such as a bad index or a cycle throws, while a lookup that finds
 * nothing returns null. Destroy marks a node, and the next Step frees it, which gives back its
 * room and empties the Refs that point to it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "Recorder.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"

namespace {

using Engine::Node;
using Engine::Scene;
using ::testing::ElementsAre;

std::vector<std::string> ChildNames(const Node& node) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        names.push_back(node.Child(i).Name());
    }
    return names;
}

struct Marker : Engine::Component {};
// UniquePerNode names the kind that may occur once, here the base type, so a Special is refused
// beside a plain Marker as well as beside another Special.
struct Special : Marker {
    using UniquePerNode = Marker;
};

TEST(NodeTest, SiblingOrderCanBeReadAndChanged) {
    Scene scene;
    Node& root = scene.CreateNode("root");
    for (const char* name : {"a", "b", "c", "d"}) {
        root.CreateChild(name);
    }
    Node& a = *root.Find("a");
    a.SetAsLastSibling();
    EXPECT_THAT(ChildNames(root), ElementsAre("b", "c", "d", "a"));
    root.Find("d")->SetSiblingIndex(0);
    EXPECT_THAT(ChildNames(root), ElementsAre("d", "b", "c", "a"));
    // The index is the place in the finished order: d, b, c, a becomes d, a, b, c.
    a.SetSiblingIndex(1);
    EXPECT_THAT(ChildNames(root), ElementsAre("d", "a", "b", "c"));
    EXPECT_EQ(a.SiblingIndex(), 1u);
    // A target index past the end means the last place, where c already is. Reading a child at a
    // bad index throws instead.
    root.Find("c")->SetSiblingIndex(99);
    EXPECT_THAT(ChildNames(root), ElementsAre("d", "a", "b", "c"));
    EXPECT_THROW(root.Child(4), std::out_of_range);
}

TEST(NodeTest, AScenesNodesAreCountedAndBounded) {
    Scene scene;
    Node& root = scene.CreateNode("Root");
    // Starts at 1 because the root takes up one of the places.
    for (std::size_t i = 1; i < Scene::MaxNodes; ++i) {
        scene.CreateNode("n", &root);
    }
    EXPECT_EQ(scene.NodeCount(), Scene::MaxNodes);
    EXPECT_THROW(scene.CreateNode("one too many", &root), std::length_error);
    // Destroyed nodes make room again.
    root.Child(0).Destroy();
    scene.Step(0.1f);
    EXPECT_EQ(scene.NodeCount(), Scene::MaxNodes - 1);
    EXPECT_NO_THROW(scene.CreateNode("room again", &root));
}

TEST(NodeTest, PathsFindAndName) {
    Scene scene;
    Node& leaf = scene.CreateNode("Canvas").CreateChild("Panel").CreateChild("Button");
    EXPECT_EQ(leaf.Path(), "Canvas/Panel/Button");
    EXPECT_EQ(scene.Find("Canvas/Panel/Button"), &leaf);
    EXPECT_EQ(scene.Find("Canvas")->Find("Panel/Button"), &leaf);
    EXPECT_EQ(scene.Find("Canvas/Nope"), nullptr);
    // An empty path names the node the search starts from.
    EXPECT_EQ(leaf.Find(""), &leaf);
}

TEST(NodeTest, ComponentsAreFoundOnTheNodeItsChildrenAndItsParents) {
    Scene scene;
    Node& root = scene.CreateNode("root");
    Node& hidden = root.CreateChild("hidden");
    hidden.SetActive(false);
    Marker& deep = hidden.CreateChild("deep").AddComponent<Marker>();
    // The search skips inactive nodes unless asked otherwise, and "deep" is inactive through its
    // parent.
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &deep);
    Marker& visible = root.CreateChild("visible").AddComponent<Marker>();
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), &visible);
    // Results follow the order of the tree, so the one under "hidden" comes first.
    EXPECT_THAT(root.GetComponentsInChildren<Marker>(true), ElementsAre(&deep, &visible));
    // The search upwards begins at the node itself, hence its own transform and not that of
    // "hidden".
    EXPECT_EQ(deep.GetNode().GetComponentInParent<Engine::RectTransform>(),
              &deep.GetNode().Transform());
    EXPECT_EQ(root.GetComponent<Engine::RectTransform>(), &root.Transform());
}

TEST(NodeTest, UniqueComponentKindsAreRefused) {
    Scene scene;
    Node& node = scene.CreateNode("n");
    // A node is created with its transform, so adding one would make a second.
    EXPECT_THROW(node.AddComponent<Engine::RectTransform>(), std::logic_error);
    node.AddComponent<Marker>();
    EXPECT_THROW(node.AddComponent<Special>(), std::logic_error);
    Node& other = scene.CreateNode("o");
    other.AddComponent<Special>();
    EXPECT_THROW(other.AddComponent<Special>(), std::logic_error);
    // The transform and one Special: the refused component leaves nothing behind.
    EXPECT_EQ(other.ComponentCount(), 2u);
}

TEST(NodeTest, ReparentingChecksCyclesAndMovesActivity) {
    std::vector<std::string> journal;
    Scene scene;
    Node& a = scene.CreateNode("a");
    Node& b = a.CreateChild("b");
    // Taking a descendant, or the node itself, as parent would close a loop; a parent from another
    // scene is refused too.
    EXPECT_THROW(a.SetParent(&b), std::invalid_argument);
    EXPECT_THROW(a.SetParent(&a), std::invalid_argument);
    Scene other;
    EXPECT_THROW(b.SetParent(&other.CreateNode("x")), std::invalid_argument);

    Node& off = scene.CreateNode("off");
    off.SetActive(false);
    b.AddComponent<EngineTest::Recorder>(journal);
    b.SetParent(&off);
    EXPECT_FALSE(b.ActiveInHierarchy());
    // The node's own flag is untouched by the inactive parent, which is why it becomes active
    // again as soon as it leaves.
    EXPECT_TRUE(b.ActiveSelf());
    b.SetParent(nullptr);
    EXPECT_TRUE(b.ActiveInHierarchy());
    // A null parent makes b a root beside "a" and "off".
    EXPECT_EQ(scene.RootCount(), 3u);
    // Moving the node changes its activity at once, without a Step, and does not wake it a second
    // time.
    EXPECT_THAT(journal, ElementsAre("b.Awake", "b.OnEnable", "b.OnDisable", "b.OnEnable"));
}

TEST(NodeTest, RefsTellLiveFromDestroyed) {
    Scene scene;
    Node& node = scene.CreateNode("n");
    Marker& marker = node.AddComponent<Marker>();
    Engine::Ref<Marker> ref(marker);
    Engine::Ref<Engine::Component> base = ref;
    node.Destroy();
    EXPECT_TRUE(node.IsDestroyPending());
    // A Ref still gives the object while its destruction is pending.
    EXPECT_EQ(ref.Get(), &marker);
    // A step of zero length is a full frame and carries out the pending destruction.
    scene.Step(0);
    EXPECT_FALSE(ref);
    EXPECT_EQ(base.Get(), nullptr);
}

}  // namespace
