#pragma once

#include "engine/ui/TextLayout.h"

namespace Engine {

// What a back end implements to draw a laid-out text: each line into a block of
// layout.width x layout.height pixels, the glyphs' coverage as alpha, to be tinted by the
// text item's colour when the block is drawn. Together with a TextMeasurer this is all a
// back end does for text; breaking, sizes and alignment come from the engine.
class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;

    // Draws every piece of `line` as one run at its pixel size, its pen at (piece.x,
    // piece.baseline) in the block's pixels.
    virtual void DrawLine(const TextLayout& layout, const TextLine& line) = 0;
};

}  // namespace Engine
