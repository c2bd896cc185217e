/*
 * Routes fire and reload requests, bus events and health notifications to the weapon manager, HUD,
 * sounds and cameras, and runs the death, revive and win sequences. Awake finds components and
 * hooks the health handlers, OnEnable joins the bus, and IeStart resolves the rest in two steps
 * around the end of a frame. isReloading_ ties the parts together: both reload methods set it, and
 * the done event, a weapon swap, death and revive clear it along with the manager's switch. OnDead
 * saves the camera pose that OnRevive writes back, so a revive relies on a death before it.
 */
#include "game/player/player_controller.h"

#include <algorithm>

#include "core/event_manager.h"
#include "game/flow/data/raw_level_main_game.h"
#include "game/flow/services/game_manager.h"
#include "game/flow/services/hud_port.h"
#include "game/flow/services/session_port.h"
#include "game/flow/services/sound_manager.h"
#include "game/player/camera_controller.h"
#include "game/player/camera_shake.h"
#include "game/player/shot_feedback.h"
#include "game/player/v_fps_controller.h"
#include "game/player/v_fps_weapon_manager.h"
#include "game/player/v_fsp_shot_direction_control.h"
#include "game/player/v_health_controller_override.h"
#include "game/player/weapon.h"
#include "game/player/weapon_ammo.h"
#include "game/player/weapon_animation.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/routine.h"

