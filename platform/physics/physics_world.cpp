/*
 * Mirrors the game's colliders into a Bullet world, steps it and carries the results back. AddBody
 * gives a collider a PhysicsBody that owns its Bullet shape and object; the collider's slot and
 * the object's user pointer both lead back to that record. A fixed step pulls moved Transforms in,
 * simulates, writes dynamic bodies out and then compares trigger overlaps with the previous
 * step's. Characters move between steps through their own sweeps, and queries read the poses
 * Bullet holds at that moment. A layer or scale change can replace a PhysicsBody, so a pointer to
 * one must be fetched again from the slot after a sync.
 */
#include "platform/physics/physics_world.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/character_motor.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_settings.h"
#include "platform/physics/rigidbody.h"

namespace platform {

namespace {

btVector3 Bt(const glm::vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
glm::vec3 Gl(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}
// Bullet's constructor takes w last and GLM's takes it first, so the components are passed by name
// in both directions.
btQuaternion Bt(const glm::quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
glm::quat Gl(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

// A single NaN or infinite component makes this false. Queries and character moves use it to turn
// such input away before it reaches Bullet.
bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Ray lengths beyond this lose precision in the broadphase; no map is this large.
constexpr float kMaxQueryDistance = 1e5f;

// Takes the bouncier side where Bullet's default multiplies the two. A ball of 0.8 on a floor of 0
// bounces with 0.8 instead of not at all.
btScalar CombineRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return std::max(a->getRestitution(), b->getRestitution());
}

// World pose of a Transform in one walk of its parents.
struct Pose {
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 scale{1.f};
};

// Splits the world matrix: the fourth column is the position, the lengths of the other three are
// the scale, and those columns at unit length form the rotation. A z column of (0, 0, -2) gives
// scale 2 and axis (0, 0, -1). Lengths carry no sign, so the scale is zero or more.
Pose ReadPose(const Transform* t) {
    const glm::mat4 m = t->localToWorldMatrix();
    Pose p;
    p.position = glm::vec3(m[3]);
    glm::vec3 c0(m[0]), c1(m[1]), c2(m[2]);
    p.scale = glm::vec3(glm::length(c0), glm::length(c1), glm::length(c2));
    // An axis scaled to almost nothing keeps its column, since dividing by its length would bring
    // in infinities or NaN.
    if (p.scale.x > 1e-8f) c0 /= p.scale.x;
    if (p.scale.y > 1e-8f) c1 /= p.scale.y;
    if (p.scale.z > 1e-8f) c2 /= p.scale.z;
    p.rotation = glm::normalize(glm::quat_cast(glm::mat3(c0, c1, c2)));
    return p;
}

// What a Transform looked like when last synced, in the cheapest form to compare: a root's
// local values, or a child's world matrix. Most map geometry never moves, so this check is
// the whole per-step cost of a static body.
struct Seen {
    // Null for a root. It also selects which of the fields below are meaningful: the local values
    // for a root, the matrix for a child.
    const Transform* parent = nullptr;
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 scale{1.f};
    glm::mat4 world{1.f};

    // Compares exactly, because the remembered values are plain copies and an untouched Transform
    // gives them back bit for bit. A new parent counts as a change by itself, as the fields for
    // the other form were not filled.
    bool Same(const Transform* t) const {
        if (t->parent() != parent) return false;
        if (!parent)
            return t->localPosition() == position && t->localRotation() == rotation &&
                   t->localScale() == scale;
        return t->localToWorldMatrix() == world;
    }
    void Remember(const Transform* t) {
        parent = t->parent();
        if (!parent) {
            position = t->localPosition();
            rotation = t->localRotation();
            scale = t->localScale();
        } else {
            world = t->localToWorldMatrix();
        }
    }
};

}  // namespace

namespace detail {

// The world's record of one registered collider.
struct PhysicsBody {
    // Static bodies have no enabled rigid body moving them. Kinematic ones are characters and
    // kinematic rigid bodies, placed by the game. Dynamic ones are moved by Bullet and written
    // back to their Transform.
    enum class Kind { Static, Kinematic, Dynamic };
    Collider* collider = nullptr;
    // AddBody does not look for a rigid body on a character, so at most one of this and the next
    // field is set.
    CharacterController* character = nullptr;
    Rigidbody* rigidbody = nullptr;  // the enabled rigid body moving this collider, if any
    Kind kind = Kind::Static;
    // Clamped to 0..31, so it can serve as a shift count. SyncBody compares it with the object's
    // current layer to notice a change.
    int layer = 0;
    size_t index = 0;  // position in the world's body list
    Pose pose;         // the Transform pose last read or written
    Seen seen;         // the same, for change checks
    // The scale the shape was built with. It stays put when a small difference is ignored, so slow
    // drift adds up against it until a rebuild is due.
    glm::vec3 shapeScale{1.f};
    // Declaration order matters from here down: the object points to the shape, the shape to the
    // mesh data, and that into the triangles. Members are destroyed in reverse order, so each user
    // goes before what it uses.
    std::unique_ptr<btTriangleIndexVertexArray> meshData;
    std::shared_ptr<const TriangleMesh> meshRef;  // keeps the triangles alive for meshData
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody for rigid bodies

    // The cast holds because AddBody makes a btRigidBody exactly when `rigidbody` is set.
    // Kinematic rigid bodies are included, so callers that need a simulated one must check the
    // kind too.
    btRigidBody* rigid() const {
        return rigidbody ? static_cast<btRigidBody*>(object.get()) : nullptr;
    }
};

}  // namespace detail

using detail::PhysicsBody;

struct PhysicsWorldImpl {
    // The world keeps pointers to the four objects before it, so they have to be declared first in
    // order to outlive it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    // Owns its entries through AddBody and RemoveBody. The order is not stable, since a removal
    // moves the last entry into the gap.
    std::vector<PhysicsBody*> bodies;

    // Pairs of colliders touching while at least one is a trigger, sorted by instance ids.
    struct Pair {
        // Ordering the ids gives a pair the same key whichever of the two colliders found it.
        uint32_t a, b;  // instance ids, a < b
        // Refs rather than pointers, because a callback may destroy a collider that a later event
        // still names. These keep the order of discovery, not that of the ids.
        Ref<Collider> ca, cb;
        bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
        bool operator==(const Pair& o) const { return a == o.a && b == o.b; }
    };
    // `pairs` is the result of the latest update and stays sorted. `nextPairs` is filled from
    // scratch and then swapped in, which reuses its storage.
    std::vector<Pair> pairs, nextPairs, changes;
    std::vector<Component*> receivers;
    std::vector<const btCollisionObject*> candidates;
    // Settings count from 1, so the first sync of a new world finds a difference and rebuilds its
    // bodies once.
    uint32_t appliedMatrixVersion = 0;

    // Only pairs where something moves need the narrow phase; triggers are found separately.
    struct BroadFilter : btOverlapFilterCallback {
        // Once installed, this callback replaces Bullet's own group and mask test for pairs, so it
        // has to consult the layer matrix itself.
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
            auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
            // Covers pairs of walls, and also a character against a wall, which the character's
            // own sweeps handle.
            if (o0->isStaticOrKinematicObject() && o1->isStaticOrKinematicObject()) return false;
            // The user index is the clamped layer from AddBody. One direction is enough because
            // the matrix is symmetric.
            if (!(PhysicsSettings::CollisionMask(o0->getUserIndex()) & (1u << o1->getUserIndex())))
                return false;
            // A body never collides with the other colliders of its own object or below it.
            const Transform* t0 = BodyOf(o0)->collider->transform();
            const Transform* t1 = BodyOf(o1)->collider->transform();
            return t0 != t1 && !t0->IsChildOf(t1) && !t1->IsChildOf(t0);
        }
    } broadFilter;

    PhysicsWorldImpl() {
        world.setGravity(Bt(PhysicsSettings::Gravity()));
        world.getPairCache()->setOverlapFilterCallback(&broadFilter);
        // Bullet now refreshes the bounds of active objects only. Code that moves a sleeping or
        // static object must call updateSingleAabb, or the broadphase keeps finding it at its old
        // place.
        world.setForceUpdateAllAabbs(false);
        // A Bullet global, so it applies to every Bullet world in the process and not just this
        // one.
        gCalculateCombinedRestitutionCallback = &CombineRestitution;
    }

    // Null for an object that did not come from AddBody, such as the temporary probe of
    // OverlapSphere.
    static PhysicsBody* BodyOf(const btCollisionObject* o) {
        return static_cast<PhysicsBody*>(o->getUserPointer());
    }

    void BuildShape(PhysicsBody& b, const Pose& pose);
    void AddBody(Collider* c);
    void RemoveBody(PhysicsBody* b);
    btTransform BodyTransform(const PhysicsBody& b, const Pose& pose) const;
    void SyncBody(PhysicsBody& b, bool force);
    void SyncAll();
    void WriteBack();
    void UpdateTriggers();
    void Deliver(const std::vector<Pair>& events, bool enter);
    void DropPairsOf(Collider* c, bool deliver);
    CollisionFlags MoveCharacter(CharacterController* cc, const glm::vec3& delta);
    static btRigidBody* DynamicBody(const Rigidbody* rb);
};

// --- Bodies ----------------------------------------------------------------------------------

void PhysicsWorldImpl::BuildShape(PhysicsBody& b, const Pose& pose) {
    const ColliderShape s = b.collider->Shape();
    // Dimensions must not turn negative, so the primitive shapes use the absolute scale.
    const glm::vec3 sc = glm::abs(pose.scale);
    const float maxScale = std::max(sc.x, std::max(sc.y, sc.z));
    b.meshData.reset();
    b.meshRef.reset();
    b.shapeScale = pose.scale;
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            // Bullet wants half extents. Size (2, 1, 0) at scale (1, 3, 1) gives (1, 1.5, 0), and
            // the flat axis is raised to 0.001 so that the box keeps some thickness.
            b.shape = std::make_unique<btBoxShape>(
                Bt(glm::max(glm::abs(s.size) * sc * 0.5f, glm::vec3(1e-3f))));
            break;
        case ColliderShape::Kind::Sphere:
            // A sphere cannot stretch along one axis, so the largest scale wins: radius 0.5 at
            // scale (1, 2, 3) becomes 1.5.
            b.shape = std::make_unique<btSphereShape>(std::max(s.radius * maxScale, 1e-3f));
            break;
        case ColliderShape::Kind::Capsule: {
            // Directions 0, 1 and 2 are x, y and z. The length follows its own axis and the radius
            // the larger of the other two. Height 2 and radius 0.5 along y at scale (1, 2, 3) give
            // r = 0.5 * 3 = 1.5 and h = 2 * 2 - 3 = 1.
            const int axis = std::clamp(s.direction, 0, 2);
            const float axisScale = sc[axis];
            const float otherScale = std::max(sc[(axis + 1) % 3], sc[(axis + 2) % 3]);
            const float r = std::max(s.radius * otherScale, 1e-3f);
            // Bullet's capsule height runs between the centres of the caps, so both radii come off
            // the full height. A capsule shorter than its two caps ends at 0, which is a sphere.
            const float h = std::max(s.height * axisScale - 2.f * r, 0.f);
            if (axis == 0)
                b.shape = std::make_unique<btCapsuleShapeX>(r, h);
            else if (axis == 2)
                b.shape = std::make_unique<btCapsuleShapeZ>(r, h);
            else
                b.shape = std::make_unique<btCapsuleShape>(r, h);
            break;
        }
        case ColliderShape::Kind::Mesh: {
            if (!s.mesh || s.mesh->triangleCount() == 0) {
                // An empty mesh collides with nothing but still counts as a collider.
                b.shape = std::make_unique<btEmptyShape>();
                break;
            }
            // Bullet reads the index and vertex arrays in place instead of copying them, so the
            // mesh must be held before its pointers are handed over.
            b.meshRef = s.mesh;
            btIndexedMesh im;
            im.m_numTriangles = int(s.mesh->triangleCount());
            im.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(s.mesh->indices.data());
            // One triangle is three 32-bit indices, 12 bytes. The strides and the two type codes
            // below must match the layout of TriangleMesh, or Bullet reads garbage.
            im.m_triangleIndexStride = 3 * sizeof(uint32_t);
            im.m_numVertices = int(s.mesh->vertices.size());
            im.m_vertexBase = reinterpret_cast<const unsigned char*>(s.mesh->vertices.data());
            im.m_vertexStride = sizeof(glm::vec3);
            im.m_indexType = PHY_INTEGER;
            im.m_vertexType = PHY_FLOAT;
            b.meshData = std::make_unique<btTriangleIndexVertexArray>();
            b.meshData->addIndexedMesh(im, PHY_INTEGER);
            // Builds the bounding volume tree at once, with compressed bounds. For a large mesh
            // this is the expensive part of a rebuild.
            auto mesh = std::make_unique<btBvhTriangleMeshShape>(b.meshData.get(), true);
            // Skipped at unit scale, since a changed scaling makes Bullet build the tree a second
            // time.
            if (pose.scale != glm::vec3(1.f)) mesh->setLocalScaling(Bt(pose.scale));
            b.shape = std::move(mesh);
            break;
        }
    }
}

btTransform PhysicsWorldImpl::BodyTransform(const PhysicsBody& b, const Pose& pose) const {
    btTransform t;
    if (b.character) {
        // A character's capsule stays upright whatever the object's rotation.
        t.setIdentity();
        // The centre offset is turned but not scaled here. MoveCharacter subtracts the same term
        // to get back to the object, so the two must agree.
        t.setOrigin(Bt(pose.position + pose.rotation * b.collider->center()));
        return t;
    }
    t.setRotation(Bt(pose.rotation));
    // Bullet's origin is the middle of the shape, not that of the object. Position (10, 0, 0),
    // centre (1, 0, 0), scale 2 and a quarter turn about +y give an offset of (0, 0, -2) and an
    // origin of (10, 0, -2). WriteBack undoes this sum.
    t.setOrigin(Bt(pose.position + pose.rotation * (b.collider->center() * pose.scale)));
    return t;
}

// The collider must have no body yet. Everything is read afresh from the components, which is why
// removing and adding again is the way to apply a new layer, shape or kinematic switch.
void PhysicsWorldImpl::AddBody(Collider* c) {
    auto* b = new PhysicsBody;
    b->collider = c;
    b->character = dynamic_cast<CharacterController*>(c);
    GameObject* go = c->gameObject();
    b->layer = std::clamp(go->layer(), 0, 31);
    if (!b->character) {
        Rigidbody* rb = go->GetComponent<Rigidbody>();
        // A rigid body moves just the one collider it names. The object's other colliders fall
        // through and become static bodies.
        if (rb && rb->isActiveAndEnabled() && rb->bodyCollider() == c) {
            b->rigidbody = rb;
            b->kind = rb->isKinematic() ? PhysicsBody::Kind::Kinematic : PhysicsBody::Kind::Dynamic;
        }
    } else {
        b->kind = PhysicsBody::Kind::Kinematic;
    }
    const Pose pose = ReadPose(c->transform());
    b->pose = pose;
    b->seen.Remember(c->transform());
    BuildShape(*b, pose);
    const btTransform xf = BodyTransform(*b, pose);

    if (b->rigidbody) {
        Rigidbody* rb = b->rigidbody;
        const bool dynamic = b->kind == PhysicsBody::Kind::Dynamic;
        // Zero mass tells Bullet that forces do not move the body, as a kinematic one requires.
        const float mass = dynamic ? rb->mass() : 0.f;
        btVector3 inertia(0, 0, 0);
        if (dynamic) b->shape->calculateLocalInertia(mass, inertia);
        // No motion state is given. Poses are set and read directly on the body by SyncBody and
        // WriteBack.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b->shape.get(), inertia);
        info.m_startWorldTransform = xf;
        auto body = std::make_unique<btRigidBody>(info);
        if (!dynamic) {
            body->setCollisionFlags(body->getCollisionFlags() |
                                    btCollisionObject::CF_KINEMATIC_OBJECT);
            // A kinematic body that fell asleep would drop out of the per-step bounds update.
            body->setActivationState(DISABLE_DEACTIVATION);
        } else {
            // Picks up the velocities that RemoveBody saved, so a rebuilt body flies on instead of
            // stopping.
            body->setLinearVelocity(Bt(rb->velocity_));
            body->setAngularVelocity(Bt(rb->angularVelocity_));
            // Fast small bodies (grenades) would tunnel through thin walls in one step.
            btVector3 centre;
            btScalar radius;
            b->shape->getBoundingSphere(centre, radius);
            // A step that moves the body farther than half its bounding radius is checked with a
            // swept sphere of 0.4 radii. With radius 0.1 and 20 m/s, a step of 0.02 s covers 0.4
            // m, well above the threshold of 0.05.
            body->setCcdMotionThreshold(radius * 0.5f);
            body->setCcdSweptSphereRadius(radius * 0.4f);
        }
        b->object = std::move(body);
    } else {
        b->object = std::make_unique<btCollisionObject>();
        b->object->setCollisionShape(b->shape.get());
        b->object->setWorldTransform(xf);
        b->object->setCollisionFlags(b->kind == PhysicsBody::Kind::Kinematic
                                         ? btCollisionObject::CF_KINEMATIC_OBJECT
                                         : btCollisionObject::CF_STATIC_OBJECT);
        // Static objects stay out of Bullet's per-step AABB update; a move updates them here.
        b->object->setActivationState(b->kind == PhysicsBody::Kind::Kinematic ? DISABLE_DEACTIVATION
                                                                              : ISLAND_SLEEPING);
    }
    btCollisionObject* o = b->object.get();
    // Bullet still detects the overlap but does not push the bodies apart.
    if (c->isTrigger())
        o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Set before the object joins the world, because adding it can already run BroadFilter, which
    // reads both the pointer and the index.
    o->setUserPointer(b);
    o->setUserIndex(b->layer);
    o->setRestitution(c->bounciness());
    o->setFriction(c->friction());

    const int group = int(1u << b->layer);
    const int mask = int(PhysicsSettings::CollisionMask(b->layer));
    if (btRigidBody* rb = b->rigid()) {
        world.addRigidBody(rb, group, mask);
        Rigidbody* r = b->rigidbody;
        // Bullet treats damping as the share of velocity lost per second, so drag beyond 1 has no
        // further meaning.
        rb->setDamping(std::clamp(r->drag(), 0.f, 1.f), std::clamp(r->angularDrag(), 0.f, 1.f));
        // With a zero angular factor neither torques nor contacts can turn the body.
        if (r->freezeRotation()) rb->setAngularFactor(0.f);
        if (!r->useGravity() || b->kind != PhysicsBody::Kind::Dynamic) {
            // Both lines are needed. Adding the body has just given it the world's gravity, which
            // is cleared here, and the flag stops the setGravity of a later step from giving it
            // back.
            rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            rb->setGravity(btVector3(0, 0, 0));
        }
    } else {
        world.addCollisionObject(o, group, mask);
    }
    b->index = bodies.size();
    bodies.push_back(b);
    c->slot_.body = b;
}

// Deletes the body, so neither `b` nor a reference into it may be used afterwards. Trigger pairs
// are left alone: Unregister drops them, while a rebuild keeps them.
void PhysicsWorldImpl::RemoveBody(PhysicsBody* b) {
    if (btRigidBody* rb = b->rigid()) {
        // Keep the motion for a body that is rebuilt (kinematic switch, new shape).
        b->rigidbody->velocity_ = Gl(rb->getLinearVelocity());
        b->rigidbody->angularVelocity_ = Gl(rb->getAngularVelocity());
        world.removeRigidBody(rb);
    } else {
        world.removeCollisionObject(b->object.get());
    }
    b->collider->slot_.body = nullptr;
    // Fills the gap with the last entry to avoid shifting the list. Removing index 1 from A, B, C,
    // D leaves A, D, C with D's index set to 1. If `b` is itself the last, it is written over
    // itself and popped.
    PhysicsBody* last = bodies.back();
    bodies[b->index] = last;
    last->index = b->index;
    bodies.pop_back();
    delete b;
}

// Brings one body up to date with its object. It may delete `b` and register a replacement, so the
// caller must not touch `b` afterwards without checking the slot. `force` skips the comparison
// with the remembered Transform, not the layer check.
void PhysicsWorldImpl::SyncBody(PhysicsBody& b, bool force) {
    Transform* t = b.collider->transform();
    const int layer = std::clamp(b.collider->gameObject()->layer(), 0, 31);
    if (layer != b.layer) {
        // A new layer means new collision filters: rebuild the body.
        Collider* c = b.collider;
        RemoveBody(&b);
        AddBody(c);
        return;
    }
    if (!force && b.seen.Same(t)) return;
    const Pose pose = ReadPose(t);
    b.seen.Remember(t);
    // Scale read back from a turned matrix differs from the set one by rounding; only a real
    // change rebuilds the shape (a rebuild re-enters every trigger the body is in).
    const glm::vec3 scaleDiff = glm::abs(pose.scale - b.shapeScale);
    // The tolerance is 0.0001 up to scale 1 and grows with the scale beyond that, so at scale 10 a
    // difference of 0.001 still passes as rounding.
    const bool rescaled = glm::any(
        glm::greaterThan(scaleDiff, 1e-4f * glm::max(glm::abs(b.shapeScale), glm::vec3(1.f))));
    // Bodies with a rigid body keep the shape they were built with and take just the new pose
    // below.
    if (rescaled && b.rigid() == nullptr) {
        Collider* c = b.collider;
        RemoveBody(&b);
        AddBody(c);
        return;
    }
    b.pose = pose;
    const btTransform xf = BodyTransform(b, pose);
    b.object->setWorldTransform(xf);
    if (btRigidBody* rb = b.rigid()) {
        // Bullet also keeps a pose for interpolation, which would otherwise remain at the old
        // place. Waking matters as well: a sleeping body lifted into the air would hang there.
        rb->setInterpolationWorldTransform(xf);
        rb->activate(true);
    }
    // Static bodies sleep and are skipped by Bullet's bounds update, so the move has to be
    // announced here.
    world.updateSingleAabb(b.object.get());
}

void PhysicsWorldImpl::SyncAll() {
    if (appliedMatrixVersion != PhysicsSettings::MatrixVersion()) {
        // The layer matrix changed: every body gets its new filter.
        appliedMatrixVersion = PhysicsSettings::MatrixVersion();
        // Copies the colliders first, because each removal and addition reorders `bodies`.
        std::vector<Collider*> all;
        for (PhysicsBody* b : bodies) all.push_back(b->collider);
        for (Collider* c : all) {
            RemoveBody(c->slot_.body);
            AddBody(c);
        }
    }
    // Iterate by index: a body that rebuilds itself is swapped within the list.
    for (size_t i = 0; i < bodies.size();) {
        PhysicsBody* b = bodies[i];
        SyncBody(*b, false);
        // Advance only if this slot still holds the same body. When B in A, B, C is rebuilt, the
        // list becomes A, C and the new B, so index 1 has to be looked at again for C. The new B
        // then compares as unchanged, which ends the loop.
        if (i < bodies.size() && bodies[i] == b) ++i;
    }
}

void PhysicsWorldImpl::WriteBack() {
    for (PhysicsBody* b : bodies) {
        if (b->kind != PhysicsBody::Kind::Dynamic) continue;
        btRigidBody* rb = b->rigid();
        // A sleeping body has not moved, and skipping it leaves its Transform untouched.
        if (!rb->isActive()) continue;
        const btTransform& xf = rb->getWorldTransform();
        const glm::quat rot = Gl(xf.getRotation());
        // The inverse of BodyTransform: the turned and scaled centre is taken off to get from the
        // middle of the shape back to the object.
        const glm::vec3 pos = Gl(xf.getOrigin()) - rot * (b->collider->center() * b->pose.scale);
        b->collider->transform()->SetPositionAndRotation(pos, rot);
        // Reads the Transform back after writing it. Otherwise the next sync would take this write
        // for a move by the game and would place and wake the body again.
        b->pose = ReadPose(b->collider->transform());
        b->seen.Remember(b->collider->transform());
    }
}

// --- Triggers ----------------------------------------------------------------------------------

namespace {

// Gathers what overlaps a box by bounds alone, so the result includes near misses and the trigger
// itself. Returning true keeps the search going.
struct AabbCollector : btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*>* out;
    bool process(const btBroadphaseProxy* proxy) override {
        out->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

struct TouchCallback : btCollisionWorld::ContactResultCallback {
    bool touching = false;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet also reports points that are still slightly apart. A gap of up to a millimetre
        // counts as touching.
        if (cp.getDistance() <= 1e-3f) touching = true;
        return 0;
    }
};

bool Moves(const PhysicsBody* b) {
    return b->rigidbody != nullptr || b->character != nullptr;
}

}  // namespace

// Finds the overlaps from scratch and derives the events from the difference. With pairs 1-2 and
// 3-4 before, and 3-4 and 5-6 now, 1-2 exits and 5-6 enters, while 3-4 stays silent.
void PhysicsWorldImpl::UpdateTriggers() {
    nextPairs.clear();
    AabbCollector collect;
    collect.out = &candidates;
    for (PhysicsBody* t : bodies) {
        if (!t->collider->isTrigger()) continue;
        btVector3 mn, mx;
        t->object->getCollisionShape()->getAabb(t->object->getWorldTransform(), mn, mx);
        candidates.clear();
        // The broadphase gives cheap candidates by bounds, so the exact shape test further down
        // runs on few of them.
        broadphase.aabbTest(mn, mx, collect);
        for (const btCollisionObject* o : candidates) {
            PhysicsBody* other = BodyOf(o);
            if (!other || other == t) continue;
            // Colliders on one object do not trigger each other.
            if (other->collider->gameObject() == t->collider->gameObject()) continue;
            // As with contacts, a trigger reports only pairs where one side can move.
            if (!Moves(t) && !Moves(other)) continue;
            if (!(PhysicsSettings::CollisionMask(t->layer) & (1u << other->layer))) continue;
            const uint32_t ia = t->collider->InstanceId(), ib = other->collider->InstanceId();
            // Two triggers would each find the pair; the lower id does the test.
            if (other->collider->isTrigger() && ib < ia) continue;
            TouchCallback touch;
            // Tests the two objects directly. Bullet's own contacts would miss a character in a
            // static trigger, as BroadFilter drops pairs without a dynamic body.
            world.contactPairTest(t->object.get(), const_cast<btCollisionObject*>(o), touch);
            if (!touch.touching) continue;
            Pair p;
            p.a = std::min(ia, ib);
            p.b = std::max(ia, ib);
            // The trigger's own object hears first.
            p.ca = t->collider;
            p.cb = other->collider;
            nextPairs.push_back(p);
        }
    }
    // The removal of duplicates, both set differences and the binary search in Deliver rely on
    // this order.
    std::sort(nextPairs.begin(), nextPairs.end());
    nextPairs.erase(std::unique(nextPairs.begin(), nextPairs.end()), nextPairs.end());

    // Exits: pairs no longer touching; enters: new ones. The live list is swapped in first so
    // that callbacks which disable colliders see the current state.
    std::vector<Pair> exits, enters;
    std::set_difference(pairs.begin(), pairs.end(), nextPairs.begin(), nextPairs.end(),
                        std::back_inserter(exits));
    std::set_difference(nextPairs.begin(), nextPairs.end(), pairs.begin(), pairs.end(),
                        std::back_inserter(enters));
    pairs.swap(nextPairs);
    // Exits go out first, so an object crossing from one trigger to the next hears that it left
    // before it hears that it entered.
    if (!exits.empty()) Deliver(exits, false);
    if (!enters.empty()) Deliver(enters, true);
}

// Tells both objects of each pair about the other. Callbacks may disable, destroy or unregister
// colliders, so everything is checked again right before use.
void PhysicsWorldImpl::Deliver(const std::vector<Pair>& events, bool enter) {
    for (const Pair& p : events) {
        // An earlier callback may have dropped this pair, for example by disabling one of its
        // colliders. Exits skip this test because their pairs have already left the list.
        if (enter && !std::binary_search(pairs.begin(), pairs.end(), p)) continue;
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? p.ca.Get() : p.cb.Get();
            Collider* other = side == 0 ? p.cb.Get() : p.ca.Get();
            // With one collider gone, neither side has anything to report, so the whole pair ends.
            // An inactive object below skips its own side only.
            if (!self || !other) break;
            GameObject* go = self->gameObject();
            if (!go->activeInHierarchy()) continue;
            receivers.clear();
            for (auto& c : go->components()) receivers.push_back(c.get());
            // A local copy in weak form. A callback can change the component list, or cause a
            // nested Deliver that overwrites `receivers`, and neither disturbs this loop.
            std::vector<Ref<Component>> refs(receivers.begin(), receivers.end());
            const Ref<Collider> otherRef(other);
            for (Ref<Component>& r : refs) {
                Component* c = r.Get();
                if (!c || !otherRef) continue;
                // Checked just before each call, since a callback run earlier in this loop may
                // have marked the component for destruction.
                if (!c->IsAwake() || c->IsDestroyPending()) continue;
                if (enter)
                    c->OnTriggerEnter(otherRef.Get());
                else
                    c->OnTriggerExit(otherRef.Get());
            }
        }
    }
}

