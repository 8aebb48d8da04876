// The one place stb_image is compiled. Its functions are static here, so they cannot clash
// with the shared stb library, and only the two formats the game ships are built in.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS 16384
#include <stb_image.h>

#include <climits>
#include <memory>

#include "engine/image/ImageError.h"
#include "engine/image/ImageScreening.h"
#include "engine/image/Texture.h"
#include "engine/log/Format.h"

namespace Engine {

static_assert(STBI_MAX_DIMENSIONS == Texture::MaxSide);  // the screening uses the same limit

std::int64_t Texture::ClaimedPixels(std::span<const std::uint8_t> encoded) {
    if (encoded.empty() || encoded.size() > static_cast<std::size_t>(INT_MAX)) {
        return 0;
    }
    // stb reads the headers the way it decodes: only what the screening lets through.
    std::vector<std::uint8_t> cleaned;
    if (Detail::ScreenForDecoding(encoded, cleaned)) {
        return 0;  // Decode says why
    }
    const std::span<const std::uint8_t> bytes = cleaned.empty() ? encoded : cleaned;
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                               static_cast<int>(bytes.size()), &width, &height, &channels)) {
        return 0;
    }
    return std::int64_t{width} * height;
}

Texture Texture::Decode(std::span<const std::uint8_t> encoded) {
    if (encoded.empty()) {
        throw ImageError("image decoding failed: no bytes");
    }
    if (encoded.size() > static_cast<std::size_t>(INT_MAX)) {
        throw ImageError(Format("image decoding failed: {0} bytes is too large", encoded.size()));
    }
    std::vector<std::uint8_t> cleaned;
    if (const auto reason = Detail::ScreenForDecoding(encoded, cleaned)) {
        throw ImageError("image decoding failed: " + *reason);
    }
    const std::span<const std::uint8_t> bytes = cleaned.empty() ? encoded : cleaned;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());

    // Read the header first, so a small file that claims a huge picture is refused before
    // anything is allocated for it.
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
        throw ImageError(Format("image decoding failed: {0} (not a PNG or JPEG picture)",
                                stbi_failure_reason()));
    }
    if (std::int64_t{width} * height > MaxPixels) {
        throw ImageError(
            Format("image decoding failed: {0} x {1} is {2} pixels; a picture may have "
                   "at most {3}",
                   width, height, std::int64_t{width} * height, MaxPixels));
    }

    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> decoded(
        stbi_load_from_memory(data, length, &width, &height, &channels, STBI_rgb_alpha),
        &stbi_image_free);
    if (!decoded) {
        throw ImageError(Format("image decoding failed: {0}", stbi_failure_reason()));
    }
    const auto* begin = decoded.get();
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    return Texture(width, height, std::vector<std::uint8_t>(begin, begin + size));
}

}  // namespace Engine
