#pragma once

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAlignment.h"

namespace Engine {

// A text label: its text (UTF-8, '\n' breaks lines), font size, alignment inside its
// rectangle and colour. With rich text on (the default) the size tag is honoured; the text is
// split into runs when it is set, not every frame.
class Text : public Graphic {
public:
    Text();

    const std::string& GetText() const { return text; }
    void SetText(std::string value);
    float FontSize() const { return fontSize; }
    void SetFontSize(float value);
    TextAlignment Alignment() const { return alignment; }
    void SetAlignment(TextAlignment value) { alignment = value; }
    bool RichText() const { return richText; }
    void SetRichText(bool value);

    const std::vector<TextRun>& Runs() const { return runs; }
    // The text without its tags, as it reads on screen.
    std::string PlainText() const;

    void AddToDrawList(DrawList& list, float opacity) override;

private:
    void Parse();

    std::string text;
    std::vector<TextRun> runs;
    float fontSize = 40;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool richText = true;
};

}  // namespace Engine