// Ends every touch of a collider that is leaving. The pairs go from the live list before the exits
// are sent, so a callback that comes back here does not find them again. Without `deliver` they
// vanish silently.
void PhysicsWorldImpl::DropPairsOf(Collider* c, bool deliver) {
    const uint32_t id = c->InstanceId();
    std::vector<Pair> exits;
    for (const Pair& p : pairs)
        if (p.a == id || p.b == id) exits.push_back(p);
    if (exits.empty()) return;
    pairs.erase(std::remove_if(pairs.begin(), pairs.end(),
                               [id](const Pair& p) { return p.a == id || p.b == id; }),
                pairs.end());
    if (deliver) Deliver(exits, false);
}

// --- Character ---------------------------------------------------------------------------------

namespace {

// What a character collides with: solid colliders on layers it collides with, never its own
// object's colliders or those below it (a hit box, a held weapon).
bool Blocks(const btCollisionObject* o, const btCollisionObject* self, uint32_t mask) {
    if (o == self) return false;
    auto* b = static_cast<const PhysicsBody*>(o->getUserPointer());
    if (!b || b->collider->isTrigger()) return false;
    if (!(mask & (1u << b->layer))) return false;
    const Transform* own =
        static_cast<const PhysicsBody*>(self->getUserPointer())->collider->transform();
    const Transform* t = b->collider->transform();
    // Looks in one direction only. Unlike in BroadFilter, a collider on a parent of the character
    // still blocks it.
    return t != own && !t->IsChildOf(own);
}

// The sweep ignores contacts it is already leaving (those would pin it to a wall it slides
// away from).
struct CharacterSweep : btCollisionWorld::ClosestConvexResultCallback {
    const btCollisionObject* self;
    uint32_t mask;
    btVector3 motion;
    CharacterSweep(const btCollisionObject* s, uint32_t m, const btVector3& from,
                   const btVector3& to)
        : ClosestConvexResultCallback(from, to), self(s), mask(m), motion(to - from) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, mask);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        const btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                          : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                r.m_hitNormalLocal;
        // Keeps hits whose surface faces the motion. Moving along (1, 0, 0), a wall with normal
        // (-1, 0, 0) gives -1 and counts, while the floor's (0, 1, 0) gives 0 and is passed over.
        // Returning the fraction unchanged leaves the search range as it was.
        if (n.dot(motion) >= 0) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
};

