#pragma once
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/render/mesh_renderer.h"

namespace game {

// Strips helper meshes from map objects when the map starts: the objects stay, with their
// colliders, invisible.
class MeshManager : public platform::Component {
  public:
    std::vector<platform::Ref<platform::MeshRenderer>> meshRenderers;

    void Start() override;
};

}  // namespace game
