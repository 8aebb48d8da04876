#pragma once

// Draws the engine's draw list with WebGL 2 (OpenGL ES 3.0).
//  [x] Coloured and textured meshes at any rotation, in draw order, one vertex upload a frame,
//      neighbouring meshes with one texture in one draw call.
//  [x] Group opacity and colour from the draw list's final vertex colours; straight alpha.
//  [x] Pictures from the assets (PNG, JPEG through the engine's decoder), made on first use;
//      one that cannot be loaded is one console error and draws as its plain colour.
//  [x] Texts as glyph quads from the font's atlas, following the label's rotation and scale;
//      upright texts land on whole pixels and stay crisp.
//  [x] The canvas letterboxed by the scene's camera; outside it the clear colour.
//  [x] Loupes: the items before one drawn again, magnified, scissored to its rectangle.
//  [x] After a lost context the front end makes a new renderer (every GL object anew).

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/math/Color.h"
#include "engine/resources/Fwd.h"
#include "engine/ui/DrawList.h"

namespace Web {

class FontAtlas;

class GlRenderer {
public:
    // Needs the WebGL 2 context current.
    GlRenderer(const Engine::FileSource& assets, FontAtlas& font);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Waits for the shaders the constructor handed to the browser, and throws std::runtime_error
    // when they do not compile or link. Best called just before the first Render (which calls it
    // otherwise): the browser compiles them meanwhile, and asking earlier waits for it.
    void Verify();
    // Clears the drawing buffer of `width` x `height` pixels and draws the list (Verify first).
    void Render(const Engine::DrawList& list, const Engine::Camera& camera, int width, int height);
    void SetClearColor(Engine::Color color) { clearColor = color; }

    // Draw calls of the last frame.
    std::size_t DrawCalls() const { return calls; }

private:
    struct Vertex {
        float x, y;
        std::uint8_t r, g, b, a;
        float u, v;
    };
    // Where a batch may draw, in screen pixels from the top left; w < 0 for everywhere.
    struct Clip {
        int x = 0, y = 0, w = -1, h = 0;
        bool operator==(const Clip&) const = default;
    };
    struct Batch {
        unsigned texture;
        bool coverage;  // the texture is the glyph atlas: its red channel is the alpha
        std::uint32_t first;
        std::uint32_t count;
        Clip clip;
    };

    unsigned Picture(std::string_view name);
    void AddBatch(unsigned texture, bool coverage, std::uint32_t first, std::uint32_t count,
                  Clip clip);
    static Clip ClipOf(const Engine::DrawItem& item, const Engine::Camera& camera);
    void AddText(const Engine::DrawItem& item, const Engine::Camera& camera);
    void UploadAtlas();

    const Engine::FileSource& assets;
    FontAtlas& font;
    Engine::Color clearColor{0.05f, 0.05f, 0.06f, 1};
    unsigned program = 0;
    unsigned vertexShader = 0;
    unsigned fragmentShader = 0;
    bool verified = false;
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    unsigned white = 0;
    unsigned atlasTexture = 0;
    int screenUniform = -1;
    int coverageUniform = -1;
    std::map<std::string, unsigned, std::less<>> pictures;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Batch> batches;
    Engine::DrawList expanded;
    std::size_t calls = 0;
};

}  // namespace Web