// A nearest-hit ray with the same idea of an obstacle as the sweep, so the two cannot disagree
// about what blocks.
struct CharacterRay : btCollisionWorld::ClosestRayResultCallback {
    const btCollisionObject* self;
    uint32_t mask;
    CharacterRay(const btCollisionObject* s, uint32_t m, const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to), self(s), mask(m) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, mask);
    }
};

struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self;
    uint32_t mask;
    // The push out of the deepest overlap found so far, not a sum, as adding several contacts of
    // one wall would overshoot.
    btVector3 push{0, 0, 0};
    float deepest = 0;
    PenetrationCallback(const btCollisionObject* s, uint32_t m) : self(s), mask(m) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, mask);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const float d = cp.getDistance();
        // Distances are negative inside another shape. Less than a tenth of a millimetre passes as
        // mere contact, so resting on a floor causes no push.
        if (d >= -1e-4f) return 0;
        // The normal points from the second object towards the first.
        const btVector3 n =
            w0->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        if (-d > deepest) {
            deepest = -d;
            // An overlap of 0.05 with a normal pointing up gives a push of (0, 0.05, 0).
            push = n * -d;
        }
        return 0;
    }
};

// The character's capsule in the world, for the motor: its sweeps, rays and overlaps skip
// the character itself and what its layer passes through.
struct CapsuleSpace final : CharacterSpace {
    // Borrowed for the length of one MoveCharacter call; nothing here is owned.
    btCollisionWorld& world;
    btCollisionObject* self;
    btConvexShape* capsule;
    uint32_t mask;
    CapsuleSpace(btCollisionWorld& w, btCollisionObject* s, btConvexShape* c, uint32_t m)
        : world(w), self(s), capsule(c), mask(m) {}

