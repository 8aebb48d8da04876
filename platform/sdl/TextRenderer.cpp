#include "platform/sdl/TextRenderer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/log/Console.h"
#include "platform/sdl/SdlError.h"

namespace Sdl {

namespace {
// Textures larger than this are refused by some GPUs; no label of the game comes near it.
constexpr int MaxTextureSide = 8192;
// A kept text is let go when it has not been drawn for this many frames.
constexpr std::uint64_t KeepFrames = 300;
constexpr std::uint64_t SweepEvery = 60;

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

// The byte length of the first `count` code points of UTF-8 text.
std::size_t CodePointBytes(std::string_view text, int count) {
    std::size_t i = 0;
    for (int n = 0; n < count && i < text.size(); ++n) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) {
            ++i;
        }
    }
    return i;
}
}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* target, std::string data)
    : renderer(target), fontData(std::move(data)) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Engine::Console::Error("cannot start the font library: {0}", LastError());
        fontData.clear();
    }
}

TextRenderer::~TextRenderer() {
    for (auto& [text, entry] : blocks) {
        if (entry.block.texture) {
            SDL_DestroyTexture(entry.block.texture);
        }
    }
    if (font) {
        TTF_CloseFont(font);
    }
}

int TextRenderer::PixelSize(float size, float pixelsPerUnit) {
    const float pixels = size * pixelsPerUnit;
    if (!(pixels >= 1)) {
        return 1;  // also NaN
    }
    return pixels >= 1024 ? 1024 : static_cast<int>(std::lround(pixels));
}

TTF_Font* TextRenderer::Font(int pixels) {
    if (fontData.empty()) {
        return nullptr;
    }
    if (!font) {
        SDL_RWops* memory = SDL_RWFromConstMem(fontData.data(), static_cast<int>(fontData.size()));
        font = memory ? TTF_OpenFontRW(memory, 1, pixels) : nullptr;
        if (!font) {
            Engine::Console::Error("cannot open the font: {0}", LastError());
            fontData.clear();  // no text rather than one error a frame
            return nullptr;
        }
        // Light hinting: FreeType's own fitting instead of the font's bytecode, which would run
        // again at every size change and costs more than the drawing.
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        fontPixels = pixels;
    }
    if (pixels != fontPixels) {
        if (TTF_SetFontSize(font, pixels) != 0) {
            return nullptr;
        }
        fontPixels = pixels;
    }
    return font;
}

int TextRenderer::Measure(TTF_Font* sized, std::string_view text) {
    if (!sized || text.empty()) {
        return 0;
    }
    scratch.assign(text);
    int width = 0;
    int height = 0;
    if (TTF_SizeUTF8(sized, scratch.c_str(), &width, &height) != 0) {
        return 0;
    }
    return width;
}

