#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/fast_pool.h"
#include "platform/engine/game_object.h"

namespace Korvex::Core::Runtime::Pool {

// Spawning and returning through the manager's pools, found by template or by pool id. When
// no pool can be found for an object being returned, the error is logged and the object is
// destroyed, so it is not left behind active.
class FastPoolExtensions {
  public:
    static platform::GameObject* FastInstantiate(platform::GameObject* sourcePrefab,
                                                 platform::Transform* parentTransform = nullptr);
    static platform::GameObject* FastInstantiate(platform::GameObject* sourcePrefab,
                                                 const glm::vec3& position,
                                                 const glm::quat& rotation,
                                                 platform::Transform* parentTransform = nullptr);
    static platform::GameObject* FastInstantiate(platform::GameObject* sourcePrefab, int poolID,
                                                 platform::Transform* parentTransform = nullptr);
    static platform::GameObject* FastInstantiate(platform::GameObject* sourcePrefab, int poolID,
                                                 const glm::vec3& position,
                                                 const glm::quat& rotation,
                                                 platform::Transform* parentTransform = nullptr);

    static void FastDestroy(platform::GameObject* objectToDestroy,
                            platform::GameObject* sourcePrefab);
    static void FastDestroy(platform::GameObject* objectToDestroy, platform::Component* component);
    static void FastDestroy(platform::GameObject* objectToDestroy, FastPool* pool);
    static void FastDestroy(platform::GameObject* objectToDestroy, int poolID);
};

}  // namespace Korvex::Core::Runtime::Pool
