#include "play/RectExtension.h"

#include <gtest/gtest.h>

#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/math/Quat.h"

namespace {

using Engine::Rect;

class RectExtensionTest : public ::testing::Test {
protected:
    Engine::RectTransform& Box(float x, float y, float w, float h, float degrees = 0) {
        Engine::Node& node = scene.CreateNode("box");
        node.Transform().SetSizeDelta({w, h});
        node.Transform().SetPosition({x, y, 0});
        node.Transform().SetLocalRotation(Engine::Quat::FromZ(degrees));
        return node.Transform();
    }
    Engine::Scene scene;
};

TEST_F(RectExtensionTest, WorldRectSpansBottomLeftToTopRight) {
    const Rect plain = RectExtension::WorldRect(Box(100, 200, 40, 20));
    EXPECT_FLOAT_EQ(plain.x, 80);
    EXPECT_FLOAT_EQ(plain.y, 190);
    EXPECT_FLOAT_EQ(plain.width, 40);
    EXPECT_FLOAT_EQ(plain.height, 20);
    // A quarter turn puts the bottom-left corner at the right: the width goes negative.
    const Rect turned = RectExtension::WorldRect(Box(100, 200, 40, 20, 90));
    EXPECT_NEAR(turned.width, -20, 1e-4);
    EXPECT_NEAR(turned.height, 40, 1e-4);
}

TEST_F(RectExtensionTest, OverlapIsStrict) {
    struct Case {
        Rect a, b;
        bool overlaps;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {10, 0, 10, 10}, false},    // shared edge
        {{0, 0, 10, 10}, {9.99f, 0, 10, 10}, true},  // a little into it
        {{0, 0, 10, 10}, {0, -10, 10, 10}, false},   // shared edge below
        {{0, 0, 10, 10}, {2, 2, 3, 3}, true},        // inside
        {{2, 2, 3, 3}, {0, 0, 10, 10}, true},        // around
        {{0, 0, 10, 10}, {30, 30, 5, 5}, false},     // apart
        {{20, 0, -15, 10}, {0, 0, 10, 10}, false},   // negative width: 5..20 read as 20..5
        {{6, 0, -2, 10}, {0, 0, 10, 10}, true},      // ... so only a wider one spans it
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RectExtension::Overlaps(c.a, c.b, false), c.overlaps)
            << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y;
    }
    // Mirrored, the negative rectangle covers 5..20 and meets 0..10.
    EXPECT_TRUE(RectExtension::Overlaps(Rect{20, 0, -15, 10}, Rect{0, 0, 10, 10}, true));
    EXPECT_FALSE(RectExtension::Overlaps(Rect{20, 0, -5, 10}, Rect{0, 0, 10, 10}, true));
}

TEST_F(RectExtensionTest, TurnedRectanglesOverlapOnlyWhenInversesAreAllowed) {
    Engine::RectTransform& area = Box(500, 100, 400, 100);
    // A match on end, straddling the area's left edge: its world rectangle runs from 305 back
    // to 295.
    Engine::RectTransform& standing = Box(300, 120, 60, 10, 90);
    EXPECT_FALSE(RectExtension::Overlaps(standing, area));
    EXPECT_TRUE(RectExtension::Overlaps(standing, area, true));
    EXPECT_TRUE(RectExtension::Overlaps(Box(500, 120, 60, 10), area));
    EXPECT_FALSE(RectExtension::Overlaps(Box(500, 400, 60, 10, 90), area, true));
}

}  // namespace
