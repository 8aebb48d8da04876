/*
 * Checks how a label turns its text into lines within a running scene: when it lays out again,
 * what the draw list receives and how overlong text is reported. Drawn steps the scene once and
 * returns the canvas's draw list, so a change to the label must be followed by it before the
 * results are read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "UiFixture.h"
#include "engine/log/LogCapture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace {

class TextTest : public EngineTest::UiFixture {
protected:
    Engine::Text& Label(const std::string& text, float width = 400) {
        auto& label = Box("label", *root, 500, 500, width, 100).AddComponent<Engine::Text>();
        label.SetFontSize(20);
        label.SetText(text);
        return label;
    }
    const Engine::DrawList& Drawn() {
        scene.Step(1.0f / 60);
        return Engine::Canvas::Of(scene).GetDrawList();
    }
};

// A label lays its text out once and keeps it while nothing the layout depends on changes.
TEST_F(TextTest, LayoutIsKeptUntilWhatItDependsOnChanges) {
    Engine::Text& label = Label("Steps: 3");
    Drawn();
    Drawn();
    EXPECT_EQ(label.LayoutCount(), 1u);
    label.SetColor({1, 0, 0, 0.5f});
    label.Transform().SetLocalScale({2, 2, 1});
    Drawn();
    EXPECT_EQ(label.LayoutCount(), 1u) << "colour and scale move the block, not the lines";

    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"text", [&] { label.SetText("Steps: 2"); }},
        {"font size", [&] { label.SetFontSize(30); }},
        {"alignment", [&] { label.SetAlignment(Engine::TextAlignment::UpperRight); }},
        {"width",
         [&] {
             label.Transform().SetSizeDelta({300, 100});
         }},
        {"screen scale",
         [&] {
             // Half the screen for the same 1000-unit canvas, so one unit now covers half a pixel.
             scene.SetScreenSize({500, 500});
         }},
    };
    std::uint64_t expected = 1;
    // The changes pile up, one on the other. Each must cost exactly one layout, and the second
    // draw shows that the new one is kept as well.
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.make();
        Drawn();
        Drawn();
        EXPECT_EQ(label.LayoutCount(), ++expected);
    }
}

// The draw list carries the lines the label was broken into, wrapped to its width.
TEST_F(TextTest, DrawListCarriesTheWrappedLines) {
    // 12 px a character at 20 px: 33 characters fit into 400 units.
    Label("the quick brown fox jumps over the lazy dog");
    // The break falls after "over": 30 characters take 360 px, and "the" would reach 34
    // characters, or 408 px.
    const Engine::DrawList& list = Drawn();
    ASSERT_EQ(list.Items().size(), 1u);
    const Engine::TextLayout* layout = list.Items()[0].text;
    ASSERT_NE(layout, nullptr);
    ASSERT_EQ(layout->lines.size(), 2u);
    EXPECT_EQ(layout->PiecesOf(layout->lines[1]).front().text, "the lazy dog");
    EXPECT_LE(layout->width, 400);
}

TEST_F(TextTest, AnOverlongTextIsCutWithOneWarning) {
    Engine::LogCapture log;
    Engine::Text& label = Label(std::string(Engine::MaxLaidOutBytes * 4, 'x'));
    Drawn();
    // The warning belongs to the text, not to the drawing: another draw after setting the
    // alignment adds none.
    label.SetAlignment(Engine::TextAlignment::UpperLeft);
    Drawn();
    EXPECT_TRUE(label.Layout().cut);
    EXPECT_EQ(log.Texts(Engine::LogLevel::Warning).size(), 1u);
    label.SetText(std::string(Engine::MaxLaidOutBytes * 2, 'y'));
    Drawn();
    EXPECT_EQ(log.Texts(Engine::LogLevel::Warning).size(), 2u) << "a new text, a new warning";
    // A short text clears the mark left by the long one.
    label.SetText("fits");
    Drawn();
    EXPECT_FALSE(label.Layout().cut);
}

}  // namespace
