/*
 * Builds enemies in code from map rows and animates them. Build assembles a root, a body of pivots
 * and simple meshes, movement components, a weapon with its AI controller, and EnemyPose; target
 * and stats are set afterwards on the EnemyAI it added. Pistol, rifle and sniper types get a gun
 * and shooter AI, while knives and grenades share EnemyKnife, with throwers told apart by their
 * EnemyGrenadeThrower. EnemyPose reads the controller's state in LateUpdate and turns the same
 * pivots, using the reach measured when the weapon was built. Skin materials and the grenade
 * prefab are registered once and shared.
 */
#include "game/missions/enemy_templates.h"

#include <fmt/format.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <map>

#include "game/missions/enemy_ai.h"
#include "game/missions/mission_effects.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/shooter/v_explosive.h"
#include "platform/shooter/v_grenade_thrower.h"

namespace game {

using platform::GameObject;
using platform::Material;
using platform::Mesh;
using platform::MeshRenderer;
using platform::Transform;

namespace {

constexpr const char* kGrenadeTemplate = "EnemyGrenade";

GameObject* Part(const std::string& name, std::shared_ptr<Mesh> mesh, const glm::vec4& color,
                 const glm::vec3& pos, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(pos);
    go->AddComponent<MeshRenderer>(std::move(mesh), Material::Create(color));
    return go;
}

Transform* Pivot(const std::string& name, const glm::vec3& pos, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(pos);
    return go->transform();
}

// Moves v by at most step and stops on the target: 0.95 towards 1 with step 0.1 gives 1, not 1.05.
// The step must not be negative.
float Approach(float v, float target, float step) {
    return v < target ? std::min(v + step, target) : std::max(v - step, target);
}

// Vest colours tell the kinds apart at a glance: melee, throwers, pistols, rifles, snipers.
glm::vec4 VestColor(EnemyType type) {
    switch (type) {
        case EnemyType::Knife:
            return {0.55f, 0.16f, 0.14f, 1.f};
        case EnemyType::Grenade:
            return {0.5f, 0.45f, 0.15f, 1.f};
        case EnemyType::Pistol:
            return {0.22f, 0.22f, 0.26f, 1.f};
        case EnemyType::Sniper1:
        case EnemyType::Sniper2:
            return {0.2f, 0.3f, 0.18f, 1.f};
        default:
            return {0.12f, 0.14f, 0.12f, 1.f};
    }
}

// The thrower's grenade: a small ball that falls, rolls and blows up two seconds after it left.
class EnemyGrenadeBlast : public platform::Component {
  public:
    void Start() override {
        if (auto* ex = GetComponent<platform::vExplosive>()) {
            // The position is read when the explosion fires, so the effect appears where the
            // grenade ended up, and the Ref covers a transform already gone.
            platform::Ref<Transform> self(transform());
            ex->onExplode.AddListener([self] {
                if (self) MissionEffects::Spawn(EffectType::Grenade, self->position());
            });
        }
    }
};

GameObject* BuildGrenadeTemplate() {
    GameObject* go = GameObject::Create(kGrenadeTemplate);
    go->AddComponent<MeshRenderer>(Mesh::Sphere(0.09f, 8, 5),
                                   Material::Create({0.25f, 0.32f, 0.18f, 1.f}));
    go->AddComponent<platform::SphereCollider>()->SetRadius(0.09f);
    go->AddComponent<platform::Rigidbody>();
    auto* ex = go->AddComponent<platform::vExplosive>();
    // Creating the grenade does not light it; the 2 seconds run from when the fuse is started.
    ex->startFuseOnStart = false;
    ex->timeToExplode = 2.f;
    ex->minExplosionRadius = 1.5f;
    ex->maxExplosionRadius = 5.f;
    go->AddComponent<EnemyGrenadeBlast>();
    return go;
}

// A thrower's hand: every grenade it lets go carries the enemy's damage and its sound.
class EnemyGrenadeThrower : public platform::vGrenadeThrower {
  public:
    // Stands until ApplyThrowDamage writes the table row's value.
    int damage = 30;

