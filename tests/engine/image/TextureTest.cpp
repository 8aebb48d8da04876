/*
 * Feeds Texture with pictures encoded on the spot, so the expected pixels are known without
 * picture files. Small helpers encode PNG and JPEG bytes, and others patch those bytes to make
 * headers, chunks or tables that lie about their size. The tests check exact pixels for PNG and
 * close ones for JPEG, the wording of decoding errors, the limits on sizes and coordinates, and
 * finally hundreds of randomly damaged pictures, which must either decode consistently or throw
 * ImageError.
 */
#include "engine/image/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/image/ImageError.h"
#include "engine/random/RandomGenerator.h"

// The tests make their pictures with stb's encoder, kept static to this file.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Engine::ImageError;
using Engine::Texture;

// Callback for stb's writer. It may be called several times for one picture, so it adds to the end
// of the Bytes passed as context and never replaces them.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<Bytes*>(context);
    const auto* begin = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), begin, begin + size);
}

Bytes Png(int width, int height, int channels, const Bytes& pixels) {
    Bytes out;
    // The last argument is the row stride in bytes. Rows are packed without padding, so 3 pixels
    // of 4 channels give 12.
    stbi_write_png_to_func(Append, &out, width, height, channels, pixels.data(), width * channels);
    return out;
}

Bytes Jpeg(int width, int height, const Bytes& rgb) {
    Bytes out;
    // 3 is the channel count and 95 the quality, high enough for flat colours to come back within
    // the small tolerance used below.
    stbi_write_jpg_to_func(Append, &out, width, height, 3, rgb.data(), 95);
    return out;
}

Bytes FromText(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

Bytes WithSize(Bytes png, std::uint32_t width, std::uint32_t height) {
    // IHDR follows the 8-byte signature and the chunk's length and type; stb skips the CRC.
    for (int i = 0; i < 4; ++i) {
        // PNG stores numbers with the highest byte first. A width of 10000 is 0x2710, so bytes 16
        // to 19 become 00 00 27 10; the height goes into bytes 20 to 23 the same way.
        png[static_cast<std::size_t>(16 + i)] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
        png[static_cast<std::size_t>(20 + i)] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
    }
    return png;
}

// Gives the offset of the first match. A miss is recorded as a test failure but does not stop the
// caller, which then gets the size of the data as the offset.
std::size_t Find(const Bytes& bytes, std::initializer_list<std::uint8_t> what) {
    const auto at = std::search(bytes.begin(), bytes.end(), what.begin(), what.end());
    EXPECT_NE(at, bytes.end());
    return static_cast<std::size_t>(at - bytes.begin());
}

Bytes WithOversizedHuffmanTable(Bytes jpeg) {
    // The sixteen code counts follow the marker, the segment length and the table class.
    const std::size_t counts = Find(jpeg, {0xff, 0xc4}) + 5;
    // Sixteen counts of 255 add up to 4080 codes, far more than the 256 values a byte-sized symbol
    // can have. The segment keeps its length, so only the counts are wrong.
    std::fill_n(jpeg.begin() + static_cast<std::ptrdiff_t>(counts), 16, std::uint8_t{255});
    return jpeg;
}

// Puts a chunk header that claims `length` bytes of data in front of the first IDAT chunk, but
// adds no data. With length 0 the chunk is complete; with a large length the claim reaches beyond
// the end of the picture. `type` must point to at least four characters.
Bytes WithChunkBefore(const Bytes& png, const char* type, std::uint32_t length) {
    // The search finds the chunk's type, and the four bytes before it are its length, so stepping
    // back 4 lands on the start of the chunk.
    const std::size_t at = Find(png, {'I', 'D', 'A', 'T'}) - 4;
    Bytes chunk{static_cast<std::uint8_t>(length >> 24), static_cast<std::uint8_t>(length >> 16),
                static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)};
    chunk.insert(chunk.end(), type, type + 4);
    chunk.insert(chunk.end(), {0, 0, 0, 0});  // the CRC, which the decoder does not check
    Bytes out = png;
    out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), chunk.begin(), chunk.end());
    return out;
}

// A picture of one flat colour has no edges for JPEG to blur, so every pixel can be compared with
// the same three numbers.
Bytes OrangeJpeg(int side) {
    Bytes orange;
    for (int i = 0; i < side * side; ++i) {
        orange.insert(orange.end(), {240, 130, 20});
    }
    return Jpeg(side, side, orange);
}

