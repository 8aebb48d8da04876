/*
 * Turns a draw list into WebGL draw calls in two phases: Render first fills vertex, index and
 * batch lists in memory, then uploads them and issues one call per batch that is left to draw.
 * Meshes use the list's own indices, and texts append glyph quads behind them, so both share one
 * vertex buffer and one shader program, with a flag per batch choosing between them. The
 * constructor only starts the shader build; Verify must succeed before a uniform can be set, so
 * Render begins with it. The GL calls, those of the destructor included, need the context the
 * objects were made in.
 */
#include "platform/web/GlRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "engine/core/RectTransform.h"
#include "engine/image/ImageError.h"
#include "engine/image/Texture.h"
#include "engine/log/Console.h"
#include "engine/resources/FileSource.h"
#include "engine/ui/LoupePass.h"
#include "platform/web/FontAtlas.h"

namespace Web {

namespace {

// The #version line must be the very first text of the source, so nothing may come between the
// opening bracket and it. Positions arrive in pixels from the top left and y is flipped for GL: on
// an 800 x 600 screen, (200, 150) becomes (-0.5, 0.5).
constexpr const char* VertexShader = R"(#version 300 es
in vec2 position;
in vec4 color;
in vec2 uv;
uniform vec2 screen;
out vec4 tint;
out vec2 at;
void main() {
    vec2 clip = position / screen * 2.0 - 1.0;
    gl_Position = vec4(clip.x, -clip.y, 0.0, 1.0);
    tint = color;
    at = uv;
}
)";

// A one-channel texture samples as (r, 0, 0, 1), so multiplying by it would strip green and blue
// from the tint. With coverage on, red therefore scales only the alpha. Otherwise the texel
// multiplies the tint, and a white one leaves it unchanged.
constexpr const char* FragmentShader = R"(#version 300 es
precision mediump float;
in vec4 tint;
in vec2 at;
uniform sampler2D picture;
uniform bool coverage;
out vec4 color;
void main() {
    vec4 texel = texture(picture, at);
    color = coverage ? vec4(tint.rgb, tint.a * texel.r) : tint * texel;
}
)";

std::uint8_t Channel(float value) {
    if (!(value > 0)) {
        return 0;  // also NaN
    }
    // Adding a half rounds to the nearest step, as the cast alone cuts off: 0.5 gives 128. Values
    // from 1 up stop at 255 before the cast, which could not hold them.
    return value >= 1 ? 255 : static_cast<std::uint8_t>(value * 255.0f + 0.5f);
}

// Compiled while the page goes on: its status is asked for only later (GlRenderer::Verify), as
// asking waits for the compiler.
unsigned Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// Asking for the status waits until the compiler is done. The log starts zeroed, so it is a valid
// empty string even if the driver writes nothing, and a longer message is cut to fit.
void CheckCompiled(unsigned shader) {
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        throw std::runtime_error(std::string("a shader does not compile: ") + log);
    }
}

unsigned MakeTexture(int width, int height, GLenum format, const void* pixels) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows are tightly packed. With GL's default alignment of 4, a one-channel row 3 pixels wide
    // would be read as 4 bytes, and each following row would shift.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, format == GL_RED ? GL_R8 : GL_RGBA8, width, height, 0, format,
                 GL_UNSIGNED_BYTE, pixels);
    // There is a single level and no mipmaps, and the default minifying filter needs them: without
    // this line the texture would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

}  // namespace

GlRenderer::GlRenderer(const Engine::FileSource& source, FontAtlas& face)
    : assets(source), font(face) {
    vertexShader = Compile(GL_VERTEX_SHADER, VertexShader);
    fragmentShader = Compile(GL_FRAGMENT_SHADER, FragmentShader);
    program = glCreateProgram();
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    // Locations take effect at linking, so they are bound before it. The numbers 0, 1 and 2 must
    // match the attribute pointers set below.
    glBindAttribLocation(program, 0, "position");
    glBindAttribLocation(program, 1, "color");
    glBindAttribLocation(program, 2, "uv");
    glLinkProgram(program);

    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // The vertex array records this binding, and each attribute pointer below records the array
    // buffer bound at that moment, so both buffers are bound first.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    // Normalised: the shader sees bytes 0 to 255 as 0.0 to 1.0.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));

    // Stands in wherever a mesh has no picture, so plain colours need no shader of their own.
    const std::uint8_t opaqueWhite[4] = {255, 255, 255, 255};
    white = MakeTexture(1, 1, GL_RGBA, opaqueWhite);
    atlasTexture =
        MakeTexture(FontAtlas::AtlasSide, FontAtlas::AtlasSide, GL_RED, font.AtlasPixels().data());
    // The result is dropped on purpose: the texture was just made from the current pixels, so a
    // change noted until now needs no second upload.
    font.TakeChanged();
}

