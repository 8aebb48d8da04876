#pragma once

// Draws the engine's draw list with an SDL renderer.
//  [x] Coloured and textured meshes at any rotation through SDL_RenderGeometry, neighbouring
//      meshes with one texture in one call.
//  [x] Upright one-colour quads as filled or copied rectangles (several times faster on the
//      software renderer), without blending when opaque.
//  [x] Texts as cached text textures (TextRenderer) following the label's rectangle, rotation
//      and scale.
//  [x] The canvas letterboxed by the scene's camera; outside it the clear colour.

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/math/Color.h"
#include "engine/ui/DrawList.h"
#include "platform/sdl/FontFace.h"
#include "platform/sdl/PictureCache.h"
#include "platform/sdl/TextRenderer.h"

namespace Sdl {

// Draws the engine's draw list with an SDL renderer: every mesh (coloured or textured, at any
// rotation) through SDL_RenderGeometry, runs of neighbouring meshes with one texture in one
// call, and every label as its cached text texture on a quad that follows the label's
// rectangle, rotation and scale. An upright one-colour quad (a background, a panel) is a
// filled or copied rectangle instead, which the software renderer draws several times
// faster than two triangles, without blending when it is opaque. A loupe draws the items
// before it again, magnified and clipped to its rectangle. Geometry goes from world space to
// screen pixels through the scene's camera, which letterboxes the canvas; outside it the clear
// colour shows.
class DrawListRenderer {
public:
    // `font` is what labels are measured and drawn with (see LoadFont()).
    DrawListRenderer(SDL_Renderer* renderer, const Engine::FileSource* assets,
                     std::unique_ptr<FontFace> font);
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    // Clears the target and draws the list (does not present).
    void Render(const Engine::DrawList& list, const Engine::Camera& camera);

    void SetClearColor(Engine::Color color) { clearColor = color; }
    PictureCache& Pictures() { return pictures; }
    TextRenderer& Texts() { return texts; }
    // The face, also the measurer a scene drawn here lays its text out with.
    FontFace& Font() { return *font; }
    // SDL_RenderGeometry calls of the last frame.
    std::size_t GeometryCalls() const { return calls; }

private:
    void FlushMeshes(SDL_Texture* texture, std::size_t firstIndex, std::size_t count);
    struct Rectangle {
        SDL_FRect rect;
        SDL_Color color;
    };
    // The item as an upright quad of one colour (with its picture the right way round), or
    // none.
    std::optional<Rectangle> AsRectangle(const Engine::DrawItem& item, bool textured) const;
    void DrawRectangle(const Rectangle& rectangle, SDL_Texture* texture);
    // Clears what the first item will not paint over.
    void Clear(const Engine::DrawList& list);
    void DrawText(const Engine::DrawItem& item, const Engine::Camera& camera);
    // The screen rectangle a clipped item is drawn in; none for an item drawn everywhere.
    static std::optional<SDL_Rect> ClipOf(const Engine::DrawItem& item,
                                          const Engine::Camera& camera);

    SDL_Renderer* renderer;
    PictureCache pictures;
    std::unique_ptr<FontFace> font;
    TextRenderer texts;
    Engine::Color clearColor{0, 0, 0, 1};
    Engine::DrawList expanded;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::size_t calls = 0;
};

}  // namespace Sdl
