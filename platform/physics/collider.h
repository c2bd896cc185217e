#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "platform/engine/component.h"
#include "platform/physics/triangle_mesh.h"

namespace platform {

struct PhysicsWorldImpl;

class Rigidbody;

namespace detail {
struct PhysicsBody;
// The collider's slot in the physics world. Copies start empty: a cloned collider registers
// a body of its own when it is enabled.
struct BodySlot {
    PhysicsBody* body = nullptr;
    BodySlot() = default;
    BodySlot(const BodySlot&) {}
    BodySlot& operator=(const BodySlot&) { return *this; }
};
}  // namespace detail

// What a collider looks like to the physics world, in the collider's local space (unscaled).
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    glm::vec3 size{1.f};                       // box: full size
    float radius = 0.5f;                       // sphere, capsule
    float height = 2.f;                        // capsule, hemispheres included
    int direction = 1;                         // capsule axis: 0 X, 1 Y, 2 Z
    std::shared_ptr<const TriangleMesh> mesh;  // mesh
};

// Base of the collision shapes. A collider takes part in the physics world while it is
// enabled and its object is active; disabling or destroying it counts as leaving every
// trigger volume it is in. Tag and layer come from its GameObject.
class Collider : public Component {
  public:
    Collider() = default;
    Collider(const Collider&) = default;
    ~Collider() override;

    // A trigger reports OnTriggerEnter/Exit and blocks nothing.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Offset of the shape from the object's origin, local space, metres.
    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& c);
    // Surface response (0..1). Bounce combines by the larger of the two; friction multiplies.
    float bounciness() const { return bounciness_; }
    void SetBounciness(float b);
    float friction() const { return friction_; }
    void SetFriction(float f);

    // The rigid body that moves this collider (on the same object), if any.
    Rigidbody* attachedRigidbody() const;

    // The shape in local space; subclasses describe themselves.
    virtual ColliderShape Shape() const = 0;

    // The collider's triangles in world space (boxes, meshes; spheres and capsules by their
    // bounding box), appended to `out`. Used for the navigation bake.
    void AppendWorldTriangles(TriangleMesh& out) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // A size or shape parameter changed: the world rebuilds the shape before its next use.
    void MarkShapeDirty();

  private:
    friend class PhysicsWorld;
    friend struct PhysicsWorldImpl;
    friend struct detail::PhysicsBody;
    detail::BodySlot slot_;
    bool isTrigger_ = false;
    glm::vec3 center_{0.f};
    float bounciness_ = 0.f;
    float friction_ = 0.6f;
};

}  // namespace platform
