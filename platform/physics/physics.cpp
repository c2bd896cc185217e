/*
 * Forwards the static physics calls to whichever world is current and holds the settings that
 * outlive a world. Queries look the world up on each call and report nothing found when there is
 * none. Settings calls go through PhysicsSettings to one process-wide record, which the world
 * reads back when it steps, filters pairs or answers a query. A layer matrix change takes full
 * effect at the world's next sync, which compares version numbers and rebuilds its bodies.
 */
#include "platform/physics/physics.h"

#include <array>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_settings.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace platform {

namespace {

struct Settings {
    glm::vec3 gravity{0.f, -9.81f, 0.f};
    // Row i holds the layers that layer i collides with, one bit per layer. SetCollides writes
    // both halves, so a reader may test either row of a pair.
    std::array<uint32_t, 32> matrix;
    uint32_t version = 1;
    bool queriesHitTriggers = true;
    Settings() { matrix.fill(0xffffffffu); }
};

// Built on first use, so static initialisers elsewhere may change settings before main runs.
Settings& S() {
    static Settings s;
    return s;
}

bool ValidLayer(int layer) {
    if (layer >= 0 && layer < 32) return true;
    Log::Error("Physics: layer " + std::to_string(layer) + " is out of range 0..31");
    return false;
}

}  // namespace

glm::vec3 PhysicsSettings::Gravity() {
    return S().gravity;
}
void PhysicsSettings::SetGravity(const glm::vec3& g) {
    S().gravity = g;
}
// An out-of-range layer gets an empty mask, so it collides with nothing.
uint32_t PhysicsSettings::CollisionMask(int layer) {
    return layer >= 0 && layer < 32 ? S().matrix[size_t(layer)] : 0u;
}
// Both layers must be 0..31, as they index the rows and serve as shift counts;
// IgnoreLayerCollision checks them first. SetCollides(2, 5, false) clears bit 5 of row 2 and bit 2
// of row 5. With a equal to b both references name the same row.
void PhysicsSettings::SetCollides(int a, int b, bool collides) {
    Settings& s = S();
    uint32_t& ra = s.matrix[size_t(a)];
    uint32_t& rb = s.matrix[size_t(b)];
    if (collides) {
        ra |= 1u << b;
        rb |= 1u << a;
    } else {
        ra &= ~(1u << b);
        rb &= ~(1u << a);
    }
    // Counts calls rather than real differences: setting a pair to the value it already has still
    // costs a rebuild of the bodies at the next sync.
    ++s.version;
}
uint32_t PhysicsSettings::MatrixVersion() {
    return S().version;
}
bool PhysicsSettings::QueriesHitTriggers() {
    return S().queriesHitTriggers;
}
void PhysicsSettings::SetQueriesHitTriggers(bool hit) {
    S().queriesHitTriggers = hit;
}

Transform* RaycastHit::transform() const {
    return collider ? collider->transform() : nullptr;
}
Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                      float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w && w->Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

int Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                        std::vector<RaycastHit>& hits, float maxDistance, uint32_t layerMask,
                        QueryTriggerInteraction triggers) {
    // Cleared before the world lookup, so old hits do not survive a call made without a world.
    hits.clear();
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->RaycastAll(origin, direction, hits, maxDistance, layerMask, triggers) : 0;
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    RaycastAll(origin, direction, hits, maxDistance, layerMask, triggers);
    return hits;
}

bool Physics::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                         RaycastHit& hit, float maxDistance, uint32_t layerMask,
                         QueryTriggerInteraction triggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w && w->SphereCast(origin, radius, direction, hit, maxDistance, layerMask, triggers);
}

int Physics::OverlapSphere(const glm::vec3& centre, float radius, std::vector<Collider*>& out,
                           uint32_t layerMask, QueryTriggerInteraction triggers) {
    out.clear();
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->OverlapSphere(centre, radius, out, layerMask, triggers) : 0;
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& centre, float radius,
                                              uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    OverlapSphere(centre, radius, out, layerMask, triggers);
    return out;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return;
    PhysicsSettings::SetCollides(layer1, layer2, !ignore);
}

// True when bit layer2 is missing from the row of layer1. A bad layer logs an error and reads as
// not ignored.
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
    return (PhysicsSettings::CollisionMask(layer1) & (1u << layer2)) == 0;
}

uint32_t Physics::GetLayerCollisionMask(int layer) {
    return PhysicsSettings::CollisionMask(layer);
}

glm::vec3 Physics::gravity() {
    return PhysicsSettings::Gravity();
}
void Physics::SetGravity(const glm::vec3& g) {
    PhysicsSettings::SetGravity(g);
}
bool Physics::queriesHitTriggers() {
    return PhysicsSettings::QueriesHitTriggers();
}
void Physics::SetQueriesHitTriggers(bool hit) {
    PhysicsSettings::SetQueriesHitTriggers(hit);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->SyncTransforms();
}

// Appends to `out` without clearing it, so several calls can gather into one mesh.
void Physics::CollectStaticGeometry(TriangleMesh& out, uint32_t layerMask, int sceneHandle,
                                    const std::function<bool(const Collider&)>& accept) {
    if (!Engine::Current()) return;
    for (Collider* c : FindObjectsOfType<Collider>()) {
        if (!c->isActiveAndEnabled() || c->isTrigger()) continue;
        if (dynamic_cast<CharacterController*>(c)) continue;
        GameObject* go = c->gameObject();
        // The mere presence of a Rigidbody excludes the object, even a disabled or kinematic one.
        if (go->GetComponent<Rigidbody>()) continue;
        // The & 31 keeps the shift count below 32. A mask of 0x5 takes layers 0 and 2.
        if (!(layerMask & (1u << (go->layer() & 31)))) continue;
        if (sceneHandle >= 0 && go->sceneHandle() != sceneHandle) continue;
        // Asked last, so the callback sees only colliders that passed the other tests.
        if (accept && !accept(*c)) continue;
        c->AppendWorldTriangles(out);
    }
}

}  // namespace platform
