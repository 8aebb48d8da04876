/*
 * Turns one frame's draw list into SDL calls, keeping the list's order so that later items paint
 * over earlier ones. Render first puts the vertices into screen pixels and copies the indices into
 * members; Clear, AsRectangle and FlushMeshes read them from there, so they must run after that
 * step. Neighbouring meshes gather in a pending run, which is flushed when the texture, the clip
 * or the index range breaks it, or when something else must be drawn on top. Upright quads and
 * labels can take a cheaper fill or copy; the rest go out as triangles.
 */
#include "platform/sdl/DrawListRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/LoupePass.h"

namespace Sdl {

namespace {

// Maps 0 to 1 onto 0 to 255, rounding to the nearest step: 0.5 gives 127.5, which becomes 128.
// Values outside the range are held at its ends.
Uint8 Channel(float value) {
    if (!(value > 0)) {
        return 0;  // also NaN
    }
    return value >= 1 ? 255 : static_cast<Uint8>(std::lround(value * 255.0f));
}

SDL_Color ToSdl(const Engine::Color& c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

SDL_FPoint ToPoint(Engine::Vec2 p) {
    return {p.x, p.y};
}

}  // namespace

// The text renderer keeps using the face, so font must stay declared before texts in the class:
// members are initialised in that order and destroyed in reverse.
DrawListRenderer::DrawListRenderer(SDL_Renderer* target, const Engine::FileSource* assets,
                                   std::unique_ptr<FontFace> face)
    : renderer(target), pictures(target, assets), font(std::move(face)), texts(target, *font) {}

void DrawListRenderer::FlushMeshes(SDL_Texture* texture, std::size_t firstIndex,
                                   std::size_t count) {
    if (count == 0) {
        return;
    }
    // The whole vertex array goes along with each run, because the indices count from its start
    // and not from the run's first vertex.
    SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data() + firstIndex, static_cast<int>(count));
    ++calls;
}

void DrawListRenderer::Render(const Engine::DrawList& given, const Engine::Camera& camera) {
    calls = 0;
    // A loupe draws what is under it again, magnified: the shared pass spells that out as
    // clipped items.
    const bool loupe = Engine::HasLoupe(given);
    if (loupe) {
        Engine::ExpandLoupes(given, expanded);
    }
    const Engine::DrawList& list = loupe ? expanded : given;
    // Every vertex once, in screen pixels; engine texture coordinates start at the bottom.
    vertices.clear();
    vertices.reserve(list.vertices.size());
    for (const Engine::DrawVertex& v : list.vertices) {
        // SDL counts texture rows from the top, so a v of 0 (the engine's bottom edge) becomes 1.
        vertices.push_back(
            {ToPoint(camera.WorldToScreen(v.position)), ToSdl(v.color), {v.uv.x, 1.0f - v.uv.y}});
    }
    indices.assign(list.indices.begin(), list.indices.end());
    // Clear tests the first item against the vertices and indices filled above. It also leaves
    // blending off, so the blend mode is set after it.
    Clear(list);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

    // The pending run is batchCount indices starting at batchFirst, all with batchTexture; a count
    // of zero means nothing is waiting.
    SDL_Texture* batchTexture = nullptr;
    std::size_t batchFirst = 0;
    std::size_t batchCount = 0;
    std::optional<SDL_Rect> clipping;
    for (const Engine::DrawItem& item : list.items) {
        if (const std::optional<SDL_Rect> clip = ClipOf(item, camera);
            clip.has_value() != clipping.has_value() ||
            (clip && (clip->x != clipping->x || clip->y != clipping->y || clip->w != clipping->w ||
                      clip->h != clipping->h))) {
            // The waiting meshes belong to the old clip, so they are drawn before it changes.
            FlushMeshes(batchTexture, batchFirst, batchCount);
            batchCount = 0;
            clipping = clip;
            const bool empty = clipping && (clipping->w <= 0 || clipping->h <= 0);
            SDL_RenderSetClipRect(renderer, clipping && !empty ? &*clipping : nullptr);
        }
        if (item.kind == Engine::DrawKind::Loupe ||
            (clipping && (clipping->w <= 0 || clipping->h <= 0))) {
            continue;  // a loupe is spelt out already; nothing shows in an empty clip
        }
        if (item.kind == Engine::DrawKind::Text) {
            // A label is drawn at once, so the meshes listed before it have to reach the target
            // first or they would cover it.
            FlushMeshes(batchTexture, batchFirst, batchCount);
            batchCount = 0;
            DrawText(item, camera);
            continue;
        }
        // Skips a mesh whose range runs past the index buffer: with 10 indices, a first index of 6
        // and a count of 6 would end at 12.
        if (item.indexCount == 0 ||
            static_cast<std::size_t>(item.firstIndex) + item.indexCount > indices.size()) {
            continue;
        }
        SDL_Texture* texture = item.picture.empty() ? nullptr : pictures.Get(item.picture);
        // A quad that continues the pending run stays in it, as that costs no extra call. One that
        // would start a new run is tried as a rectangle, after a flush that keeps the order. If it
        // is refused, the code below starts a run with it.
        if (item.indexCount == 6 && !(batchCount > 0 && texture == batchTexture &&
                                      batchFirst + batchCount == item.firstIndex)) {
            FlushMeshes(batchTexture, batchFirst, batchCount);
            batchCount = 0;
            if (const auto rectangle = AsRectangle(item, texture != nullptr)) {
                DrawRectangle(*rectangle, texture);
                continue;
            }
        }
        // Joining needs the same texture and indices that follow on directly: a run of 6 from
        // index 0 takes in an item at index 6 and then holds 12, while an item at index 12 starts
        // a new run.
        if (batchCount > 0 && texture == batchTexture &&
            batchFirst + batchCount == item.firstIndex) {
            batchCount += item.indexCount;
            continue;
        }
        FlushMeshes(batchTexture, batchFirst, batchCount);
        batchTexture = texture;
        batchFirst = item.firstIndex;
        batchCount = item.indexCount;
    }
    FlushMeshes(batchTexture, batchFirst, batchCount);
    if (clipping) {
        // The next Render assumes that no clip is set, and the fills in Clear would be cut by one
        // left over.
        SDL_RenderSetClipRect(renderer, nullptr);
    }
    texts.EndFrame();
}

std::optional<SDL_Rect> DrawListRenderer::ClipOf(const Engine::DrawItem& item,
                                                 const Engine::Camera& camera) {
    const std::optional<Engine::PixelClip> clip = Engine::ScreenClipOf(item, camera);
    if (!clip) {
        return std::nullopt;
    }
    return SDL_Rect{clip->x, clip->y, clip->width, clip->height};
}

std::optional<DrawListRenderer::Rectangle> DrawListRenderer::AsRectangle(
    const Engine::DrawItem& item, bool textured) const {
    // The caller has checked that six indices from firstIndex lie inside the buffer. The loop
    // below reduces them to the distinct corners: 0, 1, 2, 2, 3, 0 gives 0, 1, 2, 3. A fifth
    // distinct index, or fewer than four, is no quad.
    const int* quad = indices.data() + item.firstIndex;
    int corner[4];
    int distinct = 0;
    for (int i = 0; i < 6; ++i) {
        const int index = quad[i];
        // The indices come from the draw list, so each is checked before it is used to read a
        // vertex.
        if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) {
            return std::nullopt;
        }
        if (std::find(corner, corner + distinct, index) == corner + distinct) {
            if (distinct == 4) {
                return std::nullopt;
            }
            corner[distinct++] = index;
        }
    }
    if (distinct != 4) {
        return std::nullopt;
    }
    const SDL_Vertex& first = vertices[static_cast<std::size_t>(corner[0])];
    float left = first.position.x;
    float right = left;
    float top = first.position.y;
    float bottom = top;
    for (int i = 1; i < 4; ++i) {
        const SDL_Vertex& v = vertices[static_cast<std::size_t>(corner[i])];
        left = std::min(left, v.position.x);
        right = std::max(right, v.position.x);
        top = std::min(top, v.position.y);
        bottom = std::max(bottom, v.position.y);
    }
    // Every corner on the box, in one colour, with the picture the right way round.
    for (int i = 0; i < 4; ++i) {
        const SDL_Vertex& v = vertices[static_cast<std::size_t>(corner[i])];
        // Exact comparison works here because the box edges were taken from these same
        // coordinates. A slightly turned quad fails it and is drawn as triangles.
        const bool onLeft = v.position.x == left;
        const bool onTop = v.position.y == top;
        if ((!onLeft && v.position.x != right) || (!onTop && v.position.y != bottom) ||
            v.color.r != first.color.r || v.color.g != first.color.g ||
            v.color.b != first.color.b || v.color.a != first.color.a) {
            return std::nullopt;
        }
        // DrawRectangle copies the whole texture unflipped, so a cropped or mirrored picture has
        // to be refused.
        if (textured &&
            (v.tex_coord.x != (onLeft ? 0.0f : 1.0f) || v.tex_coord.y != (onTop ? 0.0f : 1.0f))) {
            return std::nullopt;
        }
    }
    // And the two triangles cover the box once (not folded over one half).
    auto area = [&](int a, int b, int c) {
        const SDL_FPoint& p = vertices[static_cast<std::size_t>(a)].position;
        const SDL_FPoint& q = vertices[static_cast<std::size_t>(b)].position;
        const SDL_FPoint& r = vertices[static_cast<std::size_t>(c)].position;
        // Half the cross product of two sides; the absolute value makes the winding direction
        // irrelevant.
        return std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    };
    const float box = (right - left) * (bottom - top);
    // A quad without width or height is refused. The tolerance for rounding grows with the box:
    // 100 by 50 pixels is 5000, which allows a difference of 0.5.
    if (box <= 0 || std::fabs(area(quad[0], quad[1], quad[2]) + area(quad[3], quad[4], quad[5]) -
                              box) > box * 1e-4f) {
        return std::nullopt;
    }
    return Rectangle{{left, top, right - left, bottom - top}, first.color};
}

