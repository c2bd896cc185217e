#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <limits>
#include <vector>

#include "platform/physics/layer_mask.h"
#include "platform/physics/triangle_mesh.h"

namespace platform {

class Collider;
class Rigidbody;
class Transform;

// Whether queries report trigger colliders (UseGlobal follows Physics::queriesHitTriggers).
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// One hit of a ray or sweep (valid for the current frame).
struct RaycastHit {
    glm::vec3 point{0.f};   // world contact point
    glm::vec3 normal{0.f};  // surface normal at the point, unit length
    float distance = 0.f;   // from the query origin along its direction, metres
    Collider* collider = nullptr;
    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

// Queries and settings of the current physics world. Queries see colliders at the pose of the
// last fixed step, or of their registration / last Move if later (SyncTransforms updates the
// rest at once). Without a world they find nothing.
class Physics {
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Nearest hit along the ray within maxDistance (metres; infinity for unbounded). A zero
    // direction finds nothing.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity,
                        uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction,
                        float maxDistance = kInfinity,
                        uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider along the ray, nearest first, into `hits` (cleared first); the count.
    static int RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                          std::vector<RaycastHit>& hits, float maxDistance = kInfinity,
                          uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(
        const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
        uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A sphere of `radius` swept along the ray; the first collider it touches.
    static bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                           RaycastHit& hit, float maxDistance = kInfinity,
                           uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider touching or inside the sphere, each once, into `out` (cleared first).
    static int OverlapSphere(const glm::vec3& centre, float radius, std::vector<Collider*>& out,
                             uint32_t layerMask = LayerMask::kEverything,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapSphere(
        const glm::vec3& centre, float radius, uint32_t layerMask = LayerMask::kEverything,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Layer collision matrix: colliders on ignoring layers pass through each other and do not
    // trigger each other (queries are unaffected; they use masks).
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // Mask of the layers that `layer` collides with.
    static uint32_t GetLayerCollisionMask(int layer);

    // World gravity, m/s² (default (0, -9.81, 0)).
    static glm::vec3 gravity();
    static void SetGravity(const glm::vec3& g);
    // Whether queries report triggers by default (default true).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // Moves every collider to its Transform now instead of at the next fixed step.
    static void SyncTransforms();

    // The world-space triangles of every enabled, solid, static collider (no rigid body, not a
    // trigger, not a character) on active objects of the layers in `layerMask`, in scene
    // `sceneHandle` (-1: every scene) that `accept` (when given) takes. The source of the
    // navigation bake.
    static void CollectStaticGeometry(TriangleMesh& out,
                                      uint32_t layerMask = LayerMask::kEverything,
                                      int sceneHandle = -1,
                                      const std::function<bool(const Collider&)>& accept = {});
};

}  // namespace platform