void TextRenderer::Layout(std::span<const Engine::DrawTextRun> runs, float pixelsPerUnit,
                          int wrapWidth) {
    lines.clear();
    lines.emplace_back();
    Piece pending;  // spaces waiting for the next word, in the font of the run they came from
    bool hasPending = false;
    bool softBreak = false;  // the current line began where a long line was wrapped
    int lastPixels = runs.empty() ? 1 : PixelSize(runs.front().size, pixelsPerUnit);

    auto metrics = [&](Line& line, int pixels) {
        if (TTF_Font* sized = Font(pixels)) {
            line.ascent = std::max(line.ascent, TTF_FontAscent(sized));
            line.height = std::max(line.height, TTF_FontLineSkip(sized));
        }
    };
    auto append = [&](std::string_view text, int pixels, int width) {
        Line& line = lines.back();
        line.width += width;
        if (!line.pieces.empty()) {
            Piece& last = line.pieces.back();
            if (last.pixels == pixels && last.text.data() + last.text.size() == text.data()) {
                last.text = std::string_view(last.text.data(), last.text.size() + text.size());
                last.width += width;
                return;
            }
        }
        line.pieces.push_back({text, pixels, width});
        metrics(line, pixels);
    };
    auto newLine = [&](bool soft) {
        if (lines.back().height == 0) {
            metrics(lines.back(), lastPixels);
        }
        lines.emplace_back();
        softBreak = soft;
        hasPending = false;
    };

    for (const Engine::DrawTextRun& run : runs) {
        const int pixels = PixelSize(run.size, pixelsPerUnit);
        if (!Font(pixels)) {
            continue;
        }
        lastPixels = pixels;
        const std::string_view text = run.text;
        std::size_t i = 0;
        while (i < text.size()) {
            if (text[i] == '\n') {
                newLine(false);
                ++i;
                continue;
            }
            std::size_t j = i;
            if (IsSpace(text[i])) {
                while (j < text.size() && IsSpace(text[j])) {
                    ++j;
                }
                const std::string_view spaces = text.substr(i, j - i);
                if (hasPending && pending.pixels == pixels &&
                    pending.text.data() + pending.text.size() == spaces.data()) {
                    pending.text =
                        std::string_view(pending.text.data(), pending.text.size() + j - i);
                } else {
                    pending = {spaces, pixels, 0};
                }
                hasPending = true;
                i = j;
                continue;
            }
            while (j < text.size() && !IsSpace(text[j]) && text[j] != '\n') {
                ++j;
            }
            const std::string_view word = text.substr(i, j - i);
            i = j;
            const int wordWidth = Measure(Font(pixels), word);
            // Spaces before a word stay, except where a wrapped line begins.
            const bool keepSpaces = hasPending && !(softBreak && lines.back().pieces.empty());
            const int spaceWidth = keepSpaces ? Measure(Font(pending.pixels), pending.text) : 0;
            if (wrapWidth > 0 && !lines.back().pieces.empty() &&
                lines.back().width + spaceWidth + wordWidth > wrapWidth) {
                newLine(true);
            } else if (keepSpaces) {
                append(pending.text, pending.pixels, spaceWidth);
            }
            hasPending = false;
            if (wrapWidth <= 0 || wordWidth <= wrapWidth - lines.back().width) {
                append(word, pixels, wordWidth);
                continue;
            }
            // Wider than the line: cut it between characters, at least one per line.
            std::string_view rest = word;
            while (!rest.empty()) {
                const int room = std::max(0, wrapWidth - lines.back().width);
                scratch.assign(rest);
                int extent = 0;
                int count = 0;
                if (TTF_MeasureUTF8(Font(pixels), scratch.c_str(), room, &extent, &count) != 0) {
                    count = 0;
                }
                if (count < 1 && lines.back().pieces.empty()) {
                    count = 1;
                }
                const std::size_t bytes = CodePointBytes(rest, count);
                if (bytes == 0) {
                    newLine(true);
                    continue;
                }
                const std::string_view part = rest.substr(0, bytes);
                append(part, pixels, Measure(Font(pixels), part));
                rest.remove_prefix(bytes);
                if (!rest.empty()) {
                    newLine(true);
                }
            }
        }
    }
    if (lines.back().height == 0) {
        metrics(lines.back(), lastPixels);
    }
    // Pieces were measured one word at a time; measure them whole so kerning across the
    // spaces is counted as the renderer will draw it.
    for (Line& line : lines) {
        line.width = 0;
        for (Piece& piece : line.pieces) {
            piece.width = Measure(Font(piece.pixels), piece.text);
            line.width += piece.width;
        }
    }
}

TextBlock TextRenderer::Render(Engine::TextAlignment alignment) {
    int width = 0;
    int height = 0;
    for (const Line& line : lines) {
        width = std::max(width, line.width);
        height += line.height;
    }
    if (width <= 0 || height <= 0) {
        return {};
    }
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
    const int column = static_cast<int>(alignment) % 3;  // left, centre, right
    int top = 0;
    for (const Line& line : lines) {
        int x = column == 0 ? 0 : column == 1 ? (width - line.width) / 2 : width - line.width;
        for (const Piece& piece : line.pieces) {
            TTF_Font* sized = Font(piece.pixels);
            scratch.assign(piece.text);
            SDL_Surface* glyphs =
                sized ? TTF_RenderUTF8_Blended(sized, scratch.c_str(), {255, 255, 255, 255})
                      : nullptr;
            if (glyphs) {
                SDL_Rect at{x, top + line.ascent - TTF_FontAscent(sized), glyphs->w, glyphs->h};
                SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
                SDL_BlitSurface(glyphs, nullptr, canvas, &at);
                SDL_FreeSurface(glyphs);
            }
            x += piece.width;
        }
        top += line.height;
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

TextBlock TextRenderer::Get(std::span<const Engine::DrawTextRun> runs,
                            Engine::TextAlignment alignment, float pixelsPerUnit, int wrapWidth) {
    if (fontData.empty() || runs.empty()) {
        return {};
    }
    // The key names everything the texture depends on: sizes, texts, wrap and alignment.
    key.clear();
    key += static_cast<char>('a' + static_cast<int>(alignment));
    key += std::to_string(std::max(wrapWidth, 0));
    for (const Engine::DrawTextRun& run : runs) {
        key += '|';
        key += std::to_string(PixelSize(run.size, pixelsPerUnit));
        key += ':';
        key += std::to_string(run.text.size());
        key += ':';
        key += run.text;
    }
    if (auto found = blocks.find(key); found != blocks.end()) {
        found->second.lastUsed = frame;
        return found->second.block;
    }
    Layout(runs, pixelsPerUnit, wrapWidth);
    const TextBlock block = Render(alignment);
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