    GameObject* Throw() override {
        GameObject* g = vGrenadeThrower::Throw();
        // Damage goes on the grenade just thrown, so a later change of the field does not reach
        // those in flight. The sound is started even if no grenade came out.
        if (g)
            if (auto* ex = g->GetComponent<platform::vExplosive>()) ex->damage = float(damage);
        if (auto* s = GetComponent<EnemyNadeSound>()) s->Thrownade();
        return g;
    }
};

// The thrower fights from a distance: its attack is a throw at the target, not a strike.
class EnemyThrowerAI : public platform::vControlAICombat {
  public:
    void Attack() override {
        if (isDead() || customAction) return;
        // Raised before the throw is checked, so the arm kick and OnAttack happen even when target
        // or hand is missing.
        onAttack.Invoke();
        Transform* target = currentTarget();
        auto* hand = GetComponent<EnemyGrenadeThrower>();
        if (target && hand) hand->StartThrow(target->position());
    }
};

// Filled by position in SpecOf: swapping two floats here would still compile and silently change
// the guns.
struct GunSpec {
    float length, minDist, maxDist, frequency, sight, spread;
    int clip;
};

GunSpec SpecOf(EnemyType type) {
    switch (type) {
        case EnemyType::Pistol:
            return {0.22f, 3.f, 10.f, 0.45f, 18.f, 2.5f, 12};
        case EnemyType::MP7:
        case EnemyType::UZI:
        case EnemyType::Vector:
            return {0.45f, 3.f, 10.f, 0.09f, 18.f, 3.f, 30};
        case EnemyType::Sniper1:
        case EnemyType::Sniper2:
            return {1.05f, 10.f, 28.f, 1.6f, 35.f, 0.3f, 5};
        // Types not named above get the rifle figures; knives and grenades do not come here, as
        // Build sends them to ArmMelee.
        default:
            return {0.75f, 4.f, 14.f, 0.12f, 22.f, 2.f, 30};
    }
}

// The body's colours: the uniform's grey is what the skin material replaces.
const glm::vec4 kUniform{0.4f, 0.4f, 0.4f, 1.f};
const glm::vec4 kFlesh{0.82f, 0.66f, 0.52f, 1.f};
const glm::vec4 kDark{0.08f, 0.08f, 0.09f, 1.f};
constexpr float kArmReach = 0.62f;  // shoulder to the grip, metres

// The pivots of a body that its pose turns and its hands hold by (left, then right).
struct Body {
    Transform* visual;
    Transform* head;
    Transform* legs[2];
    Transform* arms[2];
};

// What an enemy fights with: the game's side of its AI, the controller that moves it, and the
// metres from its shoulder to the tip of what it holds.
struct Fighter {
    EnemyAI* ai;
    platform::vControlAI* control;
    float reach;
};

void RegisterGrenadeTemplate() {
    // Build calls this for each enemy; once the prefab is registered, further calls do nothing.
    if (!platform::Resources::Has(kGrenadeTemplate))
        platform::Resources::RegisterPrefab(kGrenadeTemplate, BuildGrenadeTemplate);
}

GameObject* CreateEnemyRoot(const MapEnemy& e, int index, Transform* parent) {
    GameObject* go = GameObject::Create(
        "Enemy_" + std::to_string(index) + "_" + std::string(EnumName(e.type)), parent);
    // The shooter manager adds this tag to its ignore list, which lets enemy shots pass through
    // other enemies.
    go->SetTag("Enemy");
    Transform* t = go->transform();
    t->SetLocalPosition(e.position);
    t->SetLocalEulerAngles({0.f, e.facing, 0.f});
    return go;
}

// The low-poly soldier: uniform parts carry the skin prefix; skin, boots, vest and gear keep
// theirs.
Body BuildBody(Transform* root, EnemyType type) {
    // CollectParts finds the repaintable meshes by this name prefix; a part named without it keeps
    // the colour given here.
    const std::string skin(EnemyTemplates::kSkinPrefix);
    Body body;
    body.visual = Pivot("Visual", glm::vec3(0.f), root);
    // Hip height matches the leg length: the boot's centre is 0.88 below and half its height is
    // 0.07, so the sole lies at 0.95 - 0.88 - 0.07 = 0.
    Transform* hips = Pivot("Hips", {0.f, 0.95f, 0.f}, body.visual);
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.f : 1.f;
        Transform* leg = body.legs[i] =
            Pivot(i == 0 ? "LegL" : "LegR", {0.12f * side, 0.f, 0.f}, hips);
        Part(skin + "Leg", Mesh::Box({0.17f, 0.82f, 0.19f}), kUniform, {0.f, -0.43f, 0.f}, leg);
        Part("Boot", Mesh::Box({0.19f, 0.14f, 0.28f}), kDark, {0.f, -0.88f, 0.04f}, leg);
    }
    Part(skin + "Torso", Mesh::Box({0.48f, 0.62f, 0.26f}), kUniform, {0.f, 0.31f, 0.f}, hips);
    Part("Vest", Mesh::Box({0.44f, 0.38f, 0.06f}), VestColor(type), {0.f, 0.34f, 0.15f}, hips);
    Part("Belt", Mesh::Box({0.5f, 0.07f, 0.28f}), kDark, {0.f, 0.02f, 0.f}, hips);
    Transform* head = body.head = Pivot("Head", {0.f, 0.7f, 0.f}, hips);
    Part("Neck", Mesh::Cylinder(0.07f, 0.1f, 8), kFlesh, {0.f, 0.03f, 0.f}, head);
    Part("Face", Mesh::Sphere(0.14f, 10, 6), kFlesh, {0.f, 0.18f, 0.f}, head);
    Part(skin + "Helmet", Mesh::Sphere(0.16f, 10, 6), kUniform, {0.f, 0.25f, -0.02f}, head);
    Part("Mask", Mesh::Box({0.24f, 0.07f, 0.08f}), kDark, {0.f, 0.2f, 0.12f}, head);
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.f : 1.f;
        Transform* arm = body.arms[i] =
            Pivot(i == 0 ? "ArmL" : "ArmR", {0.31f * side, 0.56f, 0.f}, hips);
        Part(skin + "Arm", Mesh::Box({0.13f, 0.56f, 0.14f}), kUniform, {0.f, -0.27f, 0.f}, arm);
        Part("Hand", Mesh::Sphere(0.065f, 8, 5), kFlesh, {0.f, -0.58f, 0.f}, arm);
    }
    return body;
}

