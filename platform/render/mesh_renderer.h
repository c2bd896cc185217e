#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "platform/engine/component.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace platform {

// Objects on this layer (GameObject::SetLayer) are drawn after the world over a cleared depth
// buffer, so the player's arms and weapon never clip into walls.
constexpr int kFirstPersonLayer = 9;

// Draws a mesh with a material at its object's transform. A renderer without mesh or material
// draws nothing. Copyable: clones share the mesh and material.
class MeshRenderer : public Component {
  public:
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;

    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat)
        : mesh(std::move(m)), material(std::move(mat)) {}

    ~MeshRenderer() override;
    void OnEnable() override;
    void OnDisable() override;
};

class GameObject;
class Transform;

// A child of `parent` at `position`, turned by `euler` degrees, showing `mesh` in one flat,
// opaque colour: the piece that built sets (menus, shop, showrooms) are assembled from.
GameObject* CreateSolid(const char* name, std::shared_ptr<Mesh> mesh, glm::vec3 color,
                        glm::vec3 position, Transform* parent, glm::vec3 euler = glm::vec3(0.f));

}  // namespace platform
