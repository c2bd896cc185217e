// One frame of 20 AI enemies (perception, navigation and combat) on the largest mission map,
// beside the same frame without enemies (BM_AIFrame/0): the difference is the AI's cost.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// GCC 12 takes the counter's replaced new and delete for a mismatched pair when it inlines them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include "alloc_counter.h"
#include "physics_scene.h"
#pragma GCC diagnostic pop
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/navigation.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/shooter/v_ai_shooter_manager.h"
#include "platform/shooter/v_control_ai_combat.h"
#include "platform/shooter/v_control_ai_shooter.h"
#include "platform/shooter/v_shooter_weapon.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

glm::vec3 Vec(const nlohmann::json& j) {
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

// The map file with the largest floor.
fs::path LargestMap() {
    fs::path best;
    float bestArea = -1.f;
    for (const auto& e : fs::directory_iterator(fs::path(BP_ASSETS_DIR) / "maps")) {
        if (e.path().extension() != ".json") continue;
        std::ifstream in(e.path());
        const auto j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_discarded() || !j.contains("size")) continue;
        const float area = j["size"][0].get<float>() * j["size"][1].get<float>();
        if (area > bestArea) {
            bestArea = area;
            best = e.path();
        }
    }
    return best;
}

// The player's side of the fight: fires its gun ahead at the gun's rate, which the enemies hear.
class KeepFiring : public Component {
  public:
    Ref<vShooterWeapon> gun;
    void Update() override {
        if (vShooterWeapon* g = gun.Get()) {
            g->ammo = g->clipSize;
            g->Shoot(g->MuzzlePosition() + g->MuzzleForward() * 20.f, transform());
        }
    }
};

// The map's floor and blocks as static colliders, a target standing at the spawn point and
// `enemies` AIs (half melee, half shooters) at the map's enemy places and then around the target.
struct Fight : bench::PhysicsScene {
    explicit Fight(int enemies) {
        Random::InitState(3);
        std::ifstream in(LargestMap());
        const auto map = nlohmann::json::parse(in);
        const float w = map["size"][0].get<float>(), d = map["size"][1].get<float>();
        auto* floor = GameObject::Create("Floor");
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({w, 1, d});
        for (const auto& b : map["blocks"]) {
            const glm::vec3 size = Vec(b["size"]);
            auto* go = GameObject::Create("Block");
            go->transform()->SetPosition(Vec(b["position"]));
            go->transform()->SetEulerAngles(Vec(b["rotation"]));
            if (b["kind"] == "ramp") {
                TriangleMesh wedge;
                wedge.Append(TriangleMesh::Wedge(size),
                             glm::translate(glm::mat4(1.f), {0.f, size.y * 0.5f, 0.f}));
                go->AddComponent<MeshCollider>()->SetMesh(std::move(wedge));
            } else {
                auto* box = go->AddComponent<BoxCollider>();
                box->SetSize(size);
                box->SetCenter({0, size.y * 0.5f, 0});
            }
        }
        auto* player = GameObject::Create("Player");
        player->SetTag("Player");
        player->transform()->SetPosition(Vec(map["spawn"]["position"]));
        player->AddComponent<CharacterController>()->SetCenter({0, 1, 0});
        player->AddComponent<vHealthController>()->isImmortal = true;
        auto* playerGun = GameObject::Create("PlayerGun", player->transform());
        playerGun->transform()->SetLocalPosition({0.3f, 1.5f, 0.4f});
        auto* firing = player->AddComponent<KeepFiring>();
        firing->gun = playerGun->AddComponent<vShooterWeapon>();
        firing->gun->shootFrequency = 0.5f;
        firing->gun->ignoreTags = {"Player"};

        std::vector<glm::vec3> places;
        for (const auto& e : map["enemies"]) places.push_back(Vec(e["position"]));
        engine->Step();
        Physics::SyncTransforms();
        if (!NavMesh::Bake(map["name"].get<std::string>())) std::abort();
        for (int i = 0; i < enemies; ++i) {
            glm::vec3 at;
            if (size_t(i) < places.size()) {
                at = places[size_t(i)];
            } else {
                // Ahead of the spawn point, into the map.
                const float a = float(i) * 2.4f, r = 6.f + float(i % 5) * 2.5f;
                at = player->transform()->position() +
                     glm::vec3(std::sin(a) * r, 0, std::abs(std::cos(a)) * r);
            }
            NavMeshHit hit;
            if (NavMesh::SamplePosition(at, hit, 4.f)) at = hit.position;
            auto* go = GameObject::Create("Enemy");
            go->SetTag("Enemy");
            go->transform()->SetPosition(at);
            go->transform()->SetEulerAngles({0, float(i) * 47.f, 0});
            go->AddComponent<CapsuleCollider>()->SetCenter({0, 1, 0});
            go->AddComponent<NavMeshAgent>();
            vControlAI* ai;
            if (i % 2 == 0) {
                ai = go->AddComponent<vControlAICombat>();
            } else {
                auto* gun = GameObject::Create("Gun", go->transform());
                gun->transform()->SetLocalPosition({0.3f, 1.4f, 0.4f});
                auto* weapon = gun->AddComponent<vShooterWeapon>();
                weapon->usesReload = false;
                go->AddComponent<vAIShooterManager>()->ignoreTags = {"Enemy"};
                ai = go->AddComponent<vControlAIShooter>();
            }
            ai->maxSightDistance = 30.f;
            // Everyone hears the player's gun: the busiest frame, all enemies engaged.
            ai->hearingRadius = 100.f;
            ai->isImmortal = true;
            ai->patrolPoints = {at, at + glm::vec3(3, 0, 0)};
            ai->SetCurrentTarget(player->transform());
        }
        // Into the fight: some enemies see the target, the rest hear the shots and close in.
        for (int i = 0; i < 120; ++i) engine->Step();
    }
};

void BM_AIFrame(benchmark::State& state) {
    Fight fight(int(state.range(0)));
    const long long a0 = bench::Allocs();
    long long shots = 0;
    for (vAIShooterManager* m : FindObjectsOfType<vAIShooterManager>())
        m->currentWeapon->onShot.AddListener([&shots] { ++shots; });
    for (auto _ : state) fight.engine->Step();
    const double frames = double(state.iterations());
    state.counters["allocs/frame"] = benchmark::Counter(double(bench::Allocs() - a0) / frames);
    // What the frames were doing: enemies fighting, hunting, and shots fired.
    int fighting = 0, hunting = 0;
    for (vControlAI* ai : FindObjectsOfType<vControlAI>()) {
        fighting += ai->currentState() == AIStates::Combat;
        hunting += ai->currentState() == AIStates::Chase;
    }
    state.counters["fighting"] = fighting;
    state.counters["hunting"] = hunting;
    state.counters["shots/frame"] = double(shots) / frames;
}
BENCHMARK(BM_AIFrame)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
