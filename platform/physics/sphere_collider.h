#pragma once
#include "platform/physics/collider.h"

namespace platform {

// A sphere; the largest axis of the object's scale scales the radius.
class SphereCollider : public Collider {
  public:
    // Metres (default 0.5).
    float radius() const { return radius_; }
    void SetRadius(float r);
    ColliderShape Shape() const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace platform
