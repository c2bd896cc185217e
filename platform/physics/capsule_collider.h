#pragma once
#include "platform/physics/collider.h"

namespace platform {

// A capsule along one local axis; `height` includes both hemispheres.
class CapsuleCollider : public Collider {
  public:
    // Metres (defaults 0.5 and 2).
    float radius() const { return radius_; }
    void SetRadius(float r);
    float height() const { return height_; }
    void SetHeight(float h);
    // 0 X, 1 Y (default), 2 Z.
    int direction() const { return direction_; }
    void SetDirection(int axis);
    ColliderShape Shape() const override;

  private:
    float radius_ = 0.5f;
    float height_ = 2.f;
    int direction_ = 1;
};

}  // namespace platform
