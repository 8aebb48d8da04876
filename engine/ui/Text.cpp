#include "engine/ui/Text.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/RectTransform.h"
#include "engine/ui/DrawList.h"

namespace Engine {

Text::Text() = default;

void Text::SetText(std::string value) {
    if (value != text) {
        text = std::move(value);
        Parse();
    }
}

void Text::SetFontSize(float value) {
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

void Text::Parse() {
    runs.clear();
    if (richText) {
        runs = ParseRichText(text, fontSize);
    } else if (!text.empty()) {
        runs.push_back({text, fontSize});
    }
}

std::string Text::PlainText() const {
    std::string plain;
    for (const TextRun& run : runs) {
        plain += run.text;
    }
    return plain;
}

void Text::AddToDrawList(DrawList& list, float opacity) {
    const Color color = GetColor();
    const float alpha = color.a * opacity;
    if (runs.empty() || !(alpha > 0)) {
        return;
    }
    DrawItem item;
    item.kind = DrawKind::Text;
    item.graphic = this;
    item.color = color.WithAlpha(alpha);
    item.corners = Transform().WorldCorners();
    item.alignment = alignment;
    item.firstRun = static_cast<std::uint32_t>(list.runs.size());
    item.runCount = static_cast<std::uint32_t>(runs.size());
    for (const TextRun& run : runs) {
        list.runs.push_back({run.text, run.size, item.color});
    }
    list.items.push_back(item);
}

}  // namespace Engine
