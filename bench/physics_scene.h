#pragma once
// The systems under the scene benchmarks: a quiet engine, its physics world and navigation.
#include <memory>

#include "platform/engine/engine.h"
#include "platform/nav/navigation.h"
#include "platform/physics/physics_world.h"

namespace bench {

// Members go down in reverse: navigation and physics before the engine that holds their objects.
struct PhysicsScene {
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<platform::PhysicsWorld> physics;
    std::unique_ptr<platform::Navigation> nav;

    PhysicsScene() {
        platform::EngineOptions o;
        o.logEcho = false;
        engine = std::make_unique<platform::Engine>(o);
        physics = std::make_unique<platform::PhysicsWorld>();
        nav = std::make_unique<platform::Navigation>();
    }
};

}  // namespace bench
