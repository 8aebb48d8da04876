#pragma once

// Rasterises the engine's laid-out texts with SDL2_ttf.
//  [x] One texture per distinct layout, run by run, white glyphs with coverage as alpha, so
//      a colour or opacity change needs no new texture.
//  [x] Textures not drawn for a few seconds are let go.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/ui/TextLayout.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Sdl {

class FontFace;

// A laid-out text as one texture: white glyphs whose alpha is their coverage, tinted by the
// vertex colours when drawn, so a colour or opacity change needs no new texture.
struct TextBlock {
    SDL_Texture* texture = nullptr;  // nullptr: nothing to show
    int width = 0;                   // pixels
    int height = 0;
};

// Rasterises the engine's laid-out texts with SDL2_ttf, run by run, into textures. Each
// distinct layout is rendered once and kept while it is drawn; textures not drawn for a few
// seconds are let go.
class TextRenderer {
public:
    TextRenderer(SDL_Renderer* renderer, FontFace& face);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // The block of a layout made with this renderer's face.
    TextBlock Get(const Engine::TextLayout& layout);

    // Called once per drawn frame: ages the kept textures.
    void EndFrame();
    // Forgets every kept texture (the renderer lost them); texts are rendered again as drawn.
    void Reset();

    // Texts rendered so far (every cache miss), and texts kept now.
    std::uint64_t RenderedCount() const { return rendered; }
    std::size_t CachedCount() const { return blocks.size(); }

private:
    struct Entry {
        TextBlock block;
        std::uint64_t lastUsed = 0;
    };

    TextBlock Render(const Engine::TextLayout& layout);

    SDL_Renderer* renderer;
    FontFace& face;
    std::unordered_map<std::string, Entry> blocks;
    std::string key;
    std::uint64_t frame = 0;
    std::uint64_t rendered = 0;
};

}  // namespace Sdl
