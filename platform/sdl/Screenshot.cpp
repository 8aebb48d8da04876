#include "platform/sdl/Screenshot.h"

#include <SDL.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <new>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "engine/files/AtomicFile.h"
#include "engine/files/LimitedFile.h"
#include "engine/image/ImageError.h"
#include "engine/image/Texture.h"
#include "platform/sdl/RwFileSource.h"

namespace {

// zlib's fast levels (1 to 3) on unfiltered rows: about a tenth of the time of a stronger
// compressor on the game's flat screens, into smaller files than a filtered level 1.
constexpr int CompressionLevel = 3;

void PutBigEndian(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    out[at] = static_cast<std::uint8_t>(value >> 24);
    out[at + 1] = static_cast<std::uint8_t>(value >> 16);
    out[at + 2] = static_cast<std::uint8_t>(value >> 8);
    out[at + 3] = static_cast<std::uint8_t>(value);
}

// Opens a chunk at the end of `out`: its length (filled in by CloseChunk) and type.
std::size_t OpenChunk(std::vector<std::uint8_t>& out, const char (&type)[5]) {
    const std::size_t start = out.size();
    out.resize(start + 8);
    std::copy(type, type + 4, out.begin() + static_cast<std::ptrdiff_t>(start + 4));
    return start;
}

void CloseChunk(std::vector<std::uint8_t>& out, std::size_t start) {
    const std::size_t dataSize = out.size() - start - 8;
    PutBigEndian(out, start, static_cast<std::uint32_t>(dataSize));
    const auto crc = crc32(0, out.data() + start + 4, static_cast<uInt>(dataSize + 4));
    out.resize(out.size() + 4);
    PutBigEndian(out, out.size() - 4, static_cast<std::uint32_t>(crc));
}

// Compresses rows [first, end) of the picture as raw deflate data, each a filter byte (0, none)
// and its pixels, RGB or RGBA; `sum` gets their Adler-32. Every band but the last ends on a byte
// boundary without a final block, so that the bands, one after the other, are one stream. A row
// at a time goes through small buffers: nothing the size of the picture is made.
bool CompressBand(const Sdl::Pixels& pixels, std::size_t first, std::size_t end, bool opaque,
                  bool last, std::vector<std::uint8_t>& out, uLong& sum) {
    z_stream stream{};
    if (deflateInit2(&stream, CompressionLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        return false;
    }
    const auto width = static_cast<std::size_t>(pixels.width);
    std::vector<std::uint8_t> row(1 + width * (opaque ? 3 : 4));
    std::array<std::uint8_t, std::size_t{16} * 1024> buffer;
    // Feeds what is in the input to zlib and keeps what comes out.
    const auto pour = [&](int flush) {
        while (true) {
            stream.next_out = buffer.data();
            stream.avail_out = static_cast<uInt>(buffer.size());
            const int result = deflate(&stream, flush);
            out.insert(out.end(), buffer.data(), stream.next_out);
            if (result != Z_OK && result != Z_BUF_ERROR && result != Z_STREAM_END) {
                return false;
            }
            if (flush == Z_FINISH ? result == Z_STREAM_END : stream.avail_out != 0) {
                return true;  // all taken, and for the last band, finished
            }
        }
    };
    sum = adler32(0, nullptr, 0);
    bool ok = true;
    for (std::size_t y = first; y < end && ok; ++y) {
        const std::uint8_t* from = pixels.rgba.data() + y * width * 4;
        std::uint8_t* to = row.data();
        *to++ = 0;
        if (opaque) {
            for (std::size_t x = 0; x < width; ++x, to += 3, from += 4) {
                to[0] = from[0];
                to[1] = from[1];
                to[2] = from[2];
            }
        } else {
            std::copy_n(from, width * 4, to);
        }
        sum = adler32(sum, row.data(), static_cast<uInt>(row.size()));
        stream.next_in = row.data();
        stream.avail_in = static_cast<uInt>(row.size());
        ok = pour(Z_NO_FLUSH);
    }
    ok = ok && pour(last ? Z_FINISH : Z_SYNC_FLUSH);
    deflateEnd(&stream);
    return ok;
}

// The picture's rows as a zlib stream: bands of rows compressed side by side on a few threads,
// joined, with the checksum of the whole.
std::optional<std::vector<std::uint8_t>> CompressRows(const Sdl::Pixels& pixels, bool opaque) {
    constexpr std::size_t MostBands = 4;
    constexpr std::size_t RowsPerBandAtLeast = 64;
    const auto height = static_cast<std::size_t>(pixels.height);
    const std::size_t line = 1 + static_cast<std::size_t>(pixels.width) * (opaque ? 3 : 4);
    const std::size_t hardware = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t bandCount =
        std::clamp<std::size_t>(height / RowsPerBandAtLeast, 1, std::min(MostBands, hardware));
    std::array<std::vector<std::uint8_t>, MostBands> bands;
    std::array<bool, MostBands> done{};
    std::array<uLong, MostBands> sums{};
    std::array<std::size_t, MostBands + 1> start{};
    for (std::size_t b = 0; b <= bandCount; ++b) {
        start[b] = height * b / bandCount;
    }
    const auto work = [&](std::size_t b) noexcept {
        try {
            done[b] = CompressBand(pixels, start[b], start[b + 1], opaque, b + 1 == bandCount,
                                   bands[b], sums[b]);
        } catch (const std::bad_alloc&) {
            done[b] = false;
        }
    };
    std::vector<std::thread> helpers;
    try {
        for (std::size_t b = 1; b < bandCount; ++b) {
            helpers.emplace_back(work, b);
        }
    } catch (const std::system_error&) {
        // No thread to be had: the bands not handed out are done here.
    }
    work(0);
    for (std::size_t b = helpers.size() + 1; b < bandCount; ++b) {
        work(b);
    }
    for (std::thread& helper : helpers) {
        helper.join();
    }

    std::vector<std::uint8_t> out = {0x78, 0x5E};  // deflate, 32 KiB window, a fast level
    uLong sum = adler32(0, nullptr, 0);
    for (std::size_t b = 0; b < bandCount; ++b) {
        if (!done[b]) {
            return std::nullopt;
        }
        out.insert(out.end(), bands[b].begin(), bands[b].end());
        sum = adler32_combine(sum, sums[b], static_cast<z_off_t>((start[b + 1] - start[b]) * line));
    }
    out.resize(out.size() + 4);
    PutBigEndian(out, out.size() - 4, static_cast<std::uint32_t>(sum));
    return out;
}

}  // namespace

namespace Sdl {

std::uint32_t Pixels::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        throw std::out_of_range("x, y: outside the picture");
    }
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(x)) *
                           4;
    return (std::uint32_t{rgba[at]} << 24) | (std::uint32_t{rgba[at + 1]} << 16) |
           (std::uint32_t{rgba[at + 2]} << 8) | std::uint32_t{rgba[at + 3]};
}

