/*
 * Forwards an agent's requests and state queries to the current Navigation, whose crowd does the
 * walking. Enabling registers the agent there, disabling or destroying takes it out, and an index_
 * of -1 means it holds no crowd slot. The speed and size setters only store a clamped value and
 * raise paramsDirty_, which Navigation picks up on its next update.
 */
#include "platform/nav/nav_mesh_agent.h"

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/nav/navigation.h"

namespace platform {

// index_, lastWritten_ and the two flags left out take their header defaults, so a copy starts
// without a crowd slot. destination_ stays readable, but with hasTarget_ false Place will not
// request it.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& o)
    : Component(o),
      hasTarget_(false),
      destination_(o.destination_),
      speed_(o.speed_),
      angularSpeed_(o.angularSpeed_),
      acceleration_(o.acceleration_),
      stoppingDistance_(o.stoppingDistance_),
      radius_(o.radius_),
      height_(o.height_),
      baseOffset_(o.baseOffset_),
      isStopped_(o.isStopped_),
      updateRotation_(o.updateRotation_) {}

NavMeshAgent::~NavMeshAgent() {
    // Keeps Navigation's lists from holding a pointer to a dead agent. If OnDisable has already
    // removed it, this call finds nothing to do.
    if (Navigation* n = Navigation::Current()) n->RemoveAgent(this);
}

void NavMeshAgent::OnEnable() {
    if (Navigation* n = Navigation::Current()) n->AddAgent(this);
}

void NavMeshAgent::OnDisable() {
    if (Navigation* n = Navigation::Current()) n->RemoveAgent(this);
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    Navigation* n = Navigation::Current();
    if (n && index_ >= 0) {
        if (n->AgentSetDestination(this, target)) return true;
        Log::Warning("NavMeshAgent '" + name() + "': the destination is off the navigation mesh");
        return false;
    }
    // Logged once until Place next puts the agent on a mesh and clears the flag, so a call made
    // per frame does not flood the log.
    if (!warnedOffMesh_) {
        warnedOffMesh_ = true;
        Log::Error("NavMeshAgent '" + name() +
                   "': SetDestination needs an active agent placed on a navigation mesh");
    }
    return false;
}

void NavMeshAgent::ResetPath() {
    if (Navigation* n = Navigation::Current())
        n->AgentResetPath(this);
    else
        hasTarget_ = false;
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    Navigation* n = Navigation::Current();
    // Callers give Transform heights: with baseOffset_ 1, a y of 3 looks for the mesh at 2.
    return n && isActiveAndEnabled() && n->AgentWarp(this, position - glm::vec3(0, baseOffset_, 0));
}

void NavMeshAgent::SetSpeed(float s) {
    speed_ = std::max(s, 0.f);
    paramsDirty_ = true;
}
void NavMeshAgent::SetAcceleration(float a) {
    acceleration_ = std::max(a, 0.f);
    paramsDirty_ = true;
}
void NavMeshAgent::SetRadius(float r) {
    radius_ = std::max(r, 0.05f);
    paramsDirty_ = true;
}
void NavMeshAgent::SetHeight(float h) {
    height_ = std::max(h, 0.1f);
    paramsDirty_ = true;
}
void NavMeshAgent::SetIsStopped(bool stopped) {
    // Needs no dirty flag: UpdateAgents picks a top speed of 0 and compares it with the crowd's.
    isStopped_ = stopped;
}

bool NavMeshAgent::isOnNavMesh() const {
    Navigation* n = Navigation::Current();
    return n && n->AgentStateOf(this).onMesh;
}
bool NavMeshAgent::hasPath() const {
    Navigation* n = Navigation::Current();
    return n && n->AgentStateOf(this).hasPath;
}
bool NavMeshAgent::pathPending() const {
    Navigation* n = Navigation::Current();
    return n && n->AgentStateOf(this).pending;
}
float NavMeshAgent::remainingDistance() const {
    Navigation* n = Navigation::Current();
    return n ? n->AgentStateOf(this).remaining : 0.f;
}
glm::vec3 NavMeshAgent::velocity() const {
    Navigation* n = Navigation::Current();
    return n ? n->AgentStateOf(this).velocity : glm::vec3(0.f);
}
glm::vec3 NavMeshAgent::desiredVelocity() const {
    Navigation* n = Navigation::Current();
    return n ? n->AgentStateOf(this).desired : glm::vec3(0.f);
}
glm::vec3 NavMeshAgent::nextPosition() const {
    Navigation* n = Navigation::Current();
    if (!n || index_ < 0) return transform() ? transform()->position() : glm::vec3(0.f);
    return n->AgentStateOf(this).position;
}

}  // namespace platform