// Does its work once. On a throw, verified stays false and the shader handles stay set, so a later
// call checks again and the destructor still frees them.
void GlRenderer::Verify() {
    if (verified) {
        return;
    }
    CheckCompiled(vertexShader);
    CheckCompiled(fragmentShader);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        throw std::runtime_error("the shaders do not link");
    }
    screenUniform = glGetUniformLocation(program, "screen");
    coverageUniform = glGetUniformLocation(program, "coverage");
    // GL only marks an attached shader for deletion and keeps it as long as the program holds it.
    // Zeroing the handles keeps the destructor from deleting them again.
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    vertexShader = fragmentShader = 0;
    verified = true;
}

GlRenderer::~GlRenderer() {
    if (vertexShader != 0) {
        glDeleteShader(vertexShader);
        glDeleteShader(fragmentShader);
    }
    for (const auto& [name, texture] : pictures) {
        // Pictures that failed to load share the white texture, which is deleted once after the
        // loop.
        if (texture != 0 && texture != white) {
            glDeleteTextures(1, &texture);
        }
    }
    glDeleteTextures(1, &white);
    glDeleteTextures(1, &atlasTexture);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &indexBuffer);
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteProgram(program);
}

// Gives the texture for a name, loading it on the first request. The result is kept either way: a
// failed picture is stored as white, so later frames neither read the file nor report the error
// again.
unsigned GlRenderer::Picture(std::string_view name) {
    if (name.empty()) {
        return white;
    }
    if (const auto found = pictures.find(name); found != pictures.end()) {
        return found->second;
    }
    unsigned texture = white;
    try {
        const auto bytes = assets.Read(name);
        if (!bytes) {
            // Thrown so that a missing file takes the same path as one that does not decode.
            throw Engine::ImageError("no such picture");
        }
        const Engine::Texture decoded = Engine::Texture::Decode(
            {reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()});
        texture = MakeTexture(decoded.Width(), decoded.Height(), GL_RGBA, decoded.Pixels().data());
    } catch (const std::exception& error) {
        Engine::Console::Error("cannot load the picture \"{0}\": {1}", name, error.what());
    }
    pictures.emplace(std::string(name), texture);
    return texture;
}

// Joins a range to the last batch when texture, mode and clip agree and the indices follow on
// directly: 0 to 5 and then 6 to 8 become one batch of 9. Only the last batch is considered, as
// joining an earlier one would change what is drawn over what.
void GlRenderer::AddBatch(unsigned texture, bool coverage, std::uint32_t first, std::uint32_t count,
                          Clip clip) {
    if (count == 0) {
        return;
    }
    if (!batches.empty()) {
        Batch& last = batches.back();
        if (last.texture == texture && last.coverage == coverage && last.clip == clip &&
            last.first + last.count == first) {
            last.count += count;
            return;
        }
    }
    batches.push_back({texture, coverage, first, count, clip});
}

GlRenderer::Clip GlRenderer::ClipOf(const Engine::DrawItem& item, const Engine::Camera& camera) {
    const std::optional<Engine::PixelClip> clip = Engine::ScreenClipOf(item, camera);
    if (!clip) {
        // The default clip has width -1, meaning everywhere. That differs from a clip of width 0,
        // which hides the item.
        return {};
    }
    return {clip->x, clip->y, clip->width, clip->height};
}

