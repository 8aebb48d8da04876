/*
 * Sends both static calls to the same Installed slot, with HeadlessEffectOutput as its built-in
 * type; the two must name the same pair of types to share that slot.
 */
#include "engine/audio/EffectOutput.h"

#include "engine/audio/HeadlessEffectOutput.h"
#include "engine/runtime/Installed.h"

namespace Engine {

EffectOutput& EffectOutput::Current() {
    return Installed<EffectOutput, HeadlessEffectOutput>::Current();
}

EffectOutput* EffectOutput::SetCurrent(EffectOutput* output) {
    return Installed<EffectOutput, HeadlessEffectOutput>::Set(output);
}

}  // namespace Engine
