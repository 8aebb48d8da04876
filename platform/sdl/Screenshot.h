#pragma once

// Frames read back from the renderer, and PNG files.
//  [x] The drawn frame as 8-bit RGBA, read before presenting.
//  [x] PNG encoding and writing through SDL_RWops; reading a PNG or JPEG back (tests, tools).

struct SDL_Renderer;

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Sdl {

// A frame read back from the renderer: 8-bit RGBA, rows from the top.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // The pixel at (x, y) as 0xRRGGBBAA; outside the picture is std::out_of_range.
    std::uint32_t At(int x, int y) const;
};

// What the renderer has drawn so far into its target (call it before presenting).
std::optional<Pixels> ReadPixels(SDL_Renderer* renderer);

// The picture as a PNG file's bytes; nothing for a picture without pixels or too large for one.
std::optional<std::vector<std::uint8_t>> EncodePng(const Pixels& pixels);

// Writes a PNG file (through SDL_RWops); false, with SDL's error set, when it cannot.
bool SavePng(const Pixels& pixels, const std::string& file);

// Reads a PNG (or JPEG) file with the engine's decoder (tests and tools).
std::optional<Pixels> LoadPng(const std::string& file);

}  // namespace Sdl
