/*
 * Checks two pointer helpers: one that lets a node be dragged by the spot where it was gripped,
 * and one that shows another node while the pointer is over its own. Mouse input is given at
 * canvas points turned into screen points, and a frame runs before each result is read.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "play/Draggable.h"
#include "play/UIHoverActive.h"
#include "support/CellFixture.h"

namespace {

using Engine::Vec3;

// Opens the grip offset to the test.
class Handle final : public Draggable {
public:
    Vec3 Offset() const { return mouseOffset; }
};

class DragHelpersTest : public PlayTest::CellFixture {
protected:
    Engine::Node& Box(const char* name, Vec3 at, float w = 100, float h = 100) {
        Engine::Node& node = root->CreateChild(name);
        node.Transform().SetSizeDelta({w, h});
        node.Transform().SetPosition(at);
        node.AddComponent<Engine::Image>();
        return node;
    }
};

TEST_F(DragHelpersTest, ADraggableKeepsItsGripUntilTheDragEnds) {
    Engine::Node& node = Box("handle", {300, 300, 0});
    auto& handle = node.AddComponent<Handle>();
    auto& events = Engine::EventSystem::Of(scene);
    // The press is 30 right of the node's centre and 20 below it, which gives the offset (30,
    // -20).
    events.MouseDown(Screen({330, 280, 0}));
    Frame();
    EXPECT_NEAR(handle.Offset().x, 30, 1e-3);
    EXPECT_NEAR(handle.Offset().y, -20, 1e-3);
    for (const Vec3 pointer : {Vec3{400, 280, 0}, Vec3{700, 900, 0}}) {
        events.MouseMove(Screen(pointer));
        Frame();
        // The node stands at the pointer less the offset: the pointer at (400, 280) puts it at
        // (370, 300).
        const Vec3 at = node.Transform().Position();
        EXPECT_NEAR(at.x, pointer.x - 30, 1e-3);
        EXPECT_NEAR(at.y, pointer.y + 20, 1e-3);
    }
    events.MouseUp(Screen({700, 900, 0}));
    Frame();
    EXPECT_EQ(handle.Offset(), (Vec3{}));
}

TEST_F(DragHelpersTest, AHoverObjectShowsOnlyWhileThePointerIsOver) {
    Engine::Node& button = Box("button", {300, 300, 0});
    Engine::Node& glow = root->CreateChild("glow");
    glow.SetActive(false);
    button.AddComponent<UIHoverActive>().active = &glow;
    auto& events = Engine::EventSystem::Of(scene);
    events.MouseMove(Screen({310, 310, 0}));
    Frame();
    EXPECT_TRUE(glow.ActiveSelf());
    // Still inside the button, which reaches from 250 to 350 both ways, so the glow must stay on.
    events.MouseMove(Screen({320, 300, 0}));
    Frame();
    EXPECT_TRUE(glow.ActiveSelf());
    events.MouseMove(Screen({800, 800, 0}));
    Frame();
    EXPECT_FALSE(glow.ActiveSelf());
}

}  // namespace
