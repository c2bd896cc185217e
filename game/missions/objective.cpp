/*
 * Builds and switches the markers of a mission objective and reports the player stepping into or
 * out of its trigger. Awake fills in missing markers, Start shows the red set, and a GameWinEvent
 * swaps it for the green one. The arrow and the rings animate themselves in their own Update.
 * Trigger calls pass IsPlayer before they reach the C4 or Hostage override, which tells the HUD
 * and may play a sound or log.
 */
#include "game/missions/objective.h"

#include <cmath>

#include "core/event_manager.h"
#include "game/flow/services/hud_port.h"
#include "game/flow/services/sound_manager.h"
#include "game/player/player_controller.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/render/billboard.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace game {

using Korvex::Core::Runtime::EventManager::EventManager;
using Korvex::Core::Runtime::EventManager::GameWinEvent;
using platform::GameObject;

namespace {

const glm::vec4 kRed{1.f, 0.15f, 0.1f, 1.f};
const glm::vec4 kGreen{0.2f, 1.f, 0.35f, 1.f};

// Called once per ring and once for the arrow: ShockWave::Update writes its fade into its ring's
// material, so two rings sharing one would overwrite each other's alpha.
std::shared_ptr<platform::Material> Glow(const glm::vec4& c, float alpha) {
    auto m = platform::Material::Create({glm::vec3(c), alpha});
    m->transparent = alpha < 1.f;
    m->unlit = true;
    m->emissive = glm::vec3(c) * 0.6f;
    return m;
}

GameObject* MakeGlow(const char* name, const glm::vec4& c, platform::Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition({0.f, 0.5f, 0.f});
    auto* b = go->AddComponent<platform::Billboard>();
    b->size = glm::vec2(1.6f);
    b->color = {glm::vec3(c), 0.45f};
    b->round = true;
    return go;
}

GameObject* MakeRing(const char* name, const glm::vec4& c, platform::Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition({0.f, 0.03f, 0.f});
    go->AddComponent<platform::MeshRenderer>(platform::Mesh::Cylinder(0.5f, 0.02f, 24),
                                             Glow(c, 0.5f));
    go->AddComponent<ShockWave>();
    return go;
}

}  // namespace

void ObjectiveArrow::Update() {
    t_ += platform::Time::deltaTime();
    // The sine swings the arrow 0.25 either way, between 2.35 and 2.85 at the default height,
    // about every 2.1 seconds; the spin takes 3 seconds a turn.
    transform()->SetLocalPosition({0.f, height + 0.25f * std::sin(t_ * 3.f), 0.f});
    transform()->SetLocalEulerAngles({0.f, t_ * 120.f, 0.f});
}

void ShockWave::Update() {
    // fmod wraps the clock into one pulse, so period must stay above zero. Halfway through the
    // default 1.4 s, f is 0.5, the scale 0.3 + 2.7 * 0.5 = 1.65 and the alpha 0.3.
    t_ = std::fmod(t_ + platform::Time::deltaTime(), period);
    const float f = t_ / period;
    const float s = 0.3f + (maxScale - 0.3f) * f;
    transform()->SetLocalScale({s, 1.f, s});
    if (auto* r = GetComponent<platform::MeshRenderer>())
        if (r->material) r->material->color[3] = 0.6f * (1.f - f);
}

void MissionObjective::BuildMarkers() {
    platform::Transform* t = transform();
    // Each marker is built only while its reference is empty, so those set by the map are kept and
    // a second call adds nothing.
    if (!arrowGo) {
        GameObject* arrow = GameObject::Create("Arrow", t);
        auto mat = Glow(kRed, 1.f);
        // A downward chevron: a shaft and a head of two slanted bars.
        auto add = [&](const char* n, glm::vec3 size, glm::vec3 pos, float roll) {
            GameObject* p = GameObject::Create(n, arrow->transform());
            p->transform()->SetLocalPosition(pos);
            p->transform()->SetLocalEulerAngles({0.f, 0.f, roll});
            p->AddComponent<platform::MeshRenderer>(platform::Mesh::Box(size), mat);
        };
        add("Shaft", {0.16f, 0.6f, 0.16f}, {0.f, 0.35f, 0.f}, 0.f);
        // Opposite rolls of 45 degrees lean the bars' tops outwards; half a bar reaches about 0.16
        // sideways, so from 0.13 off centre the lower ends meet in a point.
        add("HeadL", {0.16f, 0.45f, 0.16f}, {-0.13f, 0.05f, 0.f}, 45.f);
        add("HeadR", {0.16f, 0.45f, 0.16f}, {0.13f, 0.05f, 0.f}, -45.f);
        arrow->AddComponent<ObjectiveArrow>();
        arrowGo = arrow;
    }
    if (!glowRed) glowRed = MakeGlow("GlowRed", kRed, t);
    if (!glowGreen) glowGreen = MakeGlow("GlowGreen", kGreen, t);
    if (!shockWaveRed) shockWaveRed = MakeRing("ShockWaveRed", kRed, t);
    if (!shockWaveGreen) shockWaveGreen = MakeRing("ShockWaveGreen", kGreen, t);
}

void MissionObjective::Awake() {
    // Has to come before Start and the win callback, which both use the five markers without
    // checking them.
    BuildMarkers();
}

void MissionObjective::Start() {
    glowRed->SetActive(true);
    arrowGo->SetActive(true);
    shockWaveRed->SetActive(true);
    glowGreen->SetActive(false);
    shockWaveGreen->SetActive(false);
}

void MissionObjective::OnEnable() {
    // Registered by this pointer, so OnDisable must take it off again; a win raised while disabled
    // does not change the markers.
    EventManager::Instance().AddListener<&MissionObjective::GameWinEventCallback>(this);
}

void MissionObjective::OnDisable() {
    EventManager::Instance().RemoveListener<&MissionObjective::GameWinEventCallback>(this);
}

void MissionObjective::GameWinEventCallback(const GameWinEvent&) {
    arrowGo->SetActive(false);
    glowRed->SetActive(false);
    shockWaveRed->SetActive(false);
    glowGreen->SetActive(true);
    shockWaveGreen->SetActive(true);
}

bool MissionObjective::IsPlayer(platform::Component* other) {
    if (!other) return false;
    GameObject* go = other->gameObject();
    // The controller is looked for on the collider's own object, so the tag alone is not enough.
    return go->tag() == "Player" && go->GetComponent<PlayerController>() != nullptr;
}

void MissionObjective::OnTriggerEnter(platform::Component* other) {
    if (IsPlayer(other)) OnPlayerEnter();
}

void MissionObjective::OnTriggerExit(platform::Component* other) {
    if (IsPlayer(other)) OnPlayerExit();
}

void C4::OnPlayerEnter() {
    // A refused entry plays no sound.
    if (!Hud().EnterBombZone()) return;
    PlaySound(MusicSoundType::c4Defuse);
}

void C4::OnPlayerExit() {
    Hud().LeaveBombZone();
}

void Hostage::OnPlayerEnter() {
    if (!Hud().EnterHostageZone()) return;
    PlaySound(MusicSoundType::hostageDefuse);
}

void Hostage::OnPlayerExit() {
    if (Hud().LeaveHostageZone()) platform::Log::Info("Rescue");
}

}  // namespace game
