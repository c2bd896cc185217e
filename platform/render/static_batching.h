#pragma once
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
    // number of combined renderers made.
    static int Combine(const std::vector<GameObject*>& roots, GameObject* parent,
                       float cellSize = kDefaultCellSize);
};

}  // namespace platform
