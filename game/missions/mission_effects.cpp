#include "game/missions/mission_effects.h"

#include <fmt/format.h>

#include <algorithm>
#include <deque>
#include <map>

#include "game/flow/data/object_pool.h"
#include "game/flow/services/effect.h"
#include "game/flow/services/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"
#include "platform/physics/collider.h"
#include "platform/render/billboard.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/world_text.h"
#include "platform/shooter/v_shooter_weapon_base.h"

namespace game {

using platform::GameObject;
using platform::ParticleSystem;

namespace {

constexpr const char* kMuzzleFlash = "Effect_MuzzleFlash";
constexpr const char* kTracer = "Effect_Tracer";
constexpr const char* kImpact = "Effect_Impact";
constexpr const char* kDecalName = "Effect_Decal";
constexpr const char* kConfetti = "Effect_Confetti";
// Seconds a bullet hole stays in a wall (unless newer holes take its place first).
constexpr float kDecalLife = 12.f;
constexpr float kFlashSize = 0.35f;  // metres across, an enemy's rifle
constexpr float kGlowScale = 2.4f;   // the glow around the flash's core, times the core

// Smoke and fire close to the eye are drawn no larger than this share of the screen's height:
// a blast at arm's length otherwise lays dozens of blended screens over the view (the worst
// frames of a fight), and a fifth of the screen still fills the view with smoke.
constexpr float kLargestPuff = 0.2f;

ParticleSystem* Burst(GameObject* go, int count, const glm::vec4& from, const glm::vec4& to,
                      float speed, float size, float life, float gravity = 0.f) {
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->loop = false;
    ps->duration = life;
    ps->rateOverTime = 0.f;
    ps->bursts = {{0.f, count}};
    ps->startColor = from;
    ps->endColor = to;
    ps->startSpeed = speed;
    ps->startSize = size;
    ps->startLifetime = life;
    ps->gravityModifier = gravity;
    ps->shape = ParticleSystem::Shape::Sphere;
    ps->shapeRadius = 0.2f;
    ps->maxParticles = count;
    return ps;
}

// An effect that plays `playTime` seconds, then leaves its particles `fadeTime` seconds to
// end their lives before it goes back to its pool; without particles nothing is left to fade.
GameObject* Root(const std::string& name, float playTime, float fadeTime = 0.f) {
    GameObject* go = GameObject::Create(name);
    auto* fx = go->AddComponent<Effect>();
    fx->waitToDestroyTime = playTime;
    fx->waitToStopTime = fadeTime;
    fx->clearParticle = fadeTime <= 0.f;
    return go;
}

// The effect's own particle system, which stops with its children.
void Emits(GameObject* go, ParticleSystem* ps) {
    go->GetComponent<Effect>()->particleSystem = ps;
}

void Register(const std::string& name, platform::PrefabBuilder builder) {
    if (!platform::Resources::Has(name))
        platform::Resources::RegisterPrefab(name, std::move(builder));
}

std::string EffectName(EffectType type) {
    if (GameManager* gm = GameManager::Instance()) {
        const auto& names = gm->objectPool.effects;
        if (size_t(type) < names.size()) return names[size_t(type)];
    }
    static constexpr const char* kDefaults[] = {"Effect_Smoke", "Effect_Grenade",
                                                "Effect_Explosive"};
    return kDefaults[size_t(type)];
}

std::string DamageNumberName() {
    if (GameManager* gm = GameManager::Instance())
        if (!gm->objectPool.DamageNumbers.empty()) return gm->objectPool.DamageNumbers;
    return "DamageNumber";
}

// The copies of a capped template showing now, oldest first. A copy back in its pool is
// inactive and drops out; when the cap is reached the oldest goes back early.
GameObject* TakeCapped(const std::string& name, const glm::vec3& position, int cap) {
    static std::map<std::string, std::deque<platform::Ref<GameObject>>> live;
    auto& q = live[name];
    std::erase_if(q, [](const platform::Ref<GameObject>& r) { return !r || !r->activeSelf(); });
    while (int(q.size()) >= cap) {
        if (GameObject* old = q.front().Get())
            if (auto* fx = old->GetComponent<Effect>()) fx->DestroyEffect();
        q.pop_front();
    }
    GameObject* go = MissionEffects::Take(name, position);
    if (go) q.emplace_back(go);
    return go;
}

}  // namespace

const char* const MissionEffects::kDecal = kDecalName;
const char* const MissionEffects::kImpactName = kImpact;
const char* const MissionEffects::kTracerName = kTracer;

void FloatingNumber::SetNumber(int value) {
    value_ = value;
    if (auto* t = GetComponent<platform::WorldText>()) t->text = fmt::format("{}", value);
}

bool FloatingNumber::Add(const platform::Component* from, const glm::vec3& start, int value) {
    if (!gameObject()->activeInHierarchy() || !from || owner.Get() != from) return false;
    if (transform()->position().y - start.y >= LineSpacing()) return false;
    SetNumber(value_ + value);
    pop_ = 1.f;
    Apply();
    return true;
}

void FloatingNumber::Awake() {
    if (auto* t = GetComponent<platform::WorldText>()) baseHeight_ = t->height;
}

void FloatingNumber::OnEnable() {
    age_ = 0.f;
    pop_ = 1.f;
    Apply();
}

void FloatingNumber::Apply() const {
    auto* t = GetComponent<platform::WorldText>();
    if (!t) return;
    t->height = baseHeight_ * (1.f + (popScale - 1.f) * pop_);
    t->color[3] = fadeTime > 0.f ? glm::clamp((lifetime - age_) / fadeTime, 0.f, 1.f) : 1.f;
}

void FloatingNumber::Update() {
    const float dt = platform::Time::deltaTime();
    age_ += dt;
    pop_ = popTime > 0.f ? std::max(pop_ - dt / popTime, 0.f) : 0.f;
    transform()->SetPosition(transform()->position() + glm::vec3(0.f, riseSpeed * dt, 0.f));
    Apply();
    if (age_ >= lifetime) ObjectPool::Destroy(templateName, gameObject());
}

void MissionEffects::RegisterTemplates() {
    Register(DamageNumberName(), [] {
        GameObject* go = GameObject::Create("DamageNumber");
        auto* text = go->AddComponent<platform::WorldText>();
        text->color = {1.f, 0.85f, 0.2f, 1.f};
        text->height = 0.45f;
        go->AddComponent<FloatingNumber>();
        return go;
    });
    Register(EffectName(EffectType::Smoke), [] {
        GameObject* go = Root("Smoke", 0.5f, 3.6f);
        auto* ps = Burst(go, 40, {0.6f, 0.6f, 0.62f, 0.8f}, {0.4f, 0.4f, 0.42f, 0.f}, 0.8f, 1.2f,
                         3.5f, -0.03f);
        Emits(go, ps);
        ps->shapeRadius = 1.f;
        ps->endSizeMultiplier = 2.5f;
        ps->maxParticleSize = kLargestPuff;
        return go;
    });
    auto blast = [](float scale) {
        GameObject* go = Root("Explosion", 0.3f, 2.6f);
        ParticleSystem* fire = Burst(go, 60, {1.f, 0.85f, 0.3f, 1.f}, {0.9f, 0.2f, 0.05f, 0.f},
                                     7.f * scale, 0.6f * scale, 0.7f);
        fire->maxParticleSize = kLargestPuff;
        Emits(go, fire);
        GameObject* smoke = GameObject::Create("Smoke", go->transform());
        auto* puffs = Burst(smoke, 20, {0.3f, 0.28f, 0.26f, 0.9f}, {0.2f, 0.2f, 0.2f, 0.f},
                            2.f * scale, 1.2f * scale, 2.5f, -0.05f);
        puffs->endSizeMultiplier = 2.f;
        puffs->maxParticleSize = kLargestPuff;
        return go;
    };
    Register(EffectName(EffectType::Grenade), [blast] { return blast(0.7f); });
    Register(EffectName(EffectType::Explosive), [blast] { return blast(1.f); });
    Register(kMuzzleFlash, [] {
        // A white-hot core in an orange glow, both adding their light, and a light that
        // catches the gun, the hands and whoever stands near for the frames it lasts.
        GameObject* go = Root("MuzzleFlash", 0.06f);
        auto* core = go->AddComponent<platform::Billboard>();
        core->size = glm::vec2(kFlashSize);
        core->color = {1.f, 0.95f, 0.75f, 1.f};
        core->round = true;
        core->additive = true;
        auto* glow =
            GameObject::Create("Glow", go->transform())->AddComponent<platform::Billboard>();
        glow->size = glm::vec2(kFlashSize * kGlowScale);
        glow->color = {1.f, 0.55f, 0.15f, 0.55f};
        glow->round = true;
        glow->additive = true;
        auto* light = go->AddComponent<platform::PointLight>();
        light->color = {1.f, 0.75f, 0.4f};
        light->intensity = 1.6f;
        light->range = 3.5f;
        return go;
    });
    Register(kTracer, [] {
        GameObject* go = Root("Tracer", 0.05f);
        auto mat = platform::Material::Create({1.f, 0.9f, 0.5f, 0.7f});
        mat->transparent = true;
        mat->unlit = true;
        mat->emissive = {1.f, 0.85f, 0.4f};
        // A unit-long bar along +z starting at the origin; scaled to the shot's length.
        GameObject* bar = GameObject::Create("Bar", go->transform());
        bar->transform()->SetLocalPosition({0.f, 0.f, 0.5f});
        bar->AddComponent<platform::MeshRenderer>(platform::Mesh::Box({0.02f, 0.02f, 1.f}), mat);
        return go;
    });
    Register(kDecalName, [] {
        GameObject* go = Root("Decal", kDecalLife);
        // Opaque, so every hole of the map draws in one batch.
        auto mat = platform::Material::Create({0.07f, 0.06f, 0.06f, 1.f});
        mat->unlit = true;
        // A thin dark square along the object's forward (the surface's normal).
        GameObject* hole = GameObject::Create("Hole", go->transform());
        hole->AddComponent<platform::MeshRenderer>(platform::Mesh::Box({0.09f, 0.09f, 0.004f}),
                                                   mat);
        return go;
    });
    Register(kImpact, [] {
        GameObject* go = Root("Impact", 0.1f, 0.5f);
        Emits(go, Burst(go, 10, {0.85f, 0.8f, 0.7f, 1.f}, {0.5f, 0.45f, 0.4f, 0.f}, 2.5f, 0.08f,
                        0.4f, 1.f));
        return go;
    });
    Register(kConfetti, [] {
        GameObject* go = Root("Confetti", 0.5f, 3.1f);
        const glm::vec4 colors[] = {{1.f, 0.3f, 0.3f, 1.f},
                                    {0.3f, 0.8f, 1.f, 1.f},
                                    {1.f, 0.85f, 0.2f, 1.f},
                                    {0.4f, 1.f, 0.4f, 1.f}};
        for (int i = 0; i < 4; ++i) {
            GameObject* c = GameObject::Create("Colour" + std::to_string(i), go->transform());
            auto* ps = Burst(c, 40, colors[i], glm::vec4(glm::vec3(colors[i]), 0.f), 6.f, 0.12f,
                             3.f, 0.4f);
            ps->shape = ParticleSystem::Shape::Cone;
            ps->shapeAngle = 35.f;
            c->transform()->SetLocalEulerAngles({-90.f, 0.f, 0.f});
        }
        return go;
    });
}

GameObject* MissionEffects::Take(const std::string& name, const glm::vec3& position) {
    RegisterTemplates();
    GameObject* go = ObjectPool::Instantiate(name, position);
    if (!go) return nullptr;
    if (auto* fx = go->GetComponent<Effect>()) fx->templateName = name;
    if (auto* n = go->GetComponent<FloatingNumber>()) n->templateName = name;
    return go;
}

GameObject* MissionEffects::Spawn(EffectType type, const glm::vec3& position) {
    return Take(EffectName(type), position);
}

void MissionEffects::ShowDamageNumber(platform::Component* from, const glm::vec3& position,
                                      int value, platform::Ref<FloatingNumber>& last) {
    if (FloatingNumber* open = last.Get(); open && open->Add(from, position, value)) return;
    GameObject* go = Take(DamageNumberName(), position);
    FloatingNumber* n = go ? go->GetComponent<FloatingNumber>() : nullptr;
    if (!n) return;
    n->owner = from;
    n->SetNumber(value);
    last = n;
}

void MissionEffects::MuzzleFlash(const glm::vec3& position, float size, int round) {
    GameObject* go = Take(kMuzzleFlash, position);
    auto* b = go ? go->GetComponent<platform::Billboard>() : nullptr;
    if (!b) return;
    // One template serves guns of every size; a size that steps from shot to shot of the gun
    // keeps a burst alive (stepped by the gun's round, not random, so the run's random numbers
    // stay the game's).
    const unsigned step = unsigned(round) % 10u;
    const float jitter = 0.85f + 0.3f * float((step * 7u) % 10u) / 9.f;
    b->size = glm::vec2((size > 0.f ? size : kFlashSize) * jitter);
    for (auto* glow : go->GetComponentsInChildren<platform::Billboard>())
        if (glow != b) glow->size = b->size * kGlowScale;
}

void MissionEffects::Tracer(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 d = to - from;
    const float len = glm::length(d);
    if (len < 0.05f) return;
    if (GameObject* go = TakeCapped(kTracer, from, kMaxTracers)) {
        go->transform()->SetForward(d / len);
        go->transform()->SetLocalScale({1.f, 1.f, len});
    }
}

void MissionEffects::Impact(const glm::vec3& position) {
    TakeCapped(kImpact, position, kMaxImpacts);
}

void MissionEffects::Decal(const glm::vec3& position, const glm::vec3& normal) {
    const float len = glm::length(normal);
    if (!(len > 1e-4f)) return;
    // Just off the surface, so the hole does not flicker into it.
    if (GameObject* go = TakeCapped(kDecalName, position + normal / len * 0.004f, kMaxDecals))
        go->transform()->SetForward(normal / len);
}

void GunEffects::Start() {
    auto* w = GetComponent<platform::vShooterWeaponBase>();
    if (!w) return;
    platform::Ref<platform::vShooterWeaponBase> gun(w);
    platform::Ref<GunEffects> self(this);
    w->onShot.AddListener([gun, self] {
        if (!gun || !self) return;
        ++self->rounds_;
        MissionEffects::MuzzleFlash(gun->MuzzlePosition(), self->flashSize, self->rounds_);
    });
    w->onHit.AddListener([gun, self](platform::Collider* c, const glm::vec3& point) {
        if (!gun || !self) return;
        if (CarriesTracer(self->rounds_, self->tracerEvery))
            MissionEffects::Tracer(gun->MuzzlePosition(), point);
        MissionEffects::Impact(point);
        // Only what stays put keeps a hole: characters and loose bodies would carry it off.
        if (!gun->lastHit().character && c && !c->attachedRigidbody())
            MissionEffects::Decal(point, gun->lastHit().normal);
    });
}

void MissionEffects::Confetti(const glm::vec3& position) {
    Take(kConfetti, position);
}

GameObject* MissionEffects::AddBlobShadow(platform::Transform* feet, float radius) {
    // A round billboard lying on the ground: its soft rim comes with the effects' disc, and
    // every shadow of the map goes out in the effects' one draw.
    GameObject* go = GameObject::Create("BlobShadow", feet);
    // Just above the ground, so it does not flicker into it.
    go->transform()->SetLocalPosition({0.f, 0.02f, 0.f});
    auto* b = go->AddComponent<platform::Billboard>();
    b->size = glm::vec2(2.f * radius);
    b->color = {0.f, 0.f, 0.f, 0.5f};
    b->round = true;
    b->flat = true;
    return go;
}

int MissionEffects::ShowingCount(const std::string& name) {
    int n = 0;
    for (Effect* fx : platform::FindObjectsOfType<Effect>()) n += fx->templateName == name ? 1 : 0;
    for (FloatingNumber* f : platform::FindObjectsOfType<FloatingNumber>())
        n += f->templateName == name ? 1 : 0;
    return n;
}

}  // namespace game
