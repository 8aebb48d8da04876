#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/DrawList.h"
#include "engine/ui/TextAlignment.h"

typedef struct _TTF_Font TTF_Font;

namespace Sdl {

// A laid-out text as one texture: white glyphs whose alpha is their coverage, tinted by the
// vertex colours when drawn, so a colour or opacity change needs no new texture.
struct TextBlock {
    SDL_Texture* texture = nullptr;  // nullptr: nothing to show
    int width = 0;                   // pixels
    int height = 0;
};

// Lays out and renders the text runs of labels with SDL2_ttf, one font (DejaVu Sans by
// default) at every pixel size the runs need. Lines break at '\n' and, when a wrap width is
// given, between words (inside a word only when the word alone is wider than the line).
// Runs of one line share a baseline. Each distinct text is rendered once and kept while it
// is drawn; textures not drawn for a few seconds are let go.
class TextRenderer {
public:
    // `fontData` is a whole TrueType file; an empty one draws no text.
    TextRenderer(SDL_Renderer* renderer, std::string fontData);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    bool HasFont() const { return !fontData.empty(); }

    // The block of a label's runs. Run sizes are in canvas units; `pixelsPerUnit` makes them
    // pixel sizes. `wrapWidth` is in pixels (0 or less: no wrapping).
    TextBlock Get(std::span<const Engine::DrawTextRun> runs, Engine::TextAlignment alignment,
                  float pixelsPerUnit, int wrapWidth);

    // Called once per drawn frame: ages the kept textures.
    void EndFrame();
    // Forgets every kept texture (the renderer lost them); texts are rendered again as drawn.
    void Reset();

    // Texts rendered so far (every cache miss), and texts kept now.
    std::uint64_t RenderedCount() const { return rendered; }
    std::size_t CachedCount() const { return blocks.size(); }

    // The pixel size a run of `size` canvas units gets (1 to 1024).
    static int PixelSize(float size, float pixelsPerUnit);

private:
    struct Piece {
        std::string_view text;
        int pixels = 0;
        int width = 0;
    };
    struct Line {
        std::vector<Piece> pieces;
        int width = 0;
        int ascent = 0;
        int height = 0;
    };
    struct Entry {
        TextBlock block;
        std::uint64_t lastUsed = 0;
    };

    // The font set to `pixels`; valid until the next call with another size.
    TTF_Font* Font(int pixels);
    int Measure(TTF_Font* sized, std::string_view text);
    void Layout(std::span<const Engine::DrawTextRun> runs, float pixelsPerUnit, int wrapWidth);
    TextBlock Render(Engine::TextAlignment alignment);

    SDL_Renderer* renderer;
    std::string fontData;
    // One face for every size: parsing a face costs far more than changing its size.
    TTF_Font* font = nullptr;
    int fontPixels = 0;
    std::unordered_map<std::string, Entry> blocks;
    std::vector<Line> lines;
    std::string key;
    std::string scratch;
    std::uint64_t frame = 0;
    std::uint64_t rendered = 0;
};

}  // namespace Sdl
