/*
 * Turns a MapData record into one tree of scene objects. Build makes the root and passes each
 * record to a helper: blocks and props are put together from primitive meshes and box or wedge
 * colliders, while the player and the enemies come from templates. Pieces are modelled standing on
 * y = 0 of their own object, so a map position names a point on the floor rather than a centre.
 * References the mission needs are stored in MainGameMapController, and the static merge runs
 * last. MapEnvironment swaps the global render settings for the map's and puts the old ones back.
 */
#include "game/flow/map_scene_builder.h"

#include <glm/gtc/matrix_transform.hpp>

#include "game/flow/game_setup.h"
#include "game/missions/enemy_ai.h"
#include "game/missions/enemy_templates.h"
#include "game/missions/main_game_map_controller.h"
#include "game/missions/mission_effects.h"
#include "game/missions/objective.h"
#include "game/player/camera_shake.h"
#include "game/player/player_controller.h"
#include "platform/camera_rig/camera_rig_brain.h"
#include "platform/camera_rig/virtual_camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/static_batching.h"

namespace game {

using platform::GameObject;
using platform::Material;
using platform::Mesh;
using platform::MeshRenderer;
using platform::Transform;

namespace {

glm::vec4 Rgba(const glm::vec3& c) {
    return {c, 1.f};
}

using platform::Surface;

// Metres a surface's tile covers: bricks and boards at their real size, open ground larger.
float TileMetres(Surface s) {
    switch (s) {
        case Surface::Brick:
            return 1.2f;
        case Surface::Plank:
            return 1.1f;
        case Surface::MetalPanel:
            return 2.f;
        case Surface::Sand:
            return 4.f;
        case Surface::Concrete:
            return 3.f;
        case Surface::None:
            break;
    }
    // Surface::None lands here, as would a value outside the enum, so tileMetres gets a defined
    // number in either case.
    return 2.f;
}

std::shared_ptr<Material> Surfaced(const glm::vec3& color, Surface surface) {
    auto m = Material::Create(Rgba(color));
    m->surface = surface;
    m->tileMetres = TileMetres(surface);
    return m;
}

// A mesh moved by `offset` (the primitives are centred; map pieces stand on their base).
std::shared_ptr<Mesh> Shifted(const std::shared_ptr<Mesh>& mesh, const glm::vec3& offset) {
    // Appends into a new mesh and leaves the one passed in as it was. The offset ends up in the
    // vertices, so the object's own transform can stay exactly at the map position.
    auto out = std::make_shared<Mesh>();
    out->Append(*mesh, glm::translate(glm::mat4(1.f), offset));
    out->RecalculateBounds();
    return out;
}

// Makes a part that is drawn but has no collider. Callers give the solid shape separately, with
// AddBox on the parent object, so several parts can share one simple box. The new object is
// returned so that a caller can still turn it, as the pipe and the sandbags do.
GameObject* Solid(const std::string& name, std::shared_ptr<Mesh> mesh, const glm::vec3& color,
                  const glm::vec3& localPos, Transform* parent, Surface surface = Surface::None) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(localPos);
    go->AddComponent<MeshRenderer>(std::move(mesh), Surfaced(color, surface));
    return go;
}

// Size is the full extent and centre is in the object's own space: {0.9, 1.2, 0.9} centred at y
// 0.6 reaches from 0 to 1.2.
void AddBox(GameObject* go, const glm::vec3& size, const glm::vec3& centre) {
    auto* box = go->AddComponent<platform::BoxCollider>();
    box->SetSize(size);
    box->SetCenter(centre);
}

void BuildBlock(const MapBlock& b, int index, const MapSurfaces& surfaces, Transform* parent) {
    // Indexed by the integer value of MapBlockKind, so the names must stay in the enum's order and
    // a new kind needs an entry here.
    static constexpr const char* kNames[] = {"Box", "Ramp", "Wall"};
    GameObject* go =
        GameObject::Create(std::string(kNames[int(b.kind)]) + "_" + std::to_string(index), parent);
    go->transform()->SetLocalPosition(b.position);
    go->transform()->SetLocalEulerAngles(b.rotation);
    // Ramps and walls carry the same tag as the floor made in Build; decorations do not get it.
    go->SetTag("Ground");
    if (b.kind == MapBlockKind::Ramp) {
        go->AddComponent<MeshRenderer>(Mesh::Ramp(b.size), Surfaced(b.color, surfaces.ramp));
        platform::TriangleMesh wedge;
        // The wedge is raised by half its height to rest on the block's base, as the box below is;
        // the ramp mesh is used without a shift.
        wedge.Append(platform::TriangleMesh::Wedge(b.size),
                     glm::translate(glm::mat4(1.f), {0.f, b.size.y * 0.5f, 0.f}));
        go->AddComponent<platform::MeshCollider>()->SetMesh(std::move(wedge));
        // Leaves before the box collider is added, which would also fill the empty space above the
        // slope.
        return;
    }
    // Mesh and collider share this centre so that they coincide: a block 3 high is centred at 1.5
    // and spans 0 to 3 above its position.
    const glm::vec3 centre{0.f, b.size.y * 0.5f, 0.f};
    go->AddComponent<MeshRenderer>(
        Shifted(Mesh::Box(b.size), centre),
        Surfaced(b.color, b.kind == MapBlockKind::Wall ? surfaces.wall : surfaces.box));
    AddBox(go, b.size, centre);
}

void BuildDecoration(const MapDecoration& d, int index, Transform* parent) {
    GameObject* go =
        GameObject::Create(std::string(EnumName(d.kind)) + "_" + std::to_string(index), parent);
    Transform* t = go->transform();
    t->SetLocalPosition(d.position);
    t->SetLocalEulerAngles(d.rotation);
    // The sizes below are for a scale of 1. The scale sits on the parent object, so all the parts
    // stretch together.
    t->SetLocalScale(d.scale);
    const glm::vec3 c = d.color;
    // Trim shade derived from the map's one colour: (1, 0.8, 0.4) gives (0.55, 0.44, 0.22).
    const glm::vec3 dark = c * 0.55f;
    switch (d.kind) {
        case MapDecorationKind::Barrel:
            Solid("Body", Mesh::Cylinder(0.45f, 1.2f, 12), c, {0.f, 0.6f, 0.f}, t,
                  Surface::MetalPanel);
            // The radius is 0.02 larger than the body's, so the rim stands out; at an equal or
            // smaller one it would be lost in the barrel's side. The crate's band is wider than
            // its box for the same reason.
            Solid("Rim", Mesh::Cylinder(0.47f, 0.08f, 12), dark, {0.f, 0.9f, 0.f}, t);
            AddBox(go, {0.9f, 1.2f, 0.9f}, {0.f, 0.6f, 0.f});
            break;
        case MapDecorationKind::Crate:
            Solid("Body", Mesh::Box(glm::vec3(1.1f)), c, {0.f, 0.55f, 0.f}, t, Surface::Plank);
            Solid("Band", Mesh::Box({1.14f, 0.12f, 1.14f}), dark, {0.f, 0.55f, 0.f}, t);
            AddBox(go, glm::vec3(1.1f), {0.f, 0.55f, 0.f});
            break;
        case MapDecorationKind::Lamp:
            // Lamp, plant, cone and antenna are given no collider here, so they are scenery only.
            Solid("Pole", Mesh::Cylinder(0.07f, 3.f, 8), dark, {0.f, 1.5f, 0.f}, t);
            Solid("Bulb", Mesh::Sphere(0.22f, 10, 6), {1.f, 0.95f, 0.7f}, {0.f, 3.05f, 0.f}, t);
            break;
        case MapDecorationKind::Pallet:
            Solid("Deck", Mesh::Box({1.2f, 0.14f, 1.f}), c, {0.f, 0.07f, 0.f}, t, Surface::Plank);
            AddBox(go, {1.2f, 0.14f, 1.f}, {0.f, 0.07f, 0.f});
            break;
        case MapDecorationKind::Plant:
            Solid("Pot", Mesh::Cylinder(0.3f, 0.5f, 10), dark, {0.f, 0.25f, 0.f}, t);
            Solid("Leaves", Mesh::Sphere(0.5f, 10, 6), c, {0.f, 0.85f, 0.f}, t);
            break;
        case MapDecorationKind::Sandbags:
            // Two bags lie on the floor and the middle one rests on top: i = 0, 1, 2 gives x =
            // -0.5, 0, 0.5 and y = 0.22, 0.58, 0.22. The quarter turn about z lays the upright
            // capsules along x, and 0.22 is their radius, so the lower two touch the floor.
            for (int i = 0; i < 3; ++i)
                Solid("Bag" + std::to_string(i), Mesh::Capsule(0.22f, 1.f, 8), c,
                      {(i - 1) * 0.5f, 0.22f + (i == 1 ? 0.36f : 0.f), 0.f}, t, Surface::Sand)
                    ->transform()
                    ->SetLocalEulerAngles({0.f, 0.f, 90.f});
            // The height of 0.8 is the top of the raised bag, 0.58 + 0.22.
            AddBox(go, {1.6f, 0.8f, 0.5f}, {0.f, 0.4f, 0.f});
            break;
        case MapDecorationKind::Cone:
            Solid("Base", Mesh::Box({0.5f, 0.05f, 0.5f}), dark, {0.f, 0.025f, 0.f}, t);
            // Centred at 0.4 with a height of 0.7, the body starts at 0.05, just where the base
            // plate ends.
            Solid("Body", Mesh::Cylinder(0.14f, 0.7f, 8), c, {0.f, 0.4f, 0.f}, t);
            break;
        case MapDecorationKind::Antenna:
            Solid("Mast", Mesh::Cylinder(0.05f, 4.f, 6), c, {0.f, 2.f, 0.f}, t);
            Solid("Dish", Mesh::Cylinder(0.5f, 0.08f, 12), dark, {0.f, 3.2f, 0.f}, t)
                ->transform()
                ->SetLocalEulerAngles({60.f, 0.f, 0.f});
            break;
        case MapDecorationKind::Pipe:
            // The cylinder is made upright, and the turn about x lays it along z. The collider
            // belongs to the unturned parent, so its long side is written directly as z.
            Solid("Pipe", Mesh::Cylinder(0.25f, 3.f, 10), c, {0.f, 0.25f, 0.f}, t)
                ->transform()
                ->SetLocalEulerAngles({90.f, 0.f, 0.f});
            AddBox(go, {0.5f, 0.5f, 3.f}, {0.f, 0.25f, 0.f});
            break;
        case MapDecorationKind::Vent:
            Solid("Box", Mesh::Box({1.f, 0.6f, 1.f}), c, {0.f, 0.3f, 0.f}, t);
            // Spans 0.595 to 0.645, so it shows above the box, whose top is at 0.6.
            Solid("Grill", Mesh::Box({0.8f, 0.05f, 0.8f}), dark, {0.f, 0.62f, 0.f}, t);
            AddBox(go, {1.f, 0.6f, 1.f}, {0.f, 0.3f, 0.f});
            break;
    }
}

GameObject* BuildEnemy(const MapEnemy& e, int index, Transform* parent) {
    return EnemyTemplates::Build(e, index, parent);
}

// The player comes from its template (ObjectPool.playerPrefab), set at the spawn point.
GameObject* BuildPlayer(const MapSpawn& spawn, float fieldOfView, Transform* parent) {
    const auto data = LoadedGameData();
    const std::string name = data ? data->objectPool.playerPrefab : std::string("Player");
    GameObject* go = platform::Instantiate(name, parent);
    // Without the template a bare object stands in, so Build can still call GetComponent on the
    // result.
    if (!go) return GameObject::Create("Player", parent);
    Transform* t = go->transform();
    t->SetLocalPosition(spawn.position);
    t->SetLocalEulerAngles({0.f, spawn.facing, 0.f});
    // The field of view is applied only if the template has a camera.
    if (auto* cam = go->GetComponentInChildren<platform::Camera>(true))
        cam->fieldOfView = fieldOfView;
    return go;
}

// An objective's root, named and tagged `tag`, standing where the map puts it.
GameObject* PlaceObjective(const char* tag, const MapObjective& o, Transform* parent) {
    GameObject* go = GameObject::Create(tag, parent);
    go->SetTag(tag);
    go->transform()->SetLocalPosition(o.position);
    go->transform()->SetLocalEulerAngles({0.f, o.facing, 0.f});
    return go;
}

// The volume the player stands in to defuse or rescue, `size` metres, resting on the floor.
void AddStandTrigger(GameObject* go, const glm::vec3& size) {
    auto* trigger = go->AddComponent<platform::BoxCollider>();
    trigger->SetSize(size);
    // Half the height puts the bottom of the volume on the floor: a trigger 2 high is centred at
    // 1.
    trigger->SetCenter({0.f, size.y * 0.5f, 0.f});
    // As a trigger the volume reports the player instead of blocking the way in.
    trigger->SetIsTrigger(true);
}

GameObject* BuildBomb(const MapObjective& o, Transform* parent) {
    GameObject* go = PlaceObjective("C4", o, parent);
    Transform* t = go->transform();
    // The parts are stacked: the case fills 0 to 0.22, the charge 0.22 to 0.34, and the light,
    // centred at 0.36 with radius 0.05, sinks slightly into the charge. A change to one height has
    // to be carried to the parts above it.
    Solid("Case", Mesh::Box({0.6f, 0.22f, 0.4f}), {0.2f, 0.22f, 0.18f}, {0.f, 0.11f, 0.f}, t);
    Solid("Charge", Mesh::Box({0.5f, 0.12f, 0.3f}), {0.85f, 0.55f, 0.2f}, {0.f, 0.28f, 0.f}, t);
    Solid("Light", Mesh::Sphere(0.05f, 8, 5), {1.f, 0.1f, 0.05f}, {0.18f, 0.36f, 0.f}, t);
    AddStandTrigger(go, o.trigger);
    go->AddComponent<C4>();
    return go;
}

GameObject* BuildHostage(const MapObjective& o, Transform* parent) {
    GameObject* go = PlaceObjective("Hostage", o, parent);
    Transform* t = go->transform();
    Solid("Body", Mesh::Capsule(0.33f, 1.1f, 10), {0.95f, 0.85f, 0.8f}, {0.f, 0.55f, 0.f}, t);
    Solid("Head", Mesh::Sphere(0.2f, 10, 6), {0.82f, 0.66f, 0.52f}, {0.f, 1.3f, 0.f}, t);
    Solid("Hood", Mesh::Box({0.3f, 0.25f, 0.3f}), {0.55f, 0.4f, 0.25f}, {0.f, 1.35f, 0.f}, t);
    // Set 0.3 back along z, so the body is not in the middle of the seat block.
    Solid("Chair", Mesh::Box({0.6f, 0.5f, 0.6f}), {0.35f, 0.25f, 0.15f}, {0.f, 0.25f, -0.3f}, t);
    MissionEffects::AddBlobShadow(t, 0.6f);
    AddStandTrigger(go, o.trigger);
    go->AddComponent<Hostage>();
    return go;
}

}  // namespace

