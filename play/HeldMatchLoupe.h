#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"

namespace Engine {
class Loupe;
class Node;
}  // namespace Engine

class GameView;

// Shows, on touch, what the finger covers: from the moment a finger is down on a match and for
// as long as it holds one, a loupe above the fingertip shows the board under it enlarged (the
// held match, its ghost, the outlines). It follows the finger and stays on screen: near the
// top it moves beside the finger, near a side it slides inwards. A mouse needs none.
// It sits on the play screen's node.
class HeldMatchLoupe final : public Engine::Behaviour {
public:
    // The loupe's node carries the Loupe and its frame; it is shown and hidden here.
    Engine::Loupe* loupe = nullptr;
    // Room between the fingertip and the loupe, in points: a fingertip is about this tall.
    float clearance = 44;
    // Room kept between the loupe and the screen's edges, in points.
    float margin = 6;

    bool Showing() const;

protected:
    void Update() override;

private:
    // Whether the finger `pressed` is on a match that would lift, or holds one.
    bool FingerOnMatch(const GameView& play, const Engine::Node* pressed) const;
    void Place(Engine::Vec2 finger);
    void Hide();
};
