#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/engine/engine_system.h"
#include "platform/engine/world.h"

namespace platform {

class NavMeshAgent;
struct NavigationImpl;
struct NavMeshBuildSettings;
struct NavMeshHit;
struct NavMeshPath;

// The navigation of the running engine: owns the baked mesh, its queries and the crowd that
// moves the agents (keeping them off each other). One at a time, made by whoever sets up the
// engine (after the Engine and the PhysicsWorld, destroyed before them). Agents move once a
// frame after routines, on scaled time: a time scale of 0 stops them.
class Navigation final : public EngineSystem {
  public:
    // At most `maxAgents` agents at once (further ones get an error and stay off the mesh).
    explicit Navigation(int maxAgents = 128);
    ~Navigation() override;
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    static Navigation* Current();

    int SystemOrder() const override { return -50; }
    void AfterRoutines() override;
    void OnSceneUnloaded(int sceneHandle) override;

    // Moves the agents by `dt` seconds (what AfterRoutines does with the frame's deltaTime).
    void UpdateAgents(float dt);

    // The mesh (NavMesh:: forwards to these; see nav_mesh.h).
    bool Bake(const std::string& mapName, const NavMeshBuildSettings& settings, int sceneHandle);
    void Clear();
    bool IsBaked() const;
    const std::string& mapName() const;
    int PolygonCount() const;
    bool SamplePosition(const glm::vec3& source, NavMeshHit& hit, float maxDistance) const;
    bool CalculatePath(const glm::vec3& from, const glm::vec3& to, NavMeshPath& path) const;
    bool Raycast(const glm::vec3& from, const glm::vec3& to, NavMeshHit& hit) const;

  private:
    friend class NavMeshAgent;
    // Its engine's current navigation until it goes (a later one replaces it).
    SystemRegistration<Navigation> current_{this, SystemRegistration<Navigation>::Restore::kNone};
    // What an agent reads of its crowd slot.
    struct AgentState {
        bool onMesh = false, hasPath = false, pending = false;
        float remaining = 0.f;
        glm::vec3 velocity{0.f}, desired{0.f}, position{0.f};
    };
    void AddAgent(NavMeshAgent* a);
    void RemoveAgent(NavMeshAgent* a);
    bool AgentSetDestination(NavMeshAgent* a, const glm::vec3& target);
    void AgentResetPath(NavMeshAgent* a);
    bool AgentWarp(NavMeshAgent* a, const glm::vec3& position);
    AgentState AgentStateOf(const NavMeshAgent* a) const;
    std::unique_ptr<NavigationImpl> impl_;
};

}  // namespace platform
