#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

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

struct WrapCase {
    const char* name;
    int cells;
    Engine::Vec2 node;
    std::vector<std::int32_t> breaks;  // before each cell; empty: anywhere
    std::vector<std::size_t> lines;    // cells on each line
};

class RowWrapTest : public PlayTest::CellFixture, public ::testing::WithParamInterface<WrapCase> {};

// A row that may take two lines wraps where that lets its cells grow most (at the best of the
// allowed places), and stays whole where wrapping gains little or is not allowed. The lines
// fit the node both ways, and cells keep their order: left to right, then the next line down.
TEST_P(RowWrapTest, ARowWrapsOnlyWhereAndWhenItHelps) {
    const WrapCase c = GetParam();
    Engine::Node& node = root->CreateChild("row");
    node.Transform().SetSizeDelta(c.node);
    auto& layout = node.AddComponent<RowLayout>();
    layout.spacing = 14;
    layout.maxScale = 1.7f;
    layout.maxLines = 2;
    layout.lineSpacing = 90;
    for (int i = 0; i < c.cells; ++i) {
        node.CreateChild("cell").Transform().SetSizeDelta({120, 200});
    }
    layout.SetBreaks(c.breaks);
    layout.Arrange();
    EXPECT_EQ(layout.Lines(), c.lines);

    const float scale = node.Child(0).Transform().LocalScale().x;
    std::size_t first = 0;
    for (std::size_t l = 0; l < layout.Lines().size(); ++l) {
        const std::size_t end = first + layout.Lines()[l];
        float left = 1e9f, right = -1e9f;
        for (std::size_t i = first; i < end; ++i) {
            const Engine::Vec3 at = node.Child(i).Transform().LocalPosition();
            EXPECT_NEAR(node.Child(i).Transform().LocalScale().x, scale, 1e-6f);
            EXPECT_NEAR(at.y, node.Child(first).Transform().LocalPosition().y, 1e-3f)
                << "one line, one height";
            if (i > first) {
                EXPECT_GT(at.x, node.Child(i - 1).Transform().LocalPosition().x);
            }
            left = std::min(left, at.x - 60 * scale);
            right = std::max(right, at.x + 60 * scale);
        }
        EXPECT_NEAR(left, -right, 1e-3f) << "line " << l << " centred";
        EXPECT_LE(right - left, c.node.x + 1e-3f) << "line " << l;
        if (l > 0) {
            EXPECT_LT(node.Child(first).Transform().LocalPosition().y,
                      node.Child(first - 1).Transform().LocalPosition().y)
                << "the next line is lower";
        }
        first = end;
    }
    const float high = 200 * scale * static_cast<float>(c.lines.size()) +
                       90 * scale * static_cast<float>(c.lines.size() - 1);
    if (c.lines.size() > 1) {
        EXPECT_LE(high, c.node.y + 1e-3f) << "the lines fit the node's height";
    }
}

// "2+46-4=45": the sides of the equation, else next to an operator, never inside a number.
const std::vector<std::int32_t> kLongRow = {0, 1, 1, 0, 1, 1, 1, 3, 0};

INSTANTIATE_TEST_SUITE_P(
    Rows, RowWrapTest,
    ::testing::Values(
        WrapCase{"LongRowOnATallNode", 9, {980, 840}, kLongRow, {4, 5}},
        WrapCase{"TheBetterOfTwoEvenBreaks", 9, {980, 840}, {0, 0, 0, 0, 1, 3, 0, 0, 0}, {5, 4}},
        WrapCase{"TheEvenerOfTwoBreaks", 9, {980, 840}, {0, 0, 0, 0, 1, 0, 3, 0, 0}, {4, 5}},
        WrapCase{"LowNodeKeepsOneLine", 9, {980, 380}, kLongRow, {9}},
        WrapCase{"WideNodeKeepsOneLine", 9, {2200, 840}, kLongRow, {9}},
        WrapCase{"NoBreakAllowed", 9, {980, 840}, {0, 0, 0, 0, 0, 0, 0, 0, 0}, {9}},
        WrapCase{"ShortRowGrowsOnTwoLines", 5, {980, 840}, {}, {2, 3}}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

}  // namespace
