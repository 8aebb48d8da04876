/*
 * Clears the mesh and adds no geometry to it afterwards.
 */
#include "views/Empty4Raycast.h"

#include "engine/ui/Mesh.h"

namespace Toolkit::UI {

void Empty4Raycast::OnPopulateMesh(Engine::Mesh& mesh) {
    mesh.Clear();
}

}  // namespace Toolkit::UI