void AddLocomotion(GameObject* go) {
    auto* cc = go->AddComponent<platform::CharacterController>();
    cc->SetHeight(1.9f);
    cc->SetRadius(0.35f);
    // Half the height, so the capsule's foot sits at the root's y. The nav agent below has the
    // same radius and height, so that its paths fit this body.
    cc->SetCenter({0.f, 0.95f, 0.f});
    auto* agent = go->AddComponent<platform::NavMeshAgent>();
    agent->SetRadius(0.35f);
    agent->SetHeight(1.9f);
}

// The hand held item hangs from the right hand and points forward once the arm is raised.
Transform* BuildGrip(Transform* rightArm) {
    Transform* hand = Pivot("Grip", {0.f, -0.58f, 0.f}, rightArm);
    // The quarter turn points the item's z axis along the arm: down while it hangs, and nearly
    // level ahead once EnemyPose lifts the arm 85 degrees.
    hand->SetLocalEulerAngles({90.f, 0.f, 0.f});
    return hand;
}

platform::vControlAICombat* ArmKnife(GameObject* go, Transform* hand) {
    Part("Knife", Mesh::Box({0.03f, 0.05f, 0.3f}), {0.8f, 0.8f, 0.82f, 1.f}, {0.f, 0.f, 0.15f},
         hand);
    auto* melee = go->AddComponent<platform::vControlAICombat>();
    melee->attackDistance = 1.6f;
    melee->attackInterval = 1.f;
    melee->chaseSpeed = 3.8f;
    return melee;
}

platform::vControlAICombat* ArmThrower(GameObject* go, Transform* hand) {
    Part("Grenade", Mesh::Sphere(0.08f, 8, 5), {0.25f, 0.32f, 0.18f, 1.f}, glm::vec3(0.f), hand);
    auto* melee = go->AddComponent<EnemyThrowerAI>();
    melee->attackDistance = 9.f;
    melee->attackInterval = 4.f;
    auto* thrower = go->AddComponent<EnemyGrenadeThrower>();
    // Needs RegisterGrenadeTemplate to have run, which Build does first.
    thrower->grenade = platform::Resources::Load(kGrenadeTemplate);
    thrower->throwPoint = hand;
    thrower->throwInterval = 4.f;
    go->AddComponent<EnemyNadeSound>();
    return melee;
}

