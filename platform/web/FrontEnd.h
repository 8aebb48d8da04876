#pragma once

// The browser back end of the engine: one canvas, the scene it shows, and the frame loop.
//  [x] WebGL 2 on the page's canvas (GlRenderer); without it, a FrontEndError the page shows,
//      and shaders that do not work there are reported at the first frame (OnFailure).
//  [x] The frame loop on requestAnimationFrame: one Scene::Step of the time since the last
//      frame (at most 0.25 s of game time for a stall), drawing only when the draw list changed;
//      or, for test runs, several fixed steps a frame (SetFastForward). The first frame steps
//      in a task of its own, and the first animation frame draws.
//  [x] A hidden page stops game time and pauses the music; when it shows again the time it
//      was hidden is not counted.
//  [x] The canvas fills its box at the device's pixel ratio (checked every frame, so a zoom,
//      a rotation or a move to another screen is followed); the scene's canvas takes the
//      canvas element's shape (Host::FitScreen), so landscape gets a layout of its own.
//  [x] Pointer Events and the wheel (PointerInput), keys (KeyInput), Web Audio music
//      (WebAudioMusic) and sound effects with the device's buzzes (WebAudioEffects), the back
//      gesture over the game's own layers (BackHistory).
//  [x] Assets from the file system packed into the page's data file.
//  [x] A lost WebGL context (a phone reclaiming the graphics memory of a page in the
//      background) draws nothing until the browser restores it, then everything is made anew.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Fwd.h"
#include "engine/resources/DirectoryFileSource.h"
#include "engine/resources/Fwd.h"
#include "host/BackEnd.h"

namespace Engine {
class MusicOutput;
}  // namespace Engine

namespace Host {
class KeyActions;
}  // namespace Host

namespace Web {

class BackHistory;
class FontAtlas;
class GlRenderer;
class KeyInput;
class PointerInput;
class WebAudioEffects;
class WebAudioMusic;

// The canvas has no WebGL 2, or the renderer could not be made.
using Host::FrontEndError;

struct FrontEndOptions {
    // The canvas element, as a CSS selector.
    std::string canvas = "#canvas";
    // Where the packed assets are in the page's file system.
    std::string assetDirectory = "/assets";
};

// One per page; see the checklist above.
class FrontEnd {
public:
    // Makes the WebGL 2 context on the canvas, the renderer, the scene and its input.
    explicit FrontEnd(const FrontEndOptions& options);
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;
    ~FrontEnd();

    Host::KeyActions& Keys();
    Engine::Scene& GetScene() { return *scene; }
    PointerInput& Pointers() { return *pointers; }
    KeyInput& KeyPresses() { return *keyPresses; }
    Engine::MusicOutput& Music();
    const Engine::FileSource& Assets() const;
    std::shared_ptr<const Engine::FileSource> SharedAssets() const;

    // Starts the animation-frame loop: `beforeFrame` and `afterFrame` run around every frame
    // the page is shown.
    void Start(std::function<void()> beforeFrame = {}, std::function<void()> afterFrame = {});
    // Called with the reason when the page turns out unable to draw the game at all (its
    // shaders do not work there); the frames go on, drawing nothing.
    void OnFailure(std::function<void(const std::string&)> handler) { failed = std::move(handler); }
    enum class Drawing { Now, Later };
    // One frame at the page's clock reading `milliseconds` (what requestAnimationFrame gives);
    // Drawing::Later steps the scene and leaves the drawing to the next frame.
    void Frame(double milliseconds, Drawing drawing = Drawing::Now);
    // Test runs that need not be watched in real time: each animation frame runs `steps` game
    // frames of exactly 1/60 s (and draws the last); 0 goes back to the page's clock.
    void SetFastForward(int steps) { fastForward = steps > 0 ? steps : 0; }

    // What the last frame took on the page's main thread (steps and drawing), in milliseconds.
    double LastFrameMilliseconds() const { return lastFrameMilliseconds; }
    // Frames run and drawn so far.
    std::uint64_t FrameCount() const { return frames; }
    std::uint64_t DrawnCount() const { return drawn; }

private:
    void FitCanvas();
    void Draw();
    void SetHidden(bool hidden);
    static void OnFirstStep(void* user);
    static int OnContextLost(int, const void*, void* user);
    static int OnContextRestored(int, const void*, void* user);

    FrontEndOptions options;
    std::shared_ptr<Engine::DirectoryFileSource> assets;
    std::unique_ptr<FontAtlas> font;
    std::unique_ptr<GlRenderer> renderer;
    std::unique_ptr<WebAudioMusic> music;
    std::unique_ptr<WebAudioEffects> effects;
    std::unique_ptr<Engine::Scene> scene;
    std::unique_ptr<PointerInput> pointers;
    std::unique_ptr<KeyInput> keyPresses;
    std::unique_ptr<BackHistory> backHistory;
    std::function<void()> beforeFrame;
    std::function<void()> afterFrame;
    std::function<void(const std::string&)> failed;
    std::uint64_t lastHash = 0;
    std::uint64_t frames = 0;
    std::uint64_t drawn = 0;
    double lastMilliseconds = -1;
    double lastFrameMilliseconds = 0;
    int width = 0;
    int height = 0;
    int fastForward = 0;
    bool hidden = false;
    bool contextLost = false;
    bool mustDraw = true;
};

}  // namespace Web
