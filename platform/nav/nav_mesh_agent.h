#pragma once
#include <glm/glm.hpp>

#include "platform/engine/component.h"

namespace platform {

struct NavigationImpl;

// Walks its object over the navigation mesh towards a destination, keeping off walls and
// other agents. The Transform follows the agent (its height from the mesh); moving the
// Transform by hand is taken as a Warp.
class NavMeshAgent : public Component {
  public:
    NavMeshAgent() = default;
    NavMeshAgent(const NavMeshAgent& o);
    ~NavMeshAgent() override;

    // Plans a path to the mesh point nearest `target`. False (logged once) when the agent is
    // not on the mesh or the target is off it.
    bool SetDestination(const glm::vec3& target);
    // Drops the path; the agent slows to a halt.
    void ResetPath();
    // Moves the agent to the mesh point nearest `position` at once, keeping its destination.
    // False when there is none nearby.
    bool Warp(const glm::vec3& position);

    // Metres per second, degrees per second, metres per second² (defaults 3.5, 120, 8).
    float speed() const { return speed_; }
    void SetSpeed(float s);
    float angularSpeed() const { return angularSpeed_; }
    void SetAngularSpeed(float degrees) { angularSpeed_ = degrees < 0.f ? 0.f : degrees; }
    float acceleration() const { return acceleration_; }
    void SetAcceleration(float a);
    // The agent halts this far from its destination, metres (default 0).
    float stoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float d) { stoppingDistance_ = d < 0.f ? 0.f : d; }
    // Size for keeping off others, metres (defaults 0.5 and 2; the radius at least 0.05).
    float radius() const { return radius_; }
    void SetRadius(float r);
    float height() const { return height_; }
    void SetHeight(float h);
    // Height of the Transform above the mesh, metres (default 0).
    float baseOffset() const { return baseOffset_; }
    void SetBaseOffset(float o) { baseOffset_ = o; }
    // A stopped agent keeps its path but does not move.
    bool isStopped() const { return isStopped_; }
    void SetIsStopped(bool stopped);
    // Whether the agent turns its Transform to face where it walks (default true).
    bool updateRotation() const { return updateRotation_; }
    void SetUpdateRotation(bool update) { updateRotation_ = update; }

    // State of the last navigation update (frame lifetime).
    bool isOnNavMesh() const;
    bool hasPath() const;
    bool pathPending() const;
    // Along the path to the destination, metres; 0 without one.
    float remainingDistance() const;
    const glm::vec3& destination() const { return destination_; }
    glm::vec3 velocity() const;
    glm::vec3 desiredVelocity() const;
    glm::vec3 nextPosition() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class Navigation;
    friend struct NavigationImpl;
    int index_ = -1;  // crowd slot; never copied
    bool hasTarget_ = false;
    bool warnedOffMesh_ = false;
    bool paramsDirty_ = true;
    glm::vec3 destination_{0.f};
    glm::vec3 lastWritten_{0.f};
    float speed_ = 3.5f;
    float angularSpeed_ = 120.f;
    float acceleration_ = 8.f;
    float stoppingDistance_ = 0.f;
    float radius_ = 0.5f;
    float height_ = 2.f;
    float baseOffset_ = 0.f;
    bool isStopped_ = false;
    bool updateRotation_ = true;
};

}  // namespace platform
