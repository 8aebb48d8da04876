#include <gtest/gtest.h>

#include <algorithm>

#include "play/RowLayout.h"
#include "support/CellFixture.h"

namespace {

struct RowCase {
    int cells;
    float maxScale;
    float height;  // of the row's node; 1040 wide
    float scale;   // the cells' scale the row should get: a whole number of 64ths
};

class RowLayoutTest : public PlayTest::CellFixture,
                      public ::testing::WithParamInterface<RowCase> {};

// Cells of 120 x 200 units, 14 apart, the play screen's own measures.
TEST_P(RowLayoutTest, ARowFillsTheWidthWithinItsLimits) {
    const RowCase c = GetParam();
    Engine::Node& node = root->CreateChild("row");
    node.Transform().SetSizeDelta({1040, c.height});
    auto& layout = node.AddComponent<RowLayout>();
    layout.spacing = 14;
    layout.maxScale = c.maxScale;
    for (int i = 0; i < c.cells; ++i) {
        node.CreateChild("cell").Transform().SetSizeDelta({120, 200});
    }
    layout.Arrange();

    float left = 1e9f;
    float right = -1e9f;
    float previous = -1e9f;
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        const Engine::RectTransform& rect = node.Child(i).Transform();
        EXPECT_NEAR(rect.LocalScale().x, c.scale, 1e-3) << "cell " << i;
        EXPECT_NEAR(rect.LocalScale().y, c.scale, 1e-3) << "cell " << i;
        const float x = rect.LocalPosition().x;
        EXPECT_GT(x, previous) << "cells stay in order";
        previous = x;
        left = std::min(left, x - 60 * c.scale);
        right = std::max(right, x + 60 * c.scale);
    }
    EXPECT_NEAR(left, -right, 1e-3) << "centred";
    EXPECT_LE(right - left, 1040 + 1e-3) << "inside the node";
    if (c.scale > 1) {
        EXPECT_LE(200 * c.scale, c.height + 1e-3) << "grown no taller than the node";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RowLayoutTest,
    ::testing::Values(RowCase{5, 1, 360, 1},               // no growing unless asked
                      RowCase{2, 1.8f, 360, 115 / 64.0f},  // capped by maxScale
                      RowCase{2, 3, 300, 1.5f},            // capped by the height
                      RowCase{5, 1.8f, 360, 101 / 64.0f},  // fills the width
                      RowCase{8, 1.8f, 360, 62 / 64.0f},
                      RowCase{13, 1.8f, 360, 38 / 64.0f},    // too wide: shrinks
                      RowCase{13, 1.8f, 100, 38 / 64.0f}));  // a low node never shrinks it

}  // namespace
