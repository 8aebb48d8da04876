#pragma once

// The SDL2 back end of the engine: one window, the scene it shows, and the frame loop.
//  [x] A resizable window with an SDL renderer (GPU, or software with --software); without a
//      display or a renderer, a FrontEndError the program reports.
//  [x] The frame loop: the queued SDL events, one Scene::Step of the measured time, drawing
//      and presenting only when the draw list changed; asleep until an event while nothing
//      moves, at most 60 frames a second otherwise.
//  [x] Offscreen (screenshots, tests): SDL's dummy video driver, the software renderer, fixed
//      1/60 s frames, every frame drawn, music by game time.
//  [x] The canvas takes the window's shape around the 1080 x 1920 reference (Host::FitScreen),
//      laid out again when the window changes size; F11 or Alt+Enter toggles full screen.
//  [x] Mouse, touch and keys (InputTranslator), SDL2_mixer music and effects (MixerMusicOutput,
//      MixerEffectOutput) on a device opened after the first frame (AudioDevice), text with
//      SDL2_ttf (TextRenderer), pictures (PictureCache), assets through SDL_RWops (RwFileSource).
//  [x] Shutdown runs the engine's quit hooks, which write the preference store.

// The SDL types stay behind this header: what includes it (the programs) does not see SDL.
struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/EffectOutput.h"
#include "engine/audio/MusicOutput.h"
#include "engine/core/Scene.h"
#include "engine/math/Color.h"
#include "host/BackEnd.h"
#include "host/KeyActions.h"
#include "platform/sdl/AudioDevice.h"
#include "platform/sdl/MixerEffectOutput.h"
#include "platform/sdl/MixerMusicOutput.h"
#include "platform/sdl/RwFileSource.h"
#include "platform/sdl/Screenshot.h"

namespace Sdl {

class DrawListRenderer;
class InputTranslator;
class PictureCache;

// The window or renderer could not be made.
using Host::FrontEndError;

struct FrontEndOptions {
    std::string title = "Matchsticks";
    int windowWidth = 540;
    int windowHeight = 960;
    // Draw in software even where a GPU renderer exists.
    bool software = false;
    // No display: SDL's dummy video driver, the software renderer, fixed 1/60 s frames, every
    // frame drawn, and music by game time. Screenshot runs and tests use it.
    bool offscreen = false;
    // Where the assets are; empty: relative to the application package (Android).
    std::string assetDirectory;
    // A TrueType file to draw text with instead of the built-in font.
    std::string fontFile;
    // What shows around the letterboxed canvas.
    Engine::Color clearColor = Host::LetterboxColor;
};

// The SDL2 front end of the engine: one window with a canvas of the window's shape (see
// Host::FitScreen), laid out again whenever the window is resized or goes full screen, the
// scene it shows, and the loop that feeds the scene SDL's input and draws its draw list.
//
// A frame (Frame()): the queued SDL events (input goes to the engine's event system and key
// actions; window changes re-fit the canvas; F11 and Alt+Enter
// toggle full screen), one Scene::Step of the measured time (fixed
// 1/60 s offscreen; the scene's music clock moves the music output along), then drawing and
// presenting if the draw list changed (always offscreen). Run() repeats frames until the window
// closes; once nothing has changed for two frames and no tween runs it sleeps until an event comes
// (at most 100 ms, so routines that wait on game time still resume); otherwise it runs at most
// 60 frames a second, by the clock (a software renderer's vsync flag is no promise).
//
// The front end installs its music output as the engine's current one: the mixer, whose
// device it opens as the frame after the first presented one begins, so that loading the
// audio stack does not delay the first picture (on the silent driver when the machine has no sound
// device); offscreen the headless output. Shutdown() runs the engine's quit hooks, which flush the
// preference store.
class FrontEnd {
public:
    explicit FrontEnd(const FrontEndOptions& options);
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    Engine::Scene& GetScene() { return *scene; }
    Host::KeyActions& Keys() { return Host::KeyActions::Of(*scene); }
    DrawListRenderer& Drawer() { return *drawer; }
    PictureCache& Pictures();
    const RwFileSource& Assets() const { return *assets; }
    std::shared_ptr<const RwFileSource> SharedAssets() const { return assets; }
    const InputTranslator& Input() const { return *input; }
    Engine::MusicOutput& Music() { return *music; }
    // The audio device, opened once the first frame is shown (nullptr before, and offscreen).
    const AudioDevice* Audio() const { return audio.get(); }
    SDL_Window* Window() const { return window.get(); }
    SDL_Renderer* Renderer() const { return renderer.get(); }
    const FrontEndOptions& Options() const { return options; }
    // The renderer draws in software.
    bool IsSoftware() const { return software; }
    bool HasVsync() const { return vsync; }
    // The renderer's output in pixels (the scene's screen size).
    int OutputWidth() const { return outputWidth; }
    int OutputHeight() const { return outputHeight; }

    // One frame (see above).
    void Frame();
    // Frames until the window closes or Quit() is called.
    void Run();
    void Quit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }
    // Nothing has changed for two frames and no tween is running.
    bool Idle() const;
    // F11 and Alt+Enter switch between the window and the whole screen.
    void ToggleFullscreen();
    bool IsFullscreen() const;

    // Reads the next drawn frame back before it is presented; TakeCapture() hands it over.
    void RequestCapture() { captureRequested = true; }
    std::optional<Pixels> TakeCapture();

    // Runs the engine's quit hooks, once (the destructor calls it too).
    void Shutdown();

    // Frames run, and frames drawn, so far.
    std::uint64_t FrameCount() const { return frames; }
    std::uint64_t DrawnCount() const { return drawn; }

private:
    // SDL's own start and end, before the first and after the last SDL object.
    class Session {
    public:
        explicit Session(bool offscreen);
        ~Session();
        Session(const Session&) = delete;
        Session& operator=(const Session&) = delete;
    };
    struct WindowDeleter {
        void operator()(SDL_Window* w) const;
    };
    struct RendererDeleter {
        void operator()(SDL_Renderer* r) const;
    };

    void CreateRenderer();
    void StartMusic();
    void OpenAudio();
    void FitCanvas();
    bool Handle(const SDL_Event& event);
    static bool IsFullscreenKey(const SDL_Event& event);
    void WaitForEvent(int milliseconds);
    double MeasureDelta();

    FrontEndOptions options;
    Session session;
    std::unique_ptr<SDL_Window, WindowDeleter> window;
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer;
    std::shared_ptr<const RwFileSource> assets;
    std::unique_ptr<DrawListRenderer> drawer;
    std::unique_ptr<AudioDevice> audio;
    std::unique_ptr<Engine::MusicOutput> music;
    // The mixer's sound effects; none offscreen (the engine's headless output counts them).
    std::unique_ptr<Engine::EffectOutput> effects;
    MixerEffectOutput* mixerEffects = nullptr;
    MixerMusicOutput* mixerMusic = nullptr;
    std::unique_ptr<Engine::Scene> scene;
    std::unique_ptr<InputTranslator> input;
    std::optional<Pixels> capture;
    std::uint64_t lastHash = 0;
    std::uint64_t frames = 0;
    std::uint64_t drawn = 0;
    std::uint64_t lastCounter = 0;
    int stillFrames = 0;
    int outputWidth = 0;
    int outputHeight = 0;
    bool software = false;
    bool vsync = false;
    bool waitsNatively = true;
    bool mustDraw = true;
    bool captureRequested = false;
    bool quitRequested = false;
    bool shutDown = false;
};

}  // namespace Sdl
