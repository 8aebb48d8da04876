#include "platform/sdl/FrontEnd.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/audio/HeadlessMusicOutput.h"
#include "engine/audio/MusicClock.h"
#include "engine/log/Console.h"
#include "engine/runtime/QuitHooks.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "host/DrawListHash.h"
#include "host/ScreenFit.h"
#include "platform/sdl/DrawListRenderer.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/InputTranslator.h"
#include "platform/sdl/SdlError.h"
#include "platform/sdl/SdlPlatform.h"

namespace Sdl {

namespace {

constexpr double FrameSeconds = 1.0 / 60.0;
// A long stall (a dragged window, a debugger) counts as this much game time at most.
constexpr double LongestFrame = 0.25;
constexpr int IdleWaitMilliseconds = 100;

}  // namespace

FrontEnd::Session::Session(bool offscreen) {
    if (offscreen) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
    }
    // A mouse is a mouse: no made-up touches (made-up mice are dropped by the input side).
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown LandscapeLeft LandscapeRight");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Draw at the screen's own pixels on Windows too, not a blurred stretch of fewer.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        const std::string reason = LastError();
        SDL_Quit();
        throw FrontEndError("cannot start the video system: " + reason);
    }
    if (TTF_Init() != 0) {
        Engine::Console::Error("cannot start the font library: {0}", LastError());
    }
}

FrontEnd::Session::~Session() {
    while (TTF_WasInit() > 0) {
        TTF_Quit();
    }
    SDL_Quit();
}

FrontEnd::FrontEnd(const FrontEndOptions& chosen)
    : options(chosen),
      session(chosen.offscreen),
      assets(std::make_shared<RwFileSource>(chosen.assetDirectory)),
      input(std::make_unique<InputTranslator>()) {
    // Drivers without a real event wait (no display at all) would make SDL poll every
    // millisecond while the game idles; the front end polls them coarsely itself.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const bool realDisplay = driver != "dummy" && driver != "offscreen";
    waitsNatively = realDisplay;
    // With no display SDL settles on a driver that shows nothing, and the game would run on in
    // a window nobody can see. Unless that was asked for (offscreen, or SDL_VIDEODRIVER), say so.
    if (!realDisplay && !options.offscreen && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
        throw FrontEndError("no display to show the window on (SDL found only its \"" + driver +
                            "\" video driver)");
    }

    int width = std::clamp(options.windowWidth, 64, 16384);
    int height = std::clamp(options.windowHeight, 64, 16384);
    // A tall window on a short screen (a laptop) shrinks to fit, keeping its shape.
    SDL_Rect usable{};
    if (realDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 &&
        usable.h > 0) {
        const double fit = std::min({1.0, 0.95 * usable.w / width, 0.9 * usable.h / height});
        width = std::max(64, static_cast<int>(width * fit));
        height = std::max(64, static_cast<int>(height * fit));
    }
    window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) {
        throw FrontEndError("cannot open a window: " + LastError());
    }
    SDL_SetWindowMinimumSize(window.get(), 180, 320);
    CreateRenderer();

    drawer = std::make_unique<DrawListRenderer>(renderer.get(), assets.get(),
                                                LoadFont(options.fontFile));
    drawer->SetClearColor(options.clearColor);
    StartMusic();
    ApplyPlatform();

    scene = std::make_unique<Engine::Scene>();
    // The input systems first, so pointer events and key actions run before anything else.
    Engine::EventSystem::Of(*scene);
    Host::KeyActions::Of(*scene);
    // Labels measure their text with the font they are drawn with, so what is laid out is
    // what shows.
    Engine::Canvas::Of(*scene).SetTextMeasurer(&drawer->Font());
    scene->System<Engine::MusicClock>();
    FitCanvas();
    Engine::MusicOutput::SetCurrent(music.get());
    if (effects) {
        Engine::EffectOutput::SetCurrent(effects.get());
    }
}

