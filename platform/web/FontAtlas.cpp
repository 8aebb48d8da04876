/*
 * Turns a code point at a pixel size into an advance for layout and a coverage bitmap inside one
 * shared square image. Both uses meet in Measured, which makes a table entry on first sight; Width
 * needs nothing more, while Rasterised goes on to Place, which packs bitmaps left to right on
 * shelves. When no shelf has room, StartOver blanks the image but keeps the entries and their
 * advances. References to glyphs therefore stay good, but stored atlas positions do not, and
 * callers compare Generation to find out.
 */
#include "platform/web/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace Web {

namespace {
// One pixel of air around each glyph, so linear filtering never reads a neighbour.
constexpr int Padding = 1;
// Glyphs taller or wider than this are not kept (no label of the game comes near it).
constexpr int LargestGlyph = 512;

// The size takes the low 16 bits and the code point the bits above: 'A' (65) at 20 pixels gives 65
// * 65536 + 20 = 4259860.
std::uint64_t KeyOf(char32_t code, int pixels) {
    return (static_cast<std::uint64_t>(code) << 16) | static_cast<std::uint64_t>(pixels & 0xffff);
}
}  // namespace

struct FontAtlas::Face {
    stbtt_fontinfo info{};
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
};

char32_t NextCodePoint(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at++);
    if (first < 0x80) {
        return first;
    }
    const int extra = first >= 0xf0 ? 3 : first >= 0xe0 ? 2 : first >= 0xc0 ? 1 : -1;
    // `at` is already past the first byte, so a bad or cut-off sequence still uses up one byte and
    // callers' loops end.
    if (extra < 0 || at + static_cast<std::size_t>(extra) > text.size()) {
        return 0xfffd;
    }
    // The mask keeps the payload bits of the lead byte: for E2 82 AC, extra is 2, the mask 0x0f
    // leaves 2, and the two next bytes make it 0x20AC.
    char32_t code = first & (0x3f >> extra);
    for (int i = 0; i < extra; ++i) {
        const unsigned char next = byte(at);
        // The offending byte is not consumed; the next call reads it as the start of a character.
        if ((next & 0xc0) != 0x80) {
            return 0xfffd;
        }
        code = (code << 6) | (next & 0x3f);
        ++at;
    }
    return code;
}

FontAtlas::FontAtlas(std::span<const unsigned char> font)
    : face(std::make_unique<Face>()), atlas(static_cast<std::size_t>(AtlasSide) * AtlasSide, 0) {
    const int offset = stbtt_GetFontOffsetForIndex(font.data(), 0);
    usable = !font.empty() && offset >= 0 && stbtt_InitFont(&face->info, font.data(), offset) != 0;
    if (usable) {
        stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
    }
}

FontAtlas::~FontAtlas() = default;

Engine::FontMetrics FontAtlas::Metrics(int pixels) {
    if (!usable) {
        return {};
    }
    const float scale = stbtt_ScaleForMappingEmToPixels(&face->info, static_cast<float>(pixels));
    // The descent is negative below the baseline, so subtracting it adds height. Ascent 900,
    // descent -200, no gap and scale 1/64 give 14.06 and 17.19, rounded up to 15 and 18.
    return {static_cast<int>(std::ceil(static_cast<float>(face->ascent) * scale)),
            static_cast<int>(std::ceil(
                static_cast<float>(face->ascent - face->descent + face->lineGap) * scale))};
}

FontAtlas::Glyph& FontAtlas::Measured(char32_t code, int pixels) {
    const auto [found, added] = glyphs.try_emplace(KeyOf(code, pixels));
    Glyph& glyph = found->second;
    if (added && usable) {
        const float scale =
            stbtt_ScaleForMappingEmToPixels(&face->info, static_cast<float>(pixels));
        int advance = 0;
        int bearing = 0;
        stbtt_GetCodepointHMetrics(&face->info, static_cast<int>(code), &advance, &bearing);
        glyph.advance64 = static_cast<int>(std::lround(static_cast<float>(advance) * scale * 64));
    }
    return glyph;
}

int FontAtlas::Width(std::string_view text, int pixels) {
    long long width64 = 0;
    for (std::size_t at = 0; at < text.size();) {
        width64 += Measured(NextCodePoint(text, at), pixels).advance64;
    }
    // Rounds once for the whole text: three advances of 666/64 make 31 pixels, where rounding each
    // would make 30.
    return static_cast<int>((width64 + 32) / 64);
}

void FontAtlas::StartOver() {
    std::fill(atlas.begin(), atlas.end(), std::uint8_t{0});
    for (auto& [key, glyph] : glyphs) {
        glyph.rasterised = false;
        glyph.width = 0;
    }
    shelfX = shelfY = shelfHeight = 0;
    ++generation;
    changed = true;
}

// False means only that the atlas has no room. An empty or oversized glyph counts as placed with
// width 0, so it never triggers a pointless restart.
bool FontAtlas::Place(Glyph& glyph, int glyphIndex, int pixels) {
    const float scale = stbtt_ScaleForMappingEmToPixels(&face->info, static_cast<float>(pixels));
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    stbtt_GetGlyphBitmapBox(&face->info, glyphIndex, scale, scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0;
    const int h = y1 - y0;
    glyph.left = x0;
    glyph.top = y0;
    if (w <= 0 || h <= 0 || w > LargestGlyph || h > LargestGlyph) {
        glyph.width = glyph.height = 0;
        return true;
    }
    // At shelfX 1000 a glyph 30 wide would end at 1031, past 1024, so a new shelf opens below the
    // tallest glyph of this one.
    if (shelfX + w + Padding > AtlasSide) {
        shelfX = 0;
        shelfY += shelfHeight + Padding;
        shelfHeight = 0;
    }
    if (shelfY + h + Padding > AtlasSide) {
        return false;
    }
    glyph.atlasX = shelfX + Padding;
    glyph.atlasY = shelfY + Padding;
    glyph.width = w;
    glyph.height = h;
    stbtt_MakeGlyphBitmap(
        &face->info,
        atlas.data() + static_cast<std::size_t>(glyph.atlasY) * AtlasSide + glyph.atlasX, w, h,
        AtlasSide, scale, scale, glyphIndex);
    shelfX += w + Padding;
    shelfHeight = std::max(shelfHeight, h + Padding);
    changed = true;
    return true;
}

const FontAtlas::Glyph& FontAtlas::Rasterised(char32_t code, int pixels) {
    Glyph& glyph = Measured(code, pixels);
    if (glyph.rasterised || !usable) {
        return glyph;
    }
    const int index = stbtt_FindGlyphIndex(&face->info, static_cast<int>(code));
    if (!Place(glyph, index, pixels)) {
        StartOver();
        // This cannot fail for lack of room: Place accepts at most 512 pixels a side and the atlas
        // is empty again.
        Place(glyph, index, pixels);
    }
    glyph.rasterised = true;
    return glyph;
}

bool FontAtlas::TakeChanged() {
    return std::exchange(changed, false);
}

}  // namespace Web
