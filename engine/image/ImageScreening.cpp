/*
 * Walks the raw bytes of a picture before stb_image sees them and returns a reason to refuse them,
 * or nothing. ScreenForDecoding tries the JPEG path first, then the PNG path; each returns nothing
 * for bytes that lack its own start, so input of neither format passes through to stb. The JPEG
 * path follows the header segments with a Reader and then scans the rest for further Huffman
 * tables. The PNG path checks the claimed sides, walks the chunks to the end chunk and, if needed,
 * fills the caller's vector with a copy lacking the empty data chunks.
 */
#include "engine/image/ImageScreening.h"

#include <algorithm>
#include <array>

#include "engine/log/Format.h"

namespace Engine::Detail {

namespace {

// Reads like stb's memory reader: past the end every byte is 0 and the position stays put.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes(bytes) {}

    int Get8() { return at < bytes.size() ? bytes[at++] : 0; }
    int Get16() {
        const int high = Get8();
        return (high << 8) + Get8();
    }
    void Skip(int count) {
        // A negative count jumps to the end; a count beyond the end is clamped there, so the
        // position never exceeds the size.
        at =
            count < 0 ? bytes.size() : std::min(bytes.size(), at + static_cast<std::size_t>(count));
    }
    bool AtEnd() const { return at >= bytes.size(); }
    std::size_t Position() const { return at; }
    void Seek(std::size_t position) { at = std::min(position, bytes.size()); }

private:
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
};

// Can stand for "no marker" because NextMarker skips runs of 0xff and so never returns that value
// as a marker.
constexpr int noMarker = 0xff;

int NextMarker(Reader& in) {
    int x = in.Get8();
    if (x != 0xff) {
        return noMarker;
    }
    // Several 0xff bytes may precede a marker: ff ff d8 gives d8. At the end of the data Get8
    // returns 0, which ends the loop.
    while (x == 0xff) {
        x = in.Get8();
    }
    return x;
}

// Refuse is the one result that rejects the picture; Unreadable only says that stb would stop at
// this segment.
enum class Table { Fine, Refuse, Unreadable };

// One define-Huffman-table segment, read from just after its marker as stb reads it.
Table ScreenHuffmanSegment(Reader& in) {
    // The length counts its own two bytes. Each table then takes 17 bytes (one for class and
    // index, 16 counts) plus one per code: length 31 leaves 29, and a table of 12 codes brings
    // that to 0, which is Fine. A remainder below 0 means the tables do not fit the length.
    int left = in.Get16() - 2;
    while (left > 0) {
        const int q = in.Get8();
        if ((q >> 4) > 1 || (q & 15) > 3) {
            return Table::Unreadable;  // stb gives up here
        }
        int codes = 0;
        for (int i = 0; i < 16; ++i) {
            codes += in.Get8();
        }
        // Sixteen one-byte counts can add up to 4080, so the sum has to be tested before the codes
        // are skipped.
        if (codes > 256) {
            return Table::Refuse;
        }
        in.Skip(codes);
        left -= 17 + codes;
    }
    return left == 0 ? Table::Fine : Table::Unreadable;
}

// The marker segments before the frame header, exactly as stb walks them; false where stb
// stops reading. Leaves the reader where stb's walk ended.
bool WalkJpegHeader(Reader& in, bool& refuse) {
    int marker = NextMarker(in);
    while (marker != 0xc0 && marker != 0xc1 && marker != 0xc2) {
        switch (marker) {
            case 0xdd:  // restart interval
                if (in.Get16() != 4) {
                    return false;
                }
                in.Get16();
                break;
            case 0xdb: {  // quantisation tables
                int left = in.Get16() - 2;
                while (left > 0) {
                    const int q = in.Get8();
                    const bool sixteen = (q >> 4) != 0;
                    if ((q >> 4) > 1 || (q & 15) > 3) {
                        return false;
                    }
                    // A table has 64 entries of one or two bytes; with the byte before them that
                    // makes the 65 or 129 taken from the length.
                    in.Skip(sixteen ? 128 : 64);
                    left -= sixteen ? 129 : 65;
                }
                if (left != 0) {
                    return false;
                }
                break;
            }
            case 0xc4: {
                const Table table = ScreenHuffmanSegment(in);
                if (table == Table::Refuse) {
                    refuse = true;
                }
                if (table != Table::Fine) {
                    return false;
                }
                break;
            }
            default:
                // Application segments and comments are skipped by their length, which includes
                // its own two bytes; a value below 2 is therefore invalid.
                if ((marker >= 0xe0 && marker <= 0xef) || marker == 0xfe) {
                    const int length = in.Get16();
                    if (length < 2) {
                        return false;
                    }
                    in.Skip(length - 2);
                    break;
                }
                return false;
        }
        marker = NextMarker(in);
        // Stray bytes between segments are passed over until a marker turns up. The end test is
        // needed because NextMarker keeps returning noMarker once the data is used up.
        while (marker == noMarker) {
            if (in.AtEnd()) {
                return false;
            }
            marker = NextMarker(in);
        }
    }
    return true;
}

std::optional<std::string> ScreenJpeg(std::span<const std::uint8_t> bytes) {
    static const std::string badTable = "corrupt JPEG (a Huffman table with more than 256 codes)";
    Reader in(bytes);
    if (NextMarker(in) != 0xd8) {
        return std::nullopt;  // not a JPEG start; stb refuses it by itself
    }
    bool refuse = false;
    // The result is not needed: wherever the walk stopped, the scan below goes on from that
    // position.
    WalkJpegHeader(in, refuse);
    if (refuse) {
        return badTable;
    }
    // After the header, stb finds markers wherever its entropy decoder or its resync loop meets
    // them, so every table-marker byte preceded by 0xff from here on is screened.
    for (std::size_t at = std::max<std::size_t>(in.Position(), 1); at < bytes.size(); ++at) {
        if (bytes[at] == 0xc4 && bytes[at - 1] == 0xff) {
            // A separate reader for each candidate leaves the scan's own position alone, so a
            // table's length cannot hide a later marker. Unreadable candidates are ignored.
            Reader table(bytes);
            table.Seek(at + 1);
            if (ScreenHuffmanSegment(table) == Table::Refuse) {
                return badTable;
            }
        }
    }
    return std::nullopt;
}

// Big-endian, as PNG stores its numbers: 00 00 01 00 gives 256. The caller must make sure that
// four bytes exist at the offset.
std::uint32_t Big32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
           std::uint32_t{bytes[at + 2]} << 8 | std::uint32_t{bytes[at + 3]};
}

