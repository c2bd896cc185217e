/*
 * Shares ownership of its mesh with every shape it returns; SetMesh requests a rebuild even for
 * the same pointer.
 */
#include "platform/physics/mesh_collider.h"

namespace platform {

void MeshCollider::SetMesh(std::shared_ptr<const TriangleMesh> mesh) {
    mesh_ = std::move(mesh);
    MarkShapeDirty();
}

ColliderShape MeshCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    s.mesh = mesh_;
    return s;
}

}  // namespace platform