void DrawListRenderer::DrawRectangle(const Rectangle& rectangle, SDL_Texture* texture) {
    const SDL_Color& c = rectangle.color;
    if (texture) {
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        SDL_RenderCopyF(renderer, texture, nullptr, &rectangle.rect);
        // The tint is state on the texture itself, so it is put back to neutral and does not carry
        // over to later draws of the picture.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    } else {
        SDL_SetRenderDrawBlendMode(renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer, &rectangle.rect);
        // Render sets blending once for the frame, so an opaque fill must switch it back on for
        // what follows.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
    ++calls;
}

// Fills the target with the clear colour, or only a frame around the first item when that is an
// opaque plain rectangle. Blending is off and alpha is forced to 255, so the old picture is
// replaced and not mixed in.
void DrawListRenderer::Clear(const Engine::DrawList& list) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    const SDL_Color clear = ToSdl(clearColor);
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, 255);
    // A screen is mostly its background; filling it twice is a third of a software frame.
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    if (!list.items.empty() && list.items.front().kind == Engine::DrawKind::Mesh &&
        list.items.front().picture.empty() && list.items.front().indexCount == 6 &&
        static_cast<std::size_t>(list.items.front().firstIndex) + 6 <= indices.size()) {
        // A translucent rectangle does not qualify, since the previous frame would show through
        // it.
        if (const auto first = AsRectangle(list.items.front(), false);
            first && first->color.a == 255) {
            // Only the pixels outside it, and a pixel more at each edge for the rounding: the
            // rectangle is drawn over them next.
            const float w = static_cast<float>(width);
            const float h = static_cast<float>(height);
            // With a rectangle from x 100.3 to 700.3 on a target 800 wide, left is 102 and right
            // is 699, so the side bars reach slightly under its edges. Using left and top as the
            // lower limits keeps the middle from getting a negative size when the rectangle is
            // tiny or off screen.
            const float left = std::clamp(std::ceil(first->rect.x) + 1, 0.0f, w);
            const float top = std::clamp(std::ceil(first->rect.y) + 1, 0.0f, h);
            const float right = std::clamp(std::floor(first->rect.x + first->rect.w) - 1, left, w);
            const float bottom = std::clamp(std::floor(first->rect.y + first->rect.h) - 1, top, h);
            // The top and bottom bars take the full width and the side bars only the height
            // between them, so the bars do not overlap.
            const SDL_FRect bars[4] = {{0, 0, w, top},
                                       {0, bottom, w, h - bottom},
                                       {0, top, left, bottom - top},
                                       {right, top, w - right, bottom - top}};
            for (const SDL_FRect& bar : bars) {
                if (bar.w > 0 && bar.h > 0) {
                    SDL_RenderFillRectF(renderer, &bar);
                }
            }
            return;
        }
    }
    SDL_RenderClear(renderer);
}

