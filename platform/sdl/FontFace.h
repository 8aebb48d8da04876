#pragma once

// One TrueType face through SDL2_ttf.
//  [x] The engine's text measurer (metrics, widths, fitting) at every pixel size.
//  [x] The glyphs the text renderer draws, from the same face.

#include <span>
#include <string>
#include <string_view>

#include "engine/ui/TextMeasurer.h"

// SDL_ttf's own name for its font type, declared here so that users of this header need not
// see SDL_ttf.
typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier)

namespace Sdl {

// One TrueType face opened with SDL2_ttf, used at every pixel size the texts need: the
// measurer the engine lays text out with, and the glyphs the text renderer draws. One face for
// every size, because parsing a face costs far more than changing its size.
class FontFace final : public Engine::TextMeasurer {
public:
    // Opens a whole TrueType file. A file SDL2_ttf cannot open leaves the face unusable, with
    // the reason in OpenError().
    explicit FontFace(std::string data);
    // The same, for bytes that outlive the face (the built-in font).
    explicit FontFace(std::span<const unsigned char> data);
    ~FontFace() override;
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool Usable() const { return font != nullptr; }
    const std::string& OpenError() const { return openError; }

    // The face set to `pixels`; valid until the next call with another size. nullptr when the
    // face is unusable or the size cannot be set.
    TTF_Font* At(int pixels);

    Engine::FontMetrics Metrics(int pixels) override;
    int Width(std::string_view text, int pixels) override;
    std::size_t Fit(std::string_view text, int pixels, int room) override;

private:
    void Open(const void* bytes, std::size_t size);

    std::string owned;
    TTF_Font* font = nullptr;
    int fontPixels = 0;
    std::string openError;
    std::string scratch;  // SDL2_ttf wants NUL-terminated text
};

}  // namespace Sdl