void FrontEnd::WindowDeleter::operator()(SDL_Window* w) const {
    SDL_DestroyWindow(w);
}

void FrontEnd::RendererDeleter::operator()(SDL_Renderer* r) const {
    SDL_DestroyRenderer(r);
}

PictureCache& FrontEnd::Pictures() {
    return drawer->Pictures();
}

FrontEnd::~FrontEnd() {
    Shutdown();
    scene.reset();
    if (&Engine::MusicOutput::Current() == music.get()) {
        Engine::MusicOutput::SetCurrent(nullptr);
    }
    if (effects && &Engine::EffectOutput::Current() == effects.get()) {
        Engine::EffectOutput::SetCurrent(nullptr);
    }
}

void FrontEnd::CreateRenderer() {
    const bool wantSoftware = options.software || options.offscreen;
    SDL_Renderer* made = nullptr;
    if (!wantSoftware) {
        made = SDL_CreateRenderer(window.get(), -1,
                                  SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!made) {
            Engine::Console::Info("no GPU renderer ({0}); drawing in software", LastError());
        }
    }
    if (!made) {
        made = SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE);
    }
    if (!made) {
        throw FrontEndError("cannot make a renderer: " + LastError());
    }
    renderer.reset(made);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(made, &info) == 0) {
        software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        // The software renderer claims vsync but presents at once.
        vsync = !software && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
}

void FrontEnd::StartMusic() {
    if (options.offscreen) {
        // Offscreen runs are deterministic: music plays by game time, not by a sound card.
        music = std::make_unique<Engine::HeadlessMusicOutput>();
        return;
    }
    auto mixer = std::make_unique<MixerMusicOutput>(*assets);
    mixerMusic = mixer.get();
    music = std::move(mixer);
    auto sounds = std::make_unique<MixerEffectOutput>(*assets);
    mixerEffects = sounds.get();
    effects = std::move(sounds);
}

void FrontEnd::OpenAudio() {
    audio = std::make_unique<AudioDevice>();
    mixerMusic->Attach(*audio);
    if (mixerEffects) {
        mixerEffects->Attach(*audio);
    }
}

void FrontEnd::FitCanvas() {
    int pixelsWide = 0;
    int pixelsHigh = 0;
    int pointsWide = 0;
    int pointsHigh = 0;
    SDL_GetRendererOutputSize(renderer.get(), &pixelsWide, &pixelsHigh);
    SDL_GetWindowSize(window.get(), &pointsWide, &pointsHigh);
    if (pixelsWide < 1 || pixelsHigh < 1) {
        return;  // minimised
    }
    outputWidth = pixelsWide;
    outputHeight = pixelsHigh;
    const Engine::Vec2 pixels{static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh)};
    input->SetScale({pixels.x / static_cast<float>(std::max(pointsWide, 1)),
                     pixels.y / static_cast<float>(std::max(pointsHigh, 1))},
                    pixels);
    Host::FitScreen(*scene, pixels);
    // The drag threshold is measured in window points.
    Engine::EventSystem::Of(*scene).SetPixelsPerPoint(input->PixelsPerPoint().x);
    mustDraw = true;
}

bool FrontEnd::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            quitRequested = true;
            return false;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    FitCanvas();
                    return true;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                    mustDraw = true;
                    return true;
                default:
                    return false;
            }
        case SDL_RENDER_DEVICE_RESET:
            // Every texture is gone with the device; the caches make them again.
            drawer->Pictures().Reset();
            drawer->Texts().Reset();
            mustDraw = true;
            return true;
        case SDL_RENDER_TARGETS_RESET:
            mustDraw = true;
            return true;
        case SDL_KEYDOWN:
            if (IsFullscreenKey(event)) {
                ToggleFullscreen();
                return true;
            }
            return input->Translate(event, Engine::EventSystem::Of(*scene), Keys());
        default:
            return input->Translate(event, Engine::EventSystem::Of(*scene), Keys());
    }
}