    // Moves the Bullet object alone. Its broadphase bounds and the Transform stay behind until
    // MoveCharacter updates them at the end.
    void PlaceAt(const glm::vec3& p) {
        btTransform xf;
        xf.setIdentity();
        xf.setOrigin(Bt(p));
        self->setWorldTransform(xf);
    }
    // Casts the upright capsule between two centres. The fraction returned is the share of the way
    // covered before the hit, and an empty result means the way is clear.
    SweepHit Sweep(const glm::vec3& from, const glm::vec3& to) override {
        btTransform a, z;
        a.setIdentity();
        z.setIdentity();
        a.setOrigin(Bt(from));
        z.setOrigin(Bt(to));
        CharacterSweep cb(self, mask, a.getOrigin(), z.getOrigin());
        world.convexSweepTest(capsule, a, z, cb, world.getDispatchInfo().m_allowedCcdPenetration);
        if (!cb.hasHit()) return {};
        return {true, float(cb.m_closestHitFraction), Gl(cb.m_hitNormalWorld),
                Gl(cb.m_hitPointWorld)};
    }
    std::optional<glm::vec3> Ray(const glm::vec3& from, const glm::vec3& to) override {
        const btVector3 a = Bt(from), z = Bt(to);
        CharacterRay ray(self, mask, a, z);
        world.rayTest(a, z, ray);
        if (!ray.hasHit()) return std::nullopt;
        return Gl(ray.m_hitNormalWorld);
    }
    // Has a side effect: the capsule stays at `at` afterwards, so the caller must set the final
    // place itself.
    glm::vec3 Penetration(const glm::vec3& at) override {
        PlaceAt(at);
        PenetrationCallback pen(self, mask);
        world.contactTest(self, pen);
        return pen.deepest > 0 ? Gl(pen.push) : glm::vec3(0.f);
    }
};

}  // namespace

