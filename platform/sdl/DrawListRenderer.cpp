#include "platform/sdl/DrawListRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/ui/Graphic.h"

namespace Sdl {

namespace {

Uint8 Channel(float value) {
    if (!(value > 0)) {
        return 0;  // also NaN
    }
    return value >= 1 ? 255 : static_cast<Uint8>(value * 255.0f + 0.5f);
}

SDL_Color ToSdl(const Engine::Color& c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

SDL_FPoint ToPoint(Engine::Vec2 p) {
    return {p.x, p.y};
}

}  // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* target, const Engine::FileSource* assets,
                                   std::string fontData)
    : renderer(target), pictures(target, assets), texts(target, std::move(fontData)) {}

void DrawListRenderer::FlushMeshes(SDL_Texture* texture, std::size_t firstIndex,
                                   std::size_t count) {
    if (count == 0) {
        return;
    }
    SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data() + firstIndex, static_cast<int>(count));
    ++calls;
}

void DrawListRenderer::Render(const Engine::DrawList& list, const Engine::Camera& camera) {
    calls = 0;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    const SDL_Color clear = ToSdl(clearColor);
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

    // Every vertex once, in screen pixels; engine texture coordinates start at the bottom.
    vertices.clear();
    vertices.reserve(list.vertices.size());
    for (const Engine::DrawVertex& v : list.vertices) {
        vertices.push_back(
            {ToPoint(camera.WorldToScreen(v.position)), ToSdl(v.color), {v.uv.x, 1.0f - v.uv.y}});
    }
    indices.assign(list.indices.begin(), list.indices.end());

    SDL_Texture* batchTexture = nullptr;
    std::size_t batchFirst = 0;
    std::size_t batchCount = 0;
    for (const Engine::DrawItem& item : list.items) {
        if (item.kind == Engine::DrawKind::Text) {
            FlushMeshes(batchTexture, batchFirst, batchCount);
            batchCount = 0;
            DrawText(list, item, camera);
            continue;
        }
        if (item.indexCount == 0 ||
            static_cast<std::size_t>(item.firstIndex) + item.indexCount > indices.size()) {
            continue;
        }
        SDL_Texture* texture = item.picture.empty() ? nullptr : pictures.Get(item.picture);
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
    texts.EndFrame();
}

void DrawListRenderer::DrawText(const Engine::DrawList& list, const Engine::DrawItem& item,
                                const Engine::Camera& camera) {
    if (!item.graphic || item.runCount == 0 ||
        static_cast<std::size_t>(item.firstRun) + item.runCount > list.runs.size()) {
        return;
    }
    const Engine::RectTransform& rect = item.graphic->Transform();
    const Engine::Rect box = rect.LocalRect();
    // Laid out at the camera's scale in the label's own units; the label's own rotation and
    // scale then move the quad, so a scaling label keeps its texture.
    const float pixelsPerUnit = camera.Scale();
    const int wrap = static_cast<int>(std::floor(box.width * pixelsPerUnit + 0.5f));
    const TextBlock block =
        texts.Get({list.RunsOf(item), item.runCount}, item.alignment, pixelsPerUnit, wrap);
    if (!block.texture) {
        return;
    }
    const float w = static_cast<float>(block.width) / pixelsPerUnit;
    const float h = static_cast<float>(block.height) / pixelsPerUnit;
    const int column = static_cast<int>(item.alignment) % 3;
    const int row = static_cast<int>(item.alignment) / 3;  // upper, middle, lower
    const float left = column == 0   ? box.x
                       : column == 1 ? box.x + (box.width - w) * 0.5f
                                     : box.x + box.width - w;
    const float top = row == 0   ? box.y + box.height
                      : row == 1 ? box.y + (box.height + h) * 0.5f
                                 : box.y + h;
    const Engine::Affine& world = rect.LocalToWorld();
    Engine::Vec2 corners[4] = {
        camera.WorldToScreen(world.Point({left, top, 0})),
        camera.WorldToScreen(world.Point({left + w, top, 0})),
        camera.WorldToScreen(world.Point({left + w, top - h, 0})),
        camera.WorldToScreen(world.Point({left, top - h, 0})),
    };
    // Upright at its own size, the text lands on whole pixels and stays sharp.
    const float bw = static_cast<float>(block.width);
    const float bh = static_cast<float>(block.height);
    if (std::fabs(corners[1].y - corners[0].y) < 0.01f &&
        std::fabs(corners[3].x - corners[0].x) < 0.01f &&
        std::fabs(corners[1].x - corners[0].x - bw) < 0.5f &&
        std::fabs(corners[3].y - corners[0].y - bh) < 0.5f) {
        const Engine::Vec2 origin{std::round(corners[0].x), std::round(corners[0].y)};
        corners[0] = origin;
        corners[1] = {origin.x + bw, origin.y};
        corners[2] = {origin.x + bw, origin.y + bh};
        corners[3] = {origin.x, origin.y + bh};
    }
    const SDL_Color color = ToSdl(item.color);
    const SDL_Vertex quad[4] = {
        {ToPoint(corners[0]), color, {0, 0}},
        {ToPoint(corners[1]), color, {1, 0}},
        {ToPoint(corners[2]), color, {1, 1}},
        {ToPoint(corners[3]), color, {0, 1}},
    };
    static constexpr int QuadIndices[6] = {0, 1, 2, 2, 3, 0};
    SDL_RenderGeometry(renderer, block.texture, quad, 4, QuadIndices, 6);
    ++calls;
}

}  // namespace Sdl
