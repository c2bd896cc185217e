#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/flow/data/game_enums.h"
#include "platform/render/surface_texture.h"

// One mission map as read from assets/maps/MainGame_<id>.json (plain data; the map scene is
// built from it). Units are metres and degrees; the ground is the plane y = 0, centred on the
// origin, `size` wide (x) and deep (z). Colours are linear RGB 0..1 (hex "#rrggbb" in the file).
namespace game {

enum class MapBlockKind : uint8_t {
    Box = 0,   // solid cover or building block
    Ramp = 1,  // wedge rising from its -z end (height 0) to its +z end (full height)
    Wall = 2,  // tall thin block; the boundary and interior walls
};

struct MapBlock {
    MapBlockKind kind = MapBlockKind::Box;
    glm::vec3 position{0.f};  // centre of the base (bottom face), world
    glm::vec3 size{1.f};      // full extents before rotation
    glm::vec3 rotation{0.f};  // Euler degrees (engine order Z, X, Y)
    glm::vec3 color{0.5f};
};

struct MapSky {
    SkyType type = SkyType::Day01;
    glm::vec3 top{0.3f, 0.5f, 0.9f};
    glm::vec3 horizon{0.8f, 0.85f, 0.9f};
    glm::vec3 bottom{0.4f, 0.4f, 0.4f};
};

struct MapLight {
    glm::vec3 direction{-0.4f, -1.f, 0.3f};  // the way the sunlight travels
    glm::vec3 color{1.f};
    float intensity = 1.f;
    glm::vec3 ambient{0.35f};
};

struct MapFog {
    bool enabled = false;
    glm::vec3 color{0.7f};
    float start = 30.f;  // metres from the camera where fog begins
    float end = 120.f;   // metres where it is full
};

struct MapSpawn {
    glm::vec3 position{0.f};
    float facing = 0.f;  // yaw, degrees; 0 looks along +z
};

struct MapEnemy {
    EnemyType type = EnemyType::Knife;
    int level = 0;  // 0-based row among the type's rows of the enemy table
    glm::vec3 position{0.f};
    float facing = 0.f;
    std::vector<glm::vec3> patrol;  // points walked in order, then looped; may be empty
};

// The bomb or the hostage: where it stands and the trigger box the player stands in.
struct MapObjective {
    glm::vec3 position{0.f};
    float facing = 0.f;
    glm::vec3 trigger{2.f, 2.f, 2.f};  // full extents of the trigger volume, centred on it
};

enum class MapDecorationKind : uint8_t {
    Barrel = 0,
    Crate = 1,
    Lamp = 2,
    Pallet = 3,
    Plant = 4,
    Sandbags = 5,
    Cone = 6,
    Antenna = 7,
    Pipe = 8,
    Vent = 9,
};

// Set dressing without gameplay meaning; the scene builder gives each kind a low-poly shape.
struct MapDecoration {
    MapDecorationKind kind = MapDecorationKind::Crate;
    glm::vec3 position{0.f};
    glm::vec3 rotation{0.f};
    glm::vec3 scale{1.f};
    glm::vec3 color{0.5f};
};

// The surface textures of a map's pieces: the ground, and the blocks by kind.
struct MapSurfaces {
    platform::Surface ground = platform::Surface::Concrete;
    platform::Surface wall = platform::Surface::Brick;
    platform::Surface box = platform::Surface::Concrete;
    platform::Surface ramp = platform::Surface::Concrete;
};

struct MapData {
    int id = 0;        // the N of MainGame_N
    std::string name;  // "Warehouse", for logs and the debug overlay
    glm::vec2 size{60.f, 60.f};
    glm::vec3 groundColor{0.45f};
    MapSurfaces surfaces;  // "surfaces" in the file; each entry may be left out
    MapSky sky;
    MapLight light;
    MapFog fog;
    MapSpawn spawn;
    std::vector<MapBlock> blocks;
    std::vector<MapEnemy> enemies;
    std::optional<MapObjective> bomb;     // on maps of C4 levels only
    std::optional<MapObjective> hostage;  // on maps of Hostage levels only
    std::vector<MapDecoration> decorations;

    // Scene name of this map.
    std::string SceneName() const { return "MainGame_" + std::to_string(id); }
};

template <>
struct EnumNames<platform::Surface> {
    static constexpr std::array kNames =
        std::to_array<std::string_view>({"none", "concrete", "brick", "plank", "metal", "sand"});
};
template <>
struct EnumNames<MapBlockKind> {
    static constexpr std::array kNames = std::to_array<std::string_view>({"box", "ramp", "wall"});
};
template <>
struct EnumNames<MapDecorationKind> {
    static constexpr std::array kNames =
        std::to_array<std::string_view>({"barrel", "crate", "lamp", "pallet", "plant", "sandbags",
                                         "cone", "antenna", "pipe", "vent"});
};

}  // namespace game