// Runs the motor from the capsule's current place and stores the outcome in Bullet, the Transform
// and the controller. The work happens at once, not at the next step.
CollisionFlags PhysicsWorldImpl::MoveCharacter(CharacterController* cc, const glm::vec3& delta) {
    PhysicsBody* b = cc->slot_.body;
    const bool wasGrounded = cc->isGrounded();
    // Returns before anything is written, so one bad delta cannot leave NaN in the character's
    // position.
    if (!Finite(delta)) return CollisionFlags::None;
    SyncBody(*b, false);
    // The sync may have replaced the body after a layer or scale change, so the old pointer cannot
    // be trusted.
    b = cc->slot_.body;
    if (!b) return CollisionFlags::None;
    btCollisionObject* self = b->object.get();
    // The cast requires a convex shape, so a character must not report a mesh as its shape.
    CapsuleSpace space(world, self, static_cast<btConvexShape*>(b->shape.get()),
                       PhysicsSettings::CollisionMask(b->layer));
    const CharacterMotorSettings settings{cc->skinWidth(), cc->slopeLimit(), cc->stepOffset(),
                                          cc->height(), cc->radius()};
    // The motor works with the centre of the capsule. The object's own position differs from it by
    // the turned centre offset.
    const glm::vec3 start = Gl(self->getWorldTransform().getOrigin());
    const CharacterMove move = MoveCharacterShape(space, settings, start, delta, wasGrounded);

    // The motor's overlap tests may have left the capsule elsewhere, so the result is set
    // explicitly, followed by the bounds that queries and triggers search by.
    space.PlaceAt(move.position);
    world.updateSingleAabb(self);
    Transform* t = cc->transform();
    const glm::vec3 objectPos = move.position - b->pose.rotation * cc->center();
    t->SetPosition(objectPos);
    // Remembers the position just written, so the next sync does not treat it as an outside move.
    b->pose = ReadPose(t);
    b->seen.Remember(t);
    const float dt = Time::deltaTime();
    // Measures the way actually covered, not the one asked for: 0.1 m in 0.02 s is 5 m/s, and a
    // blocked move yields less. With time stopped the division is avoided and the velocity is
    // zero.
    cc->velocity_ = dt > 0.f ? (move.position - start) / dt : glm::vec3(0.f);
    return move.flags;
}

