#pragma once

#include <string>

#include "engine/core/Behaviour.h"

// Words for the hand: on a device played by touch, the label on this node says `touch`
// instead of what its template says for a mouse ("Tap Help" for "Press Help").
class TouchText final : public Engine::Behaviour {
public:
    std::string touch;

protected:
    void Awake() override;
};
