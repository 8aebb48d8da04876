#pragma once

#include <cstddef>
#include <string_view>

namespace Engine {

// Vertical measures of the font at one pixel size.
struct FontMetrics {
    int ascent = 0;      // pixels from the top of a line to its baseline
    int lineHeight = 0;  // pixels from one line's top to the next one's
};

// What the text layout asks of a back end's font: how tall a size is and how wide a run of
// text is at it. Sizes are whole pixels; texts are UTF-8 and never hold a line break. The
// layout only ever hands over pieces of one line (or a bounded chunk of a long word), so a
// measurer may measure each text it gets in full.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;

    virtual FontMetrics Metrics(int pixels) = 0;
    // The advance of `text` drawn as one run at `pixels`, kerning inside it included.
    virtual int Width(std::string_view text, int pixels) = 0;
    // How many code points at the start of `text` fit into `room` pixels at `pixels`. The
    // default takes the longest start whose Width() is at most `room`.
    virtual std::size_t Fit(std::string_view text, int pixels, int room);
};

}  // namespace Engine
