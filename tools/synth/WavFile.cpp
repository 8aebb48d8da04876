/*
 * Builds a complete WAVE image in memory, a 44-byte header followed by interleaved left and right
 * samples, then saves it in one write. Multi-byte numbers go through PutLittle, so the result does
 * not depend on the host's byte order. Encoding comes before the file is opened, so a buffer that
 * is too long throws without truncating an existing file.
 */
#include "tools/synth/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace {

// Appends the low size bytes of value, lowest first: 0x1234 with size 2 gives 34 12.
void PutLittle(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

std::int16_t ToPcm(float sample) {
    const double held = std::clamp(static_cast<double>(sample), -1.0, 1.0);
    // The scale is symmetric: -1.0 becomes -32767, and -32768 is never produced.
    return static_cast<std::int16_t>(std::lround(held * 32767.0));
}

}  // namespace

std::string EncodeWav(const StereoBuffer& buffer) {
    constexpr std::uint32_t Channels = 2;
    constexpr std::uint32_t BytesPerSample = 2;
    const auto frames = static_cast<std::uint64_t>(buffer.Frames());
    const std::uint64_t dataSize = frames * Channels * BytesPerSample;
    // The RIFF size field holds 36 header bytes plus the samples, and that sum must fit in 32
    // bits.
    if (dataSize > 0xFFFFFFFFULL - 36) {
        throw std::length_error("too long for a WAVE file");
    }
    const auto rate = static_cast<std::uint32_t>(buffer.rate);
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(44 + dataSize));
    bytes += "RIFF";
    PutLittle(bytes, static_cast<std::uint32_t>(36 + dataSize), 4);
    bytes += "WAVEfmt ";
    PutLittle(bytes, 16, 4);
    PutLittle(bytes, 1, 2);  // PCM
    PutLittle(bytes, Channels, 2);
    PutLittle(bytes, rate, 4);
    PutLittle(bytes, rate * Channels * BytesPerSample, 4);
    PutLittle(bytes, Channels * BytesPerSample, 2);
    PutLittle(bytes, 8 * BytesPerSample, 2);
    bytes += "data";
    PutLittle(bytes, static_cast<std::uint32_t>(dataSize), 4);
    for (std::size_t n = 0; n < buffer.Frames(); ++n) {
        PutLittle(bytes, static_cast<std::uint16_t>(ToPcm(buffer.left[n])), 2);
        PutLittle(bytes, static_cast<std::uint16_t>(ToPcm(buffer.right[n])), 2);
    }
    return bytes;
}

void WriteWav(const StereoBuffer& buffer, const std::string& path) {
    const std::string bytes = EncodeWav(buffer);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes buffered bytes, so the test below also catches a failure that appears only
    // then.
    file.close();
    if (!file) {
        throw std::runtime_error(path + ": cannot write the file");
    }
}