// --- PhysicsWorld ------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<PhysicsWorldImpl>()) {
    if (current_.previous()) Log::Error("PhysicsWorld: a second world replaces the current one");
    if (Engine* e = Engine::Current()) {
        e->AddSystem(this);
        // Colliders enabled before the world existed had nowhere to register, so they are adopted
        // here.
        for (Collider* c : FindObjectsOfType<Collider>())
            if (c->isActiveAndEnabled() && !c->slot_.body) Register(c);
    } else {
        Log::Error("PhysicsWorld: made without an engine; it will never step");
    }
}

// Bodies are removed one by one while Bullet's world still exists, which also clears the slots of
// colliders that live on. No exit events are sent.
PhysicsWorld::~PhysicsWorld() {
    // Out of the engine it joined, which need not be the one running now.
    if (World* w = current_.world()) w->engine().RemoveSystem(this);
    while (!impl_->bodies.empty()) impl_->RemoveBody(impl_->bodies.back());
}

PhysicsWorld* PhysicsWorld::Current() {
    return CurrentSystem<PhysicsWorld>();
}

int PhysicsWorld::BodyCount() const {
    return int(impl_->bodies.size());
}

// The order is fixed: moves made by the game must reach Bullet before it simulates, and triggers
// are tested at the poses that result. Callbacks therefore see Transforms that are already up to
// date.
void PhysicsWorld::FixedStep(float dt) {
    if (dt <= 0.f) return;
    // Copied each step because the setting lives outside the world and may change between steps.
    impl_->world.setGravity(Bt(PhysicsSettings::Gravity()));
    impl_->SyncAll();
    // With zero substeps Bullet advances by exactly dt in one go. Otherwise it would cut the time
    // into its own fixed slices and carry a remainder over.
    impl_->world.stepSimulation(dt, 0);
    impl_->WriteBack();
    impl_->UpdateTriggers();
}

// A collider that already has a body is left as it is, so registering twice is harmless.
void PhysicsWorld::Register(Collider* c) {
    if (c->slot_.body || !c->gameObject()) return;
    impl_->AddBody(c);
}

void PhysicsWorld::Unregister(Collider* c, bool deliverExits) {
    if (!c->slot_.body) return;
    // The body goes before the exits are sent, so callbacks find the collider already out of the
    // world.
    impl_->RemoveBody(c->slot_.body);
    impl_->DropPairsOf(c, deliverExits);
}

// Pairs survive a rebuild, so a collider that still touches a trigger at the next update gets
// neither an exit nor a second enter.
void PhysicsWorld::Rebuild(Collider* c) {
    if (!c->slot_.body) return;
    impl_->RemoveBody(c->slot_.body);
    impl_->AddBody(c);
}

CollisionFlags PhysicsWorld::MoveCharacter(CharacterController* cc, const glm::vec3& delta) {
    if (!cc->slot_.body) return CollisionFlags::None;
    return impl_->MoveCharacter(cc, delta);
}

void PhysicsWorld::SyncTransforms() {
    impl_->SyncAll();
}

// --- Rigid body access ---------------------------------------------------------------------------

btRigidBody* PhysicsWorldImpl::DynamicBody(const Rigidbody* rb) {
    Collider* c = rb->bodyCollider();
    if (!c || !c->slot_.body) return nullptr;
    PhysicsBody* b = c->slot_.body;
    // Null also when another rigid body, or none, moves this collider, and when the body is
    // kinematic. Callers then fall back to stored values or do nothing.
    if (b->rigidbody != rb || b->kind != PhysicsBody::Kind::Dynamic) return nullptr;
    return b->rigid();
}

glm::vec3 PhysicsWorld::BodyVelocity(const Rigidbody* rb, bool angular) const {
    btRigidBody* body = PhysicsWorldImpl::DynamicBody(rb);
    // Without a simulated body the component's stored velocity is the answer, the same value
    // AddBody starts a dynamic body with.
    if (!body) return angular ? rb->angularVelocity_ : rb->velocity_;
    return Gl(angular ? body->getAngularVelocity() : body->getLinearVelocity());
}

void PhysicsWorld::SetBodyVelocity(Rigidbody* rb, const glm::vec3& v, bool angular) {
    btRigidBody* body = PhysicsWorldImpl::DynamicBody(rb);
    if (!body) return;
    if (angular)
        body->setAngularVelocity(Bt(v));
    else
        body->setLinearVelocity(Bt(v));
    // Bullet does not move a sleeping body, whatever its velocity, so it has to be woken.
    body->activate(true);
}

