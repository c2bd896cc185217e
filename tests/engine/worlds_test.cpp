#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"

using namespace platform;

namespace {

// Two engines in one process share nothing: each has its objects, scenes and clock, the
// facades address the one entered, and the one made before comes back when the later goes.
TEST(Worlds, TwoEnginesKeepTheirObjectsScenesAndClocksApart) {
    EngineOptions quiet;
    quiet.logEcho = false;
    Engine first(quiet);
    SceneManager::Register(0, "First", [] { GameObject::Create("FirstRoot"); });
    SceneManager::LoadScene(0);
    first.Step();
    first.Step();

    auto second = std::make_unique<Engine>(quiet);
    EXPECT_EQ(Engine::Current(), second.get());
    EXPECT_FALSE(SceneManager::IsRegistered("First"));
    EXPECT_EQ(GameObject::Find("FirstRoot"), nullptr);
    EXPECT_EQ(Time::frameCount(), 0);
    SceneManager::Register(0, "Second", [] { GameObject::Create("SecondRoot"); });
    SceneManager::LoadScene(0);
    second->Step();
    second->Step();
    first.Step();  // steps the first world, and leaves the second running after

    EXPECT_EQ(Engine::Current(), second.get());
    EXPECT_EQ(Time::frameCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
    EXPECT_NE(GameObject::Find("SecondRoot"), nullptr);
    EXPECT_EQ(GameObject::Find("FirstRoot"), nullptr);
    {
        const Engine::Scope entered(first);
        EXPECT_EQ(Time::frameCount(), 3);
        EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
        EXPECT_NE(GameObject::Find("FirstRoot"), nullptr);
        EXPECT_EQ(first.ObjectCount(), 1u);
    }

    second.reset();
    EXPECT_EQ(Engine::Current(), &first);
    EXPECT_NE(GameObject::Find("FirstRoot"), nullptr);
}

// Engines deleted out of order: the later one does not bring back the world of one already
// gone.
TEST(Worlds, EnginesDeletedOutOfOrderLeaveNoWorldBehind) {
    EngineOptions quiet;
    quiet.logEcho = false;
    auto first = std::make_unique<Engine>(quiet);
    auto second = std::make_unique<Engine>(quiet);
    first.reset();
    EXPECT_EQ(Engine::Current(), second.get());
    second.reset();
    EXPECT_EQ(Engine::Current(), nullptr);
}

}  // namespace
