#pragma once

// The browser back end's font: one TrueType face read with stb_truetype.
//  [x] Measures text for the engine's layout (Engine::TextMeasurer): ascent, line height and
//      advances at whole pixel sizes, as the desktop's font library does: the pen moves by
//      fractions of a pixel, and no kerning (the desktop applies none to this font), so a label
//      wraps alike on both.
//  [x] Rasterises each glyph once per pixel size into one atlas (coverage as alpha), so an
//      unchanged text costs no rasterising from frame to frame.
//  [x] A full atlas starts over (glyphs are rasterised again as they are drawn).
//  [ ] One face only: code points the face lacks draw as its missing-glyph box.

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/TextMeasurer.h"

namespace Web {

class FontAtlas final : public Engine::TextMeasurer {
public:
    // A glyph at one size: where it lies in the atlas and where it goes from the pen, on the
    // baseline, in pixels (y down).
    struct Glyph {
        int advance64 = 0;  // in 1/64 pixel: pens move by fractions, as the desktop's do
        int left = 0;
        int top = 0;
        int width = 0;  // 0: nothing to draw (a space)
        int height = 0;
        int atlasX = 0;
        int atlasY = 0;
        bool rasterised = false;
    };

    static constexpr int AtlasSide = 1024;

    // `font` is a whole TrueType file that outlives the atlas (the built-in font).
    explicit FontAtlas(std::span<const unsigned char> font);
    ~FontAtlas() override;
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    bool Usable() const { return usable; }

    Engine::FontMetrics Metrics(int pixels) override;
    int Width(std::string_view text, int pixels) override;

    // The glyph of a code point at a size, rasterised into the atlas on first use.
    const Glyph& Rasterised(char32_t code, int pixels);

    // The atlas: AtlasSide x AtlasSide coverage bytes, rows from the top.
    std::span<const std::uint8_t> AtlasPixels() const { return atlas; }
    // Whether the atlas changed since the last call (the renderer uploads it then).
    bool TakeChanged();
    // Grows by one each time the atlas starts over; glyph positions of an older one are void.
    std::uint32_t Generation() const { return generation; }

private:
    struct Face;
    Glyph& Measured(char32_t code, int pixels);
    bool Place(Glyph& glyph, int glyphIndex, int pixels);
    void StartOver();

    std::unique_ptr<Face> face;
    bool usable = false;
    std::unordered_map<std::uint64_t, Glyph> glyphs;
    std::vector<std::uint8_t> atlas;
    int shelfX = 0;
    int shelfY = 0;
    int shelfHeight = 0;
    bool changed = true;
    std::uint32_t generation = 0;
};

// The next code point of UTF-8 text from `at` (advanced past it); U+FFFD for a bad byte.
char32_t NextCodePoint(std::string_view text, std::size_t& at);

}  // namespace Web
