/*
 * Keeps one SDL2_ttf font open over a block of memory and answers text measurements from it. Both
 * constructors lead to one opening step, which leaves either a font or a reason for its absence.
 * Each measurement first brings the font to the wanted size, so the current size is state shared
 * by all callers, and an unusable face measures as zero.
 */
#include "platform/sdl/FontFace.h"

#include <SDL_ttf.h>

#include <climits>

#include "platform/sdl/SdlError.h"

namespace Sdl {

namespace {
// The size a face is opened at; every use sets its own.
constexpr int OpeningPixels = 16;
}  // namespace

FontFace::FontFace(std::string data) : owned(std::move(data)) {
    // Opens the member, not the parameter: the font goes on reading these bytes, so they must live
    // as long as it does.
    Open(owned.data(), owned.size());
}

FontFace::FontFace(std::span<const unsigned char> data) {
    Open(data.data(), data.size());
}

FontFace::~FontFace() {
    if (font) {
        TTF_CloseFont(font);
    }
}

void FontFace::Open(const void* bytes, std::size_t size) {
    if (size == 0) {
        openError = "the file is empty";
        return;
    }
    if (size > static_cast<std::size_t>(INT_MAX)) {
        openError = "the file is too large";
        return;
    }
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        openError = "cannot start the font library: " + LastError();
        return;
    }
    SDL_ClearError();
    SDL_RWops* memory = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    // The 1 hands the stream to SDL2_ttf, which closes it even when opening fails.
    font = memory ? TTF_OpenFontRW(memory, 1, OpeningPixels) : nullptr;
    if (!font) {
        openError = "not a TrueType font: " + LastError();
        return;
    }
    // Light hinting: FreeType's own fitting instead of the font's bytecode, which would run
    // again at every size change and costs more than the drawing.
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fontPixels = OpeningPixels;
}

TTF_Font* FontFace::At(int pixels) {
    if (!font) {
        return nullptr;
    }
    // Asking for 16, 16, 24 changes the size once, as a new face already stands at 16.
    if (pixels != fontPixels) {
        if (TTF_SetFontSize(font, pixels) != 0) {
            return nullptr;
        }
        fontPixels = pixels;
    }
    return font;
}

Engine::FontMetrics FontFace::Metrics(int pixels) {
    TTF_Font* sized = At(pixels);
    if (!sized) {
        return {};
    }
    return {TTF_FontAscent(sized), TTF_FontLineSkip(sized)};
}

int FontFace::Width(std::string_view text, int pixels) {
    TTF_Font* sized = At(pixels);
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

std::size_t FontFace::Fit(std::string_view text, int pixels, int room) {
    TTF_Font* sized = At(pixels);
    if (!sized || text.empty()) {
        return 0;
    }
    scratch.assign(text);
    int extent = 0;
    int count = 0;
    // The count is in characters, not bytes: a two-byte letter adds one.
    if (TTF_MeasureUTF8(sized, scratch.c_str(), room, &extent, &count) != 0 || count < 0) {
        return 0;
    }
    return static_cast<std::size_t>(count);
}

}  // namespace Sdl
