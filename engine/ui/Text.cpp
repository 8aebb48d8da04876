#include "engine/ui/Text.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/RectTransform.h"
#include "engine/log/Console.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/FixedAdvanceMeasurer.h"
#include "engine/ui/TextMeasurer.h"

namespace Engine {

Text::Text() = default;

void Text::SetText(std::string value) {
    if (value != text) {
        text = std::move(value);
        Parse();
    }
}

void Text::SetFontSize(float value) {
    // Written as a negation so that NaN is refused too; infinity needs the separate test.
    if (!(value > 0) || !std::isfinite(value)) {
        throw std::out_of_range("value: a font size must be positive");
    }
    fontSize = value;
    Parse();
}

void Text::SetRichText(bool value) {
    richText = value;
    Parse();
}

void Text::SetAlignment(TextAlignment value) {
    if (value != alignment) {
        alignment = value;
        // The runs don't depend on alignment, so they are kept and only the next draw step has
        // work to do.
        layoutStale = true;
    }
}

void Text::Parse() {
    runs.clear();
    if (richText) {
        runs = ParseRichText(text, fontSize);
    } else if (!text.empty()) {
        runs.push_back({text, fontSize});
    }
    // These views point into the strings of runs, so they are made only once runs is complete:
    // growing that vector could move the strings.
    layoutRuns.clear();
    for (const TextRun& run : runs) {
        layoutRuns.push_back({run.text, run.size});
    }
    // The old layout views the old runs: nothing of it may be read any more.
    layout.lines.clear();
    layout.pieces.clear();
    layout.width = 0;
    layout.height = 0;
    layout.cut = false;
    layoutStale = true;
    warnedCut = false;
}

void Text::LayOut(TextMeasurer& measurer, const LayoutKey& key) {
    LayOutText(layoutRuns, {alignment, key.pixelsPerUnit, key.wrapWidth}, measurer, layout);
    laidOutFor = key;
    layoutStale = false;
    ++layoutCount;
    // One warning per parse: a new wrap width or scale lays the same text out again without
    // repeating it.
    if (layout.cut && !warnedCut) {
        warnedCut = true;
        std::size_t length = 0;
        for (const TextRun& run : runs) {
            length += run.text.size();
        }
        Console::Warning("a text of {0} bytes is too long to lay out; only its first {1} are shown",
                         length, MaxLaidOutBytes);
    }
}

std::string Text::PlainText() const {
    std::string plain;
    for (const TextRun& run : runs) {
        plain += run.text;
    }
    return plain;
}

namespace {

// A width in whole pixels. A rectangle stretched past what a float holds has an infinite or
// NaN width, which no int can hold: such a label lays out as if it had no width at all.
int WholePixels(float width) {
    constexpr float kMost = 1e9f;
    const float rounded = std::floor(width + 0.5f);
    return rounded > -kMost && rounded < kMost ? static_cast<int>(rounded) : 0;
}

}  // namespace

void Text::AddToDrawList(DrawList& list, float opacity) {
    const Color color = GetColor();
    const float alpha = color.a * opacity;
    if (runs.empty() || !(alpha > 0)) {
        return;
    }
    const RectTransform& rect = Transform();
    const Rect box = rect.LocalRect();
    // Laid out at the screen's scale in the label's own units; the label's own rotation and
    // scale then move the block, so a scaling label keeps its layout.
    const float pixelsPerUnit = list.pixelsPerUnit;
    TextMeasurer& measurer = list.measurer ? *list.measurer : FixedAdvanceMeasurer::Shared();
    const LayoutKey key{&measurer, pixelsPerUnit, WholePixels(box.width * pixelsPerUnit)};
    if (layoutStale || !(key == laidOutFor)) {
        LayOut(measurer, key);
    }
    DrawItem item;
    item.kind = DrawKind::Text;
    item.graphic = this;
    item.color = color.WithAlpha(alpha);
    item.corners = rect.WorldCorners();
    item.alignment = alignment;
    item.text = &layout;
    // The block in the label's rectangle: left, centred or right by the alignment's column,
    // at the top, middle or bottom by its row.
    const float w = static_cast<float>(layout.width) / pixelsPerUnit;
    const float h = static_cast<float>(layout.height) / pixelsPerUnit;
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    const float left = column == 0   ? box.x
                       : column == 1 ? box.x + (box.width - w) * 0.5f
                                     : box.x + box.width - w;
    const float top = row == 0   ? box.y + box.height
                      : row == 1 ? box.y + (box.height + h) * 0.5f
                                 : box.y + h;
    const Affine& world = rect.LocalToWorld();
    item.textCorners = {world.Point({left, top, 0}), world.Point({left + w, top, 0}),
                        world.Point({left + w, top - h, 0}), world.Point({left, top - h, 0})};
    list.items.push_back(item);
}

}  // namespace Engine
