#include "platform/web/FrontEnd.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/EffectOutput.h"
#include "engine/audio/MusicClock.h"
#include "engine/core/Scene.h"
#include "engine/fonts/BuiltInFont.h"
#include "engine/log/Console.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/DirectoryFileSource.h"
#include "engine/resources/FileSource.h"
#include "engine/runtime/QuitHooks.h"
#include "engine/ui/BackStack.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Platform.h"
#include "host/DrawListHash.h"
#include "host/KeyActions.h"
#include "host/ScreenFit.h"
#include "platform/web/BackHistory.h"
#include "platform/web/FontAtlas.h"
#include "platform/web/GlRenderer.h"
#include "platform/web/KeyInput.h"
#include "platform/web/PointerInput.h"
#include "platform/web/WebAudioEffects.h"
#include "platform/web/WebAudioMusic.h"

namespace Web {

namespace {

// Also the length of a frame that has no earlier clock reading to measure from: the first one, and
// the first after the page was hidden.
constexpr double FrameSeconds = 1.0 / 60.0;
// A long stall (a debugger, a busy phone) counts as this much game time at most.
constexpr double LongestFrame = 0.25;
// The drawing buffer's largest side: beyond it a huge screen is drawn a little soft rather
// than with a buffer the phone cannot afford.
constexpr double LargestSide = 4096;

// The negative time makes Frame apply the page's hidden state and return before any step. Browsers
// stop animation frames for a hidden page, so the loop alone would not get to pause the music.
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* user) {
    static_cast<FrontEnd*>(user)->Frame(-1);  // the hidden state is read at the next frame
    (void)event;
    return EM_FALSE;
}

EM_BOOL OnAnimationFrame(double milliseconds, void* user) {
    static_cast<FrontEnd*>(user)->Frame(milliseconds);
    // Returning true keeps the animation loop going.
    return EM_TRUE;
}

// clang-format off
EM_JS(bool, PageHidden, (), {
    return document.visibilityState === 'hidden';
});

// A finger is the main pointer (a phone, a tablet): the page's own answer.
EM_JS(bool, CoarsePointer, (), {
    return !!(window.matchMedia && window.matchMedia('(pointer: coarse)').matches);
});
// clang-format on

}  // namespace

FrontEnd::FrontEnd(const FrontEndOptions& chosen)
    : options(chosen),
      assets(std::make_shared<Engine::DirectoryFileSource>(chosen.assetDirectory)) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    // No multisampling, as on the desktop: a multisampled buffer of a phone's screen costs tens
    // of megabytes and most of the time the context takes to make.
    attributes.antialias = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_LOW_POWER;
    // WebGL 2 itself has all the renderer uses; switching every extension on costs the start-up
    // a long moment.
    attributes.enableExtensionsByDefault = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(options.canvas.c_str(), &attributes);
    if (context <= 0) {
        throw FrontEndError("no WebGL 2");  // the page says it in full
    }
    emscripten_webgl_make_context_current(context);

    font = std::make_unique<FontAtlas>(Engine::BuiltInFont());
    try {
        renderer = std::make_unique<GlRenderer>(*assets, *font);
    } catch (const std::exception& error) {
        throw FrontEndError(std::string("cannot draw: ") + error.what());
    }
    renderer->SetClearColor(Host::LetterboxColor);
    music = std::make_unique<WebAudioMusic>();
    effects = std::make_unique<WebAudioEffects>(*assets, "sound");

    // A phone's browser plays by touch and has no keys to speak of; a desktop's has both a
    // mouse and keys.
    const bool touch = CoarsePointer();
    Engine::Platform::SetInput({touch, !touch});

    scene = std::make_unique<Engine::Scene>();
    // The input systems first, so pointer events and key actions run before anything else.
    Engine::EventSystem& events = Engine::EventSystem::Of(*scene);
    Host::KeyActions& keys = Host::KeyActions::Of(*scene);
    // Labels measure their text with the font they are drawn with.
    Engine::Canvas::Of(*scene).SetTextMeasurer(font.get());
    scene->System<Engine::MusicClock>();
    pointers = std::make_unique<PointerInput>(events);
    pointers->Listen(options.canvas.c_str());
    keyPresses = std::make_unique<KeyInput>(keys);
    keyPresses->Listen();
    backHistory = std::make_unique<BackHistory>(keys);
    FitCanvas();
    Engine::MusicOutput::SetCurrent(music.get());
    Engine::EffectOutput::SetCurrent(effects.get());
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
    emscripten_set_webglcontextlost_callback(options.canvas.c_str(), this, EM_FALSE,
                                             &FrontEnd::OnContextLost);
    emscripten_set_webglcontextrestored_callback(options.canvas.c_str(), this, EM_FALSE,
                                                 &FrontEnd::OnContextRestored);
}

int FrontEnd::OnContextLost(int, const void*, void* user) {
    static_cast<FrontEnd*>(user)->contextLost = true;
    Engine::Console::Warning("the page lost its WebGL context; drawing stops until it is back");
    return EM_TRUE;  // asks the browser to restore it
}

int FrontEnd::OnContextRestored(int, const void*, void* user) {
    auto& self = *static_cast<FrontEnd*>(user);
    // Every GL object went with the old context: the renderer makes its own again.
    self.renderer.reset();
    try {
        self.renderer = std::make_unique<GlRenderer>(*self.assets, *self.font);
        self.renderer->Verify();
        self.renderer->SetClearColor(Host::LetterboxColor);
        self.contextLost = false;
        self.mustDraw = true;
    } catch (const std::exception& error) {
        Engine::Console::Error("cannot draw again after the context came back: {0}", error.what());
    }
    return EM_TRUE;
}

