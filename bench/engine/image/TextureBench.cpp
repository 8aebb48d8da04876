/*
 * Times Texture::Decode on PNG and JPEG data made in memory from the same generated pattern, so
 * the benchmarks need no picture files. Each one encodes once before its loop, which keeps the
 * encoder out of the measured time.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/image/Texture.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The encoder may deliver its output in several pieces, so each is added at the end.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<Bytes*>(context);
    out->insert(out->end(), static_cast<std::uint8_t*>(data),
                static_cast<std::uint8_t*>(data) + size);
}

// A 256 x 256 picture with some structure, like a match head or an icon.
Bytes Picture(int channels) {
    Bytes pixels;
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            pixels.push_back(static_cast<std::uint8_t>(x));
            pixels.push_back(static_cast<std::uint8_t>(y));
            // The product is at most 255 * 255 = 65025, and shifted right by 8 that is 254, which
            // fits a byte.
            pixels.push_back(static_cast<std::uint8_t>((x * y) >> 8));
            if (channels == 4) {
                pixels.push_back(static_cast<std::uint8_t>((x + y) / 2));
            }
        }
    }
    return pixels;
}

void DecodePng(benchmark::State& state) {
    Bytes png;
    stbi_write_png_to_func(Append, &png, 256, 256, 4, Picture(4).data(), 256 * 4);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Engine::Texture::Decode(png));
    }
}
BENCHMARK(DecodePng)->Unit(benchmark::kMicrosecond);

void DecodeJpeg(benchmark::State& state) {
    Bytes jpeg;
    // Three channels, since JPEG stores no alpha; 90 is the encoder's quality setting.
    stbi_write_jpg_to_func(Append, &jpeg, 256, 256, 3, Picture(3).data(), 90);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Engine::Texture::Decode(jpeg));
    }
}
BENCHMARK(DecodeJpeg)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
