#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvent.h"

// Shows `active` while the pointer is over this element and hides it when the pointer leaves
// (a highlight on a button, say). Needs a graphic on this node or below it to be hit.
class UIHoverActive : public Engine::Behaviour,
                      public Engine::PointerEnterHandler,
                      public Engine::PointerExitHandler {
public:
    Engine::Ref<Engine::Node> active;

    void OnPointerEnter(Engine::PointerEvent& event) override;
    void OnPointerExit(Engine::PointerEvent& event) override;
};
