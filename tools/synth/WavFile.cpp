/*
 * Turns a stereo buffer of float samples into the bytes of a 16-bit WAVE file, a header followed
 * by interleaved left and right samples. The whole file can be built in memory or appended to a
 * file in blocks; both ways share the same header and sample code, so they give the same bytes.
 * The header comes first and already holds the final sizes, which are worked out from the frame
 * count.
 */
#include "tools/synth/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "engine/files/AtomicFile.h"

namespace {

// Lowest byte first, whatever the byte order of the machine: 44100 (0xAC44) in 4 bytes is 44 AC 00
// 00. `size` may be at most 4, the width of the value.
void PutLittle(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// Clamping before scaling keeps the result within 16 bits. The scale is the same on both sides, so
// -1 gives -32767 and -32768 is never produced; 0.5 gives 16384.
std::int16_t ToPcm(float sample) {
    const double held = std::clamp(static_cast<double>(sample), -1.0, 1.0);
    return static_cast<std::int16_t>(std::lround(held * 32767.0));
}

constexpr std::uint32_t Channels = 2;
constexpr std::uint32_t BytesPerSample = 2;

std::string Header(const StereoBuffer& buffer) {
    const auto frames = static_cast<std::uint64_t>(buffer.Frames());
    const std::uint64_t dataSize = frames * Channels * BytesPerSample;
    // The size fields have 32 bits, and the first one counts 36 header bytes on top of the
    // samples: 4 for "WAVE", 24 for the format chunk and 8 for the start of the data chunk. The
    // sum is done in 64 bits so that it cannot wrap before this test.
    if (dataSize > 0xFFFFFFFFULL - 36) {
        throw std::length_error("too long for a WAVE file");
    }
    const auto rate = static_cast<std::uint32_t>(buffer.rate);
    std::string bytes;
    bytes += "RIFF";
    PutLittle(bytes, static_cast<std::uint32_t>(36 + dataSize), 4);
    bytes += "WAVEfmt ";
    PutLittle(bytes, 16, 4);
    PutLittle(bytes, 1, 2);  // PCM
    PutLittle(bytes, Channels, 2);
    PutLittle(bytes, rate, 4);
    // Bytes per second, 176400 at 44100 Hz; the next two fields are the bytes of one frame (4) and
    // the bits of one sample (16).
    PutLittle(bytes, rate * Channels * BytesPerSample, 4);
    PutLittle(bytes, Channels * BytesPerSample, 2);
    PutLittle(bytes, 8 * BytesPerSample, 2);
    bytes += "data";
    PutLittle(bytes, static_cast<std::uint32_t>(dataSize), 4);
    return bytes;
}

// Frames [from, end) as PCM, appended to `bytes`.
void PutFrames(std::string& bytes, const StereoBuffer& buffer, std::size_t from, std::size_t end) {
    for (std::size_t n = from; n < end; ++n) {
        // The cast to unsigned keeps the bit pattern, so -1 is written as FF FF. Left goes before
        // right in every frame.
        PutLittle(bytes, static_cast<std::uint16_t>(ToPcm(buffer.left[n])), 2);
        PutLittle(bytes, static_cast<std::uint16_t>(ToPcm(buffer.right[n])), 2);
    }
}

}  // namespace

std::string EncodeWav(const StereoBuffer& buffer) {
    std::string bytes = Header(buffer);
    bytes.reserve(bytes.size() + buffer.Frames() * Channels * BytesPerSample);
    PutFrames(bytes, buffer, 0, buffer.Frames());
    return bytes;
}

void WriteWav(const StereoBuffer& buffer, Engine::AtomicFile& file) {
    file.Append(Header(buffer));
    // A block at a time, so the file is never held in memory beside the samples.
    constexpr std::size_t Block = 1 << 16;
    std::string bytes;
    // A block is 65536 frames or 262144 bytes, and the last one may be shorter: 100000 frames go
    // out as 65536 and 34464. An empty buffer leaves just the header.
    for (std::size_t from = 0; from < buffer.Frames(); from += Block) {
        bytes.clear();
        PutFrames(bytes, buffer, from, std::min(buffer.Frames(), from + Block));
        file.Append(bytes);
    }
    // Comes after the last block, so an exception on the way skips the commit.
    file.Commit();
}
