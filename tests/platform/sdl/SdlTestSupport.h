/*
 * Helpers for tests that draw through SDL and look at the pixels. The fixture keeps a software
 * surface, an SDL renderer on it and a draw list renderer on top; a test adds nodes with Box or
 * Quad, calls Draw for one stepped and rendered frame, finds pixels with Screen and compares them
 * with Near. Resize rebuilds the three for another size while the scene and its nodes stay.
 */
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "platform/sdl/DrawListRenderer.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/RwFileSource.h"
#include "platform/sdl/Screenshot.h"

namespace SdlTest {

// The source tree's assets (ctest runs from the source root and says where it is).
inline std::string AssetDirectory() {
    const char* root = std::getenv("MATCHSTICKS_SOURCE_DIR");
    // Without the variable the path is ./assets, relative to the working directory.
    return std::string(root ? root : ".") + "/assets";
}

struct Rgb {
    int r, g, b;
};

inline Rgb ColorAt(const Sdl::Pixels& pixels, int x, int y) {
    // The packed pixel has red in its top byte and alpha in its lowest, which is dropped:
    // 0xFF8000FF gives 255, 128, 0.
    const std::uint32_t p = pixels.At(x, y);
    return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 255),
            static_cast<int>((p >> 8) & 255)};
}

inline ::testing::AssertionResult Near(const Sdl::Pixels& pixels, int x, int y, Rgb want,
                                       int tolerance = 3) {
    const Rgb got = ColorAt(pixels, x, y);
    // The tolerance holds for each channel by itself and includes its ends: with 3, a wanted 13
    // accepts 10 to 16.
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is (" << got.r << ", " << got.g << ", " << got.b
           << "), expected (" << want.r << ", " << want.g << ", " << want.b << ")";
}

// A scene drawn by the renderer into a software surface of `width` x `height` pixels, with
// the default 1080 x 1920 canvas letterboxed into it and a black clear colour.
class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_EQ(TTF_Init(), 0);
        Resize(540, 960);
    }
    void TearDown() override {
        // The canvas holds a pointer to the drawer's font and the scene outlives this call, so the
        // pointer is cleared before the drawer goes.
        Engine::Canvas::Of(scene).SetTextMeasurer(nullptr);
        drawer.reset();
        // GoogleTest calls TearDown even when SetUp failed half way, so either pointer may still
        // be null. The renderer draws into the surface and has to go first.
        if (renderer) {
            SDL_DestroyRenderer(renderer);
        }
        if (surface) {
            SDL_FreeSurface(surface);
        }
        TTF_Quit();
        SDL_Quit();
    }

    void Resize(int width, int height) {
        // The same order as in TearDown; on the first call there is nothing to free yet.
        Engine::Canvas::Of(scene).SetTextMeasurer(nullptr);
        drawer.reset();
        if (renderer) {
            SDL_DestroyRenderer(renderer);
        }
        if (surface) {
            SDL_FreeSurface(surface);
        }
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        drawer = std::make_unique<Sdl::DrawListRenderer>(renderer, &assets, Sdl::LoadFont());
        drawer->SetClearColor(Engine::Color::Black());
        // The new drawer has a font object of its own, so the canvas is pointed at it again after
        // each rebuild.
        Engine::Canvas::Of(scene).SetTextMeasurer(&drawer->Font());
        scene.SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
    }

    // A node with its rectangle centred at canvas point (x, y), y up from the bottom.
    Engine::Node& Box(const std::string& name, float x, float y, float w, float h,
                      Engine::Node* parent = nullptr) {
        Engine::Node& node = parent ? parent->CreateChild(name) : scene.CreateNode(name);
        node.Transform().SetSizeDelta({w, h});
        node.Transform().SetPosition({x, y, 0});
        return node;
    }
    Engine::Image& Quad(const std::string& name, float x, float y, float w, float h,
                        Engine::Color color, Engine::Node* parent = nullptr) {
        auto& image = Box(name, x, y, w, h, parent).AddComponent<Engine::Image>();
        image.SetColor(color);
        return image;
    }

    // Steps one frame, draws it and reads it back.
    Sdl::Pixels Draw() {
        // Each call moves the scene's time on by a sixtieth of a second, so two draws in a row may
        // differ if something is animated.
        scene.Step(1.0f / 60);
        drawer->Render(Engine::Canvas::Of(scene).GetDrawList(), scene.GetCamera());
        auto pixels = Sdl::ReadPixels(renderer);
        EXPECT_TRUE(pixels.has_value());
        // A failed read has been recorded as a test failure above; the empty picture lets the test
        // run on.
        return pixels ? std::move(*pixels) : Sdl::Pixels{};
    }

    // The screen pixel of a canvas point.
    std::pair<int, int> Screen(float x, float y) const {
        const Engine::Vec2 p = scene.GetCamera().WorldToScreen({x, y, 0});
        // The cast drops the fraction, which gives the pixel that contains the point: 270.9
        // becomes 270.
        return {static_cast<int>(p.x), static_cast<int>(p.y)};
    }

    Sdl::RwFileSource assets{AssetDirectory()};
    Engine::Scene scene;
    // Both are raw SDL handles, freed by hand in Resize and TearDown.
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Sdl::DrawListRenderer> drawer;
};

}  // namespace SdlTest