std::optional<Pixels> ReadPixels(SDL_Renderer* renderer) {
    Pixels out;
    if (SDL_GetRendererOutputSize(renderer, &out.width, &out.height) != 0 || out.width < 1 ||
        out.height < 1) {
        return std::nullopt;
    }
    out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(),
                             out.width * 4) != 0) {
        return std::nullopt;
    }
    // The frame is opaque; what a renderer leaves in the alpha channel is not the picture's.
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) {
        out.rgba[i] = 255;
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> EncodePng(const Pixels& pixels) {
    const auto width = static_cast<std::size_t>(pixels.width);
    const auto height = static_cast<std::size_t>(pixels.height);
    if (pixels.width < 1 || pixels.height < 1 || pixels.rgba.size() != width * height * 4) {
        return std::nullopt;
    }
    // A frame is opaque: written without its alpha channel, it is a quarter less to compress.
    bool opaque = true;
    for (std::size_t i = 3; i < pixels.rgba.size() && opaque; i += 4) {
        opaque = pixels.rgba[i] == 255;
    }
    const auto compressed = CompressRows(pixels, opaque);
    if (!compressed) {
        return std::nullopt;
    }

    std::vector<std::uint8_t> out;
    out.reserve(8 + 25 + 12 + compressed->size() + 12);
    constexpr std::array<std::uint8_t, 8> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.assign(signature.begin(), signature.end());

    const std::size_t header = OpenChunk(out, "IHDR");
    out.resize(out.size() + 13);
    PutBigEndian(out, header + 8, static_cast<std::uint32_t>(width));
    PutBigEndian(out, header + 12, static_cast<std::uint32_t>(height));
    out[header + 16] = 8;               // bits per channel
    out[header + 17] = opaque ? 2 : 6;  // RGB or RGBA
    out[header + 18] = 0;               // deflate
    out[header + 19] = 0;               // adaptive filtering, every row with filter 0 (none)
    out[header + 20] = 0;               // not interlaced
    CloseChunk(out, header);

    const std::size_t data = OpenChunk(out, "IDAT");
    out.insert(out.end(), compressed->begin(), compressed->end());
    CloseChunk(out, data);

    CloseChunk(out, OpenChunk(out, "IEND"));
    return out;
}

bool SavePng(const Pixels& pixels, const std::string& file) {
    SDL_ClearError();  // a failure below says why; nothing left from an earlier call may
    const auto encoded = EncodePng(pixels);
    if (!encoded) {
        SDL_SetError("no picture to write");
        return false;
    }
    try {
        // Beside the old picture and renamed over it: a full disk leaves the old one whole.
        Engine::AtomicFile::Write(
            file, {reinterpret_cast<const char*>(encoded->data()), encoded->size()});
    } catch (const Engine::FileNotWritten& failure) {
        SDL_SetError("%s", failure.what());
        return false;
    }
    return true;
}

std::optional<Pixels> LoadPng(const std::string& file) {
    std::optional<std::string> bytes;
    try {
        bytes = Engine::ReadLimitedFile(file, Engine::FileKind::Picture);
    } catch (const Engine::FileRefused& refused) {
        SDL_SetError("%s", refused.what());
        return std::nullopt;
    }
    if (!bytes) {
        SDL_SetError("%s: no such file", file.c_str());
        return std::nullopt;
    }
    try {
        const Engine::Texture picture = Engine::Texture::Decode(
            {reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()});
        const auto data = picture.Pixels();
        return Pixels{picture.Width(), picture.Height(), {data.begin(), data.end()}};
    } catch (const Engine::ImageError& error) {
        SDL_SetError("%s", error.what());
        return std::nullopt;
    }
}

}  // namespace Sdl
