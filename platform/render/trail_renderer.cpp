/*
 * Keeps the trail in a ring where head_ is the oldest point and count_ the number alive. OnEnable
 * sizes the ring, so it must run before LateUpdate, which ages points, drops expired ones, then
 * records.
 */
#include "platform/render/trail_renderer.h"

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/render/component_registry.h"

namespace platform {

TrailRenderer::~TrailRenderer() {
    ComponentRegistry<TrailRenderer>::Remove(this);
}

void TrailRenderer::OnEnable() {
    ComponentRegistry<TrailRenderer>::Add(this);
    if (points_.size() != size_t(kMaxPoints)) points_.resize(size_t(kMaxPoints));
}

void TrailRenderer::OnDisable() {
    ComponentRegistry<TrailRenderer>::Remove(this);
}

void TrailRenderer::Clear() {
    head_ = count_ = 0;
}

void TrailRenderer::LateUpdate() {
    const float dt = Time::deltaTime();
    for (int i = 0; i < count_; ++i) points_[size_t((head_ + i) % kMaxPoints)].age += dt;
    // Ages never rise from oldest to newest, so the first young enough point ends the search.
    while (count_ > 0 && PointAt(0).age > time) {
        head_ = (head_ + 1) % kMaxPoints;
        --count_;
    }
    // Checked after the ageing, so a stopped trail still fades out.
    if (!emitting) return;
    const glm::vec3 p = transform()->position();
    if (count_ > 0) {
        Point& last = points_[size_t((head_ + count_ - 1) % kMaxPoints)];
        if (glm::distance(last.position, p) < minVertexDistance) {
            last.position = p;  // keep the head on the object
            last.age = 0.f;
            return;
        }
    }
    // When full, the oldest point gives way: head_ 5 becomes 6, and the new point lands in slot (6
    // + 63) % 64 = 5.
    if (count_ == kMaxPoints) {
        head_ = (head_ + 1) % kMaxPoints;
        --count_;
    }
    points_[size_t((head_ + count_) % kMaxPoints)] = {p, 0.f};
    ++count_;
}

}  // namespace platform
