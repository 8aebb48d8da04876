#pragma once

#include <functional>

#include "engine/core/Behaviour.h"

namespace Toolkit::UI {

// The open and close animation of a view, referenced by the view's template.
//
// Contract the view relies on: Animate starts an animation towards the open (`open` true) or
// the closed appearance and calls `callWhenFinished` (which may be empty) once when it has run
// to its end, never from inside Animate. A second Animate stops the running animation, whose
// callback is then never called; so does the destruction of the transition's object.
class ViewTransition : public Engine::Behaviour {
public:
    virtual void Animate(bool open, std::function<void()> callWhenFinished) = 0;
};

}  // namespace Toolkit::UI
