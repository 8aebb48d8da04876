/*
 * Covers the way from JSON text to live nodes: Add puts files into an in-memory source, Resources
 * loads them as templates and keeps them, and Instantiate builds nodes and components in a scene
 * through the registry. The component Panel records what it sees in Awake, which shows whether its
 * settings were in place by then. Other tests cover wide rectangles, cloning, and the limits and
 * faults that end in a TemplateError, whose message has to lead to the template and the setting at
 * fault. A missing template, by contrast, yields null.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/resources/MemoryFileSource.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateError.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using Engine::Node;
using Engine::Resources;
using Engine::TemplateError;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A game-side component with references, recording what it saw when it woke.
class Panel final : public Engine::Behaviour {
public:
    Node* target = nullptr;
    Engine::Image* picture = nullptr;
    std::shared_ptr<const Engine::Template> item;
    std::optional<Engine::TextAsset> levels;
    std::vector<Engine::AudioClip> clips;
    int count = 0;
    std::string sawAtAwake;

protected:
    void Awake() override {
        // Settings applied before waking give, for example, "Cells/7"; if Awake came first, the
        // untouched members would give "none/0".
        sawAtAwake = (target ? target->Name() : "none") + "/" + std::to_string(count);
    }
};

class TemplateTest : public ::testing::Test {
protected:
    TemplateTest() {
        Engine::ComponentRegistry::RegisterEngineTypes(registry);
        // The callback copies the settings of one JSON component into a Panel. Keys may be left
        // out; count then becomes 7.
        registry.Register<Panel>("Panel", [](Panel& p, const Engine::TemplateSettings& s) {
            p.target = s.NodeRef("target");
            p.picture = s.ComponentRef<Engine::Image>("picture");
            p.item = s.TemplateRef("item");
            p.levels = s.Text("levels");
            p.clips = s.Clips("clips");
            p.count = s.Int("count", 7);
        });
        files = std::make_shared<Engine::MemoryFileSource>();
        // Resources shares the file source with the fixture, so files a test adds later are seen
        // too.
        resources = std::make_unique<Resources>(files, registry);
    }
    void Add(const std::string& path, const std::string& text) { files->Add(path, text); }

    // Members are destroyed in reverse order: the scene goes first, then resources, files and the
    // registry.
    Engine::ComponentRegistry registry;
    std::shared_ptr<Engine::MemoryFileSource> files;
    std::unique_ptr<Resources> resources;
    Engine::Scene scene;
};

// Node paths in it start below the root, so the target is Board/Cells and not View/Board/Cells.
// Panel sits on the root and names nodes that come later in the text, so its references can be
// resolved only after those nodes exist.
constexpr const char* kView = R"({
  "name": "View", "layer": 5,
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [{"type": "Panel", "target": "Board/Cells", "picture": "Board",
                  "item": "UI/Item", "levels": "levels.json",
                  "clips": ["music/a.ogg", {"path": "music/b.ogg", "length": 61.5}]}],
  "children": [
    {"name": "Board", "rect": {"sizeDelta": [400, 300], "anchoredPosition": [10, 20], "rotation": 90},
     "components": [{"type": "Image", "color": "#FF000080", "picture": "pictures/board.png"}],
     "children": [{"name": "Cells", "active": false,
                   "components": [{"type": "Text", "text": "1<size=60>- 1</size>", "fontSize": 80,
                                   "alignment": "MiddleLeft"}]}]},
    {"name": "Close", "components": [{"type": "Image"}, {"type": "Button"}]}
  ]
})";

// A node with a wide rectangle takes it while the canvas is wider than tall and its own one
// otherwise, whenever it is shown and in the frame after the canvas turns; hidden nodes catch
// up when they are shown. The wide one changes only the keys it names; a position or a size
// given anew replaces offsets.
TEST_F(TemplateTest, AWideRectangleTakesOverWhileTheCanvasLiesOnItsSide) {
    Add("UI/Shaped.json",
        R"({"name": "Shaped", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      "children": [
        {"name": "Bar", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 300]},
         "wideRect": {"sizeDelta": [0, 180]}},
        {"name": "Side", "active": false, "rect": {"offsetMin": [10, 10], "offsetMax": [-10, -10], "anchorMin": [0, 0], "anchorMax": [1, 1]},
         "wideRect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [200, 100]}},
        {"name": "Panel", "rect": {"anchoredPosition": [0, -300], "sizeDelta": [200, 100]},
         "wideRect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0], "anchoredPosition": [0, 8]}}
      ]})");
    Node* view = resources->Instantiate("UI/Shaped", scene);
    ASSERT_NE(view, nullptr);
    Node& bar = view->Child(0);
    Node& side = view->Child(1);
    const auto size = [](const Node& n) { return n.Transform().Size(); };
    // A size is the anchors' span of the parent plus sizeDelta: here the full width of 1080 plus
    // 0, and no height from the anchors plus 300.
    EXPECT_EQ(size(bar), Engine::Vec2(1080, 300));
    scene.SetCanvasSize({1920, 1080});
    // Nodes already shown take up the new canvas shape in the next step, so the check has to come
    // after it.
    scene.Step(0.1f);
    EXPECT_EQ(size(bar), Engine::Vec2(1920, 180)) << "the other keys stay the tall one's";
    // Side was hidden while the canvas turned. Activating it must bring the wide rectangle at
    // once, without another step.
    side.SetActive(true);
    EXPECT_EQ(size(side), Engine::Vec2(200, 100)) << "shown lying down: the wide one";
    scene.SetCanvasSize({1080, 1920});
    scene.Step(0.1f);
    EXPECT_EQ(size(bar), Engine::Vec2(1080, 300));
    // Side keeps 10 units clear at each edge: 1080 - 20 by 1920 - 20.
    EXPECT_EQ(size(side), Engine::Vec2(1060, 1900));
    // Keys only the wide one names go back to the tall one's defaults.
    const Engine::RectTransform& panel = view->Child(2).Transform();
    // The tall rectangle names neither anchors nor pivot. If the wide one's values stuck, both
    // would read 0.5, 0 instead of the default centre.
    EXPECT_EQ(panel.AnchorMin(), Engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(panel.Pivot(), Engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(panel.AnchoredPosition(), Engine::Vec2(0, -300));
    // A wide rectangle is read like a rectangle: faults in it name it.
    Add("UI/BadWide.json", R"({"name": "BadWide", "wideRect": {"sizeDelta": [1]}})");
    try {
        resources->Instantiate("UI/BadWide", scene);
        ADD_FAILURE() << "no error";
    } catch (const TemplateError& e) {
        EXPECT_THAT(e.what(), HasSubstr("rect.sizeDelta"));
    }
}

TEST_F(TemplateTest, BuildsTheTreeWithItsSettingsBeforeAnythingWakes) {
    Add("UI/View.json", kView);
    // The view refers to this file and the next one, and a missing text file would make
    // Instantiate throw.
    Add("UI/Item.json", R"({"name": "Item"})");
    Add("levels.json", "[]");
    Node& parent = scene.CreateNode("parent");
    Node* view = resources->Instantiate("UI/View", scene, &parent);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Parent(), &parent);
    EXPECT_EQ(view->Name(), "View");
    EXPECT_EQ(view->Layer(), 5);

    Node& board = *view->Find("Board");
    EXPECT_EQ(board.Layer(), 5);  // inherited
    EXPECT_EQ(board.Transform().SizeDelta(), (Engine::Vec2{400, 300}));
    EXPECT_EQ(board.Transform().AnchoredPosition(), (Engine::Vec2{10, 20}));
    EXPECT_NEAR(board.Transform().LocalRotation().ZDegrees(), 90, 1e-4);
    auto* image = board.GetComponent<Engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Picture(), "pictures/board.png");
    // Hex 80 is 128, so the alpha is 128 / 255, about 0.502.
    EXPECT_NEAR(image->GetColor().a, 128.0f / 255, 1e-6);

    Node& cells = *view->Find("Board/Cells");
    EXPECT_FALSE(cells.ActiveSelf());
    auto* label = cells.GetComponent<Engine::Text>();
    EXPECT_FALSE(label->IsAwake());  // an inactive node wakes at its first activation
    // One run is "1" at the label's own size of 80, the other "- 1" at 60.
    EXPECT_EQ(label->Runs().size(), 2u);
    EXPECT_EQ(label->Alignment(), Engine::TextAlignment::MiddleLeft);

    auto* panel = view->GetComponent<Panel>();
    // Cells comes from the resolved target, 7 from the default, as the view gives no count.
    EXPECT_EQ(panel->sawAtAwake, "Cells/7");
    // The reference has to be the very component on Board in this tree, not an equal one.
    EXPECT_EQ(panel->picture, image);
    ASSERT_TRUE(panel->item);
    EXPECT_EQ(panel->item->Path(), "UI/Item");
    ASSERT_TRUE(panel->levels.has_value());
    EXPECT_EQ(panel->levels->text, "[]");
    // A clip given as a bare string has length 0; the object form carries its own.
    EXPECT_THAT(panel->clips, ElementsAre(Engine::AudioClip{"music/a.ogg", 0},
                                          Engine::AudioClip{"music/b.ogg", 61.5f}));
    EXPECT_NE(view->Find("Close")->GetComponent<Engine::Button>(), nullptr);

    // Loaded once and kept.
    EXPECT_EQ(resources->LoadTemplate("UI/View"), resources->LoadTemplate("UI/View"));
}

TEST_F(TemplateTest, MissingTemplateIsNoneAndIsLookedForAgainLater) {
    // A miss must not be remembered, or the load after Add would still return null.
    EXPECT_EQ(resources->LoadTemplate("UI/Nothing"), nullptr);
    EXPECT_EQ(resources->Instantiate("UI/Nothing", scene), nullptr);
    // A path that climbs out of the asset root is answered like a missing template, not with an
    // error.
    EXPECT_EQ(resources->LoadTemplate("../UI/Nothing"), nullptr);
    Add("UI/Nothing.json", "{}");
    auto loaded = resources->LoadTemplate("UI/Nothing");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->RootName(), "Nothing");  // named after the file when it has no name
}

TEST_F(TemplateTest, FaultyTemplatesAreErrorsNamingThem) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {R"({"components": [{"type": "Wobbler"}]})", "unknown component type 'Wobbler'"},
        {R"({"components": [{"kind": "Image"}]})", "every component needs a \"type\" name"},
        {R"({"rect": {"pivot": [1]}})", "rect.pivot: expected [x, y]"},
        {R"({"colour": 1})", "unknown node setting \"colour\""},
        {R"({"children": [{"name": 3}]})", "\"name\" must be a string"},
        {"{not json", "not valid JSON"},
    };
    std::string tooMany = R"({"children": [)";
    // MaxNodes children and the root make one node more than the limit allows.
    for (std::size_t i = 0; i < Engine::Template::MaxNodes; ++i) {
        tooMany += i ? ",{}" : "{}";
    }
    tooMany += "]}";
    Add("UI/TooMany.json", tooMany);
    // The inner catch checks the message and rethrows, so EXPECT_THROW still fails if nothing, or
    // something of another type, is thrown.
    EXPECT_THROW(
        {
            try {
                resources->LoadTemplate("UI/TooMany");
            } catch (const TemplateError& e) {
                EXPECT_STREQ(e.what(), "template 'UI/TooMany': file: has more than 10000 nodes");
                throw;
            }
        },
        TemplateError);
    int i = 0;
    for (const Case& c : cases) {
        const std::string path = "UI/Bad" + std::to_string(i++);
        Add(path + ".json", c.text);
        try {
            resources->LoadTemplate(path);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const TemplateError& e) {
            // Each message needs both parts: which template it is, and what is wrong in it.
            EXPECT_THAT(e.what(), HasSubstr("template '" + path + "'"));
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
}

// A chain of nodes `depth` deep, each the only child of the one before.
std::string Nested(std::size_t depth) {
    // The text holds depth nodes named n and, inside the last of them, one more without a name.
    // Nested(1) gives {"name": "n", "children": [{}]}.
    std::string text;
    for (std::size_t i = 0; i < depth; ++i) {
        text += R"({"name": "n", "children": [)";
    }
    text += "{}";
    for (std::size_t i = 0; i < depth; ++i) {
        text += "]}";
    }
    return text;
}

TEST_F(TemplateTest, NestingIsBoundedAndPathsAreStillTheirNodes) {
    // Deep enough to overflow the stack of a reader that recursed once per level.
    Add("UI/Deep.json", Nested(20'000));
    try {
        resources->LoadTemplate("UI/Deep");
        ADD_FAILURE() << "no error";
    } catch (const TemplateError& e) {
        // Each node adds two levels, its object and its children array, and 27 bytes of opening
        // text. Fifty nodes reach level 100 in 1350 bytes, so the brace at byte 1351 is the first
        // one too deep.
        EXPECT_STREQ(e.what(),
                     "template 'UI/Deep': file: nests deeper than 100 levels at byte "
                     "1351");
    }
    // As deep as the limit allows: read, and every node found by its path.
    Add("UI/Deepest.json", Nested(49));
    // The 49 named nodes take 98 levels and the innermost {} the 99th; one more node would need
    // 101.
    const auto deepest = resources->LoadTemplate("UI/Deepest");
    ASSERT_NE(deepest, nullptr);
    std::string path = "n";
    // The loop adds 47 names to the first. These 48 names lead from the root, itself the first n,
    // down to the last node named n.
    for (int i = 1; i < 48; ++i) {  // the root is not in the paths
        path += "/n";
    }
    ASSERT_NE(deepest->Part(path), nullptr);
    EXPECT_EQ(deepest->Part(path)->RootName(), "n");
    // Only the unnamed innermost node lies below that one, so two names further on there is
    // nothing.
    EXPECT_EQ(deepest->Part(path + "/n/n"), nullptr);
}

TEST_F(TemplateTest, ATemplateThatLeadsBackToItselfIsAnErrorNamingTheChain) {
    Add("UI/Selfish.json", R"({"components": [{"type": "Panel", "item": "UI/Selfish"}]})");
    Add("UI/A.json", R"({"components": [{"type": "Panel", "item": "UI/B"}]})");
    Add("UI/B.json",
        R"({"children": [{"name": "C", "components": [{"type": "Panel", "item": "UI/C"}]}]})");
    Add("UI/C.json", R"({"components": [{"type": "Panel", "item": "UI/A"}]})");
    // Follows item references by instantiating one template after the other. It returns the error
    // text, or "no error" once it reaches a template without a Panel or without an item.
    const auto chainOf = [this](const char* path) -> std::string {
        try {
            // Each reference is made as the game would: the referring template, then the one
            // it names, and so on down the chain.
            for (std::string at = path; !at.empty();) {
                Node& made = *resources->Instantiate(at, scene);
                const Panel* panel = made.GetComponentInChildren<Panel>();
                at = panel && panel->item ? panel->item->Path() : std::string();
            }
        } catch (const TemplateError& e) {
            return e.what();
        }
        return "no error";
    };
    EXPECT_THAT(chainOf("UI/Selfish"),
                HasSubstr("setting \"item\": template cycle: UI/Selfish -> UI/Selfish"));
    // Making A and then B succeeds, as each names a template further on. Making C names A again
    // and closes the loop, which is why the chain begins and ends with C.
    EXPECT_THAT(chainOf("UI/A"), HasSubstr("template cycle: UI/C -> UI/A -> UI/B -> UI/C"));
    // A template named twice, without a loop, is no cycle.
    Add("UI/Leaf.json", "{}");
    Add("UI/Twice.json", R"({"children": [
        {"name": "X", "components": [{"type": "Panel", "item": "UI/Leaf"}]},
        {"name": "Y", "components": [{"type": "Panel", "item": "UI/Leaf"}]}]})");
    EXPECT_NE(resources->Instantiate("UI/Twice", scene), nullptr);
}

TEST_F(TemplateTest, AMissingNodeReferenceIsAnErrorAndNothingOfTheTreeWakes) {
    Add("UI/Broken.json", R"({"children": [
        {"name": "A", "components": [{"type": "Panel"}]},
        {"name": "B", "components": [{"type": "Panel", "target": "A/Nope"}]}]})");
    try {
        resources->Instantiate("UI/Broken", scene);
        FAIL() << "no error";
    } catch (const TemplateError& e) {
        // Broken/B begins with the root, which is named after the file, while A/Nope is quoted as
        // the setting gives it, from below the root.
        EXPECT_STREQ(e.what(),
                     "template 'UI/Broken': component 'Panel' on 'Broken/B', setting \"target\": "
                     "names node 'A/Nope', which the template does not have");
    }
    // The half-built tree stays in the scene as one inactive root, so even A, whose own settings
    // are fine, does not wake. The next step removes the tree.
    ASSERT_EQ(scene.RootCount(), 1u);
    Node& partial = scene.Root(0);
    EXPECT_FALSE(partial.ActiveSelf());
    EXPECT_FALSE(partial.Find("A")->GetComponent<Panel>()->IsAwake());
    scene.Step(0.1f);
    EXPECT_EQ(scene.RootCount(), 0u);
}

TEST_F(TemplateTest, SettingsOfTheWrongKindNameTheKey) {
    Add("UI/Wrong.json", R"({"components": [{"type": "Panel", "count": "three"}]})");
    EXPECT_THROW(
        {
            try {
                resources->Instantiate("UI/Wrong", scene);
            } catch (const TemplateError& e) {
                EXPECT_THAT(e.what(), HasSubstr("setting \"count\": expected a whole number"));
                throw;
            }
        },
        TemplateError);
    // A missing text asset throws, unlike a missing template passed to Instantiate, which gives
    // null.
    Add("UI/NoText.json", R"({"components": [{"type": "Panel", "levels": "gone.json"}]})");
    EXPECT_THROW(resources->Instantiate("UI/NoText", scene), TemplateError);
}

TEST_F(TemplateTest, ANodeMadeFromATemplateCanBeCopied) {
    Add("UI/Picker.json", R"({"children": [
        {"name": "Options"},
        {"name": "Option", "active": false,
         "components": [{"type": "Panel", "target": "Option/Label"}],
         "children": [{"name": "Label", "components": [{"type": "Text", "text": "x"}]}]}]})");
    Node* picker = resources->Instantiate("UI/Picker", scene);
    ASSERT_NE(picker, nullptr);
    Node& option = *picker->Find("Option");
    Node& options = *picker->Find("Options");
    // The path Option/Label counts from the root of Picker, but only Option is copied. The
    // reference therefore has to be moved to the copy's own Label; left alone, it would still
    // point into the original.
    Node& copy = Resources::Clone(option, &options);
    EXPECT_EQ(copy.Parent(), &options);
    // The copy is inactive like its source, so its Panel wakes only at SetActive, with the
    // reference already moved.
    EXPECT_FALSE(copy.ActiveSelf());
    copy.SetActive(true);
    auto* panel = copy.GetComponent<Panel>();
    EXPECT_EQ(panel->target, copy.Find("Label"));
    EXPECT_EQ(panel->sawAtAwake, "Label/7");
    // Cloning a clone must work the same way and point at its own Label, not at that of the first
    // copy.
    Node& again = Resources::Clone(copy, &options);
    EXPECT_EQ(options.ChildCount(), 2u);
    EXPECT_EQ(again.GetComponent<Panel>()->target, again.Find("Label"));
    // A node that did not come from a template cannot be cloned.
    EXPECT_THROW(Resources::Clone(scene.CreateNode("plain"), nullptr), std::logic_error);
}

}  // namespace
