#pragma once
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/render/camera.h"

namespace game {

// Keeps its object facing the way the main camera faces (labels and markers in the world).
class RotateForwardCamera : public platform::Component {
  public:
    platform::Ref<platform::Camera> main;

    void Awake() override { main = platform::Camera::main(); }
    void Update() override;
};

}  // namespace game
