#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"

namespace {

using Engine::Node;
using Engine::Quat;
using Engine::RectTransform;
using Engine::Scene;
using Engine::Vec2;
using Engine::Vec3;

// Rotations go through sines and cosines in float, so results are compared with this slack and not
// exactly.
constexpr float kTolerance = 1e-3f;

void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

// The canvas of a screen's own shape: the reference as it is for its own shape, turned for a
// landscape screen, and grown along the side with room to spare; nonsense sizes give the
// reference.
TEST(ShapedCanvasTest, TheCanvasTakesTheScreensShapeAroundTheReference) {
    struct Case {
        Engine::Vec2 screen;
        Engine::Vec2 canvas;
    };
    const Case cases[] = {
        {{360, 640}, {1080, 1920}},  // the reference's shape, at a third
        {{1080, 1920}, {1080, 1920}},
        {{768, 1024}, {1440, 1920}},  // a wider portrait screen: wider
        {{360, 800}, {1080, 2400}},   // a taller one: taller
        {{844, 390}, {2337, 1080}},   // landscape: lying down, wider
        {{1024, 768}, {1920, 1440}},
        {{800, 800}, {1920, 1920}},  // square counts as upright
        {{0, 640}, {1080, 1920}},
        {{-5, 5}, {1080, 1920}},
    };
    for (const Case& c : cases) {
        const Engine::Vec2 got = Engine::ShapedCanvasSize({1080, 1920}, c.screen);
        EXPECT_EQ(got.x, c.canvas.x) << c.screen.x << "x" << c.screen.y;
        EXPECT_EQ(got.y, c.canvas.y) << c.screen.x << "x" << c.screen.y;
        const Engine::Camera camera(got, c.screen);
        if (c.screen.x > 0 && c.screen.y > 0) {
            EXPECT_LT(std::abs(camera.Offset().x), 1) << "no bars";
            EXPECT_LT(std::abs(camera.Offset().y), 1) << "no bars";
        }
    }
}

class RectTransformTest : public ::testing::Test {
protected:
    // A root rectangle has no parent node, so its anchors refer to this canvas size.
    RectTransformTest() { scene.SetCanvasSize({1000, 2000}); }
    Scene scene;
};

TEST_F(RectTransformTest, RootFillsTheCanvasWithStretchedAnchors) {
    RectTransform& root = scene.CreateNode("root").Transform();
    root.Stretch();
    const auto corners = root.WorldCorners();
    // Corners run bottom-left, top-left, top-right, bottom-right, with y pointing up.
    ExpectNear(corners[0], {0, 0, 0});
    ExpectNear(corners[1], {0, 2000, 0});
    ExpectNear(corners[2], {1000, 2000, 0});
    ExpectNear(corners[3], {1000, 0, 0});
    // Position is that of the pivot, which starts out in the middle of the rectangle.
    ExpectNear(root.Position(), {500, 1000, 0});
}

TEST_F(RectTransformTest, WorldCornersOfARotatedScaledAnchoredRectangle) {
    RectTransform& parent = scene.CreateNode("parent").Transform();
    parent.Stretch();
    RectTransform& rect = parent.GetNode().CreateChild("rect").Transform();
    // Anchored to the parent's top-right quarter, 20 wide beyond it... then made fixed-size.
    rect.SetAnchors({0.5f, 0.5f}, {1, 1});
    // The anchors span x 500 to 1000 and y 1000 to 2000. The offsets pull that in to 510 to 990
    // and 1020 to 1980, which gives the size 480 by 960 and the centre (750, 1500).
    rect.SetOffsetMin({10, 20});
    rect.SetOffsetMax({-10, -20});
    EXPECT_NEAR(rect.Size().x, 480, kTolerance);
    EXPECT_NEAR(rect.Size().y, 960, kTolerance);
    ExpectNear(rect.Position(), {750, 1500, 0});

    rect.SetPivot({0, 0});
    // With both anchors at one point the parent's size no longer adds anything, so the size delta
    // set next is the size itself.
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta({100, 50});
    rect.SetAnchoredPosition({0, 0});
    rect.SetLocalRotation(Quat::FromZ(90));
    rect.SetLocalScale({2, 1, 1});
    // Pivot at the bottom-left corner, placed at the parent's centre (500, 1000); the local x
    // axis (scaled by 2) points up, the local y axis points left.
    const auto corners = rect.WorldCorners();
    ExpectNear(corners[0], {500, 1000, 0});
    // Corner 1 is local (0, 50), turned to 50 units left. Corner 3 is local (100, 0), doubled by
    // the scale and turned to 200 units up.
    ExpectNear(corners[1], {450, 1000, 0});
    ExpectNear(corners[2], {450, 1200, 0});
    ExpectNear(corners[3], {500, 1200, 0});
}

TEST_F(RectTransformTest, OffsetsAndAnchoredPositionDescribeTheSameBox) {
    RectTransform& rect = scene.CreateNode("r").Transform();
    rect.SetPivot({0.25f, 0.75f});
    rect.SetOffsetMin({-10, -20});
    rect.SetOffsetMax({30, 40});
    EXPECT_EQ(rect.SizeDelta(), Vec2(40, 60));
    EXPECT_EQ(rect.OffsetMin(), Vec2(-10, -20));
    EXPECT_EQ(rect.OffsetMax(), Vec2(30, 40));
    // The anchored position is the minimum offset plus pivot times size: -10 + 0.25 * 40 = 0 and
    // -20 + 0.75 * 60 = 25.
    EXPECT_EQ(rect.AnchoredPosition(), Vec2(0, 25));
}

TEST_F(RectTransformTest, WorldPlacementFollowsParentsAndSurvivesRoundTrips) {
    RectTransform& parent = scene.CreateNode("parent").Transform();
    parent.SetLocalPosition({300, 400, 0});
    parent.SetLocalRotation(Quat::FromZ(30));
    parent.SetLocalScale({2, 2, 1});
    RectTransform& child = parent.GetNode().CreateChild("child").Transform();
    child.SetPosition({123, 456, 0});
    ExpectNear(child.Position(), {123, 456, 0});
    child.SetRotation(Quat::FromZ(-45));
    EXPECT_NEAR(child.Rotation().ZDegrees(), -45, kTolerance);
    // The parent's 30 degrees are taken off: -45 - 30 = -75.
    EXPECT_NEAR(child.LocalRotation().ZDegrees(), -75, kTolerance);

    // Moving the parent carries the child.
    parent.SetLocalPosition({310, 400, 0});
    // The parent moves by 10 in world units, so the child does too; the parent's rotation and
    // scale do not affect that shift.
    ExpectNear(child.Position(), {133, 456, 0});
}

TEST_F(RectTransformTest, ReparentingKeepsWorldOrLocalPlacement) {
    RectTransform& a = scene.CreateNode("a").Transform();
    a.SetLocalPosition({100, 100, 0});
    a.SetLocalScale({2, 2, 1});
    RectTransform& b = scene.CreateNode("b").Transform();
    b.SetLocalPosition({700, 900, 0});
    b.SetLocalRotation(Quat::FromZ(90));
    RectTransform& item = a.GetNode().CreateChild("item").Transform();
    item.SetLocalPosition({10, 0, 0});
    // Local x 10 under a scale of 2 at (100, 100) gives the world point (120, 100).
    const Vec3 world = item.Position();
    const auto cornersBefore = item.WorldCorners();

    item.GetNode().SetParent(&b.GetNode(), true);
    ExpectNear(item.Position(), world);
    const auto cornersAfter = item.WorldCorners();
    for (int i = 0; i < 4; ++i) {
        // The position alone would not show a lost rotation or scale. The new parent is turned by
        // 90 degrees and not scaled, so both have to be made up for in the local values.
        ExpectNear(cornersAfter[i], cornersBefore[i]);
    }

    // Keeping the local placement: the same local numbers, now meant under `a`.
    const Vec3 local = item.LocalPosition();
    const Quat localRotation = item.LocalRotation();
    item.GetNode().SetParent(&a.GetNode(), false);
    EXPECT_EQ(item.GetNode().Parent(), &a.GetNode());
    ExpectNear(item.LocalPosition(), local);
    EXPECT_EQ(item.LocalRotation(), localRotation);
    // The item now sits somewhere else in the world, where the old local numbers lead under the
    // new parent.
    ExpectNear(item.Position(), a.TransformPoint(local));
}

TEST_F(RectTransformTest, ScreenPointMeetsTheRectanglePlane) {
    scene.SetScreenSize({500, 1000});  // half the canvas size: 2 canvas units per pixel
    RectTransform& rect = scene.CreateNode("r").Transform();
    rect.SetLocalPosition({500, 1000, 0});
    rect.SetSizeDelta({200, 100});
    // Pixel (250, 500) is the middle of the screen and so of the canvas: (500, 1000).
    const auto hit = rect.ScreenPointToWorldInPlane({250, 500}, scene.GetCamera());
    ASSERT_TRUE(hit.has_value());
    ExpectNear(*hit, {500, 1000, 0});
    // Half the width is 100 canvas units or 50 pixels, so 49 pixels from the centre is inside and
    // 51 is outside.
    EXPECT_TRUE(rect.ContainsScreenPoint({250 + 49, 500}, scene.GetCamera()));
    EXPECT_FALSE(rect.ContainsScreenPoint({250 + 51, 500}, scene.GetCamera()));
    // y goes down on the screen and up in the world.
    ExpectNear(*rect.ScreenPointToWorldInPlane({250, 490}, scene.GetCamera()), {500, 1020, 0});

    // Turned edge-on to the view the plane has no point under the pointer.
    rect.SetLocalRotation(Quat::AngleAxis(90, {0, 1, 0}));
    EXPECT_FALSE(rect.ScreenPointToWorldInPlane({250, 500}, scene.GetCamera()).has_value());
}

TEST_F(RectTransformTest, ZeroScaleParentMakesTheChildUninvertibleWithoutNaNs) {
    RectTransform& parent = scene.CreateNode("p").Transform();
    parent.SetLocalScale({0, 0, 1});
    RectTransform& child = parent.GetNode().CreateChild("c").Transform();
    // The zero scale flattens x and y, so many local points share one world point and there is no
    // inverse to return.
    EXPECT_FALSE(child.InverseTransformPoint({1, 2, 0}).has_value());
    const Vec3 before = child.LocalPosition();
    child.SetPosition({5, 5, 0});  // ignored: no local position lands there
    // The position keeps its old value, where dividing by the zero scale would have produced
    // infinities or NaNs.
    ExpectNear(child.LocalPosition(), before);
}

}  // namespace
