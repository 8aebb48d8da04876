#pragma once

#include "engine/ui/Graphic.h"

namespace Toolkit::UI {

// An invisible hit area: it draws nothing, whatever its colour, and still takes the pointer
// presses over its rectangle, so nothing behind it gets them. The input blocks are made of it.
class Empty4Raycast final : public Engine::Graphic {
protected:
    void OnPopulateMesh(Engine::Mesh& mesh) override;
};

}  // namespace Toolkit::UI