namespace game {
namespace {

using Korvex::Core::Runtime::EventManager::EventManager;

// Hashed once at load, so setting a trigger needs no string lookup by name.
const int kIsIdle = platform::Animator::StringToHash("IsIdle");
const int kIsDie = platform::Animator::StringToHash("IsDie");
const int kDancing = platform::Animator::StringToHash("Dancing");

// Looked up afresh on every call because the session can change; null without a session, so
// callers must check.
CameraController* Rig() {
    SessionPort* gc = SessionPort::Current();
    return gc ? gc->cameraController() : nullptr;
}

// Relies on enumerator order: a gun type must sit between PistolBase and MP7 to fire and reload as
// one, and no other type may be placed in that range.
bool IsFirearm(WeaponType t) {
    return uint8_t(t) >= uint8_t(WeaponType::PistolBase) && uint8_t(t) <= uint8_t(WeaponType::MP7);
}

}  // namespace

void PlayerController::Awake() {
    collider = GetComponent<platform::Collider>();
    mainCamera = GetComponentInChildren<platform::Camera>(true);
    cameraShake = GetComponentInChildren<CameraShake>(true);
    weaponAnimation = GetComponentInChildren<WeaponAnimation>(true);
    // The health controller's notifications reach the game's handlers here, where the player
    // is assembled (notifications are not carried over when the template is cloned).
    if (auto* health = GetComponent<vHealthControllerOverride>()) {
        health->onReceiveDamage.AddListener([this](const platform::vDamage& d) {
            OnRecevedDamage();
            ShowDamageDirection(d);
        });
        health->onReceiveDamageShied().AddListener([this](const platform::vDamage& d) {
            OnReceiveShield();
            ShowDamageDirection(d);
        });
        // A death reported by the health controller counts as an ordinary one, so OnDead hands the
        // view to the follow camera.
        health->onDead.AddListener([this](const platform::vDamage&) { OnDead(false); });
    }
}

void PlayerController::OnEnable() {
    EventManager& bus = EventManager::Instance();
    bus.AddListener<&PlayerController::ReloaDoneEventCallback>(this);
    bus.AddListener<&PlayerController::SwapWeaponEventCallback>(this);
    bus.AddListener<&PlayerController::ShotEventCallback>(this);
}

// Must mirror OnEnable listener for listener, or the bus would go on calling a disabled player,
// and enabling it again would subscribe it anew.
void PlayerController::OnDisable() {
    EventManager& bus = EventManager::Instance();
    bus.RemoveListener<&PlayerController::ReloaDoneEventCallback>(this);
    bus.RemoveListener<&PlayerController::SwapWeaponEventCallback>(this);
    bus.RemoveListener<&PlayerController::ShotEventCallback>(this);
}

void PlayerController::Start() {
    StartCoroutine(IeStart());
}

// The first step resolves this object's own components and resets its look and flags. The session
// and the HUD bars wait for the end of the frame, which gives other objects time to start.
platform::Routine PlayerController::IeStart() {
    gameWinEvent = {};
    vFPSController = GetComponent<game::vFPSController>();
    vFPSWeaponManager = GetComponent<game::vFPSWeaponManager>();
    vHealthController = GetComponent<vHealthControllerOverride>();
    if (GameManager* gm = GameManager::Instance(); gm && vFPSController) {
        vFPSController->walkSpeed = gm->gameConfig.walkSpeed;
        vFPSController->runSpeed = gm->gameConfig.runSpeed;
    }
    SetActiveConfetit(false);
    if (armsWeapon) armsWeapon->SetActive(true);
    if (policeMesh) policeMesh->SetActive(false);
    hasShield = true;
    isReloading_ = false;
    if (collider) collider->SetEnabled(true);
    if (weaponAnimation) weaponAnimation->Init(this);
    co_await platform::WaitForEndOfFrame{};

    gameController = SessionPort::Current();
    if (vFPSController && vFPSController->GetCharController())
        vFPSController->GetCharController()->SetEnabled(true);
    if (vHealthControllerOverride* h = vHealthController.Get()) {
        Hud().UpdateHealth(h->currentHealth(), float(h->maxHealth));
        Hud().UpdateShield(h->currentShield(), float(h->maxShield));
    }
}

void PlayerController::SetReloadSwitch(bool isReload) {
    if (vFPSWeaponManager) vFPSWeaponManager->Reload(isReload);
}

// Chooses by the held weapon: guns check their ammo, the knife swings freely and a grenade needs
// supply in the profile. A dead player or an empty hand ignores the request.
void PlayerController::OnAttack() {
    if (vHealthController && vHealthController->isDead()) return;
    Weapon* info = vFPSWeaponManager ? vFPSWeaponManager->weaponInfo.Get() : nullptr;
    if (!info) return;
    const WeaponType type = info->_weaponType;
    if (IsFirearm(type)) {
        game::vFSPShotDirectionControl* shot = vFPSWeaponManager->vFSPShotDirectionControl.Get();
        // A missing gun counts as zero ammo and so takes the reload branch.
        const int ammo = shot && shot->shooterWeapon ? shot->shooterWeapon->ammo : 0;
        if (ammo <= 0 || isReloading_) {
            platform::Log::Info("Empty ammo!!!");
            // The fire button repeats this request while held. During a reload, Reload returns at
            // once, so the reload and its sound are not restarted.
            Reload();
        } else if (vFPSController) {
            vFPSController->OnAttack();
        }
    } else if (type == WeaponType::KnifeBase) {
        if (vFPSController) vFPSController->OnAttack();
        PlaySound(MusicSoundType::knife_swing);
    } else if (type == WeaponType::Grenade) {
        GameManager* gm = GameManager::Instance();
        PlayerProfiles* profile = gm ? gm->PlayerProfile() : nullptr;
        // With no profile or no grenades left, the HUD plays its grenade animation and no attack
        // is passed on.
        if (!profile || profile->GrenadeCount <= 0)
            Hud().AnimationNade();
        else if (vFPSController)
            vFPSController->OnAttack();
    }
}

void PlayerController::Reload() {
    if (!vFPSWeaponManager || !vFPSWeaponManager->vFSPShotDirectionControl) return;
    if (isReloading_) return;
    const auto& gun = vFPSWeaponManager->vFSPShotDirectionControl->shooterWeapon;
    // Only a known gun with bullets left stops the reload here; ReloadNotEmptyBullet is the way to
    // top up a partly used magazine.
    if (gun && gun->ammo > 0) return;
    platform::Log::Info("Reload!");
    // Stays set until ReloaDoneEvent, a swap, death or revive clears it; until then OnAttack does
    // not fire a gun.
    isReloading_ = true;
    SetReloadSwitch(true);
    PlaySound(MusicSoundType::reload);
}

void PlayerController::ReloadNotEmptyBullet() {
    if (!vFPSWeaponManager || !vFPSWeaponManager->vFSPShotDirectionControl) return;
    if (isReloading_) return;
    Weapon* info = vFPSWeaponManager->weaponInfo.Get();
    WeaponAmmo* ammo = info ? info->_weaponAmmo.Get() : nullptr;
    // Asks the held weapon's own ammo record whether there is anything to reload, where Reload
    // looks at the shooter's bullet count.
    if (!ammo || !ammo->CanReload()) return;
    platform::Log::Info("Reload!");
    isReloading_ = true;
    SetReloadSwitch(true);
    PlaySound(MusicSoundType::reload);
}

// Ends the reload on both sides: the flag lets OnAttack fire again, and the switch tells the
// weapon manager.
void PlayerController::ReloaDoneEventCallback(
    const Korvex::Core::Runtime::EventManager::ReloaDoneEvent&) {
    isReloading_ = false;
    SetReloadSwitch(false);
    platform::Log::Info("Reload done!");
}

void PlayerController::SwapWeaponEventCallback(
    const Korvex::Core::Runtime::EventManager::SwapWeaponEvent& e) {
    platform::Log::Info(std::string(EnumName(e.WeaponSwap)));
    // A swap cancels a reload in progress. If the flag stayed set, the new gun could not fire and
    // both reload methods would return early.
    isReloading_ = false;
    SetReloadSwitch(false);
    if (cameraShake) cameraShake->SetInfo(e.WeaponSwap);
}

void PlayerController::ShotEventCallback(const Korvex::Core::Runtime::EventManager::ShotEvent&) {
    if (cameraShake) cameraShake->Begin();
    Weapon* held = vFPSWeaponManager ? vFPSWeaponManager->weaponInfo.Get() : nullptr;
    // Recoil is optional and depends on the weapon type, so it needs both the component on the
    // camera and a held weapon; the shake above runs without them.
    if (auto* recoil = mainCamera ? mainCamera->GetComponent<CameraRecoil>() : nullptr;
        recoil && held)
        recoil->Kick(held->_weaponType);
}

void PlayerController::ShowDamageDirection(const platform::vDamage& damage) {
    if (auto* fb = gunAimGo ? gunAimGo->GetComponent<ShotFeedback>() : nullptr)
        fb->ShowDamage(damage);
}

void PlayerController::OnRecevedDamage() {
    if (vHealthControllerOverride* h = vHealthController.Get())
        Hud().UpdateHealth(h->currentHealth(), float(h->maxHealth));
    Hud().GotHit();
    PlaySound(MusicSoundType::impact);
}

// Counterpart of OnRecevedDamage for hits the shield took: it redraws the shield bar and leaves
// the health bar alone.
void PlayerController::OnReceiveShield() {
    if (vHealthControllerOverride* h = vHealthController.Get())
        Hud().UpdateShield(h->currentShield(), float(h->maxShield));
    Hud().GotHit();
    PlaySound(MusicSoundType::impact);
}

void PlayerController::SetZoomAim() {
    if (GameManager* gm = GameManager::Instance(); gm && mainCamera)
        mainCamera->fieldOfView = gm->gameConfig.fieldCameraZoome;
}

void PlayerController::SetZoomNormal() {
    if (GameManager* gm = GameManager::Instance(); gm && mainCamera)
        mainCamera->fieldOfView = gm->gameConfig.fieldCameraNormal;
}

void PlayerController::ReFillFullHp() {
    if (vHealthControllerOverride* h = vHealthController.Get()) h->Refill();
}

// Saves position in world space but rotation as local angles. OnReiveCamera must write them back
// through the same spaces, or the view would return askew.
void PlayerController::SetCameraCurrentInfo() {
    if (!mainCamera) return;
    camPositionCurrent = mainCamera->transform()->position();
    camRatationCurrent = mainCamera->transform()->localEulerAngles();
}

void PlayerController::OnReiveCamera() {
    if (!mainCamera) return;
    mainCamera->transform()->SetPosition(camPositionCurrent);
    mainCamera->transform()->SetLocalEulerAngles(camRatationCurrent);
}

void PlayerController::OnDead(bool isBoomExplosive) {
    platform::Log::Info("OnDead");
    SessionPort* gc = SessionPort::Current();
    // The bomb countdown belongs to C4 levels of the main mode, so the level row is read only
    // there.
    if (gc && gc->GetGameType() == GameType::Main) {
        const RawLevelMainGame* level = gc->LevelRow();
        if (level && level->ModeType == ModeType::C4) Hud().StopAndResetBombCountdown();
    }
    Hud().HideMissionProgress();
    Hud().ResetJoystickMove();
    // The pose has to be saved before the rig takes over the view below, since OnRevive returns
    // the camera to it.
    SetCameraCurrentInfo();
    // Dying in mid-reload would otherwise leave the flag set with the arms hidden.
    isReloading_ = false;
    SetReloadSwitch(false);
    if (collider) collider->SetEnabled(false);
    if (gunAimGo) gunAimGo->SetActive(false);
    if (armsWeapon) armsWeapon->SetActive(false);
    if (policeMesh) policeMesh->SetActive(true);
    if (animatorMesh) animatorMesh->SetTrigger(kIsDie);
    // After an explosion the rig is left as it is, so the view already set for the bomb is not
    // replaced.
    if (!isBoomExplosive) {
        if (CameraController* rig = Rig()) {
            rig->SetInfo();
            rig->SetActiveVirtualCamera();
        }
    }
    if (SoundManager* sm = SoundManager::Instance()) sm->PlayFootStep(false);
    PlaySound(MusicSoundType::die);
    Hud().ShowLose();
}

// Undoes OnDead: it ends any reload, brings back the aiming marker, arms and collider, hides the
// body and returns the view. The game state goes to InGame last, once the player is whole again.
void PlayerController::OnRevive() {
    isReloading_ = false;
    SetReloadSwitch(false);
    if (weaponAnimation) weaponAnimation->OnReloadDone();
    hasShield = true;
    if (gunAimGo) gunAimGo->SetActive(true);
    ReFillFullHp();
    if (animatorMesh) animatorMesh->SetTrigger(kIsIdle);
    if (CameraController* rig = Rig()) {
        // The rig lets go of the view before OnReiveCamera restores the saved pose, so that the
        // follow camera does not override it.
        rig->SetDisiableVirtualCamera();
        rig->SetTarget(nullptr);
    }
    if (armsWeapon) armsWeapon->SetActive(true);
    if (policeMesh) policeMesh->SetActive(false);
    Hud().JoyStick(true);
    OnReiveCamera();
    if (vFPSController && vFPSController->GetCharController())
        vFPSController->GetCharController()->SetEnabled(true);
    if (collider) collider->SetEnabled(true);
    Hud().OnReive();
    if (SessionPort* gc = SessionPort::Current()) gc->SetGameState(GameState::InGame);
}

void PlayerController::OnWin() {
    StartCoroutine(IeWin());
}

// Runs as a coroutine, with waits of 0.2, 1, 1 and 0.5 s that put the win screen about 2.7 s after
// the start.
platform::Routine PlayerController::IeWin() {
    // The state changes before the event goes out, so a listener that reads it already finds the
    // mission over.
    if (SessionPort* gc = SessionPort::Current()) gc->SetGameState(GameState::PreGame);
    EventManager::Instance().Raise(gameWinEvent);
    if (gunAimGo) gunAimGo->SetActive(false);
    co_await platform::WaitForSeconds(0.2f);

    Hud().SetWinJoysticks();
    Hud().HideIngamePanel();
    co_await platform::WaitForSeconds(1.f);

    if (armsWeapon) armsWeapon->SetActive(false);
    SetActiveConfetit(true);
    if (policeMesh) policeMesh->SetActive(true);
    if (animatorMesh) animatorMesh->SetTrigger(kDancing);
    if (CameraController* rig = Rig()) {
        rig->SetInfo();
        rig->SetActiveVirtualCamera();
    }
    co_await platform::WaitForSeconds(1.f);

    PlaySound(MusicSoundType::win);
    co_await platform::WaitForSeconds(0.5f);

    Hud().ShowWin();
}

// Switching on starts the effects one after another through IeConfetti, while switching off hides
// them all at once.
void PlayerController::SetActiveConfetit(bool isActive) {
    if (isActive) {
        StartCoroutine(IeConfetti());
        return;
    }
    for (auto& fx : confetitFx)
        if (fx) fx->SetActive(false);
}

platform::Routine PlayerController::IeConfetti() {
    // Effect i starts about i * 0.2 s in: three effects come on at 0, 0.2 and 0.4 s. The index and
    // size are read again after each wait, so no iterator is held across a suspension.
    for (size_t i = 0; i < confetitFx.size(); ++i) {
        if (confetitFx[i]) confetitFx[i]->SetActive(true);
        co_await platform::WaitForSeconds(0.2f);
    }
}

}  // namespace game
