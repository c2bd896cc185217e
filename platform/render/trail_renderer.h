#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/component.h"

namespace platform {

// A ribbon behind a moving object (bullet tracers, grenade arcs): points are recorded each frame
// while emitting and fade out after `time` seconds. The point buffer is a fixed ring.
class TrailRenderer : public Component {
  public:
    float time = 0.3f;         // seconds a point lives
    float startWidth = 0.05f;  // metres at the head
    float endWidth = 0.f;      // metres at the tail
    glm::vec4 startColor{1.f, 0.9f, 0.6f, 1.f};
    glm::vec4 endColor{1.f, 0.9f, 0.6f, 0.f};
    float minVertexDistance = 0.05f;  // metres between recorded points
    bool emitting = true;
    static constexpr int kMaxPoints = 64;

    struct Point {
        glm::vec3 position;
        float age;
    };

    void Clear();
    int positionCount() const { return count_; }
    // Oldest first.
    const Point& PointAt(int i) const { return points_[size_t((head_ + i) % kMaxPoints)]; }

    ~TrailRenderer() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    std::vector<Point> points_;
    int head_ = 0, count_ = 0;
};

}  // namespace platform