// The first two modes add to a force that acts over the next step, and the last two change the
// velocity at once. For mass 2, a push of 10 and a step of 0.02 s, the linear change is 0.1 for
// Force, 0.2 for Acceleration, 5 for Impulse and 10 for VelocityChange.
void PhysicsWorld::ApplyForce(Rigidbody* rb, const glm::vec3& f, int mode, bool torque) {
    btRigidBody* body = PhysicsWorldImpl::DynamicBody(rb);
    if (!body) return;
    body->activate(true);
    const float mass = rb->mass();
    switch (ForceMode(mode)) {
        case ForceMode::Force:
            if (torque)
                body->applyTorque(Bt(f));
            else
                body->applyCentralForce(Bt(f));
            break;
        case ForceMode::Acceleration:
            if (torque)
                body->applyTorque(Bt(f) * mass);
            else
                body->applyCentralForce(Bt(f * mass));
            break;
        case ForceMode::Impulse:
            if (torque)
                body->applyTorqueImpulse(Bt(f));
            else
                body->applyCentralImpulse(Bt(f));
            break;
        case ForceMode::VelocityChange:
            if (torque)
                body->setAngularVelocity(body->getAngularVelocity() + Bt(f));
            else
                body->setLinearVelocity(body->getLinearVelocity() + Bt(f));
            break;
    }
}

// False as well when there is no simulated body, so false does not prove that something is moving.
bool PhysicsWorld::BodySleeping(const Rigidbody* rb) const {
    btRigidBody* body = PhysicsWorldImpl::DynamicBody(rb);
    return body && !body->isActive();
}

void PhysicsWorld::WakeBody(Rigidbody* rb) {
    if (btRigidBody* body = PhysicsWorldImpl::DynamicBody(rb)) body->activate(true);
}

// Uses Bullet's pose for a registered collider, kinematic ones included. Otherwise it works the
// point out from the Transform, with the object's origin standing in when there is no collider.
glm::vec3 PhysicsWorld::BodyCentre(const Rigidbody* rb) const {
    Collider* c = rb->bodyCollider();
    if (c && c->slot_.body) return Gl(c->slot_.body->object->getWorldTransform().getOrigin());
    Transform* t = rb->transform();
    return t->TransformPoint(c ? c->center() : glm::vec3(0.f));
}

// --- Queries -------------------------------------------------------------------------------------

namespace {

struct QueryFilter {
    uint32_t mask;
    bool triggers;
    bool Accept(const btCollisionObject* o) const {
        auto* b = static_cast<const PhysicsBody*>(o->getUserPointer());
        if (!b) return false;
        // The object's layer as it is now, not as of the last step.
        if (!(mask & (1u << (b->collider->gameObject()->layer() & 31)))) return false;
        return triggers || !b->collider->isTrigger();
    }
};

// The global setting is read at the time of the query, so a change applies from the next call on.
bool HitTriggers(QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && PhysicsSettings::QueriesHitTriggers());
}

// A ray through the broadphase that intersects boxes and spheres in closed form (the general
// convex cast costs about a microsecond per shape) and hands other shapes to Bullet. It keeps
// the nearest hit, or with `hits` the nearest hit of every collider it crosses.
struct RayCast : btBroadphaseRayCallback {
    QueryFilter filter;
    btVector3 from, to;
    std::vector<RaycastHit>* hits = nullptr;
    // Fractions run from 0 at `from` to 1 at `to`. Only a smaller one replaces the best, so the
    // first of two equal hits stays.
    btScalar bestFraction = 1;
    const btCollisionObject* best = nullptr;
    btVector3 bestNormal{0, 1, 0};

    // Prepares what Bullet's box test along the ray expects: inverse direction, signs and length.
    // From the origin to (0, 0, -4) the z inverse is -1 with its sign set and the length is 4. A
    // zero component becomes a huge number instead of a division by zero. The two points must
    // differ.
    RayCast(const btVector3& a, const btVector3& b, QueryFilter f) : filter(f), from(a), to(b) {
        const btVector3 dir = (b - a).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] =
                dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = dir.dot(b - a);
    }

    // Called for objects whose bounds the ray crosses. It returns true even after a hit, because
    // the broadphase does not visit them in order of distance.
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!filter.Accept(o)) return true;
        btScalar fraction;
        btVector3 normal;
        if (!Intersect(o, fraction, normal)) return true;
        if (normal.dot(to - from) > 0) normal = -normal;  // a mesh hit from behind
        if (!hits) {
            if (fraction < bestFraction) {
                bestFraction = fraction;
                best = o;
                bestNormal = normal;
            }
            return true;
        }
        auto* b = static_cast<const PhysicsBody*>(o->getUserPointer());
        const float dist = float(fraction * (to - from).length());
        RaycastHit h;
        h.collider = b->collider;
        h.distance = dist;
        h.point = Gl(from.lerp(to, fraction));
        h.normal = Gl(normal.normalized());
        hits->push_back(h);
        return true;
    }

    // Gives the entry point as a fraction of the ray and the world normal there. Boxes and spheres
    // report nothing when the ray starts inside them.
    bool Intersect(const btCollisionObject* o, btScalar& fraction, btVector3& normal) const {
        const btCollisionShape* shape = o->getCollisionShape();
        const btTransform& xf = o->getWorldTransform();
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            const btVector3 he = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            // In the box's own space its faces line up with the axes. Turning and shifting do not
            // change lengths, so the fraction found there holds in the world too.
            const btVector3 lf = xf.invXform(from), d = xf.invXform(to) - lf;
            // Narrows the range of the ray that lies between each pair of faces. For half extent 1
            // and a ray from x = -5 to 5, d is 10, t1 is 0.4 and t2 is 0.6, so the ray enters at
            // 0.4, which is 4 units along.
            btScalar tmin = 0, tmax = 1;
            int axis = -1;
            for (int i = 0; i < 3; ++i) {
                // Parallel to this pair of faces there is nothing to divide by: the ray is either
                // between them all the way or misses the box.
                if (std::abs(d[i]) < btScalar(1e-12)) {
                    if (lf[i] < -he[i] || lf[i] > he[i]) return false;
                    continue;
                }
                const btScalar inv = 1 / d[i];
                btScalar t1 = (-he[i] - lf[i]) * inv, t2 = (he[i] - lf[i]) * inv;
                if (t1 > t2) std::swap(t1, t2);
                if (t1 > tmin) {
                    tmin = t1;
                    // The face entered last is the one actually hit, and its axis gives the
                    // normal.
                    axis = i;
                }
                tmax = std::min(tmax, t2);
                // The ray has left one pair of faces before entering another, so it passes the box
                // by.
                if (tmin > tmax) return false;
            }
            if (axis < 0) return false;  // starts inside: not a hit, as for other shapes
            btVector3 n(0, 0, 0);
            n[axis] = d[axis] > 0 ? -1 : 1;
            fraction = tmin;
            normal = xf.getBasis() * n;
            return true;
        }
        if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
            const btScalar r = static_cast<const btSphereShape*>(shape)->getRadius();
            const btVector3 m = from - xf.getOrigin(), d = to - from;
            // Solves a*t*t + 2*b*t + c = 0. For a unit sphere at the origin and a ray from (-5, 0,
            // 0) to (5, 0, 0), a = 100, b = -50 and c = 24. The discriminant is 100 and t = (50 -
            // 10) / 100 = 0.4.
            const btScalar a = d.dot(d), b = m.dot(d), c = m.dot(m) - r * r;
            if (c <= 0) return false;  // starts inside
            const btScalar disc = b * b - a * c;
            // A negative discriminant means the line misses the sphere. A positive b means the ray
            // points away from the centre, so the sphere lies behind it.
            if (disc < 0 || b > 0) return false;
            const btScalar t = (-b - std::sqrt(disc)) / a;
            if (t < 0 || t > 1) return false;
            fraction = t;
            normal = (m + d * t).normalized();
            return true;
        }
        // Keeps the nearest hit within one shape and turns its normal into world space when Bullet
        // reports it in the object's own.
        struct One : btCollisionWorld::RayResultCallback {
            btVector3 normal{0, 1, 0};
            btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool inWorld) override {
                if (r.m_hitFraction < m_closestHitFraction) {
                    m_closestHitFraction = r.m_hitFraction;
                    m_collisionObject = r.m_collisionObject;
                    normal = inWorld ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() *
                                           r.m_hitNormalLocal;
                }
                return m_closestHitFraction;
            }
        } one;
        btTransform a, b;
        a.setIdentity();
        b.setIdentity();
        a.setOrigin(from);
        b.setOrigin(to);
        // Tests this one object and skips Bullet's broadphase, which has already been passed to
        // get here.
        btCollisionWorld::rayTestSingle(a, b, const_cast<btCollisionObject*>(o), shape, xf, one);
        if (!one.hasHit()) return false;
        fraction = one.m_closestHitFraction;
        normal = one.normal.normalized();
        return true;
    }
};

