/*
 * Folds a draw list into one 64-bit number by feeding its fields, in a fixed order, through a
 * running FNV-1a state. Sequences are preceded by their length, and structures go in member by
 * member. Values enter as their bytes in memory, so results are comparable only between builds
 * with the same type sizes and byte order.
 */
#include "host/DrawListHash.h"

#include <cstring>
#include <string_view>

namespace Host {

namespace {

// FNV-1a, 64 bits: simple, and fast enough for a few thousand vertices a frame.
class Hasher {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            // The xor comes before the multiplication, which is what sets FNV-1a apart from FNV-1.
            // The unsigned product wraps modulo 2^64, as the hash expects.
            value = (value ^ p[i]) * 1099511628211ull;
        }
    }
    // Meant for scalars: a struct with padding could hash differently for equal values. Floats
    // count by their bits, so 0.0f and -0.0f differ.
    template <class T>
    void Value(const T& v) {
        Bytes(&v, sizeof v);
    }
    void Text(std::string_view text) {
        // Without the length, "ab" then "c" would feed the same bytes as "a" then "bc".
        Value(text.size());
        Bytes(text.data(), text.size());
    }
    std::uint64_t Result() const { return value; }

private:
    std::uint64_t value = 14695981039346656037ull;
};

void HashColor(Hasher& h, const Engine::Color& c) {
    h.Value(c.r);
    h.Value(c.g);
    h.Value(c.b);
    h.Value(c.a);
}

}  // namespace

std::uint64_t HashDrawList(const Engine::DrawList& list) {
    Hasher h;
    h.Value(list.items.size());
    for (const Engine::DrawItem& item : list.items) {
        h.Value(item.kind);
        HashColor(h, item.color);
        h.Text(item.picture);
        for (const Engine::Vec3& corner : item.corners) {
            h.Value(corner.x);
            h.Value(corner.y);
            h.Value(corner.z);
        }
        h.Value(item.firstIndex);
        h.Value(item.indexCount);
        h.Value(item.alignment);
        // Other kinds leave these fields out, so a change in them there does not change the hash.
        if (item.kind == Engine::DrawKind::Loupe) {
            h.Value(item.source.x);
            h.Value(item.source.y);
            h.Value(item.zoom);
        }
        if (item.text) {
            // At most Engine::MaxLaidOutBytes of text, whatever the label holds.
            for (const Engine::Vec3& corner : item.textCorners) {
                h.Value(corner.x);
                h.Value(corner.y);
                h.Value(corner.z);
            }
            h.Value(item.text->width);
            h.Value(item.text->height);
            h.Value(item.text->pieces.size());
            for (const Engine::TextPiece& piece : item.text->pieces) {
                h.Text(piece.text);
                h.Value(piece.pixels);
                h.Value(piece.x);
                h.Value(piece.baseline);
            }
        }
    }
    h.Value(list.vertices.size());
    for (const Engine::DrawVertex& v : list.vertices) {
        // Copying into nine packed floats keeps any padding in the vertex out of the hash.
        const float fields[9] = {v.position.x, v.position.y, v.position.z, v.color.r, v.color.g,
                                 v.color.b,    v.color.a,    v.uv.x,       v.uv.y};
        h.Bytes(fields, sizeof fields);
    }
    h.Value(list.indices.size());
    // The count above already marks an empty list, and data() may be null for one.
    if (!list.indices.empty()) {
        h.Bytes(list.indices.data(), list.indices.size() * sizeof(list.indices[0]));
    }
    return h.Result();
}

}  // namespace Host
