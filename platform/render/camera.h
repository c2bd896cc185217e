#pragma once
#include <glm/glm.hpp>

#include "platform/engine/component.h"

namespace platform {

// A perspective camera. The main camera is the enabled camera with the highest depth among those
// on active objects tagged "MainCamera" (the first of them on ties), else the first enabled one;
// the renderer draws the world through it.
class Camera : public Component {
  public:
    float fieldOfView = 60.f;    // vertical, degrees; the sniper zoom narrows it
    float nearClipPlane = 0.1f;  // metres
    float farClipPlane = 500.f;  // metres
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.f};  // clear colour when the sky is off
    float depth = 0.f;  // among cameras tagged "MainCamera" the highest depth is the main one

    Camera();
    Camera(const Camera& other);
    ~Camera() override;

    static Camera* main();

    // World to view (left-handed, looking along the object's +z).
    glm::mat4 ViewMatrix() const;
    // View to clip space for a width / height aspect ratio.
    glm::mat4 ProjectionMatrix(float aspect) const;
    // World point to screen pixels (origin bottom-left, z = distance along the view); z < 0 is
    // behind the camera.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // A ray through a screen pixel (origin bottom-left): origin on the near plane, unit direction.
    void ScreenPointToRay(const glm::vec2& screen, glm::vec3& origin, glm::vec3& direction) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