struct ClosestSweep : btCollisionWorld::ClosestConvexResultCallback {
    QueryFilter filter;
    ClosestSweep(const btVector3& a, const btVector3& b, QueryFilter f)
        : ClosestConvexResultCallback(a, b), filter(f) {}
    bool needsCollision(btBroadphaseProxy* p) const override {
        return filter.Accept(static_cast<const btCollisionObject*>(p->m_clientObject));
    }
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    std::vector<Collider*>* out;
    OverlapCollector(QueryFilter f, std::vector<Collider*>* o) : filter(f), out(o) {}
    // Rejecting here, before the shapes are compared, spares the exact test for objects the caller
    // did not ask for.
    bool needsCollision(btBroadphaseProxy* p) const override {
        return filter.Accept(static_cast<const btCollisionObject*>(p->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > 1e-3f) return 0;
        const btCollisionObject* o = w1->getCollisionObject();
        auto* b = static_cast<const PhysicsBody*>(o->getUserPointer());
        // The probe has no user pointer, so whichever side carries one is the collider found.
        if (!b) b = static_cast<const PhysicsBody*>(w0->getCollisionObject()->getUserPointer());
        // Bullet can report several contact points for one collider, above all for a mesh, so it
        // is added only if not yet in the list.
        if (b && std::find(out->begin(), out->end(), b->collider) == out->end())
            out->push_back(b->collider);
        return 0;
    }
};

}  // namespace

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                           float maxDistance, uint32_t layerMask,
                           QueryTriggerInteraction triggers) const {
    const float len = glm::length(direction);
    // The comparisons are written in the negative so that NaN fails them too. A miss or bad input
    // leaves `hit` as it was.
    if (!(len > 1e-8f) || !Finite(origin) || !(maxDistance > 0.f)) return false;
    const glm::vec3 dir = direction / len;
    // Turns an unbounded query into a finite one, since an end point at infinity could not be
    // computed with.
    const float dist = std::min(maxDistance, kMaxQueryDistance);
    RayCast ray(Bt(origin), Bt(origin + dir * dist), QueryFilter{layerMask, HitTriggers(triggers)});
    impl_->broadphase.rayTest(ray.from, ray.to, ray);
    if (!ray.best) return false;
    auto* b = static_cast<const PhysicsBody*>(ray.best->getUserPointer());
    hit.collider = b->collider;
    // Scales the fraction by the length really cast: 0.25 of a 40 m ray is 10 m.
    hit.distance = float(ray.bestFraction) * dist;
    hit.point = origin + dir * hit.distance;
    hit.normal = glm::normalize(Gl(ray.bestNormal));
    return true;
}

int PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                             std::vector<RaycastHit>& hits, float maxDistance, uint32_t layerMask,
                             QueryTriggerInteraction triggers) const {
    hits.clear();
    const float len = glm::length(direction);
    if (!(len > 1e-8f) || !Finite(origin) || !(maxDistance > 0.f)) return 0;
    const glm::vec3 dir = direction / len;
    const float dist = std::min(maxDistance, kMaxQueryDistance);
    RayCast ray(Bt(origin), Bt(origin + dir * dist), QueryFilter{layerMask, HitTriggers(triggers)});
    ray.hits = &hits;
    impl_->broadphase.rayTest(ray.from, ray.to, ray);
    // The broadphase delivers hits in no useful order. Hits at equal distance may come out either
    // way round.
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return int(hits.size());
}

bool PhysicsWorld::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                              RaycastHit& hit, float maxDistance, uint32_t layerMask,
                              QueryTriggerInteraction triggers) const {
    const float len = glm::length(direction);
    if (!(len > 1e-8f) || !Finite(origin) || !(maxDistance > 0.f) || !(radius > 0.f)) return false;
    const glm::vec3 dir = direction / len;
    const float dist = std::min(maxDistance, kMaxQueryDistance);
    btSphereShape sphere(radius);
    btTransform a, b;
    a.setIdentity();
    b.setIdentity();
    a.setOrigin(Bt(origin));
    b.setOrigin(Bt(origin + dir * dist));
    ClosestSweep cb(a.getOrigin(), b.getOrigin(), QueryFilter{layerMask, HitTriggers(triggers)});
    impl_->world.convexSweepTest(&sphere, a, b, cb);
    if (!cb.hasHit()) return false;
    auto* body = static_cast<const PhysicsBody*>(cb.m_hitCollisionObject->getUserPointer());
    hit.collider = body->collider;
    // The way travelled by the centre of the sphere, not the distance to the contact point. A
    // sphere of radius 1 cast straight at a wall 5 m away reports 4.
    hit.distance = float(cb.m_closestHitFraction) * dist;
    hit.point = Gl(cb.m_hitPointWorld);
    hit.normal = glm::normalize(Gl(cb.m_hitNormalWorld));
    return true;
}

int PhysicsWorld::OverlapSphere(const glm::vec3& centre, float radius, std::vector<Collider*>& out,
                                uint32_t layerMask, QueryTriggerInteraction triggers) const {
    out.clear();
    if (!(radius > 0.f) || !Finite(centre)) return 0;
    btSphereShape sphere(radius);
    // A temporary object that is not added to the world, so other queries and the simulation do
    // not see it.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    btTransform xf;
    xf.setIdentity();
    xf.setOrigin(Bt(centre));
    probe.setWorldTransform(xf);
    OverlapCollector cb(QueryFilter{layerMask, HitTriggers(triggers)}, &out);
    // Compares the probe's exact shape with what its bounds touch, and the collector fills `out`
    // as contacts come in.
    impl_->world.contactTest(&probe, cb);
    return int(out.size());
}

}  // namespace platform