void GlRenderer::AddText(const Engine::DrawItem& item, const Engine::Camera& camera) {
    const Engine::TextLayout& layout = *item.text;
    if (layout.Empty() || !font.Usable()) {
        return;
    }
    Engine::Vec2 corner[4];
    for (std::size_t i = 0; i < 4; ++i) {
        corner[i] = camera.WorldToScreen(item.textCorners[i]);
    }
    const float width = static_cast<float>(layout.width);
    const float height = static_cast<float>(layout.height);
    // Screen pixels per layout pixel along the text's own axes, so rotation and scale are both
    // contained. A layout 200 wide whose top edge runs from (10, 20) to (410, 20) gives across =
    // (2, 0).
    Engine::Vec2 across{(corner[1].x - corner[0].x) / width, (corner[1].y - corner[0].y) / width};
    Engine::Vec2 down{(corner[3].x - corner[0].x) / height, (corner[3].y - corner[0].y) / height};
    Engine::Vec2 origin = corner[0];
    // Upright at its own size: on whole pixels, so every glyph is drawn texel for pixel.
    const bool upright = std::fabs(across.x - 1) < 0.01f && std::fabs(across.y) < 0.01f &&
                         std::fabs(down.x) < 0.01f && std::fabs(down.y - 1) < 0.01f;
    if (upright) {
        across = {1, 0};
        down = {0, 1};
        origin = {std::round(origin.x), std::round(origin.y)};
    }
    auto place = [&](float x, float y) {
        return Engine::Vec2{origin.x + across.x * x + down.x * y,
                            origin.y + across.y * x + down.y * y};
    };
    const Vertex tint{0,
                      0,
                      Channel(item.color.r),
                      Channel(item.color.g),
                      Channel(item.color.b),
                      Channel(item.color.a),
                      0,
                      0};
    constexpr float Texel = 1.0f / FontAtlas::AtlasSide;
    const auto first = static_cast<std::uint32_t>(indices.size());
    for (const Engine::TextLine& line : layout.lines) {
        for (const Engine::TextPiece& piece : layout.PiecesOf(line)) {
            // The pen is kept in 64ths of a pixel and rounded only for placing, so errors do not
            // add up. Two advances of 672 (10.5 pixels) put the next glyphs at 11 and 21; rounding
            // each advance would reach 22.
            long long pen64 = static_cast<long long>(piece.x) * 64;
            for (std::size_t at = 0; at < piece.text.size();) {
                // Moves `at` past the code point it reads, which is why the loop has no step of
                // its own.
                const char32_t code = NextCodePoint(piece.text, at);
                const FontAtlas::Glyph& glyph = font.Rasterised(code, piece.pixels);
                const auto pen = static_cast<int>((pen64 + 32) / 64);
                // A glyph without pixels, such as a space, adds no quad but still moves the pen.
                if (glyph.width > 0) {
                    const float x0 = static_cast<float>(pen + glyph.left);
                    const float y0 = static_cast<float>(piece.baseline + glyph.top);
                    const float x1 = x0 + static_cast<float>(glyph.width);
                    const float y1 = y0 + static_cast<float>(glyph.height);
                    const float u0 = static_cast<float>(glyph.atlasX) * Texel;
                    const float v0 = static_cast<float>(glyph.atlasY) * Texel;
                    const float u1 = u0 + static_cast<float>(glyph.width) * Texel;
                    const float v1 = v0 + static_cast<float>(glyph.height) * Texel;
                    // Indices count from the start of the shared vertex list, which already holds
                    // the meshes and earlier glyphs.
                    const auto base = static_cast<std::uint32_t>(vertices.size());
                    const Engine::Vec2 p[4] = {place(x0, y0), place(x1, y0), place(x1, y1),
                                               place(x0, y1)};
                    const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
                    for (int i = 0; i < 4; ++i) {
                        Vertex v = tint;
                        v.x = p[i].x;
                        v.y = p[i].y;
                        v.u = uv[i][0];
                        v.v = uv[i][1];
                        vertices.push_back(v);
                    }
                    // Two triangles share the diagonal from corner 0 to corner 2.
                    for (const std::uint32_t corner : {0u, 1u, 2u, 2u, 3u, 0u}) {
                        indices.push_back(base + corner);
                    }
                }
                pen64 += glyph.advance64;
            }
        }
    }
    AddBatch(atlasTexture, true, first, static_cast<std::uint32_t>(indices.size()) - first,
             ClipOf(item, camera));
}

// Replaces the pixels inside the existing texture, so batches that already name it stay valid. It
// must run after the last text is placed and before the first draw, or new glyphs would be
// missing.
void GlRenderer::UploadAtlas() {
    if (!font.TakeChanged()) {
        return;
    }
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, FontAtlas::AtlasSide, FontAtlas::AtlasSide, GL_RED,
                    GL_UNSIGNED_BYTE, font.AtlasPixels().data());
}

