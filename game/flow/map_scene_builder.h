#pragma once
#include "game/flow/data/map_data.h"
#include "platform/engine/component.h"
#include "platform/render/render_settings.h"

namespace game {

// Sky and fog of a map while it is loaded; the ones it replaced come back when the map goes.
class MapEnvironment : public platform::Component {
  public:
    platform::RenderSettings settings;  // the map's own
    platform::RenderSettings previous;  // what was there before the map

    void OnEnable() override;
    void OnDestroy() override;
};

// Builds a map scene from its file's data, inside the scene being built: static geometry as lit
// low-poly meshes with colliders (drawn merged per colour and area), sky, light and fog, the spawn
// point with the player, the enemies with their patrol points, the bomb and the hostage with their
// trigger volumes, and the map's controller wired to all of them.
class MapSceneBuilder {
  public:
    // Metres of the player's eye above its feet.
    static constexpr float kEyeHeight = 1.6f;

    static void Build(const MapData& map, float fieldOfView);
};

}  // namespace game
