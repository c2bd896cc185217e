#pragma once
#include <memory>

#include "platform/physics/collider.h"

namespace platform {

// Static triangle geometry (map walls, ramps, floors). A mesh collider under a dynamic rigid
// body does not move with it: triangle meshes are for the static world only.
class MeshCollider : public Collider {
  public:
    // The triangles in local space; shared between clones.
    const std::shared_ptr<const TriangleMesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<const TriangleMesh> mesh);
    void SetMesh(TriangleMesh mesh) {
        SetMesh(std::make_shared<const TriangleMesh>(std::move(mesh)));
    }
    ColliderShape Shape() const override;

  private:
    std::shared_ptr<const TriangleMesh> mesh_;
};

}  // namespace platform
