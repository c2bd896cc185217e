/*
 * Keeps a tree of poses in which a node stores only its local position, rotation and scale. World
 * values are worked out at each call by walking up the parents, so a moved ancestor shows at once
 * and nothing needs invalidating. World setters go the other way, turning their argument into
 * local terms through the parent. Links are plain pointers held on both sides, so parent_ and the
 * parent's children_ must change together.
 */
#include "platform/engine/transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/engine/game_object.h"

namespace platform {

namespace {
constexpr float kDeg = 3.14159265358979f / 180.f;

// fmod keeps the sign of its input, so -90 stays -90 and then becomes 270. Values a hair under a
// full turn become 0, so rounding noise around zero doesn't read as 360.
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.f);
    if (r < 0) r += 360.f;
    if (r >= 359.9999f) r = 0.f;
    return r;
}
}  // namespace

// The rightmost factor acts first, which gives the Z, X, Y order; QuatToEuler depends on this
// exact product.
glm::quat EulerToQuat(const glm::vec3& d) {
    const glm::quat qx = glm::angleAxis(d.x * kDeg, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(d.y * kDeg, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(d.z * kDeg, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 QuatToEuler(const glm::quat& qin) {
    // Inverse of R = Ry * Rx * Rz: m[2][1] (row 1, col 2 in maths terms) = -sin(x).
    const glm::quat q = glm::normalize(qin);
    const glm::mat3 m = glm::mat3_cast(q);
    // glm is column-major: m[col][row].
    const float sx = -m[2][1];
    float x, y, z;
    // Within about a quarter degree of straight up or down, Y and Z turn about the same axis and
    // can't be told apart. Z is set to 0 and Y takes the whole turn: (90, 30, 10) comes back as
    // (90, 20, 0).
    if (std::fabs(sx) > 0.99999f) {
        x = std::copysign(90.f, sx);
        y = std::atan2(-m[0][2], m[0][0]) / kDeg;
        z = 0.f;
    } else {
        // asin gives X only between -90 and 90, so the angles may differ from those set while the
        // rotation is the same: (100, 0, 0) reads back as (80, 180, 180).
        x = std::asin(std::clamp(sx, -1.f, 1.f)) / kDeg;
        y = std::atan2(m[2][0], m[2][2]) / kDeg;
        z = std::atan2(m[0][1], m[1][1]) / kDeg;
    }
    return {Wrap360(x), Wrap360(y), Wrap360(z)};
}

Transform::Transform() {
    isTransform_ = true;
}
// Only the local pose is copied. The links stay empty, so the copy starts as a root without
// children.
Transform::Transform(const Transform& o)
    : Component(o),
      localPosition_(o.localPosition_),
      localRotation_(o.localRotation_),
      localScale_(o.localScale_) {
    isTransform_ = true;
}

// Children are detached, not deleted. They keep their local values, which from then on count as
// world values.
Transform::~Transform() {
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    for (Transform* c : children_) c->parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    glm::vec3 wp{};
    glm::quat wr{};
    glm::vec3 ws{};
    // Read before the links change, since these getters walk through the old parent.
    if (worldPositionStays) {
        wp = position();
        wr = rotation();
        ws = lossyScale();
    }
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // Runs after relinking because both setters convert through the new parent.
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        // World scale 2 under a parent scale of 4 gives local 0.5. On an axis where the parent's
        // scale is 0 no local value could restore it, so the world scale is stored as is.
        const glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.f);
        localScale_ = glm::vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                                ps.z != 0 ? ws.z / ps.z : ws.z);
    }
    // Called last, so the object sees the finished links and pose; the early returns above skip
    // it.
    if (GameObject* go = gameObject()) go->OnParentChanged();
}

// Takes the first match at each level and doesn't backtrack: with two children "a", "a/b" fails if
// only the second has a "b". An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject() && c->gameObject()->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        // Needed because npos + 1 wraps to 0, which would leave the path unshortened and search
        // for the same name again.
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return int(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

// The index counts places after this transform is taken out: in A, B, C, moving A to 1 gives B, A,
// C. Out-of-range values are clamped to the ends, which SetAsLastSibling relies on.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    index = std::clamp(index, 0, int(sib.size()));
    sib.insert(sib.begin() + index, this);
}
void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// A transform counts as its own child here; null gives false.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

glm::vec3 Transform::localEulerAngles() const {
    return QuatToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& d) {
    localRotation_ = EulerToQuat(d);
}

// Scales first, then rotates, then moves, and the parent's matrix is applied after that.
glm::mat4 Transform::localToWorldMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                  glm::scale(glm::mat4(1.f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * m : m;
}
glm::mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

glm::vec3 Transform::position() const {
    return parent_ ? glm::vec3(parent_->localToWorldMatrix() * glm::vec4(localPosition_, 1.f))
                   : localPosition_;
}
glm::quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}
// Multiplies axis by axis and ignores rotations in between, so it is only approximate when a
// rotated child sits under an unevenly scaled parent.
glm::vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}
// Needs non-zero scales up the chain, as the parent's matrix is inverted.
void Transform::SetPosition(const glm::vec3& p) {
    localPosition_ = parent_ ? glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(p, 1.f)) : p;
}
void Transform::SetRotation(const glm::quat& r) {
    localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * r : r;
}
glm::vec3 Transform::eulerAngles() const {
    return QuatToEuler(rotation());
}
void Transform::SetEulerAngles(const glm::vec3& d) {
    SetRotation(EulerToQuat(d));
}
void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
    SetPosition(p);
    SetRotation(r);
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
void Transform::SetForward(const glm::vec3& dir) {
    if (glm::length(dir) < 1e-6f) return;
    LookAt(position() + dir);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.f));
}
// Uses rotation alone, so the length of the vector is kept whatever the scale.
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const {
    return rotation() * d;
}
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const {
    return glm::inverse(rotation()) * d;
}

void Transform::Translate(const glm::vec3& delta, bool worldSpace) {
    SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

// Multiplying on the left turns about the world axes, on the right about the transform's own.
void Transform::Rotate(const glm::vec3& e, bool worldSpace) {
    const glm::quat q = EulerToQuat(e);
    if (worldSpace)
        SetRotation(q * rotation());
    else
        localRotation_ = localRotation_ * q;
}

// Swings the offset from the point, then turns the transform by the same amount: (1, 0, 0) turned
// 90 degrees about Y at the origin lands on (0, 0, -1). The axis must not be zero, as it is
// normalized.
void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    const glm::quat q = glm::angleAxis(degrees * kDeg, glm::normalize(axis));
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 f = target - position();
    if (glm::length(f) < 1e-6f) return;
    f = glm::normalize(f);
    glm::vec3 r = glm::cross(worldUp, f);  // left-handed: up × forward = right
    // Looking along worldUp leaves no sideways direction, so Z stands in for up. X is the last
    // resort when the view and worldUp both lie along Z.
    if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(0, 0, 1), f);
    if (glm::length(r) < 1e-6f) r = glm::vec3(1, 0, 0);
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: images of X, Y, Z
    SetRotation(glm::quat_cast(m));
}

}  // namespace platform
