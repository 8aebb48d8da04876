#include "platform/sdl/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/log/Console.h"
#include "engine/ui/TextRasterizer.h"
#include "platform/sdl/FontFace.h"
#include "platform/sdl/SdlError.h"

namespace Sdl {

namespace {
// Textures larger than this are refused by some GPUs; no label of the game comes near it.
constexpr int MaxTextureSide = 8192;
// A kept text is let go when it has not been drawn for this many frames.
constexpr std::uint64_t KeepFrames = 300;
constexpr std::uint64_t SweepEvery = 60;

// Blends each run, rendered white with SDL2_ttf, onto a transparent surface.
class SurfaceRasterizer final : public Engine::TextRasterizer {
public:
    SurfaceRasterizer(SDL_Surface* canvas, FontFace& face) : canvas(canvas), face(face) {}

    void DrawLine(const Engine::TextLayout& layout, const Engine::TextLine& line) override {
        for (const Engine::TextPiece& piece : layout.PiecesOf(line)) {
            TTF_Font* sized = face.At(piece.pixels);
            if (!sized) {
                continue;
            }
            scratch.assign(piece.text);
            SDL_Surface* glyphs =
                TTF_RenderUTF8_Blended(sized, scratch.c_str(), {255, 255, 255, 255});
            if (!glyphs) {
                continue;
            }
            SDL_Rect at{piece.x, piece.baseline - TTF_FontAscent(sized), glyphs->w, glyphs->h};
            SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(glyphs, nullptr, canvas, &at);
            SDL_FreeSurface(glyphs);
        }
    }

private:
    SDL_Surface* canvas;
    FontFace& face;
    std::string scratch;
};

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* target, FontFace& font) : renderer(target), face(font) {}

TextRenderer::~TextRenderer() {
    Reset();
}

TextBlock TextRenderer::Render(const Engine::TextLayout& layout) {
    const int width = layout.width;
    const int height = layout.height;
    if (width > MaxTextureSide || height > MaxTextureSide) {
        Engine::Console::Error("a text of {0} x {1} px is too large to draw", width, height);
        return {};
    }
    SDL_Surface* canvas =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!canvas) {
        Engine::Console::Error("cannot draw a text: {0}", LastError());
        return {};
    }
    SDL_FillRect(canvas, nullptr, 0);
    SurfaceRasterizer rasterizer(canvas, face);
    for (const Engine::TextLine& line : layout.lines) {
        rasterizer.DrawLine(layout, line);
    }
    // Blending white onto transparent black greys the colour of the edges; the glyphs are
    // white by definition, their coverage is in the alpha alone.
    if (SDL_LockSurface(canvas) == 0) {
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(canvas->pixels) +
                                                  static_cast<std::ptrdiff_t>(y) * canvas->pitch);
            for (int x = 0; x < width; ++x) {
                row[x] |= 0x00FFFFFFu;
            }
        }
        SDL_UnlockSurface(canvas);
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, canvas);
    SDL_FreeSurface(canvas);
    if (!texture) {
        Engine::Console::Error("cannot make a text texture: {0}", LastError());
        return {};
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return {texture, width, height};
}

TextBlock TextRenderer::Get(const Engine::TextLayout& layout) {
    if (!face.Usable() || layout.Empty()) {
        return {};
    }
    // The key names everything the texture depends on: the block's size and every piece with
    // its place and size. A layout holds at most Engine::MaxLaidOutBytes of text.
    key.clear();
    key += std::to_string(layout.width);
    key += 'x';
    key += std::to_string(layout.height);
    for (const Engine::TextPiece& piece : layout.pieces) {
        key += '|';
        key += std::to_string(piece.pixels);
        key += ',';
        key += std::to_string(piece.x);
        key += ',';
        key += std::to_string(piece.baseline);
        key += ':';
        key += std::to_string(piece.text.size());
        key += ':';
        key += piece.text;
    }
    if (auto found = blocks.find(key); found != blocks.end()) {
        found->second.lastUsed = frame;
        return found->second.block;
    }
    const TextBlock block = Render(layout);
    ++rendered;
    blocks.emplace(key, Entry{block, frame});
    return block;
}

void TextRenderer::Reset() {
    for (auto& [text, entry] : blocks) {
        if (entry.block.texture) {
            SDL_DestroyTexture(entry.block.texture);
        }
    }
    blocks.clear();
}

void TextRenderer::EndFrame() {
    ++frame;
    if (frame % SweepEvery != 0) {
        return;
    }
    for (auto it = blocks.begin(); it != blocks.end();) {
        if (frame - it->second.lastUsed > KeepFrames) {
            if (it->second.block.texture) {
                SDL_DestroyTexture(it->second.block.texture);
            }
            it = blocks.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Sdl
