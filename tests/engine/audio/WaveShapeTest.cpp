/*
 * Builds WAVE headers byte by byte in memory and gives them to ReadWaveShape along with a file
 * size, so no sample data has to exist. The shape read back is then checked for its own figures,
 * for its size after conversion to a device format, and for the reason EffectRefusal gives when an
 * effect is too costly to load.
 */
#include "engine/audio/WaveShape.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Engine::EffectRefusal;
using Engine::ReadWaveShape;

// Writes the lowest byte first, as WAVE files store numbers: 44100 (0xAC44) in four bytes becomes
// 44 AC 00 00. The size may be at most 4, the width of the value.
void Put(std::vector<std::uint8_t>& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// Copies exactly four characters without a terminator, which is why "fmt " needs its space.
void Tag(std::vector<std::uint8_t>& bytes, const char* tag) {
    bytes.insert(bytes.end(), tag, tag + 4);
}

// A PCM WAVE header with `samples` bytes of data claimed, an optional chunk before the format.
std::vector<std::uint8_t> Header(int rate, int channels, int bits, std::uint32_t dataBytes,
                                 bool listFirst = false) {
    std::vector<std::uint8_t> bytes;
    Tag(bytes, "RIFF");
    Put(bytes, 36 + dataBytes, 4);
    Tag(bytes, "WAVE");
    if (listFirst) {
        Tag(bytes, "LIST");
        // The size says 3 although four bytes follow, so a reader that skips only the stated size
        // lands on the padding and misses the format chunk.
        Put(bytes, 3, 4);
        bytes.insert(bytes.end(), {'a', 'b', 'c', 0});  // odd: padded to even
    }
    Tag(bytes, "fmt ");
    Put(bytes, 16, 4);
    Put(bytes, 1, 2);
    Put(bytes, static_cast<std::uint32_t>(channels), 2);
    Put(bytes, static_cast<std::uint32_t>(rate), 4);
    // Bytes per second, then bytes per frame below: 22050 Hz, mono, 16-bit gives 44100 and 2.
    Put(bytes, static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
    Put(bytes, static_cast<std::uint32_t>(channels * bits / 8), 2);
    Put(bytes, static_cast<std::uint32_t>(bits), 2);
    Tag(bytes, "data");
    Put(bytes, dataBytes, 4);
    return bytes;
}

TEST(WaveShape, TheHeaderTellsTheSizeOnceConvertedToTheDevice) {
    std::string error;
    const auto header = Header(22050, 1, 16, 44100, true);
    // 44100 bytes at 2 bytes a frame are 22050 frames, one second at this rate.
    const auto shape = ReadWaveShape(header, header.size() + 44100, error);
    ASSERT_TRUE(shape) << error;
    EXPECT_EQ(shape->rate, 22050);
    EXPECT_EQ(shape->channels, 1);
    EXPECT_EQ(shape->Frames(), 22050u);
    EXPECT_EQ(shape->BytesAt(44100, 2, 2), 44100u * 4);  // one second, stereo, 16-bit
    EXPECT_EQ(EffectRefusal(*shape, 44100, 2, 2), std::nullopt);

    // A header that claims more than the file holds counts what is there.
    const auto cut = ReadWaveShape(header, header.size() + 100, error);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->dataBytes, 100u);
}

TEST(WaveShape, EffectsThatWouldBloatAreRefusedSayingWhy) {
    struct Case {
        std::vector<std::uint8_t> header;
        std::uint64_t fileSize;
        const char* reason;
    };
    const auto sized = [](const std::vector<std::uint8_t>& header, std::uint64_t data) {
        return header.size() + data;
    };
    const auto slow = Header(1, 1, 8, 2000);  // 2,000 bytes: 2,000 s at 1 Hz
    const auto thousand = Header(1000, 1, 8, 1u << 20);
    // Small as stored, large once converted: 125 s x 44100 frames x 4 bytes = 22050000, over the
    // 8388608 of 8 MiB.
    const auto long8k = Header(8000, 1, 8, 1000000);  // 125 s
    const auto wide = Header(44100, 9, 16, 1000);
    // The opposite case: at 32 bytes a frame this lasts about 1.5 s and would shrink to some 270
    // KB when converted, so only the limit on the stored samples refuses it.
    const auto huge = Header(192000, 8, 32, 9u << 20);
    for (const Case& c : {
             Case{slow, sized(slow, 2000), "its rate of 1 Hz is outside 8000 to 192000 Hz"},
             Case{thousand, sized(thousand, 1u << 20),
                  "its rate of 1000 Hz is outside 8000 to 192000 Hz"},
             Case{long8k, sized(long8k, 1000000),
                  "it takes 22050000 bytes once converted to 44100 Hz; an effect may take at "
                  "most 8 MiB"},
             Case{wide, sized(wide, 1000), "it has 9 channels; an effect may have 1 to 8"},
             Case{huge, sized(huge, 9u << 20),
                  "its samples take 9437184 bytes; an effect may hold at most 8 MiB"},
         }) {
        std::string error;
        // Reading succeeds even for these; refusing is a separate step on the shape.
        const auto shape = ReadWaveShape(c.header, c.fileSize, error);
        ASSERT_TRUE(shape) << error;
        EXPECT_EQ(EffectRefusal(*shape, 44100, 2, 2).value_or("accepted"), c.reason);
    }
    std::string error;
    EXPECT_FALSE(ReadWaveShape(std::vector<std::uint8_t>{'R', 'I', 'F', 'F'}, 4, error));
    EXPECT_EQ(error, "not a WAVE file");
    auto noData = Header(22050, 1, 16, 0);
    // Cuts off the data chunk's tag and size, leaving a valid format with no samples after it.
    noData.resize(noData.size() - 8);
    EXPECT_FALSE(ReadWaveShape(noData, noData.size(), error));
    EXPECT_EQ(error, "a WAVE file without samples, or with a header too long to read");
}

}  // namespace
