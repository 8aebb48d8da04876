#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAlignment.h"
#include "engine/ui/TextLayout.h"

namespace Engine {

// A text label: its text (UTF-8, '\n' breaks lines), font size, alignment inside its
// rectangle and colour. With rich text on (the default) the size tag is honoured; the text is
// split into runs when it is set, not every frame. The label lays its runs out in the draw
// step, wrapped to its rectangle's width, and keeps the layout until the text, size,
// alignment, width or scale changes: an unchanged label costs the same whatever its length.
// Only the first MaxLaidOutBytes of a text are laid out (with one warning).
class Text : public Graphic {
public:
    Text();

    const std::string& GetText() const { return text; }
    void SetText(std::string value);
    float FontSize() const { return fontSize; }
    void SetFontSize(float value);
    TextAlignment Alignment() const { return alignment; }
    void SetAlignment(TextAlignment value);
    bool RichText() const { return richText; }
    void SetRichText(bool value);

    const std::vector<TextRun>& Runs() const { return runs; }
    // The text without its tags, as it reads on screen.
    std::string PlainText() const;

    // The layout of the last draw step (empty before the first).
    const TextLayout& Layout() const { return layout; }
    // Layouts made so far: one per change that needed one.
    std::uint64_t LayoutCount() const { return layoutCount; }

    void AddToDrawList(DrawList& list, float opacity) override;

private:
    struct LayoutKey {
        const TextMeasurer* measurer = nullptr;
        float pixelsPerUnit = 0;
        int wrapWidth = 0;
        bool operator==(const LayoutKey&) const = default;
    };
    void Parse();
    void LayOut(TextMeasurer& measurer, const LayoutKey& key);

    std::string text;
    std::vector<TextRun> runs;
    std::vector<TextLayoutRun> layoutRuns;
    TextLayout layout;
    LayoutKey laidOutFor;
    bool layoutStale = true;
    bool warnedCut = false;
    std::uint64_t layoutCount = 0;
    float fontSize = 40;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool richText = true;
};

}  // namespace Engine
