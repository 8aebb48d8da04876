#include "engine/audio/MusicOutput.h"

#include "engine/audio/HeadlessMusicOutput.h"

namespace Engine {

namespace {

struct State {
    HeadlessMusicOutput builtIn;
    MusicOutput* installed = nullptr;
};

State& Outputs() {
    static State state;
    return state;
}

}  // namespace

MusicOutput& MusicOutput::Current() {
    auto& state = Outputs();
    return state.installed ? *state.installed : state.builtIn;
}

MusicOutput* MusicOutput::SetCurrent(MusicOutput* output) {
    auto& state = Outputs();
    MusicOutput* previous = state.installed;
    state.installed = output == &state.builtIn ? nullptr : output;
    return previous;
}

}  // namespace Engine