// Two rows of three: the top row red, green, blue; the bottom row half-transparent greys.
const Bytes rgbaPixels{255, 0,  0,  255, 0,  255, 0,  255, 0,  0,  255, 255,
                       10,  10, 10, 128, 20, 20,  20, 128, 30, 30, 30,  0};

TEST(Texture, DecodesPngExactlyWithTheTopRowFirst) {
    const Texture texture = Texture::Decode(Png(3, 2, 4, rgbaPixels));
    EXPECT_EQ(texture.Width(), 3);
    EXPECT_EQ(texture.Height(), 2);
    EXPECT_EQ(Bytes(texture.Pixels().begin(), texture.Pixels().end()), rgbaPixels);
    EXPECT_EQ(texture.Pixel(0, 0), 0xff0000ffu);
    EXPECT_EQ(texture.Pixel(2, 0), 0x0000ffffu);
    // Pixel() packs red, green, blue and alpha from the highest byte down. Column 1 of row 1 holds
    // 20, 20, 20, 128, which is 14 14 14 80 in hexadecimal.
    EXPECT_EQ(texture.Pixel(1, 1), 0x14141480u);
}

TEST(Texture, GreyAndJpegPicturesBecomeOpaqueRgba) {
    const Texture grey = Texture::Decode(Png(2, 1, 1, {0, 200}));
    EXPECT_EQ(grey.Pixel(0, 0), 0x000000ffu);
    // The single grey value 200 is 0xc8; it is repeated in red, green and blue, and alpha is
    // filled with 255.
    EXPECT_EQ(grey.Pixel(1, 0), 0xc8c8c8ffu);

    const Texture photo = Texture::Decode(OrangeJpeg(16));
    ASSERT_EQ(photo.Width(), 16);
    ASSERT_EQ(photo.Height(), 16);
    const auto pixels = photo.Pixels();
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        ASSERT_NEAR(pixels[i], 240, 4);  // lossy, but close
        ASSERT_NEAR(pixels[i + 1], 130, 4);
        ASSERT_NEAR(pixels[i + 2], 20, 4);
        ASSERT_EQ(pixels[i + 3], 255);
    }
}

TEST(Texture, BytesThatAreNoPictureAreAClearError) {
    const Bytes png = Png(3, 2, 4, rgbaPixels);
    const Bytes jpeg = OrangeJpeg(8);
    // Each case pairs damaged bytes with a part of the message they must give. The oversized
    // pictures are only claimed in the header, so the refusal has to come from the claimed size
    // and not from the few bytes present.
    const struct {
        const char* what;
        Bytes bytes;
        const char* reason;
    } cases[] = {
        {"no bytes", {}, "no bytes"},
        {"text", FromText("this is not a picture"), "not a PNG or JPEG picture"},
        {"gif", FromText("GIF89a\x01\x00\x01\x00\x00\x00\x00;"), "not a PNG or JPEG"},
        {"png signature only", Bytes(png.begin(), png.begin() + 8), "truncated PNG"},
        {"png cut short", Bytes(png.begin(), png.begin() + 40), "truncated PNG"},
        {"png without its end", Bytes(png.begin(), png.end() - 12), "truncated PNG"},
        {"png claiming 10000 x 10000", WithSize(png, 10000, 10000),
         "10000 x 10000 is 100000000 pixels; a picture may have at most 16777216"},
        {"png claiming 20000 x 1", WithSize(png, 20000, 1),
         "its width of 20000 px is more than 16384"},
        {"png claiming 1 x 100000", WithSize(png, 1, 100000),
         "its height of 100000 px is more than 16384"},
        {"png claiming 0 x 0", WithSize(png, 0, 0), "no pixels"},
        {"png chunk claiming 2 GiB", WithChunkBefore(png, "IDAT", 0x7fffffff), "runs past the end"},
        {"jpeg cut short", Bytes(jpeg.begin(), jpeg.begin() + 300), ""},
        {"jpeg with a Huffman table of 4080 codes", WithOversizedHuffmanTable(jpeg),
         "a Huffman table with more than 256 codes"},
    };
    for (const auto& c : cases) {
        try {
            Texture::Decode(c.bytes);
            ADD_FAILURE() << c.what << " decoded";
        } catch (const ImageError& error) {
            const std::string message = error.what();
            // Searching backwards from position 0 can match only at the start, so this checks the
            // prefix.
            EXPECT_EQ(message.rfind("image decoding failed: ", 0), 0u) << c.what;
            EXPECT_NE(message.find(c.reason), std::string::npos) << c.what << ": " << message;
        }
    }
}

