#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/engine/test_driver.h"
#include "platform/engine/time.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/navigation.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/shooter/v_health_controller.h"

// A damage record of `value` points and nothing else.
inline platform::vDamage Hit(float value) {
    platform::vDamage d;
    d.damageValue = value;
    return d;
}

// A headless engine with physics and navigation, and builders for the pieces of a fight: static
// boxes, a target with a body and health, and enemies standing on the mesh.
class ShooterTest : public ::testing::Test {
  public:
    void SetUp() override {
        platform::EngineOptions o;
        o.logEcho = false;
        engine = std::make_unique<platform::Engine>(o);
        physics = std::make_unique<platform::PhysicsWorld>();
        nav = std::make_unique<platform::Navigation>();
        driver = std::make_unique<platform::TestDriver>(*engine);
        platform::Random::InitState(7);
    }
    void TearDown() override {
        platform::Time::SetTimeScale(1.f);
        driver.reset();
        nav.reset();
        physics.reset();
        engine.reset();
    }
    platform::BoxCollider* Box(const std::string& name, const glm::vec3& centre,
                               const glm::vec3& size) {
        auto* go = platform::GameObject::Create(name);
        go->transform()->SetPosition(centre);
        auto* b = go->AddComponent<platform::BoxCollider>();
        b->SetSize(size);
        return b;
    }
    // A 40 × 40 m floor whose top is at y = 0.
    void Floor() { Box("Floor", {0, -0.5f, 0}, {40, 1, 40}); }
    // A character-sized target ("Player") with 100 health at `at`.
    platform::vHealthController* Target(const glm::vec3& at) {
        auto* go = platform::GameObject::Create("Player");
        go->SetTag("Player");
        go->transform()->SetPosition(at);
        auto* cc = go->AddComponent<platform::CharacterController>();
        cc->SetCenter({0, 1, 0});
        return go->AddComponent<platform::vHealthController>();
    }
    // An enemy body at `at` facing +Z with the controller T and a navigation agent.
    template <class T>
    T* Enemy(const glm::vec3& at, const char* name = "Enemy") {
        auto* go = platform::GameObject::Create(name);
        go->SetTag("Enemy");
        go->transform()->SetPosition(at);
        go->AddComponent<platform::CapsuleCollider>()->SetCenter({0, 1, 0});
        go->AddComponent<platform::NavMeshAgent>();
        return go->AddComponent<T>();
    }
    void Bake() {
        driver->Step();
        platform::Physics::SyncTransforms();
        ASSERT_TRUE(platform::NavMesh::Bake("MainGame_test"));
    }

    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<platform::PhysicsWorld> physics;
    std::unique_ptr<platform::Navigation> nav;
    std::unique_ptr<platform::TestDriver> driver;
};
