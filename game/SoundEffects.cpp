/*
 * Maps each kind of effect to an asset name and plays it on the current effect output, provided
 * the music setting is on.
 */
#include "game/SoundEffects.h"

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
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "sound/button.wav";
}

void SoundEffects::Play(SoundEffect effect) {
    // IsLoaded is asked first because Config throws while no settings are loaded; an effect played
    // that early is silently dropped.
    if (!Setting::IsLoaded() || !Setting::Config().openMusic) {
        return;
    }
    Engine::EffectOutput::Current().Play({std::string(ClipName(effect)), 0});
}