// Knife fighters and grenade throwers: close-combat AI under the game's EnemyKnife.
Fighter ArmMelee(GameObject* go, EnemyType type, Transform* hand) {
    const bool knife = type == EnemyType::Knife;
    platform::vControlAICombat* melee = knife ? ArmKnife(go, hand) : ArmThrower(go, hand);
    auto* ai = go->AddComponent<EnemyKnife>();
    ai->vControlAICombat = melee;
    ai->weaponBase = type == EnemyType::Grenade ? WeaponBase::Grenade : WeaponBase::Main;
    // Knife: 0.62 + 0.3 = 0.92 m. Grenade: 0.62 + its radius 0.08 = 0.70 m.
    return {ai, melee, kArmReach + (knife ? 0.3f : 0.08f)};
}

// The gun in the hand: body, stock, a scope on sniper rifles, and the muzzle at its tip.
GameObject* BuildGun(EnemyType type, const GunSpec& spec, Transform* hand, Transform*& muzzle) {
    // The grip sits 0.35 of the gun's length behind its centre, so 0.85 of the length sticks out
    // in front.
    GameObject* gun = Part("Gun", Mesh::Box({0.06f, 0.1f, spec.length}), kDark,
                           {0.f, 0.f, spec.length * 0.35f}, hand);
    Part("Stock", Mesh::Box({0.05f, 0.12f, 0.14f}), {0.25f, 0.18f, 0.1f, 1.f},
         {0.f, -0.04f, -spec.length * 0.4f}, gun->transform());
    if (type == EnemyType::Sniper1 || type == EnemyType::Sniper2)
        Part("Scope", Mesh::Cylinder(0.03f, 0.25f, 8), kDark, {0.f, 0.08f, 0.f}, gun->transform())
            ->transform()
            ->SetLocalEulerAngles({90.f, 0.f, 0.f});
    muzzle = Pivot("Muzzle", {0.f, 0.f, spec.length * 0.5f + 0.02f}, gun->transform());
    return gun;
}

platform::vShooterWeapon* AddGunWeapon(GameObject* gun, Transform* muzzle, const GunSpec& spec) {
    auto* weapon = gun->AddComponent<platform::vShooterWeapon>();
    weapon->muzzle = muzzle;
    // Makes the weapon manager refill the clip before each shot.
    weapon->usesReload = false;
    weapon->clipSize = spec.clip;
    weapon->ammo = spec.clip;
    weapon->shootFrequency = spec.frequency;
    weapon->dispersion = spec.spread;
    gun->AddComponent<GunEffects>();
    return weapon;
}

// Pistols, rifles and snipers: the shooter AI with its weapon manager under EnemyShooter.
Fighter ArmShooter(GameObject* go, EnemyType type, Transform* hand) {
    const GunSpec spec = SpecOf(type);
    Transform* muzzle = nullptr;
    GameObject* gun = BuildGun(type, spec, hand, muzzle);
    platform::vShooterWeapon* weapon = AddGunWeapon(gun, muzzle, spec);
    auto* shooterAi = go->AddComponent<vControlAIShooterOverride>();
    shooterAi->minDistanceToShot = spec.minDist;
    shooterAi->maxDistanceToShot = spec.maxDist;
    shooterAi->maxSightDistance = spec.sight;
    auto* manager = go->AddComponent<vAIShooterManagerOverride>();
    manager->currentWeapon = weapon;
    shooterAi->shooterManager = manager;
    // Added after the controller and the gun, so that its Awake and CollectParts can find both.
    auto* ai = go->AddComponent<EnemyShooter>();
    ai->vControlAIShooterOverride = shooterAi;
    ai->weaponBase = type == EnemyType::Pistol ? WeaponBase::Pistol : WeaponBase::Main;
    // 0.35 + 0.5 of the length plus the 0.02 gap, matching BuildGun: a rifle of 0.75 gives 0.62 +
    // 0.6375 + 0.02 = 1.2775 m. Change the two together.
    return {ai, shooterAi, kArmReach + (spec.length * 0.85f + 0.02f)};  // to the muzzle
}

void AddPose(GameObject* go, const Body& body, float reach) {
    auto* pose = go->AddComponent<EnemyPose>();
    pose->reach = reach;
    pose->visual = body.visual;
    pose->legL = body.legs[0];
    pose->legR = body.legs[1];
    pose->armL = body.arms[0];
    pose->armR = body.arms[1];
}

