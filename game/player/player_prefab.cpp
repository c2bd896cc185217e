/*
 * Builds the whole player object in code: a root with collider and health, a camera in a head,
 * arms and weapon models under the camera, an aiming marker, a hidden body and confetti.
 * BuildPlayerTemplate calls the builders in an order where later ones take the objects earlier
 * ones made, then wires the results into PlayerController. Shapes, colours and attack timings come
 * from LookOf, and poses from small functions of time held in animation clips. Movement speeds,
 * field of view and weapon names come from the config. The two animator controllers are built once
 * and shared by every player made here.
 */
#include "game/player/player_prefab.h"

#include <cmath>
#include <memory>
#include <set>

#include "game/flow/data/game_config.h"
#include "game/player/aim_shot.h"
#include "game/player/camera_shake.h"
#include "game/player/first_person_controller.h"
#include "game/player/grenade.h"
#include "game/player/grenade_weapon.h"
#include "game/player/player_controller.h"
#include "game/player/shot_feedback.h"
#include "game/player/take_grenade.h"
#include "game/player/v_explosive_override.h"
#include "game/player/v_fps_attack_control.h"
#include "game/player/v_fps_controller.h"
#include "game/player/v_fps_weapon_manager.h"
#include "game/player/v_fsp_shot_direction_control.h"
#include "game/player/v_health_controller_override.h"
#include "game/player/weapon.h"
#include "game/player/weapon_ammo.h"
#include "game/player/weapon_animation.h"
#include "platform/anim/animator.h"
#include "platform/camera_rig/camera_rig_brain.h"
#include "platform/camera_rig/virtual_camera.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rect_transform.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/shooter/v_explosive.h"
#include "platform/shooter/v_shooter_weapon.h"

