/*
 * Maps each game moment to a sound clip or a vibration pattern and passes it to the current effect
 * output. Play and Pulse both ask the same question first, whether the music setting is on, and do
 * nothing if it is not.
 */
#include "game/SoundEffects.h"

#include <array>
#include <string>

#include "engine/audio/EffectOutput.h"
#include "game/Setting.h"

std::string_view SoundEffects::ClipName(SoundEffect effect) {
    switch (effect) {
        case SoundEffect::PickUp:
            return "sound/pickup.wav";
        case SoundEffect::Land:
            return "sound/land.wav";
        case SoundEffect::Delete:
            return "sound/delete.wav";
        case SoundEffect::Right:
            return "sound/right.wav";
        case SoundEffect::GameOver:
            return "sound/gameover.wav";
        case SoundEffect::Button:
            return "sound/button.wav";
    }
    // Reached only by a value outside the enumerators, which a cast can produce.
    return "sound/button.wav";
}

namespace {

// IsLoaded has to be asked first: Setting::Config throws before the first Load, whereas a sound
// that early should just stay silent.
bool SoundIsOn() {
    return Setting::IsLoaded() && Setting::Config().openMusic;
}

// These arrays live as long as the program, so the spans that Pattern returns never dangle.
constexpr std::array<std::uint16_t, 1> kPickUpPulse{12};
constexpr std::array<std::uint16_t, 1> kLandPulse{20};
constexpr std::array<std::uint16_t, 3> kWrongPulse{40, 60, 40};
// Buzzes of 20, 30 and 50 ms with pauses of 40 ms between them, 180 ms in all.
constexpr std::array<std::uint16_t, 5> kRightPulse{20, 40, 30, 40, 50};

}  // namespace

void SoundEffects::Play(SoundEffect effect) {
    if (!SoundIsOn()) {
        return;
    }
    Engine::EffectOutput::Current().Play({std::string(ClipName(effect)), 0});
}

std::span<const std::uint16_t> SoundEffects::Pattern(Haptic moment) {
    switch (moment) {
        case Haptic::PickUp:
            return kPickUpPulse;
        case Haptic::Land:
            return kLandPulse;
        case Haptic::Wrong:
            return kWrongPulse;
        case Haptic::Right:
            return kRightPulse;
    }
    return kPickUpPulse;
}

void SoundEffects::Pulse(Haptic moment) {
    if (!SoundIsOn()) {
        return;
    }
    Engine::EffectOutput::Current().Vibrate(Pattern(moment));
}
