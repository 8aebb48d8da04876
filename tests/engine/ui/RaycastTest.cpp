/*
 * Asks the canvas which graphic lies under a point and checks the answer against sibling order,
 * switched-off objects, opacity groups and transforms. HitAt gives the front graphic, or null
 * where there is none, and RaycastAll the whole stack. Hits follow a change at once, without a
 * scene step; the draw list is read after one.
 */
#include <gmock/gmock.h>

#include "UiFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/OpacityGroup.h"

namespace {

using Engine::Canvas;
using Engine::Graphic;

// Catches presses and draws nothing, like the block objects of the views.
class InvisibleHitArea final : public Graphic {
protected:
    void OnPopulateMesh(Engine::Mesh& mesh) override { mesh.Clear(); }
};

class RaycastTest : public EngineTest::UiFixture {
protected:
    Graphic* HitAt(float x, float y) { return Canvas::Of(scene).Raycast(Screen(x, y)); }
};

TEST_F(RaycastTest, LaterSiblingsAndChildrenAreInFront) {
    auto& back = ImageBox("back", *root, 500, 500, 200, 200);
    auto& front = ImageBox("front", *root, 550, 500, 200, 200);
    // Back covers x 400 to 600 and front 450 to 650, so 420 lies on back alone and 520 on both.
    EXPECT_EQ(HitAt(420, 500), &back);
    EXPECT_EQ(HitAt(520, 500), &front);
    auto& child = ImageBox("child", back.GetNode(), 520, 500, 20, 20);
    EXPECT_EQ(HitAt(520, 500), &front);  // front is after back's whole subtree
    back.GetNode().SetAsLastSibling();
    EXPECT_EQ(HitAt(520, 500), &child);
    EXPECT_EQ(HitAt(560, 500), &back);
    EXPECT_EQ(HitAt(900, 900), nullptr);
}

// Each switch is turned back on before the next is tried, so a miss has one cause.
TEST_F(RaycastTest, InactiveDisabledAndNonTargetGraphicsAreSkipped) {
    auto& back = ImageBox("back", *root, 500, 500);
    auto& front = ImageBox("front", *root, 500, 500);
    front.GetNode().SetActive(false);
    EXPECT_EQ(HitAt(500, 500), &back);
    front.GetNode().SetActive(true);
    front.SetRaycastTarget(false);
    EXPECT_EQ(HitAt(500, 500), &back);
    front.SetRaycastTarget(true);
    front.SetEnabled(false);
    EXPECT_EQ(HitAt(500, 500), &back);
    front.SetEnabled(true);
    EXPECT_EQ(HitAt(500, 500), &front);
}

TEST_F(RaycastTest, AGroupThatLetsRaysThroughHidesItsSubtreeFromInput) {
    auto& back = ImageBox("back", *root, 500, 500);
    Engine::Node& panel = Box("panel", *root, 500, 500, 300, 300);
    auto& inside = ImageBox("inside", panel, 500, 500);
    auto& group = panel.AddComponent<Engine::OpacityGroup>();
    EXPECT_EQ(HitAt(500, 500), &inside);
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(HitAt(500, 500), &back);
    group.SetOpacity(0);  // a transparent group still catches presses unless told not to
    group.SetBlocksRaycasts(true);
    EXPECT_EQ(HitAt(500, 500), &inside);
}

TEST_F(RaycastTest, RotatedScaledAndInvisibleGraphicsHitByTheirRectangle) {
    auto& bar = ImageBox("bar", *root, 500, 500, 200, 20);
    // A quarter turn stands the 200 by 20 bar upright, over y 400 to 600 and x 490 to 510. Halving
    // its local x scale then shortens it to y 450 to 550, and a scale of 0 leaves no area to hit.
    bar.Transform().SetLocalRotation(Engine::Quat::FromZ(90));
    EXPECT_EQ(HitAt(500, 590), &bar);
    EXPECT_EQ(HitAt(590, 500), nullptr);
    bar.Transform().SetLocalScale({0.5f, 1, 1});
    EXPECT_EQ(HitAt(500, 540), &bar);
    EXPECT_EQ(HitAt(500, 560), nullptr);
    bar.Transform().SetLocalScale({0, 0, 1});
    EXPECT_EQ(HitAt(500, 500), nullptr);

    auto& area = Box("block", *root, 500, 500, 1000, 1000).AddComponent<InvisibleHitArea>();
    // An opaque colour, so that only the empty mesh can keep the area out of the draw list.
    area.SetColor({1, 0, 0, 1});
    EXPECT_EQ(HitAt(10, 10), &area);
    scene.Step(0.1f);
    for (const auto& item : Canvas::Of(scene).GetDrawList().Items()) {
        EXPECT_NE(item.graphic, &area);
    }
}

TEST_F(RaycastTest, AllHitsComeFrontMostFirst) {
    auto& a = ImageBox("a", *root, 500, 500);
    auto& b = ImageBox("b", *root, 500, 500);
    std::vector<Graphic*> hits;
    Canvas::Of(scene).RaycastAll(Screen(500, 500), hits);
    EXPECT_THAT(hits, ::testing::ElementsAre(&b, &a));
}

}  // namespace