bool FrontEnd::IsFullscreenKey(const SDL_Event& event) {
    if (event.key.repeat != 0) {
        return false;
    }
    const SDL_Keycode key = event.key.keysym.sym;
    const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
    return key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER));
}

void FrontEnd::ToggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN) != 0;
    // The desktop's own mode: no mode switch, and the layout follows the screen's shape.
    if (SDL_SetWindowFullscreen(window.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Engine::Console::Warning("cannot switch full screen: {0}", LastError());
    }
    FitCanvas();
}

bool FrontEnd::IsFullscreen() const {
    return (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

double FrontEnd::MeasureDelta() {
    const Uint64 now = SDL_GetPerformanceCounter();
    const Uint64 before = std::exchange(lastCounter, now);
    if (frames == 0) {
        return FrameSeconds;  // the set-up before the first frame is no game time
    }
    const double seconds =
        static_cast<double>(now - before) / static_cast<double>(SDL_GetPerformanceFrequency());
    return std::clamp(seconds, 0.0, LongestFrame);
}

void FrontEnd::Frame() {
    if (mixerMusic && !audio && drawn > 0) {
        OpenAudio();  // the first frame is on screen; now the audio stack may load
    }
    bool hadInput = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        hadInput = Handle(event) || hadInput;
    }
    const double dt = options.offscreen ? FrameSeconds : MeasureDelta();
    scene->Step(static_cast<float>(dt));
    ++frames;

    const Engine::DrawList& list = Engine::Canvas::Of(*scene).GetDrawList();
    const std::uint64_t hash = Host::HashDrawList(list);
    const bool unchanged = hash == lastHash && !mustDraw;
    lastHash = hash;
    if (options.offscreen || !unchanged || captureRequested) {
        drawer->Render(list, scene->GetCamera());
        if (captureRequested) {
            captureRequested = false;
            capture = ReadPixels(renderer.get());
            if (!capture) {
                Engine::Console::Error("cannot read the frame back: {0}", LastError());
            }
        }
        SDL_RenderPresent(renderer.get());
        ++drawn;
        mustDraw = false;
    }
    stillFrames = unchanged && !hadInput ? stillFrames + 1 : 0;
}

bool FrontEnd::Idle() const {
    return stillFrames >= 2 && Engine::Tweens::ActiveCount(*scene) == 0;
}

void FrontEnd::WaitForEvent(int milliseconds) {
    if (waitsNatively) {
        SDL_WaitEventTimeout(nullptr, milliseconds);
        return;
    }
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 end =
        SDL_GetPerformanceCounter() + frequency * static_cast<Uint64>(milliseconds) / 1000;
    for (;;) {
        SDL_PumpEvents();
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
            return;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now >= end) {
            return;
        }
        const auto left = static_cast<Uint32>((end - now) * 1000 / frequency);
        SDL_Delay(std::clamp<Uint32>(left, 1, 10));
    }
}

void FrontEnd::Run() {
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    while (!quitRequested) {
        if (!options.offscreen && Idle()) {
            WaitForEvent(IdleWaitMilliseconds);
        }
        const Uint64 start = SDL_GetPerformanceCounter();
        Frame();
        // Paced to 60 frames a second by the clock: a present that waits for the display
        // leaves nothing to wait here, one that does not (software, or a faster display)
        // would otherwise spin.
        if (options.offscreen || Idle() || quitRequested) {
            continue;
        }
        const Uint64 next =
            start + static_cast<Uint64>(static_cast<double>(frequency) * FrameSeconds);
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now < next) {
            SDL_Delay(static_cast<Uint32>((next - now) * 1000 / frequency));
        }
    }
}

std::optional<Pixels> FrontEnd::TakeCapture() {
    return std::exchange(capture, std::nullopt);
}

void FrontEnd::Shutdown() {
    if (shutDown) {
        return;
    }
    shutDown = true;
    Engine::QuitHooks::Run();
}

}  // namespace Sdl
