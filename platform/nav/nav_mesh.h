#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/physics/layer_mask.h"

namespace platform {

// How a navigation mesh is baked from a map's static geometry (per map or game-wide).
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;  // metres kept from walls
    float agentHeight = 2.f;   // metres of clearance needed
    float maxClimb = 0.4f;     // highest ledge walked up or down, metres
    float maxSlope = 45.f;     // steepest walkable slope, degrees (0..89)
    // Voxel size across, metres; 0 picks 0.6 × agentRadius (at least 0.1). The height voxel is
    // half of it, at most 0.05.
    float cellSize = 0.f;
    // Colliders on these layers are baked (enemies and pickups usually stay out).
    uint32_t layerMask = LayerMask::kEverything;
};

// A point found on the mesh (frame lifetime).
struct NavMeshHit {
    glm::vec3 position{0.f};
    float distance = 0.f;  // from the query point, metres
    bool hit = false;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

// A path as its corner points from start to end. Reuse one across queries to avoid allocation.
struct NavMeshPath {
    std::vector<glm::vec3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    // Sum of the legs between corners, metres.
    float Length() const;
};

// The navigation mesh of the current map, baked when the map loads. Queries and agents need a
// Navigation system (navigation.h); without one, or before a bake, they find nothing.
class NavMesh {
  public:
    // Bakes from every static collider of scene `sceneHandle` (-1: all scenes) and replaces the
    // current mesh; colliders under an object with a NavMeshAgent are left out. Agents already
    // enabled are placed on the new mesh. On failure: false, an error naming `mapName` and the
    // cause, and no mesh (agents stay off it). A mesh baked for one scene goes when that scene
    // unloads.
    static bool Bake(const std::string& mapName, const NavMeshBuildSettings& settings = {},
                     int sceneHandle = -1);
    // Drops the mesh (agents leave it).
    static void Clear();
    static bool IsBaked();
    // Name of the map the current mesh was baked for.
    static const std::string& mapName();
    // Polygons of the current mesh (0 when none).
    static int PolygonCount();

    // The nearest point on the mesh within maxDistance (metres, in each axis) of `source`.
    static bool SamplePosition(const glm::vec3& source, NavMeshHit& hit, float maxDistance);
    // The shortest path between the mesh points nearest `from` and `to`. False, with an
    // invalid path, when either end is off the mesh; a partial path ends as near `to` as the
    // mesh allows.
    static bool CalculatePath(const glm::vec3& from, const glm::vec3& to, NavMeshPath& path);
    // Walks the mesh surface from `from` towards `to`: false when it gets there unblocked;
    // true with the blocking point when an edge of the mesh (a wall) is in the way.
    static bool Raycast(const glm::vec3& from, const glm::vec3& to, NavMeshHit& hit);
};

}  // namespace platform
