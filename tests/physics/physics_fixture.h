/*
 * Gives the physics tests a fresh engine, physics world and test driver for each test, plus
 * helpers that place box colliders. The tests create objects through static calls, so a derived
 * SetUp has to call this one before it builds anything. Boxes get no Rigidbody, which makes them
 * static scenery.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/test_driver.h"
#include "platform/engine/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"

// A headless engine with a physics world, and helpers that build static boxes.
class PhysicsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::EngineOptions o;
        o.logEcho = false;
        engine = std::make_unique<platform::Engine>(o);
        world = std::make_unique<platform::PhysicsWorld>();
        driver = std::make_unique<platform::TestDriver>(*engine);
    }
    void TearDown() override {
        // Teardown runs in reverse of SetUp: the driver was built on the engine, so it goes before
        // it, and the world leaves while its engine still exists.
        driver.reset();
        world.reset();
        engine.reset();
    }
    platform::BoxCollider* Box(const std::string& name, const glm::vec3& centre,
                               const glm::vec3& size, const glm::vec3& euler = glm::vec3(0.f)) {
        auto* go = platform::GameObject::Create(name);
        go->transform()->SetPosition(centre);
        go->transform()->SetEulerAngles(euler);
        auto* box = go->AddComponent<platform::BoxCollider>();
        box->SetSize(size);
        return box;
    }
    // A 60 × 60 m floor whose top is at y = 0.
    void Floor() { Box("Floor", {0, -0.5f, 0}, {60, 1, 60}); }

    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<platform::PhysicsWorld> world;
    std::unique_ptr<platform::TestDriver> driver;
};
