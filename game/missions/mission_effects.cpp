#include "game/missions/mission_effects.h"

#include <fmt/format.h>

#include <map>
#include <vector>

#include "game/flow/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"
#include "platform/render/billboard.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/world_text.h"

namespace game {

using platform::GameObject;
using platform::ParticleSystem;

namespace {

constexpr const char* kMuzzleFlash = "Effect_MuzzleFlash";
constexpr const char* kTracer = "Effect_Tracer";
constexpr const char* kImpact = "Effect_Impact";
constexpr const char* kConfetti = "Effect_Confetti";

// Pools by template name (process lifetime); entries of unloaded scenes read as null.
std::map<std::string, std::vector<platform::Ref<GameObject>>>& Pools() {
    static std::map<std::string, std::vector<platform::Ref<GameObject>>> pools;
    return pools;
}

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

GameObject* Root(const std::string& name, float lifetime) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<PooledEffect>()->lifetime = lifetime;
    return go;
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

}  // namespace

void PooledEffect::OnEnable() {
    for (auto* ps : gameObject()->GetComponentsInChildren<ParticleSystem>()) {
        ps->Clear(false);
        ps->Play(false);
    }
    platform::Ref<GameObject> self(gameObject());
    Invoke(
        [self] {
            if (self) self->SetActive(false);
        },
        lifetime);
}

void FloatingNumber::SetNumber(int value) {
    if (auto* t = GetComponent<platform::WorldText>()) t->text = fmt::format("{}", value);
}

void FloatingNumber::OnEnable() {
    age_ = 0.f;
    if (auto* t = GetComponent<platform::WorldText>()) t->color[3] = 1.f;
}

void FloatingNumber::Update() {
    const float dt = platform::Time::deltaTime();
    age_ += dt;
    transform()->SetPosition(transform()->position() + glm::vec3(0.f, riseSpeed * dt, 0.f));
    if (auto* t = GetComponent<platform::WorldText>())
        t->color[3] = glm::clamp(1.f - age_ / lifetime, 0.f, 1.f);
    if (age_ >= lifetime) gameObject()->SetActive(false);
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
        GameObject* go = Root("Smoke", 4.f);
        auto* ps = Burst(go, 40, {0.6f, 0.6f, 0.62f, 0.8f}, {0.4f, 0.4f, 0.42f, 0.f}, 0.8f, 1.2f,
                         3.5f, -0.03f);
        ps->shapeRadius = 1.f;
        ps->endSizeMultiplier = 2.5f;
        return go;
    });
    auto blast = [](float scale) {
        GameObject* go = Root("Explosion", 3.f);
        Burst(go, 60, {1.f, 0.85f, 0.3f, 1.f}, {0.9f, 0.2f, 0.05f, 0.f}, 7.f * scale, 0.6f * scale,
              0.7f);
        GameObject* smoke = GameObject::Create("Smoke", go->transform());
        Burst(smoke, 30, {0.3f, 0.28f, 0.26f, 0.9f}, {0.2f, 0.2f, 0.2f, 0.f}, 2.f * scale,
              1.2f * scale, 2.5f, -0.05f)
            ->endSizeMultiplier = 2.f;
        return go;
    };
    Register(EffectName(EffectType::Grenade), [blast] { return blast(0.7f); });
    Register(EffectName(EffectType::Explosive), [blast] { return blast(1.f); });
    Register(kMuzzleFlash, [] {
        GameObject* go = Root("MuzzleFlash", 0.06f);
        auto* b = go->AddComponent<platform::Billboard>();
        b->size = glm::vec2(0.35f);
        b->color = {1.f, 0.85f, 0.35f, 1.f};
        b->round = true;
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
    Register(kImpact, [] {
        GameObject* go = Root("Impact", 0.6f);
        Burst(go, 10, {0.85f, 0.8f, 0.7f, 1.f}, {0.5f, 0.45f, 0.4f, 0.f}, 2.5f, 0.08f, 0.4f, 1.f);
        return go;
    });
    Register(kConfetti, [] {
        GameObject* go = Root("Confetti", 4.f);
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
    auto& pool = Pools()[name];
    std::erase_if(pool, [](const platform::Ref<GameObject>& r) { return !r; });
    GameObject* go = nullptr;
    for (auto& r : pool)
        if (!r->activeSelf()) {
            go = r.Get();
            break;
        }
    if (!go) {
        go = platform::Instantiate(name);
        if (!go) return nullptr;
        pool.emplace_back(go);
        go->SetActive(false);
    }
    // A reused effect starts from the template's pose: callers scale and turn their copy.
    go->transform()->SetPosition(position);
    go->transform()->SetLocalScale(glm::vec3(1.f));
    go->transform()->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    go->SetActive(true);
    return go;
}

GameObject* MissionEffects::Spawn(EffectType type, const glm::vec3& position) {
    return Take(EffectName(type), position);
}

void MissionEffects::ShowDamageNumber(const glm::vec3& position, int value) {
    if (GameObject* go = Take(DamageNumberName(), position))
        if (auto* n = go->GetComponent<FloatingNumber>()) n->SetNumber(value);
}

void MissionEffects::MuzzleFlash(const glm::vec3& position) {
    Take(kMuzzleFlash, position);
}

void MissionEffects::Tracer(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 d = to - from;
    const float len = glm::length(d);
    if (len < 0.05f) return;
    if (GameObject* go = Take(kTracer, from)) {
        go->transform()->SetForward(d / len);
        go->transform()->SetLocalScale({1.f, 1.f, len});
    }
}

void MissionEffects::Impact(const glm::vec3& position) {
    Take(kImpact, position);
}

void MissionEffects::Confetti(const glm::vec3& position) {
    Take(kConfetti, position);
}

int MissionEffects::PooledCount(const std::string& name) {
    auto it = Pools().find(name);
    if (it == Pools().end()) return 0;
    int n = 0;
    for (auto& r : it->second) n += r ? 1 : 0;
    return n;
}

}  // namespace game
