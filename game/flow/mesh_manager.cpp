/*
 * Destroys the listed renderer components at start, skipping references that resolve to null.
 */
#include "game/flow/mesh_manager.h"

#include "platform/engine/engine.h"

namespace game {

void MeshManager::Start() {
    for (auto& renderer : meshRenderers)
        if (platform::MeshRenderer* r = renderer.Get()) platform::Destroy(r);
}

}  // namespace game
