/*
 * Draws small scenes and reads the pixels back to check placement, rotation, opacity, pictures and
 * text, and counts geometry calls and text renders to check that work is shared. A test builds
 * nodes with Box, Quad or Label, calls Draw, and uses Screen to turn canvas points into the pixels
 * it compares. Canvas y grows upwards while pixel rows grow downwards, so a higher canvas y means
 * a smaller row. Text is measured by the box of its bright pixels, as single glyph pixels are hard
 * to predict.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "SdlTestSupport.h"
#include "engine/log/LogCapture.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/Text.h"

namespace {

using Engine::Color;
using SdlTest::Near;
using SdlTest::Rgb;

class DrawListRendererTest : public SdlTest::RenderFixture {
protected:
    // The bounding box of pixels brighter than `threshold` in every channel; empty when none.
    struct Ink {
        // The box starts inside out, so the first bright pixel sets all four sides. With no ink
        // the sides keep these start values, so check count before trusting them.
        int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, count = 0;
        int Height() const { return count ? bottom - top + 1 : 0; }
    };
    // Scans the full height of the columns from fromX up to but not including toX, clamped to the
    // image. Only light ink on a dark ground is found: pure red text, or a glyph edge at 128 or
    // below, doesn't count.
    static Ink FindInk(const Sdl::Pixels& pixels, int fromX = 0, int toX = 1 << 30) {
        constexpr int threshold = 128;
        Ink ink;
        for (int y = 0; y < pixels.height; ++y) {
            for (int x = std::max(fromX, 0); x < std::min(toX, pixels.width); ++x) {
                const Rgb c = SdlTest::ColorAt(pixels, x, y);
                if (c.r > threshold && c.g > threshold && c.b > threshold) {
                    ink.left = std::min(ink.left, x);
                    ink.right = std::max(ink.right, x);
                    ink.top = std::min(ink.top, y);
                    ink.bottom = std::max(ink.bottom, y);
                    ++ink.count;
                }
            }
        }
        return ink;
    }
    // The node is named "Label" whatever its text, so a test can find it again by that name. The
    // text component is returned so that a test can change it between draws.
    Engine::Text& Label(const std::string& text, float x, float y, float w, float h,
                        float size = 60) {
        auto& label = Box("Label", x, y, w, h).AddComponent<Engine::Text>();
        label.SetFontSize(size);
        label.SetText(text);
        return label;
    }
};

// The canvas is fitted into windows of every shape; a quad lands where its rectangle is, and
// the bars around a letterboxed canvas stay clear.
TEST_F(DrawListRendererTest, QuadLandsOnItsRectangleInEveryWindowShape) {
    struct Case {
        int width, height;
    };
    // 540x960 has the proportions of the 1080x1920 canvas, and the other two windows are wider. At
    // 1000x1000 the whole canvas is 1000 / 1920 * 1080 = 562.5 pixels wide, which leaves 437.5 for
    // the bars.
    for (const Case c : {Case{540, 960}, Case{1000, 1000}, Case{900, 600}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        Resize(c.width, c.height);
        drawer->SetClearColor({0.2f, 0.2f, 0.2f, 1});  // unlike the fresh surface's black
        Engine::Node& background = Box("Background", 540, 960, 1080, 1920);
        background.AddComponent<Engine::Image>().SetColor({0, 0, 1, 1});
        Engine::Node& quad = Box("Quad", 300, 400, 200, 100);
        quad.AddComponent<Engine::Image>().SetColor({1, 0, 0, 1});
        const Sdl::Pixels pixels = Draw();

        auto [cx, cy] = Screen(300, 400);
        EXPECT_TRUE(Near(pixels, cx, cy, {255, 0, 0}));
        // The quad is placed by its centre, so it spans 200 to 400 across and 350 to 450 up. This
        // point is 5 units inside both edges, and the next one is 10 units outside them.
        auto [inX, inY] = Screen(205, 355);  // just inside the bottom-left corner
        EXPECT_TRUE(Near(pixels, inX, inY, {255, 0, 0}));
        auto [outX, outY] = Screen(190, 340);  // just outside it
        EXPECT_TRUE(Near(pixels, outX, outY, {0, 0, 255}));
        const float offset = scene.GetCamera().Offset().x;
        if (offset >= 2) {  // a window wider than the canvas: clear bars left and right
            // 0.2 * 255 = 51 is the clear colour. The samples near the canvas edge keep 2 pixels
            // away from it, because the offset can be fractional.
            EXPECT_TRUE(Near(pixels, 0, c.height / 2, {51, 51, 51}));
            EXPECT_TRUE(Near(pixels, static_cast<int>(offset) - 2, c.height / 2, {51, 51, 51}));
            EXPECT_TRUE(Near(pixels, c.width - 1, c.height / 2, {51, 51, 51}));
            EXPECT_TRUE(Near(pixels, static_cast<int>(offset) + 2, c.height / 2, {0, 0, 255}));
        }
        // Each window size builds its own pair of nodes, so this pair is removed first; otherwise
        // quads of an earlier case would be drawn along with the new ones.
        quad.Destroy();
        background.Destroy();
        scene.Step(0);
    }
}

TEST_F(DrawListRendererTest, RotatedQuadCoversItsTurnedRectangle) {
    Engine::Node& quad = Box("Quad", 540, 960, 400, 400);
    quad.AddComponent<Engine::Image>().SetColor({0, 1, 0, 1});
    quad.Transform().SetLocalRotation(Engine::Quat::FromZ(45));
    const Sdl::Pixels pixels = Draw();

    auto [cx, cy] = Screen(540, 960);
    EXPECT_TRUE(Near(pixels, cx, cy, {0, 255, 0}));
    // The turned square reaches 282 units up and across from its centre, and leaves the
    // corners of the upright square empty.
    auto [topX, topY] = Screen(540, 960 + 270);
    // 270 is beyond the upright square's half side of 200 but within the turned reach of 282, so a
    // quad drawn without its rotation fails here.
    EXPECT_TRUE(Near(pixels, topX, topY, {0, 255, 0}));
    auto [sideX, sideY] = Screen(540 + 270, 960);
    EXPECT_TRUE(Near(pixels, sideX, sideY, {0, 255, 0}));
    auto [cornerX, cornerY] = Screen(540 + 190, 960 + 190);
    // 190 is inside the upright half side of 200, yet 190 + 190 = 380 is past the turned edge,
    // where the two distances add up to 282.
    EXPECT_TRUE(Near(pixels, cornerX, cornerY, {0, 0, 0}));
}

// White over black shows its final alpha as its brightness: the image's own alpha times
// every group opacity above it.
TEST_F(DrawListRendererTest, GroupOpacityFadesTexturedImages) {
    // A 4x4 picture with four bytes per pixel, all 255, so only the opacity can darken what is
    // drawn.
    const std::vector<std::uint8_t> white(4 * 4 * 4, 255);
    drawer->Pictures().Add("test/white", 4, 4, white);
    Engine::Node& outer = Box("Outer", 540, 960, 1080, 1920);
    outer.AddComponent<Engine::OpacityGroup>().SetOpacity(0.5f);
    Quad("Half", 300, 960, 200, 200, Color::White(), &outer).SetPicture("test/white");
    Engine::Node& inner = Box("Inner", 800, 960, 200, 200, &outer);
    inner.AddComponent<Engine::OpacityGroup>().SetOpacity(0.5f);
    auto& quarter = Quad("Quarter", 800, 960, 200, 200, Color::White(), &inner);
    quarter.SetPicture("test/white");
    // Has no group above it and must stay at full white, which shows that the fading comes from
    // the groups and not from the picture.
    Quad("Opaque", 540, 1500, 200, 200, Color::White()).SetPicture("test/white");
    Quad("Plain", 300, 400, 200, 200, Color::White(), &outer);
    Sdl::Pixels pixels = Draw();
    auto [px, py] = Screen(300, 400);
    EXPECT_TRUE(Near(pixels, px, py, {128, 128, 128})) << "a plain quad fades too";

    auto [hx, hy] = Screen(300, 960);
    // One group: 0.5 * 255 = 127.5, so about 128. The quad under both groups gets 0.5 * 0.5 * 255
    // = 63.75, about 64, and its own alpha of 0.5 later halves that to 32.
    EXPECT_TRUE(Near(pixels, hx, hy, {128, 128, 128}));
    auto [qx, qy] = Screen(800, 960);
    EXPECT_TRUE(Near(pixels, qx, qy, {64, 64, 64}));
    auto [ox, oy] = Screen(540, 1500);
    EXPECT_TRUE(Near(pixels, ox, oy, {255, 255, 255}));

    quarter.SetAlpha(0.5f);  // the image's own alpha multiplies in too
    pixels = Draw();
    EXPECT_TRUE(Near(pixels, qx, qy, {32, 32, 32}));
}

TEST_F(DrawListRendererTest, PictureIsSampledTheRightWayUp) {
    // Red on top, blue below.
    std::vector<std::uint8_t> rgba;
    // Pixels are listed from the top row down, four to a row, so the first eight fill the upper
    // two rows.
    for (int i = 0; i < 16; ++i) {
        const bool top = i < 8;
        rgba.insert(rgba.end(), {std::uint8_t(top ? 255 : 0), 0, std::uint8_t(top ? 0 : 255), 255});
    }
    drawer->Pictures().Add("test/rows", 4, 4, rgba);
    Quad("Picture", 540, 960, 400, 400, Color::White()).SetPicture("test/rows");
    const Sdl::Pixels pixels = Draw();
    // 100 units from the centre is the middle of each 200-unit half, well away from the border
    // where red and blue could blend.
    auto [tx, ty] = Screen(540, 960 + 100);
    EXPECT_TRUE(Near(pixels, tx, ty, {255, 0, 0}, 8));
    auto [bx, by] = Screen(540, 960 - 100);
    EXPECT_TRUE(Near(pixels, bx, by, {0, 0, 255}, 8));
}

TEST_F(DrawListRendererTest, MissingPictureDrawsItsColourAndSaysSoOnce) {
    Engine::LogCapture log;
    Quad("Lost", 540, 960, 200, 200, {1, 0, 0, 1}).SetPicture("pictures/none.png");
    // The first of two draws: an error logged on every frame would make the count below 2.
    Draw();
    const Sdl::Pixels pixels = Draw();
    auto [x, y] = Screen(540, 960);
    EXPECT_TRUE(Near(pixels, x, y, {255, 0, 0}));
    EXPECT_EQ(log.Texts(Engine::LogLevel::Error).size(), 1u);
}

TEST_F(DrawListRendererTest, TextIsDrawnInsideItsLabelAtItsSizes) {
    Label("Hello", 540, 960, 800, 300, 80);
    const Ink plain = FindInk(Draw());
    // Guards the bounds checks below. With no ink at all, left and top would be huge and right and
    // bottom -1, and all four checks would pass.
    ASSERT_GT(plain.count, 50);
    // The label's 800x300 rectangle as pixels. Its top edge is the larger canvas y, 960 + 150, and
    // gives the smaller row.
    auto [left, top] = Screen(540 - 400, 960 + 150);
    auto [right, bottom] = Screen(540 + 400, 960 - 150);
    EXPECT_GE(plain.left, left);
    EXPECT_LE(plain.right, right);
    EXPECT_GE(plain.top, top);
    EXPECT_LE(plain.bottom, bottom);
    // Capital H is about 0.73 em of DejaVu Sans: 80 units are 40 px at this scale.
    EXPECT_NEAR(plain.Height(), 0.73 * 40, 3);

    // The tag doubles the base size of 80 for the second H only. The taller letter then sets the
    // ink height, about 0.73 * 80 = 58 pixels, against 29 for the small one.
    scene.Find("Label")->GetComponent<Engine::Text>()->SetText("H<size=160>H</size>");
    const Sdl::Pixels mixed = Draw();
    const Ink both = FindInk(mixed);
    EXPECT_NEAR(both.Height(), 0.73 * 80, 4);
    // The small H is the left third of the ink; both letters stand on one baseline.
    const Ink small = FindInk(mixed, both.left, both.left + (both.right - both.left) / 3);
    EXPECT_NEAR(small.Height(), 0.73 * 40, 3);
    // Equal bottom rows mean a shared baseline, as an H has nothing below it; one pixel is left
    // for rounding.
    EXPECT_LE(std::abs(small.bottom - both.bottom), 1) << "the small H was not on the baseline";
}

TEST_F(DrawListRendererTest, TextWrapsBetweenWordsWithinTheLabel) {
    Label("one two three four five six seven eight", 540, 960, 300, 800, 60);
    const Ink ink = FindInk(Draw());
    // Only the x of each edge matters here, so the y passed in is arbitrary.
    auto [left, unusedTop] = Screen(540 - 150, 0);
    auto [right, unusedBottom] = Screen(540 + 150, 0);
    EXPECT_GE(ink.left, left);
    EXPECT_LE(ink.right, right);
    // 60 units are 30 pixels at this scale, so ink over 90 pixels high can't come from a single
    // line.
    EXPECT_GT(ink.Height(), 3 * 30) << "several lines";
}

TEST_F(DrawListRendererTest, UnchangedTextIsRenderedOnce) {
    auto& label = Label("Steps: 3", 540, 960, 800, 200);
    for (int i = 0; i < 5; ++i) {
        Draw();
    }
    // The first draw renders the text and the next four reuse it.
    EXPECT_EQ(drawer->Texts().RenderedCount(), 1u);
    label.SetColor({1, 0, 0, 0.5f});  // colour and alpha come from the vertices
    label.Transform().SetLocalScale({1.5f, 1.5f, 1});
    Draw();
    EXPECT_EQ(drawer->Texts().RenderedCount(), 1u);
    label.SetText("Steps: 2");
    // Drawn twice so that the new text is also shown to be kept: the count rises by one, not by
    // two.
    Draw();
    Draw();
    EXPECT_EQ(drawer->Texts().RenderedCount(), 2u);
}

TEST_F(DrawListRendererTest, NeighbouringTurnedQuadsAreOneCall) {
    for (int i = 0; i < 20; ++i) {
        // The angles run from 5 to 195 degrees in steps of 10 and never hit a multiple of 90, so
        // no quad is upright. All 20 must still go out in one geometry call.
        Quad("Quad", 100 + 40.0f * i, 500, 30, 30, {1, 1, 0, 1})
            .Transform()
            .SetLocalRotation(Engine::Quat::FromZ(10.0f * i + 5));
    }
    const Sdl::Pixels pixels = Draw();
    EXPECT_EQ(drawer->GeometryCalls(), 1u);
    // The centre of the eighth quad, at 100 + 280 = 380, shows that a quad from the middle of the
    // row is really drawn.
    auto [x, y] = Screen(100 + 40 * 7, 500);
    EXPECT_TRUE(Near(pixels, x, y, {255, 255, 0}));
}

}  // namespace
