#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/ui/Fwd.h"
#include "engine/ui/TextAlignment.h"

namespace Engine {

// A stretch of one line drawn as one run at one pixel size. Positions are in the block's
// pixels from its top-left corner: `x` is the pen position where the run starts, `baseline`
// the line's baseline.
struct TextPiece {
    std::string_view text;
    int pixels = 0;
    int x = 0;
    int baseline = 0;
    int width = 0;
};

// One line of a laid-out text: its pieces, where it sits in the block and how big it is.
struct TextLine {
    std::uint32_t firstPiece = 0;
    std::uint32_t pieceCount = 0;
    int x = 0;    // left edge, after alignment
    int top = 0;  // top edge
    int width = 0;
    int height = 0;
    int ascent = 0;  // from `top` to the baseline
};

// A text broken into lines and aligned, in pixels: what a back end rasterises. Pieces view the
// runs it was laid out from.
struct TextLayout {
    std::vector<TextLine> lines;
    std::vector<TextPiece> pieces;
    int width = 0;  // the widest line
    int height = 0;
    // The text was longer than MaxLaidOutBytes; only its start was laid out.
    bool cut = false;

    std::span<const TextPiece> PiecesOf(const TextLine& line) const {
        return {pieces.data() + line.firstPiece, line.pieceCount};
    }
    bool Empty() const { return width <= 0 || height <= 0; }
};

// A run of a label's text at a size in canvas units.
struct TextLayoutRun {
    std::string_view text;
    float size = 0;
};

struct TextLayoutSettings {
    TextAlignment alignment = TextAlignment::MiddleCenter;
    float pixelsPerUnit = 1;
    int wrapWidth = 0;  // pixels; 0 or less: lines break only at '\n'
};

// Bytes of a label's text that are laid out at most; the rest is not shown. No label of the
// game comes near it, and it bounds the work a text of any length can make.
constexpr std::size_t MaxLaidOutBytes = 16384;

// The pixel size a run of `size` canvas units gets (1 to 1024).
int TextPixelSize(float size, float pixelsPerUnit);

// Lays `runs` out: lines break at '\n' and, with a wrap width, between words (inside a word
// only where the word alone is wider than the line, at least one character a line). Spaces
// before a word stay, except where a wrapped line begins. Runs of one line share a baseline.
// Lines are aligned left, centred or right by the alignment's column. The work is linear in
// the length of the text: every byte is measured a bounded number of times.
void LayOutText(std::span<const TextLayoutRun> runs, const TextLayoutSettings& settings,
                TextMeasurer& measurer, TextLayout& layout);

}  // namespace Engine
