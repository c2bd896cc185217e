#pragma once
#include "platform/physics/collider.h"

namespace platform {

// An oriented box: the object's rotation and scale apply.
class BoxCollider : public Collider {
  public:
    // Full size in local space, metres (default 1 × 1 × 1).
    const glm::vec3& size() const { return size_; }
    void SetSize(const glm::vec3& s);
    ColliderShape Shape() const override;

  private:
    glm::vec3 size_{1.f};
};

}  // namespace platform
