#include "platform/engine/world.h"

#include "platform/engine/game_object.h"
#include "platform/engine/routine_scheduler.h"

namespace platform {

World::World(Engine& engine, ObjectLifecycle& lifecycle)
    : scenes(lifecycle),
      engine_(engine),
      lifecycle_(lifecycle),
      routines_(std::make_unique<RoutineScheduler>()) {
    live_.push_back(this);
}

World::~World() {
    std::erase(live_, this);
    for (detail::WorldLink* link : links_) link->world = nullptr;
    // Registries go in the reverse order of their making: a later one may refer to an earlier.
    while (!slots_.empty()) slots_.pop_back();
}

}  // namespace platform