TEST(Texture, EmptyImageDataChunksAreHarmless) {
    // The empty chunk comes before the real one, so a decoder that took the first IDAT for the
    // whole picture would lose the pixels.
    const Texture texture = Texture::Decode(WithChunkBefore(Png(3, 2, 4, rgbaPixels), "IDAT", 0));
    EXPECT_EQ(Bytes(texture.Pixels().begin(), texture.Pixels().end()), rgbaPixels);
}

TEST(Texture, LoadImageTakesThePicturesSizeOrLeavesTheTextureAsItWas) {
    Texture texture;
    // A default texture is a single transparent black pixel. The failed load below must leave
    // exactly that, 1 pixel of 4 bytes.
    EXPECT_EQ(texture.Width(), 1);
    EXPECT_EQ(texture.Pixel(0, 0), 0u);
    EXPECT_THROW(texture.LoadImage(FromText("junk")), ImageError);
    EXPECT_EQ(texture.Width(), 1);
    EXPECT_EQ(texture.Pixels().size(), 4u);
    texture.LoadImage(Png(3, 2, 4, rgbaPixels));
    EXPECT_EQ(texture.Width(), 3);
    EXPECT_EQ(texture.Height(), 2);
}

TEST(Texture, SizesAndPixelsAreChecked) {
    EXPECT_THROW(Texture(0, 1), std::out_of_range);
    EXPECT_THROW(Texture(1, -1), std::out_of_range);
    EXPECT_THROW(Texture(Texture::MaxSide + 1, 1), std::out_of_range);
    // Neither side is over its own limit here, so the refusal has to come from the number of
    // pixels.
    EXPECT_THROW(Texture(Texture::MaxSide, Texture::MaxSide), std::out_of_range);
    // 2 x 2 pixels of 4 bytes need 16 bytes; 15 is one short. The mismatch has its own exception
    // type, apart from bad sizes.
    EXPECT_THROW(Texture(2, 2, Bytes(15)), std::invalid_argument);
    EXPECT_EQ(Texture(2, 2, Bytes(16, 7)).Pixel(1, 1), 0x07070707u);
    const Texture texture(2, 3);
    // Coordinates count from 0, so 2 and 3 are the first ones outside a texture 2 wide and 3 high.
    EXPECT_THROW(texture.Pixel(2, 0), std::out_of_range);
    EXPECT_THROW(texture.Pixel(0, 3), std::out_of_range);
    EXPECT_THROW(texture.Pixel(-1, 0), std::out_of_range);
}

TEST(Texture, DamagedPicturesNeverCrashTheDecoder) {
    Bytes rgb;
    for (int i = 0; i < 24 * 24; ++i) {
        // The casts wrap at 256, giving varied pixels, so the JPEG holds more detail than a flat
        // colour would.
        rgb.insert(rgb.end(), {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i * 7), 90});
    }
    const Bytes originals[] = {Png(3, 2, 4, rgbaPixels), Jpeg(24, 24, rgb)};
    // A fixed seed repeats the same damage on each run, so a failure can be reproduced.
    Engine::RandomGenerator random(11);
    int decoded = 0;
    for (const Bytes& original : originals) {
        for (int round = 0; round < 400; ++round) {
            Bytes damaged = original;
            const int flips = random.Range(1, 6);
            for (int i = 0; i < flips; ++i) {
                // The upper bound of Range has to be exclusive for this index to stay inside the
                // data, and likewise for 256 to stand for byte values up to 255.
                const auto at =
                    static_cast<std::size_t>(random.Range(0, static_cast<int>(damaged.size())));
                damaged[at] = static_cast<std::uint8_t>(random.Range(0, 256));
            }
            // About one picture in four is also cut short, to between 1 byte and its full length.
            if (random.Range(0, 4) == 0) {
                damaged.resize(static_cast<std::size_t>(
                    random.Range(1, static_cast<int>(damaged.size()) + 1)));
            }
            try {
                const Texture texture = Texture::Decode(damaged);
                // Damage may change the size in the header, so the pixel count is checked against
                // the size the texture reports, not against the original's. Any exception other
                // than ImageError escapes the catch and fails the test.
                ASSERT_EQ(texture.Pixels().size(),
                          static_cast<std::size_t>(texture.Width() * texture.Height() * 4));
                ++decoded;
            } catch (const ImageError&) {
            }
        }
    }
    EXPECT_GT(decoded, 0);  // the damage sometimes hits only pixel data
}

}  // namespace