void BindAI(EnemyAI* ai, const MapEnemy& e) {
    ai->enemyType = e.type;
    ai->enemyLevel = e.level;
    ai->patrolPoints = e.patrol;
    // By now the body and weapon are complete, so this lists all the parts SetInfo will paint.
    ai->CollectParts();
}

}  // namespace

// ---- EnemyPose -----------------------------------------------------------------------------

void EnemyPose::Start() {
    ai_ = GetComponent<platform::vControlAI>();
    if (auto* ai = ai_.Get()) {
        platform::Ref<EnemyPose> self(this);
        ai->onAttack.AddListener([self] {
            if (self) self->Kick();
        });
    }
    lastPos_ = transform()->position();
    hasLast_ = true;
}

glm::vec3 EnemyPose::FallAxis(const platform::vControlAI* ai) const {
    // Backwards, unless that is towards the target: a body falling on the player would sweep
    // through the view.
    glm::vec3 away = -transform()->forward();
    if (const platform::Transform* target = ai ? ai->currentTarget() : nullptr) {
        // Horizontal only: a target above or below must not tilt the axis. Within a millimetre the
        // direction means nothing, so falling backwards stands.
        glm::vec3 off = transform()->position() - target->position();
        off.y = 0.f;
        if (glm::length(off) > 1e-3f) away = off;
    }
    away.y = 0.f;
    if (glm::length(away) < 1e-4f) away = glm::vec3(0.f, 0.f, -1.f);
    // Turning about up x away tips the head towards away: for away (0, 0, -1) the axis is (-1, 0,
    // 0), and a positive turn about it brings up to -z.
    return glm::normalize(glm::cross(glm::vec3(0.f, 1.f, 0.f), glm::normalize(away)));
}

float EnemyPose::MaxLift(const platform::vControlAI* ai) const {
    const platform::Transform* target = ai ? ai->currentTarget() : nullptr;
    if (!target || reach <= 0.f) return 180.f;
    glm::vec3 to = target->position() - transform()->position();
    to.y = 0.f;
    // A lift of a degrees from hanging carries the tip reach * sin(a) forward.
    const float room = glm::length(to) - tipClearance;
    if (room >= reach) return 180.f;
    // Solves reach * sin(a) = room. With reach 1.2 and room 0.6 the arm stops at 30 degrees; with
    // no room left it hangs at 0. The check above, where 180 means no limit, keeps the ratio below
    // 1 as asin needs.
    return glm::degrees(std::asin(std::max(room, 0.f) / reach));
}

void EnemyPose::LateUpdate() {
    const float dt = platform::Time::deltaTime();
    // A frame without elapsed time would divide by zero in the speed below.
    if (dt <= 0.f) return;
    platform::vControlAI* ai = ai_.Get();
    const glm::vec3 pos = transform()->position();
    glm::vec3 moved = hasLast_ ? pos - lastPos_ : glm::vec3(0.f);
    moved.y = 0.f;
    lastPos_ = pos;
    const float speed = glm::length(moved) / dt;
    if (ai && ai->isDead()) {
        if (fall_ < 1.f) {
            // Chosen once, on the first dead frame, because a target that keeps moving would
            // otherwise twist the body as it falls.
            if (fall_ == 0.f) fallAxis_ = FallAxis(ai);
            fall_ = std::min(fall_ + dt / 0.6f, 1.f);
            // Fast at first, then slowing: halfway through the 0.6 s, e is 1 - 0.25 = 0.75 and the
            // body is already at 66 of its 88 degrees.
            const float e = 1.f - (1.f - fall_) * (1.f - fall_);
            if (visual)
                visual->SetRotation(glm::angleAxis(glm::radians(88.f * e), fallAxis_) *
                                    transform()->rotation());
            // Runs once, as fall_ stays at 1 afterwards; until then the dead body keeps its
            // character controller enabled.
            if (fall_ >= 1.f)
                if (auto* cc = GetComponent<platform::CharacterController>()) cc->SetEnabled(false);
        }
        return;
    }
    const float walk = std::min(speed / 3.f, 1.f);
    // The cycle runs on at a standstill, but swing is scaled by walk and so fades to 0. At 1.5 m/s
    // walk is 0.5: 6.5 radians a second, legs up to 17.5 degrees either way.
    phase_ += dt * (4.f + 5.f * walk);
    const float swing = std::sin(phase_) * 35.f * walk;
    // In Chase the arm comes up only with the target in sight, so an enemy that has lost it walks
    // with the weapon lowered.
    const bool fighting =
        ai && (ai->currentState() == platform::AIStates::Combat ||
               (ai->currentState() == platform::AIStates::Chase && ai->canSeeTarget()));
    raise_ = Approach(raise_, fighting ? 1.f : 0.f, dt * 5.f);
    kick_ = Approach(kick_, 0.f, dt * 7.f);
    if (legL) legL->SetLocalEulerAngles({swing, 0.f, 0.f});
    if (legR) legR->SetLocalEulerAngles({-swing, 0.f, 0.f});
    // A raised gun wobbles a few degrees, as a held aim does: the shots that are not aimed at
    // the player go straight out of the muzzle and hit only when the wobble lines them up.
    sway_ += dt;
    // The instance id shifts the sine waves, so enemies side by side do not sway in step.
    const float seed = float(InstanceId() % 97) * 0.61f;
    const float swayYaw = 8.f * raise_ * std::sin(sway_ * 2.1f + seed);
    const float swayPitch = 4.f * raise_ * std::sin(sway_ * 1.3f + seed * 1.7f);
    // Blends the walking swing into the 85 degree aim: with swing 20 and raise_ 0.5, before kick
    // and sway, 10 + 42.5 = 52.5 degrees.
    const float lift = swing * (1.f - raise_) + 85.f * raise_ + 25.f * kick_ - swayPitch;
    // Negative x turns the arm forward. The cap lowers the weapon when the target is close, so its
    // tip stays tipClearance short instead of passing through.
    const float aimR = -std::min(lift, MaxLift(ai));
    const float aimL = swing * (1.f - raise_) - 70.f * raise_;
    if (armR) armR->SetLocalEulerAngles({aimR, swayYaw, 0.f});
    if (armL) armL->SetLocalEulerAngles({aimL, 25.f * raise_, 0.f});
}