void DrawListRenderer::DrawText(const Engine::DrawItem& item, const Engine::Camera& camera) {
    if (!item.text) {
        return;
    }
    const TextBlock block = texts.Get(*item.text);
    if (!block.texture) {
        return;
    }
    Engine::Vec2 corners[4];
    for (int i = 0; i < 4; ++i) {
        corners[i] = camera.WorldToScreen(item.textCorners[static_cast<std::size_t>(i)]);
    }
    // Upright at its own size, the text lands on whole pixels and stays sharp, and is one
    // rectangle copy.
    const float bw = static_cast<float>(block.width);
    const float bh = static_cast<float>(block.height);
    const SDL_Color color = ToSdl(item.color);
    // The top edge must be level, the left edge vertical, and the size within half a pixel of the
    // texture's. A block 120 wide with corners at x 40.3 and 160.5 measures 120.2 and is copied to
    // x 40 at width 120; scaled to 180 it takes the quad below. A mirrored label has a negative
    // width and fails too.
    if (std::fabs(corners[1].y - corners[0].y) < 0.01f &&
        std::fabs(corners[3].x - corners[0].x) < 0.01f &&
        std::fabs(corners[1].x - corners[0].x - bw) < 0.5f &&
        std::fabs(corners[3].y - corners[0].y - bh) < 0.5f) {
        const SDL_FRect rect{std::round(corners[0].x), std::round(corners[0].y), bw, bh};
        // The tint may stay on the texture: this path sets it before each copy, and the quad path
        // resets it.
        SDL_SetTextureColorMod(block.texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(block.texture, color.a);
        SDL_RenderCopyF(renderer, block.texture, nullptr, &rect);
        ++calls;
        return;
    }
    // Corner 0 takes the texture's top left, and the others follow clockwise around the texture,
    // so the label turns and stretches with its corners.
    const SDL_Vertex quad[4] = {
        {ToPoint(corners[0]), color, {0, 0}},
        {ToPoint(corners[1]), color, {1, 0}},
        {ToPoint(corners[2]), color, {1, 1}},
        {ToPoint(corners[3]), color, {0, 1}},
    };
    // Two triangles that share the diagonal from corner 0 to corner 2.
    static constexpr int QuadIndices[6] = {0, 1, 2, 2, 3, 0};
    SDL_SetTextureColorMod(block.texture, 255, 255, 255);  // the vertices carry the colour
    SDL_SetTextureAlphaMod(block.texture, 255);
    SDL_RenderGeometry(renderer, block.texture, quad, 4, QuadIndices, 6);
    ++calls;
}

}  // namespace Sdl
