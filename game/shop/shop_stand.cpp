#include "game/shop/shop_stand.h"

#include <string>

#include "game/flow/data/game_enums.h"
#include "game/shop/player_shop_manager.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace game {

using namespace platform;

namespace {

// Height of the preview above the stand's floor, metres (the pedestal's top is at 0.56).
constexpr float kModelHeight = 1.45f;

struct GunLook {
    float receiver;  // length of the body, metres
    float barrel;    // length of the barrel beyond the body
    float magazine;  // length of the magazine (0: none)
    float magAngle;  // magazine sweep, degrees forward
    bool scope;
    bool woodStock;
    bool longStock;  // full stock; otherwise a short folding stub
    glm::vec3 body;  // main colour
};

// One look per Rifle value, in enum order: silhouettes told apart at a glance.
const GunLook kRifles[] = {
    {0.62f, 0.42f, 0.3f, 22.f, false, true, true, {0.18f, 0.17f, 0.15f}},   // AK47
    {0.6f, 0.38f, 0.28f, 12.f, false, false, true, {0.22f, 0.24f, 0.2f}},   // ACE32
    {0.7f, 0.72f, 0.12f, 0.f, true, false, true, {0.28f, 0.34f, 0.22f}},    // AWM
    {0.66f, 0.34f, 0.24f, 0.f, false, false, true, {0.14f, 0.15f, 0.17f}},  // FAMAS
    {0.6f, 0.46f, 0.26f, 8.f, false, false, true, {0.12f, 0.12f, 0.13f}},   // M4A1
    {0.42f, 0.16f, 0.3f, 0.f, false, false, false, {0.16f, 0.16f, 0.18f}},  // MP7
    {0.36f, 0.12f, 0.28f, 0.f, false, false, false, {0.2f, 0.2f, 0.21f}},   // UZI
    {0.46f, 0.2f, 0.32f, 0.f, false, false, false, {0.55f, 0.5f, 0.4f}},    // VECTOR
    {0.62f, 0.62f, 0.1f, 0.f, true, true, true, {0.3f, 0.22f, 0.14f}},      // SCOUT
    {0.74f, 0.8f, 0.14f, 0.f, true, false, true, {0.1f, 0.11f, 0.12f}},     // SNIPER
};
static_assert(std::size(kRifles) == size_t(EnumCount<Rifle>()));

// The turning holder of a model and, inside it, the gun laid along +X (muzzle to the right as
// the shop camera sees it).
Transform* Holder(const std::string& name, Transform* stand, float scale) {
    GameObject* holder = GameObject::Create(name, stand);
    holder->transform()->SetLocalPosition({0.f, kModelHeight, 0.f});
    GameObject* gun = GameObject::Create("Model", holder->transform());
    gun->transform()->SetLocalEulerAngles({0.f, 90.f, 0.f});
    gun->transform()->SetLocalScale(glm::vec3(scale));
    return gun->transform();
}

GameObject* BuildRifle(Rifle kind, Transform* stand) {
    const GunLook& g = kRifles[size_t(kind)];
    Transform* t = Holder(std::string(EnumName(kind)), stand, 1.f);
    const glm::vec3 metal{0.08f, 0.08f, 0.09f}, wood{0.45f, 0.27f, 0.13f};
    const glm::vec3 stock = g.woodStock ? wood : g.body * 0.8f;
    // Centred on the grip, so the model turns about its middle.
    CreateSolid("Receiver", Mesh::Box({0.1f, 0.16f, g.receiver}), g.body, {0.f, 0.f, 0.f}, t);
    CreateSolid("Barrel", Mesh::Cylinder(0.022f, g.barrel, 8), metal,
                {0.f, 0.03f, g.receiver * 0.5f + g.barrel * 0.5f}, t, {90.f, 0.f, 0.f});
    CreateSolid("Handguard", Mesh::Box({0.09f, 0.1f, g.barrel * 0.45f}),
                g.woodStock ? wood : g.body, {0.f, 0.01f, g.receiver * 0.5f + g.barrel * 0.2f}, t);
    if (g.longStock)
        CreateSolid("Stock", Mesh::Box({0.08f, 0.16f, 0.34f}), stock,
                    {0.f, -0.03f, -g.receiver * 0.5f - 0.16f}, t, {-6.f, 0.f, 0.f});
    else
        CreateSolid("Stock", Mesh::Box({0.05f, 0.06f, 0.2f}), metal,
                    {0.f, 0.02f, -g.receiver * 0.5f - 0.09f}, t);
    CreateSolid("Grip", Mesh::Box({0.07f, 0.17f, 0.08f}), stock, {0.f, -0.15f, -g.receiver * 0.22f},
                t, {-18.f, 0.f, 0.f});
    if (g.magazine > 0.f)
        CreateSolid("Magazine", Mesh::Box({0.07f, g.magazine, 0.1f}), metal,
                    {0.f, -0.08f - g.magazine * 0.5f, g.receiver * 0.14f}, t,
                    {g.magAngle, 0.f, 0.f});
    if (g.scope) {
        CreateSolid("Scope", Mesh::Cylinder(0.04f, 0.32f, 10), metal, {0.f, 0.14f, 0.02f}, t,
                    {90.f, 0.f, 0.f});
        CreateSolid("ScopeMount", Mesh::Box({0.04f, 0.05f, 0.1f}), metal, {0.f, 0.09f, 0.02f}, t);
    } else {
        CreateSolid("Sight", Mesh::Box({0.03f, 0.06f, 0.05f}), metal,
                    {0.f, 0.1f, g.receiver * 0.5f + g.barrel * 0.35f}, t);
        CreateSolid("Rail", Mesh::Box({0.05f, 0.03f, g.receiver * 0.6f}), metal, {0.f, 0.095f, 0.f},
                    t);
    }
    return t->parent()->gameObject();
}

GameObject* BuildPistol(Pistol kind, Transform* stand) {
    const bool deagle = kind == Pistol::DE;
    Transform* t = Holder(std::string(EnumName(kind)), stand, 2.2f);
    const glm::vec3 slide = deagle ? glm::vec3{0.62f, 0.6f, 0.58f} : glm::vec3{0.12f, 0.12f, 0.13f};
    const glm::vec3 grip{0.08f, 0.08f, 0.09f};
    const float length = deagle ? 0.27f : 0.2f;
    CreateSolid("Slide", Mesh::Box({0.04f, 0.05f, length}), slide, {0.f, 0.04f, 0.02f}, t);
    CreateSolid("Frame", Mesh::Box({0.035f, 0.03f, length * 0.8f}), grip, {0.f, 0.f, 0.03f}, t);
    CreateSolid("Grip", Mesh::Box({0.035f, 0.12f, 0.055f}), grip, {0.f, -0.06f, -length * 0.3f}, t,
                {-14.f, 0.f, 0.f});
    CreateSolid("Guard", Mesh::Box({0.01f, 0.03f, 0.05f}), grip, {0.f, -0.03f, 0.02f}, t);
    return t->parent()->gameObject();
}

}  // namespace

PlayerShopManager* AttachPlayerShopManager(GameObject* stand) {
    Transform* t = stand->transform();
    auto* manager = stand->AddComponent<PlayerShopManager>();
    for (int i = 0; i < EnumCount<Rifle>(); ++i)
        manager->Rifles.emplace_back(BuildRifle(Rifle(i), t));
    for (int i = 0; i < EnumCount<Pistol>(); ++i)
        manager->Pistols.emplace_back(BuildPistol(Pistol(i), t));
    for (const auto* list : {&manager->Rifles, &manager->Pistols})
        for (const auto& m : *list) m->SetActive(false);

    // Left of the pedestal and a little above it, so the gun sits right of the screen's centre,
    // beside the shop's tiles.
    GameObject* cam = GameObject::Create("ShopCamera", t);
    cam->SetTag("MainCamera");
    auto* c = cam->AddComponent<Camera>();
    c->fieldOfView = 40.f;
    c->depth = 1.f;
    cam->transform()->SetLocalPosition({-1.05f, 2.5f, -3.4f});
    cam->transform()->LookAt(t->TransformPoint({-1.05f, kModelHeight - 0.48f, 0.f}));
    cam->SetActive(false);
    manager->camera = cam;
    return manager;
}

}  // namespace game