void MapEnvironment::OnEnable() {
    // The active settings must be copied before they are overwritten; in the other order the map's
    // own would be kept as the previous ones, and OnDestroy would restore nothing.
    previous = platform::RenderSettings::Current();
    platform::RenderSettings::Current() = settings;
}

void MapEnvironment::OnDestroy() {
    platform::RenderSettings::Current() = previous;
}

void MapSceneBuilder::Build(const MapData& map, float fieldOfView) {
    GameObject* root = GameObject::Create(map.SceneName());
    Transform* rt = root->transform();

    // Starts from the defaults, so a field not set below keeps its default value and not that of
    // the scene before.
    platform::RenderSettings rs;
    rs.skyEnabled = true;
    rs.skyTop = map.sky.top;
    rs.skyHorizon = map.sky.horizon;
    rs.skyBottom = map.sky.bottom;
    rs.fog = map.fog.enabled;
    rs.fogColor = map.fog.color;
    rs.fogStart = map.fog.start;
    rs.fogEnd = map.fog.end;
    root->AddComponent<MapEnvironment>()->settings = rs;

    GameObject* sun = GameObject::Create("Directional Light", rt);
    auto* light = sun->AddComponent<platform::Light>();
    light->color = map.light.color;
    light->intensity = map.light.intensity;
    light->ambient = map.light.ambient;
    sun->transform()->SetForward(map.light.direction);

    // Geometry and Decorations are the two groups handed to the static merge at the end. Anything
    // that moves has to hang elsewhere under the root, as the player, the enemies and the
    // objectives do.
    GameObject* geometry = GameObject::Create("Geometry", rt);
    GameObject* ground = GameObject::Create("Ground", geometry->transform());
    ground->SetTag("Ground");
    ground->AddComponent<MeshRenderer>(Mesh::Plane(map.size),
                                       Surfaced(map.groundColor, map.surfaces.ground));
    // The plane is flat, so a slab 0.2 thick gives it body; centred at -0.1, its top is level with
    // the plane at y = 0. The second component of map.size is the depth along z.
    AddBox(ground, {map.size.x, 0.2f, map.size.y}, {0.f, -0.1f, 0.f});
    for (size_t i = 0; i < map.blocks.size(); ++i)
        BuildBlock(map.blocks[i], int(i), map.surfaces, geometry->transform());
    GameObject* decor = GameObject::Create("Decorations", rt);
    for (size_t i = 0; i < map.decorations.size(); ++i)
        BuildDecoration(map.decorations[i], int(i), decor->transform());

    GameObject* spawn = GameObject::Create("SpawnPoint", rt);
    spawn->transform()->SetLocalPosition(map.spawn.position);
    spawn->transform()->SetLocalEulerAngles({0.f, map.spawn.facing, 0.f});
    GameObject* player = BuildPlayer(map.spawn, fieldOfView, rt);

    GameObject* enemies = GameObject::Create("Enemies", rt);
    auto* controller = root->AddComponent<MainGameMapController>();
    for (size_t i = 0; i < map.enemies.size(); ++i) {
        GameObject* e = BuildEnemy(map.enemies[i], int(i), enemies->transform());
        // Added in the order of map.enemies, so an index means the same enemy in both lists.
        controller->enemyAis.emplace_back(e->GetComponent<EnemyAI>());
    }
    // Both objectives are optional; on a map without a bomb, c4 keeps the controller's initial
    // value.
    if (map.bomb) controller->c4 = BuildBomb(*map.bomb, rt)->GetComponent<C4>();
    if (map.hostage) BuildHostage(*map.hostage, rt);
    // Despite the field's name this is the transform of the SpawnPoint object, which stays put
    // when the player walks away. The player itself is reached through playerController.
    controller->playerTrans = spawn->transform();
    controller->playerController = player->GetComponent<PlayerController>();

    // The ground, blocks and props never move: they draw as a few merged meshes, with the
    // shade of their nooks baked into the vertex colours. Their objects
    // and colliders stay, for physics, the navigation bake and shots. The merged meshes are made
    // last, so every object above keeps the instance id it had without them (an enemy's aim
    // wobble is seeded by its id).
    platform::StaticBatching::Combine({geometry, decor}, root,
                                      platform::StaticBatching::kDefaultCellSize, true);
}

}  // namespace game
