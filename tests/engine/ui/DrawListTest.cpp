/*
 * Builds small scenes of images, labels and a loupe, steps them and reads back the list of draw
 * items the canvas made. The checks cover item order, world-space vertices, alpha multiplied down
 * through groups, laid-out text pieces and the expansion of a loupe into magnified copies. A test
 * changes its nodes first and steps the scene after, because what it reads is the list that step
 * leaves behind.
 */
#include <gmock/gmock.h>

#include "UiFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Loupe.h"
#include "engine/ui/LoupePass.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/Text.h"

namespace {

using Engine::Canvas;
using Engine::DrawKind;

class DrawListTest : public EngineTest::UiFixture {
protected:
    // Hands out a reference to the canvas's own list, not a copy, so read what one call gave
    // before stepping the scene again.
    const Engine::DrawList& Drawn() {
        scene.Step(0.1f);
        return Canvas::Of(scene).GetDrawList();
    }
};

TEST_F(DrawListTest, ItemsComeBackToFrontWithWorldVerticesAndPictures) {
    auto& back = ImageBox("back", *root, 300, 400, 100, 50);
    back.SetPicture("pictures/board.png");
    auto& front = ImageBox("front", *root, 500, 500);
    front.SetColor({1, 0, 0, 1});
    const auto& list = Drawn();
    ASSERT_EQ(list.Items().size(), 2u);
    const auto& first = list.Items()[0];
    EXPECT_EQ(first.graphic, &back);
    EXPECT_EQ(first.kind, DrawKind::Mesh);
    EXPECT_EQ(first.picture, "pictures/board.png");
    ASSERT_EQ(first.indexCount, 6u);
    // An item records where its indices start, so its vertices are reached through the index list.
    // A 100 by 50 box centred on (300, 400) has its lower left corner at (300 - 50, 400 - 25),
    // which is (250, 375).
    const auto& v = list.Vertices()[list.Indices()[first.firstIndex]];
    EXPECT_NEAR(v.position.x, 250, 1e-3);
    EXPECT_NEAR(v.position.y, 375, 1e-3);
    EXPECT_EQ(list.Items()[1].graphic, &front);
    EXPECT_EQ(list.Items()[1].color, (Engine::Color{1, 0, 0, 1}));
}

TEST_F(DrawListTest, FinalAlphaIsTheGraphicsTimesEveryGroupAbove) {
    Engine::Node& outer = Box("outer", *root, 500, 500, 500, 500);
    outer.AddComponent<Engine::OpacityGroup>().SetOpacity(0.5f);
    Engine::Node& inner = Box("inner", outer, 500, 500, 400, 400);
    auto& innerGroup = inner.AddComponent<Engine::OpacityGroup>();
    innerGroup.SetOpacity(0.5f);
    auto& image = ImageBox("image", inner, 500, 500);
    image.SetColor({0.2f, 0.4f, 0.6f, 0.8f});
    const auto& list = Drawn();
    ASSERT_EQ(list.Items().size(), 1u);
    // The image's 0.8 times 0.5 for each of the two groups gives 0.2. Green stays at 0.4, and the
    // vertices carry the same product as the item.
    EXPECT_FLOAT_EQ(list.Items()[0].color.a, 0.8f * 0.25f);
    EXPECT_FLOAT_EQ(list.Items()[0].color.g, 0.4f);
    EXPECT_FLOAT_EQ(list.Vertices()[0].color.a, 0.8f * 0.25f);

    // A fully transparent graphic is left out of the list, not kept with alpha 0. Each cause is
    // undone before the next is tried, so an empty list has a single reason.
    innerGroup.SetOpacity(0);
    EXPECT_TRUE(Drawn().Items().empty());
    innerGroup.SetOpacity(1);
    image.SetAlpha(0);
    EXPECT_TRUE(Drawn().Items().empty());
    image.SetAlpha(1);
    inner.SetActive(false);
    EXPECT_TRUE(Drawn().Items().empty());
}

TEST_F(DrawListTest, TextLabelsBecomeLaidOutPiecesWithSizesInTheirRectangle) {
    Engine::Node& node = Box("level", *root, 500, 500, 400, 100);
    auto& label = node.AddComponent<Engine::Text>();
    label.SetFontSize(80);
    label.SetColor({0, 0, 0, 1});
    label.SetAlignment(Engine::TextAlignment::MiddleLeft);
    label.SetText("3<size=60>- 2</size>");
    EXPECT_EQ(label.PlainText(), "3- 2");
    const auto& list = Drawn();
    ASSERT_EQ(list.Items().size(), 1u);
    const auto& item = list.Items()[0];
    EXPECT_EQ(item.kind, DrawKind::Text);
    EXPECT_EQ(item.alignment, Engine::TextAlignment::MiddleLeft);
    // Headless, at one pixel a unit: the fixed-advance measurer's pieces.
    ASSERT_NE(item.text, nullptr);
    ASSERT_EQ(item.text->pieces.size(), 2u);
    EXPECT_EQ(item.text->pieces[0].text, "3");
    EXPECT_EQ(item.text->pieces[0].pixels, 80);
    EXPECT_EQ(item.text->pieces[1].text, "- 2");
    EXPECT_EQ(item.text->pieces[1].pixels, 60);
    EXPECT_EQ(item.text->pieces[1].baseline, item.text->pieces[0].baseline);
    // Left-aligned: the block starts at the rectangle's left edge.
    EXPECT_NEAR(item.textCorners[0].x, 300, 1e-3);
    // The 400 by 100 box around (500, 500) spans x 300 to 700 and y 450 to 550: corner 0 is on its
    // left side, corner 2 on its top.
    EXPECT_NEAR(item.corners[0].x, 300, 1e-3);
    EXPECT_NEAR(item.corners[2].y, 550, 1e-3);
}

TEST_F(DrawListTest, MeshFollowsRectangleAndColourChanges) {
    auto& image = ImageBox("image", *root, 500, 500, 100, 100);
    // Builds a list from the old size and colour first, so the second step has to replace it.
    // Widening to 200 moves the left edge from 450 to 400.
    Drawn();
    image.Transform().SetSizeDelta({200, 100});
    image.SetColor({0, 1, 0, 1});
    const auto& list = Drawn();
    ASSERT_EQ(list.Items().size(), 1u);
    EXPECT_NEAR(list.Vertices()[0].position.x, 400, 1e-3);
    EXPECT_EQ(list.Vertices()[0].color, (Engine::Color{0, 1, 0, 1}));
}

}  // namespace

