#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

// A picture in memory: width × height pixels of 8-bit RGBA (straight alpha), rows from the top
// row down. Backends upload it; the game only makes and decodes them.
class Texture {
public:
    // The largest side and pixel count a texture may have (a 64 MiB picture, which a back end
    // may hold twice while it uploads it); larger requests are refused rather than exhausting a
    // phone's memory.
    static constexpr int MaxSide = 16384;
    static constexpr std::int64_t MaxPixels = std::int64_t{1} << 24;

    // 1 × 1, transparent black.
    Texture() : Texture(1, 1) {}
    // Transparent black. Sides below 1 or beyond the limits are std::out_of_range.
    Texture(int width, int height);
    // Takes the pixels as given; their count must be width × height × 4 (std::invalid_argument).
    Texture(int width, int height, std::vector<std::uint8_t> pixels);

    // Decodes PNG or JPEG bytes; anything else is an ImageError naming the reason.
    static Texture Decode(std::span<const std::uint8_t> encoded);

    // The pixels a picture's header claims (width × height), read without decoding it; 0 when
    // the bytes are no picture. For a budget to refuse a picture before it takes memory.
    static std::int64_t ClaimedPixels(std::span<const std::uint8_t> encoded);

    // Replaces size and pixels with the decoded picture (the texture takes the image's size).
    // On an ImageError the texture is left as it was.
    void LoadImage(std::span<const std::uint8_t> encoded);

    int Width() const { return width; }
    int Height() const { return height; }
    std::span<const std::uint8_t> Pixels() const { return pixels; }
    std::span<std::uint8_t> Pixels() { return pixels; }

    // The four channels of one pixel, x from the left and y from the top; outside is
    // std::out_of_range.
    std::uint32_t Pixel(int x, int y) const;

private:
    int width;
    int height;
    std::vector<std::uint8_t> pixels;
};

}  // namespace Engine
