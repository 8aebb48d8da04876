/*
 * Judges a sound effect by its header bytes, without looking at the samples. ReadWaveShape walks
 * the chunks to fill a WaveShape, Frames and BytesAt work out its size at the device's format, and
 * EffectRefusal holds the stored and the converted size against the same limit.
 */
#include "engine/audio/WaveShape.h"

#include <algorithm>

#include "engine/log/Format.h"

namespace Engine {

namespace {

// Goes from the last byte down, so 44 AC 00 00 (hex) gives 0xAC44, 44100. Nothing is
// bounds-checked here: callers make sure that at + size lies within the bytes.
std::uint32_t Little(std::span<const std::uint8_t> bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    }
    return value;
}

bool Is(std::span<const std::uint8_t> bytes, std::size_t at, const char (&tag)[5]) {
    return std::equal(tag, tag + 4, bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace

std::uint64_t WaveShape::Frames() const {
    // Bits round up to whole bytes: 12-bit stereo takes 2 * 2 = 4 bytes a frame. An incomplete
    // last frame is dropped by the division below.
    const auto frameBytes =
        static_cast<std::uint64_t>(channels) * static_cast<std::uint64_t>((bitsPerSample + 7) / 8);
    return frameBytes == 0 ? 0 : dataBytes / frameBytes;
}

std::uint64_t WaveShape::BytesAt(int deviceRate, int deviceChannels, int bytesPerSample) const {
    if (rate <= 0) {
        return 0;
    }
    // Adding rate - 1 rounds up, so a partial frame counts whole: 100 frames from 44100 to 48000
    // Hz become 109, not 108.
    const std::uint64_t frames =
        (Frames() * static_cast<std::uint64_t>(deviceRate) + static_cast<std::uint64_t>(rate) - 1) /
        static_cast<std::uint64_t>(rate);
    return frames * static_cast<std::uint64_t>(deviceChannels) *
           static_cast<std::uint64_t>(bytesPerSample);
}

std::optional<WaveShape> ReadWaveShape(std::span<const std::uint8_t> head, std::uint64_t fileSize,
                                       std::string& error) {
    if (head.size() < 12 || !Is(head, 0, "RIFF") || !Is(head, 8, "WAVE")) {
        error = "not a WAVE file";
        return std::nullopt;
    }
    WaveShape shape;
    bool format = false;
    std::size_t at = 12;
    while (at + 8 <= head.size()) {
        const std::uint32_t size = Little(head, at + 4, 4);
        if (Is(head, at, "fmt ")) {
            if (size < 16 || at + 8 + 16 > head.size()) {
                error = "a damaged WAVE header";
                return std::nullopt;
            }
            shape.channels = static_cast<int>(Little(head, at + 10, 2));
            // The cap keeps the cast to int from turning negative; a rate that large is still
            // refused by EffectRefusal.
            shape.rate =
                static_cast<int>(std::min<std::uint32_t>(Little(head, at + 12, 4), 1u << 30));
            shape.bitsPerSample = static_cast<int>(Little(head, at + 22, 2));
            format = true;
        } else if (Is(head, at, "data")) {
            if (!format) {
                error = "a WAVE file whose samples come before their format";
                return std::nullopt;
            }
            const std::uint64_t start = at + 8;
            // The declared size is cut to what the file holds: with samples starting at byte 44 of
            // a 1000-byte file, at most 956 count.
            shape.dataBytes =
                std::min<std::uint64_t>(size, fileSize > start ? fileSize - start : 0);
            return shape;
        }
        at += 8 + static_cast<std::size_t>(size) + (size & 1);  // chunks are padded to even sizes
    }
    error = format ? "a WAVE file without samples, or with a header too long to read"
                   : "a WAVE file without its format";
    return std::nullopt;
}

std::optional<std::string> EffectRefusal(const WaveShape& shape, int rate, int channels,
                                         int bytesPerSample) {
    if (shape.rate < LeastEffectRate || shape.rate > MostEffectRate) {
        return Format("its rate of {0} Hz is outside {1} to {2} Hz", shape.rate, LeastEffectRate,
                      MostEffectRate);
    }
    if (shape.channels < 1 || shape.channels > 8) {
        return Format("it has {0} channels; an effect may have 1 to 8", shape.channels);
    }
    if (shape.dataBytes > MaxEffectBytes) {
        return Format("its samples take {0} bytes; an effect may hold at most {1} MiB",
                      shape.dataBytes, MaxEffectBytes >> 20);
    }
    // A small file can grow past the limit when converted: 1 MiB of 8-bit mono at 8000 Hz takes 24
    // MiB as 16-bit stereo at 48000 Hz.
    const std::uint64_t played = shape.BytesAt(rate, channels, bytesPerSample);
    if (played > MaxEffectBytes) {
        return Format(
            "it takes {0} bytes once converted to {1} Hz; an effect may take at most {2} MiB",
            played, rate, MaxEffectBytes >> 20);
    }
    return std::nullopt;
}

}  // namespace Engine
