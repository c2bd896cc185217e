#pragma once
#include <glm/vec3.hpp>
#include <vector>

#include "core/game_win_event.h"
#include "core/reloa_done_event.h"
#include "core/shot_event.h"
#include "core/swap_weapon_event.h"
#include "game/flow/services/session_port.h"
#include "platform/anim/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/shooter/v_damage.h"

namespace game {

class CameraShake;
class vFPSController;
class vFPSWeaponManager;
class vHealthControllerOverride;
class WeaponAnimation;

// The player's character in a mission (map lifetime): turns the first-person layer, the weapon
// manager and the health controller on the same object into the game's rules for firing,
// reloading, zoom, hits, death, revive and victory. Reached by others through
// SessionPort::playerController().
class PlayerController : public platform::Component {
  public:
    SessionRef gameController;  // taken in the second start step
    platform::Ref<game::vFPSController> vFPSController;
    platform::Ref<game::vFPSWeaponManager> vFPSWeaponManager;
    platform::Ref<vHealthControllerOverride> vHealthController;
    bool isLook = false;
    // Jump request shared with vFPSController: OnJump sets it, the movement step starts the
    // jump and then rewrites it as "not grounded".
    bool isJump = false;
    // True while the shield absorbs hits; the health controller clears it at shield 0.
    bool hasShield = true;
    platform::Ref<game::WeaponAnimation> weaponAnimation;
    platform::Ref<game::CameraShake> cameraShake;
    platform::Ref<platform::Camera> mainCamera;  // the first-person camera; its fov is the zoom
    // The point the death and victory camera follows and looks at.
    platform::Ref<platform::Transform> centerTrans;
    platform::Ref<platform::GameObject> policeMesh;  // full body, shown on death and victory
    platform::Ref<platform::GameObject> armsWeapon;  // first-person arms and weapons
    platform::Ref<platform::GameObject> gunAimGo;    // the aiming marker
    platform::Ref<platform::Collider> collider;
    platform::Ref<platform::Animator> animatorMesh;  // body: "IsIdle", "IsDie", "Dancing"
    std::vector<platform::Ref<platform::GameObject>> confetitFx;
    glm::vec3 camPositionCurrent{0.f};  // first-person camera world position saved at death
    glm::vec3 camRatationCurrent{0.f};  // its local Euler angles saved at death

    // True from the start of a reload until its end or cancellation.
    bool isReloading() const { return isReloading_; }

    // One fire request; the HUD calls it every frame while the fire button is held.
    void OnAttack();
    // Reload of an empty magazine (ignored while reloading or with bullets left).
    void Reload();
    // The reload button: reloads whenever the magazine is not full.
    void ReloadNotEmptyBullet();
    // Health and shield damage handlers: HUD bars, blood overlay, impact sound.
    void OnRecevedDamage();
    void OnReceiveShield();
    // The HUD's arc towards the shooter of a hit the player took.
    void ShowDamageDirection(const platform::vDamage& damage);
    // Field of view to GameConfig's zoom / normal value.
    void SetZoomAim();
    void SetZoomNormal();
    // Starts the victory sequence (IeWin).
    void OnWin();
    // Health and shield to their maxima.
    void ReFillFullHp();
    // Returns the dead player to play (lose screen, after a rewarded revive).
    void OnRevive();
    // Death; true when the bomb exploded (the camera then keeps the bomb framing).
    void OnDead(bool isBoomExplosive);
    void SetActiveConfetit(bool isActive);
    void OnReiveCamera();
    void SetCameraCurrentInfo();

    // Bus handlers (subscribed while active).
    void ReloaDoneEventCallback(const Korvex::Core::Runtime::EventManager::ReloaDoneEvent& e);
    void SwapWeaponEventCallback(const Korvex::Core::Runtime::EventManager::SwapWeaponEvent& e);
    void ShotEventCallback(const Korvex::Core::Runtime::EventManager::ShotEvent& e);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // The victory routine: PreGame and GameWinEvent, 0.2 s, joysticks and HUD off, 1 s, body
    // dances with confetti under the follow camera, 1 s, win sound, 0.5 s, win screen.
    platform::Routine IeWin();

  private:
    platform::Routine IeStart();
    platform::Routine IeConfetti();
    void SetReloadSwitch(bool isReload);
    Korvex::Core::Runtime::EventManager::GameWinEvent gameWinEvent;
    bool isReloading_ = false;
};

}  // namespace game
