/*
 * Picks the camera to draw with and converts between world space and screen pixels. Enabled
 * cameras sit in a shared registry, which the choice of the main camera walks in order. Both
 * conversions build on the same view and projection matrices and read the screen size at each
 * call, so they agree as long as camera and screen stay the same.
 */
#include "platform/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/game_object.h"
#include "platform/render/component_registry.h"
#include "platform/render/screen.h"

namespace platform {

Camera::Camera() = default;
Camera::Camera(const Camera& other) = default;
Camera::~Camera() {
    // Covers a camera destroyed while still registered, which would leave a dangling pointer in
    // the list; removing an absent one does nothing.
    ComponentRegistry<Camera>::Remove(this);
}
void Camera::OnEnable() {
    ComponentRegistry<Camera>::Add(this);
}
void Camera::OnDisable() {
    ComponentRegistry<Camera>::Remove(this);
}

Camera* Camera::main() {
    Camera* first = nullptr;
    Camera* tagged = nullptr;  // the deepest tagged one, the first on ties
    for (Camera* c : ComponentRegistry<Camera>::All()) {
        if (!c->enabled()) continue;
        if (c->CompareTag("MainCamera") && (!tagged || c->depth > tagged->depth)) tagged = c;
        if (!first) first = c;
    }
    return tagged ? tagged : first;
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform* t = transform();
    const glm::vec3 p = t->position();
    return glm::lookAtLH(p, p + t->forward(), t->up());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    // The NO variant gives clip depths from -1 to 1, the range ScreenPointToRay unprojects. An
    // aspect of zero or less is taken as 1.
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect > 0.f ? aspect : 1.f,
                                 nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const float w = float(Screen::width()), h = float(Screen::height());
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.f);
    const glm::vec4 clip = ProjectionMatrix(w / h) * view;
    // Here w is the distance along the view, so a point in the eye's own plane cannot be divided
    // and gets pixel 0, 0.
    if (std::abs(clip.w) < 1e-6f) return {0.f, 0.f, view.z};
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * w, (ndc.y * 0.5f + 0.5f) * h, view.z};
}

void Camera::ScreenPointToRay(const glm::vec2& screen, glm::vec3& origin,
                              glm::vec3& direction) const {
    const float w = float(Screen::width()), h = float(Screen::height());
    const glm::mat4 inv = glm::inverse(ProjectionMatrix(w / h) * ViewMatrix());
    const glm::vec2 ndc(screen.x / w * 2.f - 1.f, screen.y / h * 2.f - 1.f);
    // The same pixel on the near (-1) and far (1) planes. The inverse yields homogeneous points,
    // so each is divided by its w before they are subtracted.
    glm::vec4 a = inv * glm::vec4(ndc, -1.f, 1.f);
    glm::vec4 b = inv * glm::vec4(ndc, 1.f, 1.f);
    a /= a.w;
    b /= b.w;
    origin = glm::vec3(a);
    direction = glm::normalize(glm::vec3(b - a));
}

}  // namespace platform