// Packs four letters in the same byte order as Big32, so that chunk types compare as integers:
// "IHDR" is 0x49484452. The array size of 5 includes the terminating zero.
constexpr std::uint32_t ChunkType(const char (&name)[5]) {
    return std::uint32_t{static_cast<std::uint8_t>(name[0])} << 24 |
           std::uint32_t{static_cast<std::uint8_t>(name[1])} << 16 |
           std::uint32_t{static_cast<std::uint8_t>(name[2])} << 8 |
           std::uint32_t{static_cast<std::uint8_t>(name[3])};
}

// The same value as Texture::MaxSide and STBI_MAX_DIMENSIONS; change them together.
constexpr std::uint32_t maxSide = 16384;

std::optional<std::string> ScreenPng(std::span<const std::uint8_t> bytes,
                                     std::vector<std::uint8_t>& cleaned) {
    static constexpr std::array<std::uint8_t, 8> signature{137, 80, 78, 71, 13, 10, 26, 10};
    if (bytes.size() < signature.size() ||
        !std::equal(signature.begin(), signature.end(), bytes.begin())) {
        return std::nullopt;
    }
    // Refused here with a plain reason; stb's own would name a format the bytes are not.
    if (bytes.size() >= 24 && Big32(bytes, 12) == ChunkType("IHDR")) {
        const std::uint32_t width = Big32(bytes, 16);
        const std::uint32_t height = Big32(bytes, 20);
        if (width == 0 || height == 0) {
            return std::string("damaged PNG (a picture of no pixels)");
        }
        if (width > maxSide) {
            return Format("{0} x {1}: its width of {0} px is more than {2}", width, height,
                          maxSide);
        }
        if (height > maxSide) {
            return Format("{0} x {1}: its height of {1} px is more than {2}", width, height,
                          maxSide);
        }
    }
    std::vector<std::size_t> emptyData;  // offsets of empty image-data chunks
    std::size_t at = signature.size();
    bool ended = false;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t length = Big32(bytes, at);
        const std::uint32_t type = Big32(bytes, at + 4);
        // The loop condition guarantees that the subtraction cannot wrap. The four checksum bytes
        // are not counted here; if they are cut off, the walk passes the end and the file is
        // reported as truncated.
        if (length > bytes.size() - at - 8) {
            return std::string("truncated or damaged PNG (a chunk runs past the end)");
        }
        if (type == ChunkType("IDAT") && length == 0) {
            emptyData.push_back(at);
        }
        if (type == ChunkType("IEND")) {
            ended = true;
            break;
        }
        // Length, type and checksum add 12 bytes to the data: a 13-byte header chunk at 8 puts the
        // next chunk at 33.
        at += 12 + std::size_t{length};
    }
    if (!ended) {
        return std::string("truncated PNG (it stops before its end chunk)");
    }
    // The vector is filled only when something must be dropped, since callers take an empty one to
    // mean "decode the original bytes".
    if (!emptyData.empty()) {
        cleaned.reserve(bytes.size());
        std::size_t from = 0;
        for (std::size_t chunk : emptyData) {
            cleaned.insert(cleaned.end(), bytes.begin() + static_cast<std::ptrdiff_t>(from),
                           bytes.begin() + static_cast<std::ptrdiff_t>(chunk));
            // Resumes after the 12 bytes of the empty chunk. With 100 bytes and one such chunk at
            // 33, bytes 0 to 32 and 45 to 99 are kept, 88 in all.
            from = std::min(bytes.size(), chunk + 12);
        }
        cleaned.insert(cleaned.end(), bytes.begin() + static_cast<std::ptrdiff_t>(from),
                       bytes.end());
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ScreenForDecoding(std::span<const std::uint8_t> bytes,
                                             std::vector<std::uint8_t>& cleaned) {
    // Drops what an earlier call may have left, which a caller would otherwise decode in place of
    // its own bytes.
    cleaned.clear();
    if (auto reason = ScreenJpeg(bytes)) {
        return reason;
    }
    return ScreenPng(bytes, cleaned);
}

}  // namespace Engine::Detail