void GlRenderer::Render(const Engine::DrawList& given, const Engine::Camera& camera, int width,
                        int height) {
    Verify();
    // A loupe draws what is under it again, magnified: the shared pass spells that out as
    // clipped items.
    const bool loupe = Engine::HasLoupe(given);
    if (loupe) {
        Engine::ExpandLoupes(given, expanded);
    }
    const Engine::DrawList& list = loupe ? expanded : given;
    // A text may fill the atlas and start it over part-way; then every text is placed again
    // in the new one.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Compared after the pass: if it changed, glyphs placed earlier hold coordinates into the
        // old atlas, so the lists are emptied and built again.
        const std::uint32_t generation = font.Generation();
        vertices.clear();
        indices.clear();
        batches.clear();
        // Every vertex once, in screen pixels; engine texture coordinates start at the bottom.
        for (const Engine::DrawVertex& v : list.vertices) {
            const Engine::Vec2 at = camera.WorldToScreen(v.position);
            // The v coordinate is flipped because pictures are uploaded top row first: 0.25 from
            // the bottom becomes 0.75.
            vertices.push_back({at.x, at.y, Channel(v.color.r), Channel(v.color.g),
                                Channel(v.color.b), Channel(v.color.a), v.uv.x, 1.0f - v.uv.y});
        }
        // The list's vertices and indices go in first, so its index values and each item's
        // firstIndex hold unchanged. Glyphs are appended behind them.
        indices.assign(list.indices.begin(), list.indices.end());
        for (const Engine::DrawItem& item : list.items) {
            if (item.kind == Engine::DrawKind::Text) {
                if (item.text) {
                    AddText(item, camera);
                }
                continue;
            }
            // Checked against the list's own indices, as `indices` may already hold glyphs behind
            // them. Widening before the sum keeps a huge firstIndex from wrapping round into
            // range.
            if (item.indexCount == 0 ||
                static_cast<std::size_t>(item.firstIndex) + item.indexCount > list.indices.size()) {
                continue;
            }
            if (item.kind != Engine::DrawKind::Mesh) {
                continue;
            }
            AddBatch(Picture(item.picture), false, item.firstIndex, item.indexCount,
                     ClipOf(item, camera));
        }
        if (font.Generation() == generation) {
            break;
        }
    }
    // An index past the vertices would draw garbage; such a mesh is left out whole.
    const auto vertexCount = static_cast<std::uint32_t>(vertices.size());
    for (Batch& batch : batches) {
        for (std::uint32_t i = batch.first; i < batch.first + batch.count; ++i) {
            if (indices[i] >= vertexCount) {
                batch.count = 0;
                break;
            }
        }
    }
    UploadAtlas();

    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque canvas stays opaque: a source alpha of 0.5 over
    // 1 gives 0.5 + 0.5 = 1. With the colour factors it would be 0.75, and the page could show
    // through.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program);
    glUniform2f(screenUniform, static_cast<float>(width), static_cast<float>(height));
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                 vertices.data(), GL_STREAM_DRAW);
    // This binding belongs to the vertex array, so that must be bound beforehand.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STREAM_DRAW);
    // The sampler uniform is never set and keeps its initial value 0, which is this texture unit.
    glActiveTexture(GL_TEXTURE0);
    calls = 0;
    for (const Batch& batch : batches) {
        if (batch.count == 0) {
            continue;
        }
        if (batch.clip.w >= 0 && (batch.clip.w == 0 || batch.clip.h == 0)) {
            continue;  // clipped away
        }
        if (batch.clip.w > 0) {
            glEnable(GL_SCISSOR_TEST);
            // GL measures the scissor from the bottom edge: with a height of 600, a clip at y 100
            // and 50 high starts at 450.
            glScissor(batch.clip.x, height - batch.clip.y - batch.clip.h, batch.clip.w,
                      batch.clip.h);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        glUniform1i(coverageUniform, batch.coverage ? 1 : 0);
        // The last argument is a byte offset into the index buffer, at 4 bytes an index: first = 6
        // gives 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(std::uintptr_t{batch.first} * 4));
        ++calls;
    }
    // glClear obeys the scissor too, so leaving it on would confine the next frame's clear to the
    // last clip.
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace Web