namespace {

TEST_F(DrawListTest, ALoupeDrawsWhatIsBeforeItAgainMagnifiedAndClipped) {
    auto& back = ImageBox("back", *root, 200, 300, 100, 50);
    auto& label = Box("label", *root, 220, 300, 200, 40).AddComponent<Engine::Text>();
    label.SetText("7");
    Engine::Node& glass = Box("glass", *root, 700, 800, 200, 100);
    auto& loupe = glass.AddComponent<Engine::Loupe>();
    loupe.zoom = 2;
    loupe.source = {200, 300, 0};
    auto& frame = ImageBox("frame", glass, 700, 800, 10, 10);
    const auto& list = Drawn();
    ASSERT_EQ(list.Items().size(), 4u);
    const Engine::DrawItem& item = list.Items()[2];
    EXPECT_EQ(item.kind, DrawKind::Loupe);
    EXPECT_EQ(item.graphic, &loupe);
    // The loupe has no mesh of its own; its item marks the place in the order where the copies go.
    EXPECT_EQ(item.indexCount, 0u);
    EXPECT_FALSE(Engine::Canvas::Of(scene).Raycast(Screen(700, 800)) == &loupe);

    Engine::DrawList out;
    Engine::ExpandLoupes(list, out);
    // The two items before it, then their magnified copies in its place, then its frame.
    ASSERT_EQ(out.Items().size(), 5u);
    EXPECT_EQ(out.Items()[0].graphic, &back);
    EXPECT_FALSE(out.Items()[0].clipped);
    const Engine::DrawItem& copy = out.Items()[2];
    EXPECT_EQ(copy.graphic, &back);
    ASSERT_TRUE(copy.clipped);
    EXPECT_EQ(copy.clip, (Engine::Rect{600, 750, 200, 100}));
    // The source lands on the loupe's middle; the rest twice as far from it.
    const auto& v = out.Vertices()[out.Indices()[copy.firstIndex]];
    // The back box's corner at (150, 275) is (-50, -25) from the source. Doubled, that lands on
    // (600, 750), the lower left corner of the clip.
    EXPECT_NEAR(v.position.x, 700 - 50 * 2, 1e-3);
    EXPECT_NEAR(v.position.y, 800 - 25 * 2, 1e-3);
    EXPECT_NEAR(copy.corners[2].x, 700 + 50 * 2, 1e-3);
    const Engine::DrawItem& text = out.Items()[3];
    EXPECT_EQ(text.graphic, &label);
    EXPECT_TRUE(text.clipped);
    EXPECT_NEAR(text.textCorners[1].x - text.textCorners[0].x,
                2 * (list.Items()[1].textCorners[1].x - list.Items()[1].textCorners[0].x), 1e-3);
    EXPECT_EQ(out.Items()[4].graphic, &frame);
    EXPECT_FALSE(out.Items()[4].clipped);
    EXPECT_TRUE(Engine::HasLoupe(list));
    // Expansion replaces the marker with its copies, so the result holds no loupe to expand again.
    EXPECT_FALSE(Engine::HasLoupe(out));

    glass.SetActive(false);
    EXPECT_FALSE(Engine::HasLoupe(Drawn()));
}

}  // namespace