// ---- EnemyTemplates ------------------------------------------------------------------------

std::shared_ptr<Material> EnemyTemplates::SkinMaterial(const std::string& name) {
    // One material per name, shared by the enemies of that skin: changing it recolours them all.
    // Unknown names are cached too, so the warning comes once per name.
    static std::map<std::string, std::shared_ptr<Material>> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    static const std::map<std::string, glm::vec4> kColors = {
        {"bot_skin_desert", {0.64f, 0.54f, 0.37f, 1.f}},
        {"bot_skin_urban", {0.38f, 0.4f, 0.45f, 1.f}},
        {"bot_skin_forest", {0.28f, 0.38f, 0.22f, 1.f}},
        {"bot_skin_night", {0.17f, 0.19f, 0.28f, 1.f}},
    };
    glm::vec4 color{1.f, 0.f, 1.f, 1.f};
    if (auto c = kColors.find(name); c != kColors.end())
        color = c->second;
    else
        platform::Log::Warning(fmt::format("Enemy skin '{}' is unknown; shown magenta", name));
    return cache[name] = Material::Create(color);
}

bool EnemyTemplates::ApplyThrowDamage(GameObject* enemy, int damage) {
    // The result tells EnemyKnife::SetInfo whether this is a thrower; false sends the damage to
    // the melee controller instead.
    auto* hand = enemy ? enemy->GetComponent<EnemyGrenadeThrower>() : nullptr;
    if (hand) hand->damage = damage;
    return hand != nullptr;
}

GameObject* EnemyTemplates::Build(const MapEnemy& e, int index, Transform* parent) {
    RegisterGrenadeTemplate();
    GameObject* go = CreateEnemyRoot(e, index, parent);
    const Body body = BuildBody(go->transform(), e.type);
    AddLocomotion(go);
    Transform* hand = BuildGrip(body.arms[1]);
    const bool melee = e.type == EnemyType::Knife || e.type == EnemyType::Grenade;
    const Fighter fighter = melee ? ArmMelee(go, e.type, hand) : ArmShooter(go, e.type, hand);
    fighter.control->patrolPoints = e.patrol;
    // Sits on the head, not the root, which is why SetTarget searches the children.
    body.head->gameObject()->AddComponent<vAIHeadtrackOverride>()->head = body.head;
    AddPose(go, body, fighter.reach);
    MissionEffects::AddBlobShadow(go->transform(), 0.55f);
    BindAI(fighter.ai, e);
    return go;
}

}  // namespace game