FrontEnd::~FrontEnd() {
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    Engine::QuitHooks::Run();
    scene.reset();
    if (&Engine::MusicOutput::Current() == music.get()) {
        Engine::MusicOutput::SetCurrent(nullptr);
    }
    if (&Engine::EffectOutput::Current() == effects.get()) {
        Engine::EffectOutput::SetCurrent(nullptr);
    }
}

Host::KeyActions& FrontEnd::Keys() {
    return Host::KeyActions::Of(*scene);
}

Engine::MusicOutput& FrontEnd::Music() {
    return *music;
}

const Engine::FileSource& FrontEnd::Assets() const {
    return *assets;
}

std::shared_ptr<const Engine::FileSource> FrontEnd::SharedAssets() const {
    return assets;
}

void FrontEnd::FitCanvas() {
    double cssWidth = 0;
    double cssHeight = 0;
    emscripten_get_element_css_size(options.canvas.c_str(), &cssWidth, &cssHeight);
    double ratio = emscripten_get_device_pixel_ratio();
    if (!(ratio > 0) || !std::isfinite(ratio)) {
        ratio = 1;
    }
    double wide = std::round(cssWidth * ratio);
    double high = std::round(cssHeight * ratio);
    if (!(wide >= 1) || !(high >= 1)) {
        return;  // not laid out (yet)
    }
    const double shrink = std::min({1.0, LargestSide / wide, LargestSide / high});
    wide = std::max(1.0, std::floor(wide * shrink));
    high = std::max(1.0, std::floor(high * shrink));
    // The drag threshold is measured in CSS pixels: canvas pixels per CSS pixel.
    Engine::EventSystem::Of(*scene).SetPixelsPerPoint(static_cast<float>(wide / cssWidth));
    if (static_cast<int>(wide) == width && static_cast<int>(high) == height) {
        return;
    }
    width = static_cast<int>(wide);
    height = static_cast<int>(high);
    // The page sizes the canvas before the context is made (index.html), so the first fit
    // usually finds it right: setting a size, even the same one, makes the drawing buffer anew.
    int shownWidth = 0;
    int shownHeight = 0;
    emscripten_get_canvas_element_size(options.canvas.c_str(), &shownWidth, &shownHeight);
    if (shownWidth != width || shownHeight != height) {
        emscripten_set_canvas_element_size(options.canvas.c_str(), width, height);
    }
    Host::FitScreen(*scene, {static_cast<float>(width), static_cast<float>(height)});
    mustDraw = true;
}

// Acts on changes only, so Frame can call it every time without pausing or resuming the music
// again.
void FrontEnd::SetHidden(bool now) {
    if (now == hidden) {
        return;
    }
    hidden = now;
    if (hidden) {
        music->Pause();
        // What the game keeps is kept now: a hidden page may be closed without a word.
        Engine::PreferenceStore::Current().Flush();
    } else {
        music->Resume();
        lastMilliseconds = -1;  // the hidden time is no game time
        mustDraw = true;
    }
}

void FrontEnd::Start(std::function<void()> before, std::function<void()> after) {
    beforeFrame = std::move(before);
    afterFrame = std::move(after);
    // The first frame makes the first screens, the longest step of the start-up: it goes in a
    // task of its own, and the animation frames, which draw, follow it.
    emscripten_set_timeout(&FrontEnd::OnFirstStep, 0, this);
}

void FrontEnd::OnFirstStep(void* user) {
    auto& self = *static_cast<FrontEnd*>(user);
    self.Frame(emscripten_get_now(), Drawing::Later);
    emscripten_request_animation_frame_loop(OnAnimationFrame, &self);
}

void FrontEnd::Frame(double milliseconds, Drawing drawing) {
    SetHidden(PageHidden());
    if (hidden || milliseconds < 0) {
        return;
    }
    const double began = emscripten_get_now();
    const bool shownBefore = drawn > 0;
    FitCanvas();
    double dt = FrameSeconds;
    if (lastMilliseconds >= 0) {
        dt = std::clamp((milliseconds - lastMilliseconds) / 1000.0, 0.0, LongestFrame);
    }
    lastMilliseconds = milliseconds;
    const int steps = fastForward > 0 ? fastForward : 1;
    for (int step = 0; step < steps; ++step) {
        if (beforeFrame) {
            beforeFrame();
        }
        scene->Step(static_cast<float>(fastForward > 0 ? FrameSeconds : dt));
        ++frames;
        if (step + 1 < steps && afterFrame) {
            afterFrame();
        }
    }
    if (drawing == Drawing::Now) {
        Draw();
    }
    lastFrameMilliseconds = emscripten_get_now() - began;
    if (afterFrame) {
        afterFrame();
    }
    // The effects wait for the frame after the first one shown: the start-up needs none.
    if (shownBefore) {
        effects->PrepareAll();
    }
}

void FrontEnd::Draw() {
    backHistory->Follow(Engine::BackStack::Of(*scene).Depth());
    const Engine::DrawList& list = Engine::Canvas::Of(*scene).GetDrawList();
    const std::uint64_t hash = Host::HashDrawList(list);
    if (!contextLost && renderer) {
        // The shaders were compiled while the game started; the first drawing learns whether
        // they work.
        try {
            renderer->Verify();
        } catch (const std::exception& error) {
            renderer.reset();
            if (failed) {
                failed(std::string("cannot draw: ") + error.what());
            }
        }
    }
    if (!contextLost && renderer && (hash != lastHash || mustDraw)) {
        renderer->Render(list, scene->GetCamera(), width, height);
        lastHash = hash;
        mustDraw = false;
        ++drawn;
    }
}

}  // namespace Web
