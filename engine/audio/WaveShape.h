#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace Engine {

// What a PCM WAVE file holds, read from its header alone: enough to know how much memory its
// sound takes once a mixer has converted it to the device's format, before anything is loaded.
struct WaveShape {
    int channels = 0;
    int rate = 0;
    int bitsPerSample = 0;
    std::uint64_t dataBytes = 0;  // the samples, as far as the file really holds them

    std::uint64_t Frames() const;
    // Bytes of the sound converted to `rate` Hz, `channels` channels of `bytesPerSample`.
    std::uint64_t BytesAt(int deviceRate, int deviceChannels, int bytesPerSample) const;
};

// The most a sound effect may hold, as stored and as played at the device's format.
inline constexpr std::uint64_t MaxEffectBytes = 8u << 20;
inline constexpr int LeastEffectRate = 8000;
inline constexpr int MostEffectRate = 192000;

// Reads the "fmt " and "data" chunk headers from the first bytes of a file of `fileSize` bytes;
// both must lie within `head`. Sets `error` and returns nothing for anything else.
std::optional<WaveShape> ReadWaveShape(std::span<const std::uint8_t> head, std::uint64_t fileSize,
                                       std::string& error);

// Why an effect of this shape is refused at a device of `rate` Hz, `channels` channels of
// `bytesPerSample` bytes ("its rate of 1 Hz is outside 8000 to 192000 Hz"), or nothing.
std::optional<std::string> EffectRefusal(const WaveShape& shape, int rate, int channels,
                                         int bytesPerSample);

}  // namespace Engine