namespace game {
namespace {

using platform::AnimationClip;
using platform::AnimationClipPtr;
using platform::AnimatorConditionMode;
using platform::AnimatorController;
using platform::AnimatorParameterType;
using platform::ClipProperty;
using platform::GameObject;
using platform::Material;
using platform::Mesh;
using platform::MeshRenderer;
using platform::Transform;

// The root is put on this layer, and AddShooter clears the same bit from the guns' hit mask, so
// both must keep using this one constant.
constexpr int kPlayerLayer = 8;

// A flat-coloured piece of the player on its layer.
GameObject* Part(const char* name, std::shared_ptr<Mesh> mesh, const glm::vec3& color,
                 const glm::vec3& pos, Transform* parent, int layer,
                 const glm::vec3& euler = glm::vec3(0.f)) {
    GameObject* go = platform::CreateSolid(name, std::move(mesh), color, pos, parent, euler);
    go->SetLayer(layer);
    return go;
}

// How a weapon model looks and handles, by kind.
struct Look {
    // Width, height and length, with z running towards the barrel. AddGun places the grip,
    // magazine, barrel and scope by fractions of it, so changing a size moves those parts along.
    glm::vec3 body;  // receiver size
    // Read by AddGun and AddShooter; the knife and grenade builders use fixed shapes instead.
    float barrel;    // barrel length
    glm::vec3 color;
    // Goes unchanged into the attack control's disableTime and the manager's entry, while a
    // firearm's shooter gets nine tenths of it.
    float attackFrequency;
    // Copied to the manager entry's animsetID. The P90, MP7 and AK47 share set 2.
    int animset;
};

Look LookOf(WeaponType t, const std::string& name) {
    switch (t) {
        case WeaponType::PistolBase:
            // All pistols share one shape. The model named exactly "Pistol" starts from neutral
            // grey and the others from a sandy tone, before Tint shifts either.
            return {{0.05f, 0.1f, 0.2f},
                    0.08f,
                    name == "Pistol" ? glm::vec3(0.32f) : glm::vec3(0.55f, 0.5f, 0.4f),
                    0.3f,
                    1};
        case WeaponType::AWM:
            return {{0.07f, 0.1f, 0.55f}, 0.45f, {0.38f, 0.44f, 0.32f}, 1.2f, 3};
        case WeaponType::P90:
            return {{0.09f, 0.12f, 0.4f}, 0.12f, {0.36f, 0.4f, 0.34f}, 0.07f, 2};
        case WeaponType::MP7:
            return {{0.07f, 0.12f, 0.32f}, 0.12f, {0.32f, 0.33f, 0.36f}, 0.08f, 2};
        case WeaponType::AK47:
            return {{0.07f, 0.12f, 0.5f}, 0.3f, {0.55f, 0.36f, 0.2f}, 0.12f, 2};
        case WeaponType::KnifeBase:
            return {{0.03f, 0.04f, 0.12f}, 0.2f, {0.75f, 0.75f, 0.8f}, 0.5f, 0};
        default:
            // Grenades land here, as does any kind without a case of its own. Such a kind would
            // reach AddGun as a 9 cm cube with a barrel of zero length.
            return {{0.09f, 0.09f, 0.09f}, 0.f, {0.2f, 0.35f, 0.15f}, 1.f, 4};
    }
}

// Rifles are told apart by colour within their kind.
glm::vec3 Tint(const std::string& name, glm::vec3 c) {
    // The hash is split into three small digits, one per channel, giving 7 * 5 * 5 = 175 shades in
    // steps of 0.03, shifted down by 0.05. For h = 38 the digits are 3, 0 and 1, so red gains
    // 0.04, green loses 0.05 and blue loses 0.02. Two names can still share a shade, and std::hash
    // may give other values with another standard library, so nothing should depend on the exact
    // colour.
    size_t h = std::hash<std::string>{}(name);
    return glm::clamp(
        c + glm::vec3(float(h % 7) * 0.03f, float(h / 7 % 5) * 0.03f, float(h / 35 % 5) * 0.03f) -
            0.05f,
        0.f, 1.f);
}

// The held model goes on the first-person layer with the arms, while the thrown one is part of the
// world and uses layer 0. Only the two parts are given a layer, not the object that holds them.
GameObject* BuildGrenadeModel(Transform* parent, bool thrown) {
    GameObject* go = GameObject::Create(thrown ? "ThrownGrenade" : "GrenadeBody", parent);
    Part("Shell", Mesh::Sphere(0.05f, 8, 6), {0.2f, 0.32f, 0.15f}, {0.f, 0.f, 0.f}, go->transform(),
         thrown ? 0 : platform::kFirstPersonLayer);
    Part("Lever", Mesh::Box({0.015f, 0.04f, 0.02f}), {0.6f, 0.6f, 0.55f}, {0.f, 0.05f, 0.f},
         go->transform(), thrown ? 0 : platform::kFirstPersonLayer);
    return go;
}

// The grenade copied for every throw: a small body that flies, then the template blast.
GameObject* BuildThrownGrenade(Transform* parent) {
    GameObject* go = BuildGrenadeModel(parent, true);
    // Same radius as the shell mesh, so the grenade touches surfaces where it appears to.
    go->AddComponent<platform::SphereCollider>()->SetRadius(0.05f);
    auto* rb = go->AddComponent<platform::Rigidbody>();
    rb->SetMass(0.4f);
    // Kinematic and without gravity, the body stays where it is put until other code hands it over
    // to the physics.
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
    auto* explosive = go->AddComponent<platform::vExplosive>();
    explosive->damage = 100.f;
    explosive->minExplosionRadius = 1.5f;
    explosive->maxExplosionRadius = 6.f;
    explosive->timeToExplode = 2.f;
    explosive->startFuseOnStart = true;
    go->AddComponent<vExplosiveOverride>();
    auto* g = go->AddComponent<Grenade>();
    g->rigibody = rb;
    // Switched off last, because this object is a source for copies and not a grenade in play; its
    // fuse is set to start by itself.
    go->SetActive(false);
    return go;
}

// A grenade in the hand, where it leaves it and the copy that is thrown.
Weapon* AddGrenadeWeapon(GameObject* go) {
    Transform* t = go->transform();
    auto* gw = go->AddComponent<GrenadeWeapon>();
    GameObject* inHand = BuildGrenadeModel(t, false);
    gw->grenadeMesh = inHand->transform();
    GameObject* fire = GameObject::Create("PosFire", t);
    // Slightly above the hand and half a unit ahead of it, clear of the held model.
    fire->transform()->SetLocalPosition({0.f, 0.1f, 0.5f});
    gw->posFire = fire->transform();
    // The template hangs under the weapon object, so it belongs to the same hierarchy as the
    // weapon that uses it.
    gw->grenade = BuildThrownGrenade(t)->GetComponent<Grenade>();
    return gw;
}

// A knife: a dark handle and a blade of the weapon's colour.
Weapon* AddKnife(GameObject* go, const glm::vec3& color) {
    const int fp = platform::kFirstPersonLayer;
    Transform* t = go->transform();
    auto* weapon = go->AddComponent<Weapon>();
    Part("Handle", Mesh::Box({0.03f, 0.04f, 0.1f}), {0.15f, 0.1f, 0.08f}, {0.f, 0.f, 0.f}, t, fp);
    // The blade is 0.2 long and centred at z = 0.15, so it runs from 0.05 to 0.25 and starts
    // exactly where the 0.1 long handle ends.
    Part("Blade", Mesh::Box({0.008f, 0.035f, 0.2f}), color, {0.f, 0.01f, 0.15f}, t, fp);
    return weapon;
}

// A gun's model: receiver, grip and barrel; a magazine on all but pistols, a scope on the AWM.
Weapon* AddGun(GameObject* go, WeaponType type, const Look& look, const glm::vec3& color) {
    const int fp = platform::kFirstPersonLayer;
    Transform* t = go->transform();
    auto* weapon = go->AddComponent<Weapon>();
    Part("Receiver", Mesh::Box(look.body), color, {0.f, 0.f, 0.f}, t, fp);
    // The grip's centre is 0.04 below the receiver and its half height is 0.06, so before the tilt
    // its top sits 0.02 inside the receiver and no gap shows. On the AK47 the receiver's underside
    // is at -0.06 and the grip reaches from -0.16 up to -0.04.
    Part("Grip", Mesh::Box({0.04f, 0.12f, 0.05f}), color * 0.6f,
         {0.f, -look.body.y * 0.5f - 0.04f, -look.body.z * 0.25f}, t, fp, {15.f, 0.f, 0.f});
    // The cylinder is turned 90 degrees about x to lie along z, and its centre is half a barrel
    // ahead of the receiver's front. For the AK47 that is 0.25 + 0.15 = 0.4, so the barrel spans
    // 0.25 to 0.55.
    Part("Barrel", Mesh::Cylinder(0.012f, look.barrel, 6), {0.08f, 0.08f, 0.08f},
         {0.f, look.body.y * 0.2f, look.body.z * 0.5f + look.barrel * 0.5f}, t, fp,
         {90.f, 0.f, 0.f});
    // As with the grip, the top reaches a little into the receiver, here by 0.01. It sits ahead of
    // the middle while the grip sits behind it.
    if (type != WeaponType::PistolBase)
        Part("Magazine", Mesh::Box({0.035f, 0.14f, 0.06f}), color * 0.5f,
             {0.f, -look.body.y * 0.5f - 0.06f, look.body.z * 0.15f}, t, fp, {-10.f, 0.f, 0.f});
    // The tube's radius is 0.025 and its centre is 0.035 above the receiver, which leaves 0.01 of
    // air between them.
    if (type == WeaponType::AWM)
        Part("Scope", Mesh::Cylinder(0.025f, 0.22f, 8), {0.05f, 0.05f, 0.05f},
             {0.f, look.body.y * 0.5f + 0.035f, 0.f}, t, fp, {90.f, 0.f, 0.f});
    return weapon;
}

// What a firearm shoots with: the shooter, its muzzle at the barrel's end, its ammunition and
// its aim from the view, which hits anything but the player; the AWM's shots drop its scope.
void AddShooter(GameObject* go, WeaponType type, const Look& look) {
    auto* gun = go->AddComponent<platform::vShooterWeapon>();
    // For the AK47 this gives 0.108 against the attack control's 0.12. Both derive from the same
    // LookOf value, so tune the rate there to keep them in step.
    gun->shootFrequency = look.attackFrequency * 0.9f;
    gun->range = 500.f;
    gun->ignoreTags = {"Player"};
    GameObject* muzzle = GameObject::Create("Muzzle", go->transform());
    // Must match the far end of the barrel built in AddGun: for the AK47, 0.25 + 0.3 = 0.55. If
    // the barrel's placement changes there, this has to follow.
    muzzle->transform()->SetLocalPosition(
        {0.f, look.body.y * 0.2f, look.body.z * 0.5f + look.barrel});
    gun->muzzle = muzzle->transform();
    auto* ammo = go->AddComponent<WeaponAmmo>();
    ammo->vShooterWeaponBase = gun;
    auto* shot = go->AddComponent<vFSPShotDirectionControl>();
    shot->shooterWeapon = gun;
    shot->shooterWeaponIgnoreTags = {"Player"};
    // Clears bit 8 (0x100) from the default mask. The aim starts at the eye, inside the player's
    // own collider, which it could otherwise hit first.
    shot->shooterWeaponHitLayer =
        platform::LayerMask::kDefaultRaycastLayers & ~(1u << kPlayerLayer);
    if (type == WeaponType::AWM) go->AddComponent<AimShot>()->weaponType = type;
}

// One weapon in the hand: its model and weapon component by kind, a shooter for firearms, and
// its entry in the weapon manager.
GameObject* BuildWeaponModel(const std::string& name, WeaponType type, Transform* parent,
                             vFPSWeaponManager* manager) {
    const Look look = LookOf(type, name);
    GameObject* go = GameObject::Create(name, parent);
    go->SetLayer(platform::kFirstPersonLayer);
    auto* control = go->AddComponent<vFPSAttackControl>();
    // The control and the manager's entry below get the same number, so the two agree on the pace
    // of attacks.
    control->disableTime = look.attackFrequency;

    Weapon* weapon = nullptr;
    if (type == WeaponType::Grenade || type == WeaponType::SmokeGrenade)
        weapon = AddGrenadeWeapon(go);
    else if (type == WeaponType::KnifeBase)
        weapon = AddKnife(go, Tint(name, look.color));
    else
        weapon = AddGun(go, type, look, Tint(name, look.color));
    // Set here once for all three builders, which return the component without its kind.
    weapon->_weaponType = type;
    // Relies on the order of WeaponType: every kind from PistolBase upwards counts as a firearm. A
    // new kind placed after it gets a shooter and ammunition, while one placed before it gets
    // neither, whatever model was built above.
    const bool firearm = uint8_t(type) >= uint8_t(WeaponType::PistolBase);
    if (firearm) AddShooter(go, type, look);

    // The entry is filled completely before push_back, which stores a copy; later changes to this
    // local would not reach the manager.
    vFPSWeapon entry;
    entry.weaponName = name;
    entry.attackControl = control;
    entry.attackFrequency = look.attackFrequency;
    entry.animsetID = look.animset;
    manager->weapons.push_back(entry);
    return go;
}

// The arms' pose at rest, which every clip moves from.
const glm::vec3 kArmsRest{0.f, 0.f, 0.f};

// A slow bob of the arms, looping.
AnimationClipPtr ArmsIdleClip() {
    // sin(pi * t) needs exactly 2 seconds for a full wave, the clip's length, so the loop closes
    // without a jump. The arms are 0.004 up at 0.5 s and as far down at 1.5 s.
    auto idle = std::make_shared<AnimationClip>("Idle", 2.f, true);
    idle->AddChannel("", ClipProperty::LocalPosition, [](float t) {
        return kArmsRest + glm::vec3(0.f, 0.004f * std::sin(t * 3.14159f), 0.f);
    });
    // Constant, but needed: it gives idle a level rotation to blend back to after the clips that
    // tilt the arms.
    idle->AddChannel("", ClipProperty::LocalEulerAngles, [](float) { return glm::vec3(0.f); });
    return idle;
}

// A shot's recoil: the arms kick back and up, and settle.
AnimationClipPtr ArmsAttackClip() {
    auto attack = std::make_shared<AnimationClip>("Attack", 0.12f, false);
    attack->AddChannel("", ClipProperty::LocalPosition, [](float t) {
        // Half a sine wave: 0 at the start, 1 at 0.06 s and 0 again at 0.12 s, so the kick begins
        // and ends in the rest pose. The min stops a time past the end from carrying the wave
        // below zero, which would push the arms forward.
        const float k = std::sin(std::min(t / 0.12f, 1.f) * 3.14159f);
        return kArmsRest + glm::vec3(0.f, 0.01f * k, -0.05f * k);
    });
    attack->AddChannel("", ClipProperty::LocalEulerAngles, [](float t) {
        // Follows the same half wave, so the muzzle is 6 degrees up just when the arms are
        // furthest back.
        return glm::vec3(-6.f * std::sin(std::min(t / 0.12f, 1.f) * 3.14159f), 0.f, 0.f);
    });
    return attack;
}

// The arms dip and tilt the gun while it reloads; "OnReloadDone" just before the end.
AnimationClipPtr ArmsReloadClip() {
    auto reload = std::make_shared<AnimationClip>("Reload", 1.4f, false);
    reload->AddChannel("", ClipProperty::LocalPosition, [](float t) {
        // One half wave across the whole reload. At 0.7 s the arms are 0.05 lower, pitched by 4
        // degrees and rolled by 18, and both channels are back at rest at 1.4 s.
        const float k = std::sin(std::min(t / 1.4f, 1.f) * 3.14159f);
        return kArmsRest + glm::vec3(0.f, -0.05f * k, 0.f);
    });
    reload->AddChannel("", ClipProperty::LocalEulerAngles, [](float t) {
        const float k = std::sin(std::min(t / 1.4f, 1.f) * 3.14159f);
        return glm::vec3(4.f * k, 0.f, 18.f * k);
    });
    // The clip's length is repeated in both channels and implied by this time. If one changes, the
    // others must too, and the event must stay inside the clip to be reached.
    reload->AddEvent({.time = 1.38f, .functionName = "OnReloadDone"});
    return reload;
}

// A newly drawn weapon rises into the view from below.
AnimationClipPtr ArmsEquipClip() {
    auto equip = std::make_shared<AnimationClip>("Equip", 0.3f, false);
    equip->AddChannel("", ClipProperty::LocalPosition, [](float t) {
        // k falls from 1 to 0 and is squared, so the rise is quick at first and slows as it
        // arrives: 0.25 below at the start, 0.0625 below at 0.15 s, then at rest. The tilt in the
        // next channel falls evenly, from 30 degrees through 15 to 0.
        const float k = 1.f - std::min(t / 0.3f, 1.f);
        return kArmsRest + glm::vec3(0.f, -0.25f * k * k, 0.f);
    });
    equip->AddChannel("", ClipProperty::LocalEulerAngles, [](float t) {
        return glm::vec3(30.f * (1.f - std::min(t / 0.3f, 1.f)), 0.f, 0.f);
    });
    return equip;
}

// The arms' states by index.
struct ArmsStates {
    // The numbers AddState returned; a transition uses them for its ends, with -1 as `from`
    // standing for any state.
    int idle, attack, reload, equip;
};

// A reload or an equip cuts in from anywhere; shots start from idle and chain; every action
// ends back in idle.
void AddArmsTransitions(AnimatorController& c, const ArmsStates& s) {
    c.AddTransition({.from = -1,
                     .to = s.reload,
                     .conditions = {{AnimatorConditionMode::If, "isReload"}},
                     .duration = 0.05f});
    // This state has no timed exit. It goes back to idle when isReload is cleared, so whoever sets
    // the flag must also clear it, or the arms stay in the reload.
    c.AddTransition({.from = s.reload,
                     .to = s.idle,
                     .conditions = {{AnimatorConditionMode::IfNot, "isReload"}},
                     .duration = 0.1f});
    // No blend: the clip begins below the view, and mixing it with the old pose would show the new
    // weapon sliding down before it rises.
    c.AddTransition({.from = -1,
                     .to = s.equip,
                     .conditions = {{AnimatorConditionMode::If, "Equip"}},
                     .duration = 0.f});
    c.AddTransition({.from = s.idle,
                     .to = s.attack,
                     .conditions = {{AnimatorConditionMode::If, "Attack"}},
                     .duration = 0.02f});
    // Restarts the kick when a shot comes before the last one has settled. The P90 attacks every
    // 0.07 while the clip lasts 0.12, so without this its later shots would show no recoil of
    // their own.
    c.AddTransition({.from = s.attack,
                     .to = s.attack,
                     .conditions = {{AnimatorConditionMode::If, "Attack"}},
                     .duration = 0.f});
    // Unconditional, taken once the clip has played through (exitTime 1 is its full length). The
    // equip state leaves in the same way.
    c.AddTransition({.from = s.attack,
                     .to = s.idle,
                     .conditions = {},
                     .hasExitTime = true,
                     .exitTime = 1.f,
                     .duration = 0.05f});
    c.AddTransition({.from = s.equip,
                     .to = s.idle,
                     .conditions = {},
                     .hasExitTime = true,
                     .exitTime = 1.f,
                     .duration = 0.05f});
}

// Arms clips: idle sway, a recoil kick, a reload dip that ends in "OnReloadDone", and an equip
// raise. Channels pose the arms object itself.
std::shared_ptr<const AnimatorController> ArmsController() {
    // The static is filled on the first call and then shared. It is handed out as const because a
    // change made for one player would show on every other.
    static const auto controller = [] {
        auto idle = ArmsIdleClip();
        auto attack = ArmsAttackClip();
        auto reload = ArmsReloadClip();
        auto equip = ArmsEquipClip();
        auto c = std::make_shared<AnimatorController>();
        c->AddParameter("AnimSetID", AnimatorParameterType::Float);
        c->AddParameter("Attack", AnimatorParameterType::Trigger);
        c->AddParameter("isReload", AnimatorParameterType::Bool);
        c->AddParameter("Equip", AnimatorParameterType::Trigger);
        // The states have to be added first, as the default state and the transitions refer to
        // them by the indexes returned here.
        ArmsStates s{};
        s.idle = c->AddState("Idle", idle);
        s.attack = c->AddState("Attack", attack);
        s.reload = c->AddState("Reload", reload);
        s.equip = c->AddState("Equip", equip);
        c->defaultState = s.idle;
        AddArmsTransitions(*c, s);
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return controller;
}

// The body shown on death and victory: idle, falling over, dancing.
std::shared_ptr<const AnimatorController> BodyController() {
    static const auto controller = [] {
        auto idle = std::make_shared<AnimationClip>("Idle", 1.f, true);
        idle->AddChannel("", ClipProperty::LocalEulerAngles, [](float) { return glm::vec3(0.f); });
        auto die = std::make_shared<AnimationClip>("Die", 0.8f, false);
        // Tips evenly from upright to flat in 0.8 s, passing 45 degrees at 0.4 s. Negative pitch
        // turns the face upwards, so the body falls on its back, and the min holds it there.
        die->AddChannel("", ClipProperty::LocalEulerAngles, [](float t) {
            return glm::vec3(-90.f * std::min(t / 0.8f, 1.f), 0.f, 0.f);
        });
        auto dance = std::make_shared<AnimationClip>("Dance", 1.f, true);
        // One full turn and two side-to-side sways of 12 degrees per second. Both end where they
        // began, 360 degrees being the same as 0, so the loop has no visible seam.
        dance->AddChannel("", ClipProperty::LocalEulerAngles, [](float t) {
            return glm::vec3(0.f, 360.f * t, 12.f * std::sin(t * 6.2832f * 2.f));
        });
        auto c = std::make_shared<AnimatorController>();
        c->AddParameter("IsIdle", AnimatorParameterType::Trigger);
        c->AddParameter("IsDie", AnimatorParameterType::Trigger);
        c->AddParameter("Dancing", AnimatorParameterType::Trigger);
        const int sIdle = c->AddState("Idle", idle);
        const int sDie = c->AddState("Die", die);
        const int sDance = c->AddState("Dance", dance);
        c->defaultState = sIdle;
        // All three states can be entered from anywhere and none has a timed exit, so the body
        // stays in its state until another trigger is set.
        c->AddTransition(
            {.from = -1, .to = sIdle, .conditions = {{AnimatorConditionMode::If, "IsIdle"}}});
        c->AddTransition(
            {.from = -1, .to = sDie, .conditions = {{AnimatorConditionMode::If, "IsDie"}}});
        c->AddTransition(
            {.from = -1, .to = sDance, .conditions = {{AnimatorConditionMode::If, "Dancing"}}});
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return controller;
}

// Every weapon model name the config's tables use, with its in-hand kind.
std::vector<std::pair<std::string, WeaponType>> ModelNames(const GameConfig& config) {
    // The result keeps the order in which names are met, and AddWeapons registers the weapons in
    // that order.
    std::vector<std::pair<std::string, WeaponType>> out;
    std::set<std::string> seen;
    auto add = [&](const std::string& name, WeaponType type) {
        // The first kind met for a name wins and later ones are dropped, which keeps one model per
        // name. The general weapon table is read first, so its kind outranks those from the rifle
        // and pistol tables.
        if (seen.insert(name).second) out.emplace_back(name, type);
    };
    for (const auto& [type, name] : config.weaponNameDict) add(name, type);
    for (const auto& [rifle, name] : config.rifleNameDict) {
        // A rifle missing from the conversion table is still given a model, as an AK47; a pistol
        // below falls back to PistolBase.
        auto it = config.convertRifleToWeaponType.find(rifle);
        add(name, it != config.convertRifleToWeaponType.end() ? it->second : WeaponType::AK47);
    }
    for (const auto& [pistol, name] : config.pistolNameDict) {
        auto it = config.convertPistolToWeaponType.find(pistol);
        add(name,
            it != config.convertPistolToWeaponType.end() ? it->second : WeaponType::PistolBase);
    }
    return out;
}

const glm::vec3 kSkin{0.9f, 0.72f, 0.56f};
const glm::vec3 kSleeve{0.3f, 0.38f, 0.5f};

GameObject* CreateChild(const char* name, const glm::vec3& pos, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(pos);
    return go;
}

// The root: tagged and on the player's layer, with its character collider and health.
GameObject* CreatePlayerRoot() {
    // Named only if it has no name yet, so building a second player, or a name set earlier,
    // changes nothing.
    if (platform::LayerMask::LayerToName(kPlayerLayer).empty())
        platform::LayerMask::SetLayerName(kPlayerLayer, "Player");
    GameObject* go = GameObject::Create("Player");
    go->SetTag("Player");
    go->SetLayer(kPlayerLayer);
    auto* cc = go->AddComponent<platform::CharacterController>();
    cc->SetHeight(2.f);
    cc->SetRadius(0.4f);
    // A height of 2 centred at y = 1 spans 0 to 2, which puts the root's origin at the soles of
    // the feet.
    cc->SetCenter({0.f, 1.f, 0.f});
    auto* health = go->AddComponent<vHealthControllerOverride>();
    health->maxHealth = 100;
    health->maxShield = 100;
    return go;
}

// The first-person camera in the head, with its shake, recoil and the camera rig's brain.
platform::Camera* BuildEye(Transform* head, const GameConfig& config) {
    GameObject* eye = GameObject::Create("FirstPersonCamera", head);
    eye->SetTag("MainCamera");
    auto* cam = eye->AddComponent<platform::Camera>();
    cam->fieldOfView = config.fieldCameraNormal;
    // The arms and the weapon are within a unit of the eye, so the near plane must be close to
    // avoid cutting them open.
    cam->nearClipPlane = 0.05f;
    eye->AddComponent<CameraShake>();
    // Placed on the camera and not on the head: recoil overwrites this object's whole local
    // rotation, while looking around turns the head above it. The two add up through the hierarchy
    // instead of erasing each other.
    eye->AddComponent<CameraRecoil>();
    eye->AddComponent<platform::CameraRigBrain>();
    return cam;
}

// Arms and weapons, drawn over the world; `holder` is where the weapon models go.
GameObject* BuildArms(Transform* eye, Transform*& holder) {
    const int fp = platform::kFirstPersonLayer;
    GameObject* arms = GameObject::Create("Arms", eye);
    arms->SetLayer(fp);
    // The Animator sits on the arms object itself because the clips' channels use an empty path.
    // The hands and weapons move along as its children.
    arms->AddComponent<platform::Animator>()->runtimeAnimatorController = ArmsController();
    arms->AddComponent<WeaponAnimation>();
    arms->AddComponent<TakeGrenade>();
    // Forearms rise from below the view to the hands on the grip and under the barrel.
    Transform* at = arms->transform();
    Part("SleeveR", Mesh::Box({0.085f, 0.085f, 0.34f}), kSleeve, {0.27f, -0.41f, 0.44f}, at, fp,
         {-35.f, -23.f, 0.f});
    Part("HandR", Mesh::Box({0.075f, 0.08f, 0.09f}), kSkin, {0.2f, -0.3f, 0.58f}, at, fp);
    Part("SleeveL", Mesh::Box({0.085f, 0.085f, 0.34f}), kSleeve, {0.07f, -0.37f, 0.66f}, at, fp,
         {-30.f, 33.f, 0.f});
    Part("HandL", Mesh::Box({0.08f, 0.07f, 0.09f}), kSkin, {0.17f, -0.265f, 0.79f}, at, fp);
    GameObject* weapons = CreateChild("Weapons", {0.2f, -0.2f, 0.66f}, at);
    // Yaw of -3 degrees turns the gun slightly left. From 0.2 right of the centre, its line
    // crosses the middle of the view about 3.8 units ahead.
    weapons->transform()->SetLocalEulerAngles({0.f, -3.f, 0.f});
    weapons->SetLayer(fp);
    // Returned through the reference parameter, as the function's result is already the arms
    // object; AddWeapons needs both.
    holder = weapons->transform();
    return arms;
}

// The weapon manager on the root, with one model per weapon model name of the config.
void AddWeapons(GameObject* go, GameObject* arms, Transform* holder, const GameConfig& config) {
    auto* manager = go->AddComponent<vFPSWeaponManager>();
    // The manager lives on the root but drives the arms' Animator, so the arms must have been
    // built already.
    manager->animator = arms->GetComponent<platform::Animator>();
    for (const auto& [name, type] : ModelNames(config))
        BuildWeaponModel(name, type, holder, manager);
    manager->startWithWeapon = true;
    // The starting weapon's name is read from the same table the models are named from, so
    // renaming the MP7 in the config keeps the two in step.
    auto mp7 = config.weaponNameDict.find(WeaponType::MP7);
    manager->startWeaponName = mp7 != config.weaponNameDict.end() ? mp7->second : "MP7";
}

// One tick of the aiming marker `dir` from the centre: its dark rim or its light face.
void AddAimTick(Transform* aim, const glm::vec2& dir, bool rim) {
    // A tick is long in the direction it points: the left and right ones are 14 by 3, the upper
    // and lower ones 3 by 14. The rim adds 3 to both sizes, which leaves a border of 1.5 on every
    // side.
    const glm::vec2 tick = dir.x != 0.f ? glm::vec2(14.f, 3.f) : glm::vec2(3.f, 14.f);
    auto* rt =
        GameObject::Create(rim ? "Rim" : "Tick", aim)->AddComponent<platform::RectTransform>();
    // With anchors and pivot all in the middle, the position below counts from the centre of the
    // view. At 16 units out, a 14 long tick covers 9 to 23, so the very centre stays open.
    rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.5f);
    rt->sizeDelta = rim ? tick + 3.f : tick;
    rt->SetAnchoredPosition(dir * 16.f);
    auto* image = rt->gameObject()->AddComponent<platform::Image>();
    image->color = rim ? glm::vec4(0.05f, 0.05f, 0.05f, 1.f) : glm::vec4(0.95f, 0.95f, 0.9f, 1.f);
    // The marker is there to be looked at; as a raycast target it would catch touches meant for
    // what lies beneath.
    image->raycastTarget = false;
}

// The aiming marker: light ticks on a dark rim at the centre of the view, so it reads the
// same on sand, sky or shadow. A screen-space canvas of the player's own, below the HUD:
// it stays sharp at any render scale of the world.
GameObject* BuildAimMarker(Transform* root) {
    GameObject* aim = GameObject::Create("GunAim", root);
    aim->AddComponent<platform::RectTransform>();
    auto* aimCanvas = aim->AddComponent<platform::Canvas>();
    // ShotFeedback::Build later puts the hit marker and damage arcs under this same object, so
    // they share the canvas and its order.
    aimCanvas->sortingOrder = 0;
    aimCanvas->matchWidthOrHeight = 1.f;
    // Each direction gets its rim first and its tick second, so the light face comes after the
    // dark one and is drawn over it.
    for (const glm::vec2 dir :
         {glm::vec2(0.f, 1.f), glm::vec2(0.f, -1.f), glm::vec2(-1.f, 0.f), glm::vec2(1.f, 0.f)})
        for (const bool rim : {true, false}) AddAimTick(aim->transform(), dir, rim);
    return aim;
}

// The full body, for death and victory; hidden in play.
GameObject* BuildBody(Transform* root) {
    GameObject* body = GameObject::Create("PoliceMesh", root);
    body->AddComponent<platform::Animator>()->runtimeAnimatorController = BodyController();
    Transform* bt = body->transform();
    // The body's parts use layer 0, not the first-person layer, because it is seen from outside as
    // part of the world.
    Part("Legs", Mesh::Box({0.4f, 0.8f, 0.25f}), {0.15f, 0.17f, 0.22f}, {0.f, 0.4f, 0.f}, bt, 0);
    Part("Torso", Mesh::Box({0.5f, 0.6f, 0.3f}), kSleeve, {0.f, 1.1f, 0.f}, bt, 0);
    // The vest is 0.02 wider and deeper than the torso, so its faces stand 0.01 proud instead of
    // coinciding with it and flickering.
    Part("Vest", Mesh::Box({0.52f, 0.4f, 0.32f}), {0.1f, 0.12f, 0.1f}, {0.f, 1.15f, 0.f}, bt, 0);
    Part("HeadMesh", Mesh::Sphere(0.16f, 10, 6), kSkin, {0.f, 1.6f, 0.f}, bt, 0);
    // Larger than the head and set 0.06 higher, which covers the crown and leaves the lower face
    // showing.
    Part("Helmet", Mesh::Sphere(0.18f, 10, 6), {0.1f, 0.13f, 0.16f}, {0.f, 1.66f, 0.f}, bt, 0);
    body->SetActive(false);
    return body;
}

// Touch look and first-person movement, both turning and bobbing the head.
void AddMovement(GameObject* go, Transform* head, platform::Camera* cam, const GameConfig& config) {
    auto* look = go->AddComponent<FirstPersonController>();
    look->cameraTransform = head;
    // Looked up on the root, so CreatePlayerRoot must have added the collider before this runs.
    look->characterController = go->GetComponent<platform::CharacterController>();
    auto* fps = go->AddComponent<vFPSController>();
    fps->walkSpeed = config.walkSpeed;
    fps->runSpeed = config.runSpeed;
    fps->cameraPivot = head;
    fps->_camera = cam;
    // The same height at which BuildPlayerTemplate places the head; change both together, or the
    // view would start from a different height than the one movement works with.
    fps->cameraHeight = 1.5f;
    // Two bumps of 0.02 in one cycle, at 0.25 and 0.75. The curve is zero at both ends, so it can
    // repeat without a jolt.
    fps->cameraWalkCurve = platform::AnimationCurve(
        {{0.f, 0.f}, {0.25f, 0.02f}, {0.5f, 0.f}, {0.75f, 0.02f}, {1.f, 0.f}});
}

// One of the four confetti fountains around the player, started on victory.
GameObject* BuildConfetti(Transform* root, int i) {
    // Odd i goes right and even left, the first two in front and the last two behind: 0 is at
    // (-0.8, 0.8) and 3 at (0.8, -0.8) in x and z. The height of 2.2 is just above the collider's
    // top.
    GameObject* fx =
        CreateChild("Confetti", {(i % 2 ? 1.f : -1.f) * 0.8f, 2.2f, i < 2 ? 0.8f : -0.8f}, root);
    auto* ps = fx->AddComponent<platform::ParticleSystem>();
    ps->loop = true;
    ps->startSpeed = 2.5f;
    ps->startSize = 0.08f;
    ps->gravityModifier = 0.3f;
    ps->rateOverTime = 40.f;
    ps->startColor = i % 2 ? glm::vec4(1.f, 0.3f, 0.5f, 1.f) : glm::vec4(0.3f, 0.8f, 1.f, 1.f);
    // Alpha drops to 0, so particles fade out instead of vanishing at the end of their life.
    ps->endColor = {1.f, 0.9f, 0.2f, 0.f};
    fx->SetActive(false);
    return fx;
}

}  // namespace

int PlayerLayer() {
    return kPlayerLayer;
}

// The order follows what each step needs: the eye hangs in the head, the arms hang under the eye,
// the weapons go into the arms' holder, and PlayerController comes last because it points at the
// finished objects. The caller receives the root and everything else hangs below it.
GameObject* BuildPlayerTemplate(const GameConfig& config) {
    GameObject* go = CreatePlayerRoot();
    Transform* t = go->transform();
    GameObject* center = CreateChild("Center", {0.f, 1.f, 0.f}, t);
    Transform* head = CreateChild("Head", {0.f, 1.5f, 0.f}, t)->transform();
    platform::Camera* cam = BuildEye(head, config);
    // Filled in by BuildArms, so it is null until that call and AddWeapons must come after it.
    Transform* holder = nullptr;
    GameObject* arms = BuildArms(cam->transform(), holder);
    AddWeapons(go, arms, holder, config);
    GameObject* aim = BuildAimMarker(t);
    // Built after the weapons, since ShotFeedback subscribes to the guns it finds under the
    // player.
    ShotFeedback::Build(aim, t, cam->transform());
    GameObject* body = BuildBody(t);
    AddMovement(go, head, cam, config);

    auto* player = go->AddComponent<PlayerController>();
    player->centerTrans = center->transform();
    player->policeMesh = body;
    player->armsWeapon = arms;
    player->gunAimGo = aim;
    player->animatorMesh = body->GetComponent<platform::Animator>();
    for (int i = 0; i < 4; ++i) player->confetitFx.emplace_back(BuildConfetti(t, i));
    return go;
}

}  // namespace game
