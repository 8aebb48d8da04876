#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Fwd.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Fwd.h"

// The board's answers to a settled move: a brief red flash of its frame when the equation is
// still false, and a short celebration when it is right (the frame glows gold, the row gives
// a little hop and sparks rise from it). They only draw; nothing waits for them.
class BoardCues : public Engine::Behaviour {
public:
    // Shown behind the felt, so that only the board's frame lights up.
    Engine::Image* wrongFlash = nullptr;
    Engine::Image* rightGlow = nullptr;
    // The row that hops, and the container the sparks are made in.
    Engine::Node* row = nullptr;
    Engine::Node* sparks = nullptr;
    Engine::Color sparkColor{1, 0.86f, 0.45f, 1};

    void Wrong();
    // A celebration while one is still going starts again from the row's place at rest.
    void Celebrate();
    // Ends every cue at once (a new row is coming); a row in the middle of its hop is put
    // back where it rests.
    void Stop();

    static constexpr float kWrongSeconds = 0.35f;
    static constexpr float kCelebrateSeconds = 0.7f;

private:
    // Puts the row back where the hop found it, unless the hop has come down by itself.
    void EndHop();

    Engine::Tween hop;
    std::optional<Engine::Vec3> hopRest;
};
