#include "platform/sdl/Screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include <unistd.h>

#include "engine/image/Texture.h"

namespace {

// A picture with flat areas, as the game's screens have, and noise, which no filter helps;
// opaque, as a frame is, or with the alpha channel in the noise too.
Sdl::Pixels Picture(int width, int height, bool opaque) {
    Sdl::Pixels pixels{width, height, {}};
    std::mt19937 random(7);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool flat = x < width / 2;
            for (int channel = 0; channel < 4; ++channel) {
                const bool alpha = channel == 3;
                pixels.rgba.push_back(static_cast<std::uint8_t>(
                    alpha && opaque ? 255 : (flat ? 40 * channel + y : random() % 256)));
            }
        }
    }
    return pixels;
}

// What is written is what the engine's decoder reads back, pixel for pixel.
TEST(Screenshot, EncodedPicturesDecodeToTheSamePixels) {
    for (const auto& [width, height] : {std::pair{1, 1}, {3, 2}, {97, 61}, {7, 193}, {540, 960}}) {
        for (const bool opaque : {true, false}) {
            const Sdl::Pixels pixels = Picture(width, height, opaque);
            const auto encoded = Sdl::EncodePng(pixels);
            ASSERT_TRUE(encoded) << width << "x" << height;
            EXPECT_EQ((*encoded)[25], opaque ? 2 : 6);  // the colour type: RGB for an opaque one
            const Engine::Texture decoded = Engine::Texture::Decode(*encoded);
            ASSERT_EQ(decoded.Width(), width);
            ASSERT_EQ(decoded.Height(), height);
            EXPECT_TRUE(std::equal(decoded.Pixels().begin(), decoded.Pixels().end(),
                                   pixels.rgba.begin(), pixels.rgba.end()))
                << width << "x" << height;
        }
    }
}

TEST(Screenshot, APictureWithoutPixelsIsNotWritten) {
    EXPECT_FALSE(Sdl::EncodePng({}));
    EXPECT_FALSE(Sdl::EncodePng({2, 2, std::vector<std::uint8_t>(15)}));
    EXPECT_FALSE(Sdl::EncodePng({0, 5, {}}));
    const auto file = std::filesystem::temp_directory_path() /
                      ("matchsticks-shot-" + std::to_string(getpid()) + ".png");
    EXPECT_FALSE(Sdl::SavePng({}, file.string()));
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(Screenshot, SavedFilesLoadBack) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("matchsticks-shot-" + std::to_string(getpid()) + ".png");
    const Sdl::Pixels pixels = Picture(33, 17, false);
    ASSERT_TRUE(Sdl::SavePng(pixels, file.string()));
    const auto loaded = Sdl::LoadPng(file.string());
    std::filesystem::remove(file);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->rgba, pixels.rgba);
    EXPECT_FALSE(Sdl::SavePng(pixels, (file / "no" / "such" / "folder.png").string()));
}

}  // namespace
