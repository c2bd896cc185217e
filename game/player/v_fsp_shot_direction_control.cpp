/*
 * Aims the firearm at what lies under the centre of the view. The attack control's notification
 * leads to Shot, which takes the target from AimPoint and hands it to the shooter weapon. Start
 * must have run first, as it finds the controller whose camera gives the ray and copies the tag
 * and layer filters to the weapon.
 */
#include "game/player/v_fsp_shot_direction_control.h"

#include "game/player/v_fps_attack_control.h"
#include "game/player/v_fps_controller.h"
#include "platform/engine/game_object.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

namespace game {

void vFSPShotDirectionControl::Awake() {
    if (auto* control = GetComponent<vFPSAttackControl>())
        control->onAttack.AddListener([this] { Shot(); });
}

void vFSPShotDirectionControl::Start() {
    controller = GetComponentInParent<vFPSController>();
    if (shooterWeapon) {
        shooterWeapon->ignoreTags = shooterWeaponIgnoreTags;
        shooterWeapon->hitLayer = shooterWeaponHitLayer;
        // Bullets follow the ray of the screen's centre from the eye.
        if (platform::Camera* cam = controller ? controller->_camera.Get() : nullptr)
            shooterWeapon->rayOrigin = cam->transform();
    }
}

glm::vec3 vFSPShotDirectionControl::AimPoint() const {
    platform::Camera* cam = controller ? controller->_camera.Get() : nullptr;
    // Without a camera the aim falls back to 100 units straight ahead of the model.
    if (!cam) return transform()->position() + transform()->forward() * 100.f;
    const glm::vec3 origin = cam->transform()->position();
    const glm::vec3 forward = cam->transform()->forward();
    platform::RaycastHit hit;
    if (platform::Physics::Raycast(origin, forward, hit, cam->farClipPlane, shooterWeaponHitLayer))
        return hit.point;
    // Nothing hit: aiming at the far plane along the same ray keeps the shot on the view's centre.
    return origin + forward * cam->farClipPlane;
}

platform::Collider* vFSPShotDirectionControl::WouldHit(const glm::vec3& point) const {
    if (!shooterWeapon) return nullptr;
    const platform::Transform* from = shooterWeapon->rayOrigin.Get();
    // Starts at the ray origin that Start set to the camera, or at the muzzle when there is none.
    const glm::vec3 origin = from ? from->position() : shooterWeapon->MuzzlePosition();
    const glm::vec3 to = point - origin;
    const float length = glm::length(to);
    // A point almost at the origin gives no usable direction, and dividing by its length would
    // blow up. Written negated so that a NaN length is turned away too.
    if (!(length > 1e-4f)) return nullptr;
    platform::RaycastHit hit;
    const platform::Transform* sender = controller ? controller->transform() : transform();
    return shooterWeapon->FirstHit(origin, to / length, sender, hit) ? hit.collider : nullptr;
}

void vFSPShotDirectionControl::Shot() {
    if (!shooterWeapon) return;
    platform::Transform* sender = controller ? controller->transform() : nullptr;
    shooterWeapon->Shoot(AimPoint(), sender);
}

}  // namespace game
