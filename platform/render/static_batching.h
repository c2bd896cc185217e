#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace platform {

class GameObject;

// Merges geometry that never moves into a few large meshes, so a map of many separate props
// draws in a handful of calls instead of one call per prop.
class StaticBatching {
  public:
    // Square cells on the XZ plane, metres, counted from the pieces' lowest corner: each combined
    // mesh holds one cell's pieces, so the renderer still culls the parts of a large area that
    // are out of view. The default keeps a whole mission map (at most 80 m a side) in one cell,
    // where a draw call costs more than drawing the little of it that is out of view.
    static constexpr float kDefaultCellSize = 100.f;

    // Combines the enabled MeshRenderers of the self-active objects below `roots` (the roots
    // included) whose materials are opaque. One combined renderer per material look, layer and
    // cell (by each piece's bounds centre) that holds two pieces or more, made as a child of
    // `parent` named "Combined Mesh", its vertices in `parent`'s space. The originals are disabled:
    // their objects, colliders and other components stay as they were. Later moves or material
    // edits of the originals do not show, so only geometry that stays put belongs here. Returns the
    // number of combined renderers made. With `bakeOcclusion` each combined vertex's colour is
    // darkened by how much of the space in front of it the other pieces fill (ambient
    // occlusion: the foot of a wall, the corner between two crates), and the combined
    // materials take the vertex colours.
    static int Combine(const std::vector<GameObject*>& roots, GameObject* parent,
                       float cellSize = kDefaultCellSize, bool bakeOcclusion = false);

    // The light left at `position` (facing `normal`) by the boxes `occluders`, skipping the one
    // at `self` (-1: none): 1 in the open, down to 1 - kOcclusionDepth where the space in front
    // is full.
    static constexpr float kOcclusionDepth = 0.5f;
    struct Bounds {
        glm::vec3 min, max;
    };
    static float Occlusion(const glm::vec3& position, const glm::vec3& normal,
                           const std::vector<Bounds>& occluders, int self);
};

}  // namespace platform
