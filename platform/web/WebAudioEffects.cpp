/*
 * Hands WAVE files to the browser for decoding and starts the decoded buffers by clip name,
 * through state shared on Module.matchsticksAudio. Prepare reads a clip and EffectDecode gives it
 * an entry in the page's map, which EffectStart looks up later. Play goes through Prepare first,
 * so a clip PrepareAll has not reached is still loaded on its first use.
 */
#include "platform/web/WebAudioEffects.h"

#include <emscripten.h>

#include <exception>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/log/Console.h"
#include "engine/resources/DirectoryFileSource.h"
#include "platform/web/PageAudio.h"

namespace Web {

namespace {

// clang-format off
EM_JS(void, EffectDecode, (const char* name, const char* bytes, int size), {
    const audio = Module.matchsticksAudio;
    if (!audio || !audio.available) return;
    if (!audio.effects) audio.effects = new Map();
    const key = UTF8ToString(name);
    const entry = { buffer: null, askedAt: -1 };
    audio.effects.set(key, entry);
    const copy = HEAPU8.slice(bytes, bytes + size).buffer;
    const decode = () => audio.context.decodeAudioData(copy, (buffer) => {
        entry.buffer = buffer;
        // Asked for while it was decoding: heard if that was a moment ago, not late.
        if (entry.askedAt >= 0 && performance.now() - entry.askedAt < 100) audio.startEffect(key);
    }, (e) => {
        console.warn('sound: cannot decode ' + key + ': ' + (e && e.message ? e.message : e));
    });
    if (audio.context) {
        decode();
    } else {
        // The queued closure holds its own copy of the bytes, so it can run long after Prepare has
        // freed the string they came from.
        audio.whenMade.push(decode);
    }
    audio.startEffect = audio.startEffect || ((which) => {
        const found = audio.effects.get(which);
        if (!found || !audio.running()) return;
        if (!found.buffer) { found.askedAt = performance.now(); return; }
        found.askedAt = -1;
        const source = audio.context.createBufferSource();
        source.buffer = found.buffer;
        source.connect(audio.context.destination);
        source.start();
    });
});

// Silent until an EffectDecode has installed startEffect. A clip still decoding only notes the
// time of the request: asked for 60 ms before its buffer is ready it still sounds, 150 ms before
// it does not.
EM_JS(void, EffectStart, (const char* name), {
    const audio = Module.matchsticksAudio;
    if (audio && audio.startEffect) audio.startEffect(UTF8ToString(name));
});

// The pattern arrives as a byte address while HEAPU16 counts in two-byte steps, hence the shift:
// address 4096 is index 2048.
EM_JS(void, PageVibrate, (const std::uint16_t* pattern, int count), {
    if (typeof navigator.vibrate !== 'function') return;
    // Browsers refuse (with a console error) a buzz before the page's first tap: a game played
    // by its autoplay, or by keys alone, stays still.
    const activation = navigator.userActivation;
    const audio = Module.matchsticksAudio;
    if (activation ? !activation.hasBeenActive : !(audio && audio.touched)) return;
    const list = [];
    for (let i = 0; i < count; ++i) list.push(HEAPU16[(pattern >> 1) + i]);
    try {
        navigator.vibrate(list.length === 1 ? list[0] : list);
    } catch (e) {
        // a browser that refuses it stays still
    }
});
// clang-format on

}  // namespace

WebAudioEffects::WebAudioEffects(const Engine::DirectoryFileSource& source,
                                 std::string_view effectFolder)
    : assets(source), folder(effectFolder) {
    SetUpPageAudio();
}

void WebAudioEffects::PrepareAll() {
    // The flag is set before the scan, so a folder that could not be opened is not tried again;
    // its clips still go through Play.
    if (std::exchange(preparedAll, true)) {
        return;
    }
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(assets.Root() / folder, error)) {
        if (entry.path().extension() == ".wav") {
            // The name is the key both in `prepared` and in the page's map, so it has to match the
            // clip name given to Play; another spelling would be read and decoded a second time.
            Prepare(folder + "/" + entry.path().filename().string());
        }
    }
}

void WebAudioEffects::Prepare(const std::string& name) {
    // Entered before the read, so a clip that fails is reported once and not retried at each Play.
    if (!prepared.insert(name).second) {
        return;
    }
    std::optional<std::string> bytes;
    try {
        bytes = assets.Read(name);
    } catch (const std::exception& refused) {
        Engine::Console::Error("cannot load the sound \"{0}\": {1}", name, refused.what());
        return;
    }
    if (!bytes) {
        Engine::Console::Error("cannot load the sound \"{0}\": no such file", name);
        return;
    }
    EffectDecode(name.c_str(), bytes->data(), static_cast<int>(bytes->size()));
}

void WebAudioEffects::Play(const Engine::AudioClip& clip) {
    Prepare(clip.name);
    EffectStart(clip.name.c_str());
}

void WebAudioEffects::Vibrate(std::span<const std::uint16_t> pattern) {
    // To navigator.vibrate an empty list means cancelling the buzz in progress, so an empty
    // pattern is not passed on.
    if (!pattern.empty()) {
        PageVibrate(pattern.data(), static_cast<int>(pattern.size()));
    }
}

}  // namespace Web
