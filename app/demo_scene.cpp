#include "app/demo_scene.h"

#include "game/content/icons.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/text.h"
#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/render/world_text.h"

namespace app {

using namespace platform;

namespace {

// A clear blue sky fading into a hazy horizon, and fog of the horizon's colour.
void SetSky() {
    RenderSettings& rs = RenderSettings::Current();
    rs = RenderSettings{};
    rs.skyTop = {0.18f, 0.38f, 0.80f};
    rs.skyHorizon = {0.72f, 0.82f, 0.94f};
    rs.fog = true;
    rs.fogColor = rs.skyHorizon;
    rs.fogStart = 25.f;
    rs.fogEnd = 90.f;
}

// The camera, raised and looking down at the props, and the sun.
void CreateCameraAndSun() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->fieldOfView = 60.f;
    cam->transform()->SetPosition({0.f, 3.2f, -9.f});
    cam->transform()->LookAt({0.f, 1.f, 0.f});

    GameObject* sun = GameObject::Create("Directional Light");
    sun->AddComponent<Light>();
    sun->transform()->SetLocalEulerAngles({50.f, 30.f, 0.f});
}

// The ground, a crate, a ramp, a barrel, a ball and a pane of glass to see through.
void CreateProps() {
    CreateSolid("Ground", Mesh::Plane({400.f, 400.f}), {0.42f, 0.50f, 0.36f}, {0.f, 0.f, 0.f},
                nullptr);
    CreateSolid("Crate", Mesh::Box(glm::vec3(1.2f)), {0.72f, 0.52f, 0.30f}, {-3.2f, 0.6f, 0.5f},
                nullptr);
    CreateSolid("Ramp", Mesh::Ramp({1.6f, 1.f, 2.4f}), {0.6f, 0.6f, 0.62f}, {-1.2f, 0.f, 1.5f},
                nullptr);
    CreateSolid("Barrel", Mesh::Cylinder(0.45f, 1.2f), {0.75f, 0.2f, 0.15f}, {1.0f, 0.6f, -0.5f},
                nullptr);
    CreateSolid("Ball", Mesh::Sphere(0.5f), {0.95f, 0.85f, 0.2f}, {-0.2f, 0.5f, -1.8f}, nullptr);
    auto glass = Material::Create({0.4f, 0.8f, 1.f, 0.45f});
    glass->transparent = true;
    GameObject* pane = GameObject::Create("Glass");
    pane->AddComponent<MeshRenderer>(Mesh::Box({2.f, 1.6f, 0.1f}), glass);
    pane->transform()->SetPosition({-2.0f, 0.8f, -2.6f});
}

// A soldier built from primitives by parenting, with a damage number over his head.
void CreateSoldier() {
    GameObject* soldier = GameObject::Create("Soldier");
    soldier->transform()->SetPosition({3.f, 0.f, 1.5f});
    soldier->transform()->SetLocalEulerAngles({0.f, -30.f, 0.f});
    CreateSolid("Body", Mesh::Capsule(0.35f, 1.5f), {0.25f, 0.32f, 0.2f}, {0.f, 0.75f, 0.f},
                soldier->transform());
    CreateSolid("Head", Mesh::Sphere(0.22f), {0.85f, 0.68f, 0.55f}, {0.f, 1.72f, 0.f},
                soldier->transform());
    CreateSolid("Gun", Mesh::Box({0.08f, 0.1f, 0.7f}), {0.1f, 0.1f, 0.1f}, {0.3f, 1.1f, 0.35f},
                soldier->transform());
    GameObject* damage = GameObject::Create("Damage", soldier->transform());
    damage->transform()->SetLocalPosition({0.f, 2.3f, 0.f});
    auto* dmg = damage->AddComponent<WorldText>();
    dmg->text = "-25";
    dmg->color = {1.f, 0.25f, 0.2f, 1.f};
    dmg->height = 0.45f;
}

// Sparks rising from the top of the barrel.
void CreateSparks() {
    GameObject* fire = GameObject::Create("Sparks");
    fire->transform()->SetPosition({1.0f, 1.25f, -0.5f});
    fire->transform()->SetLocalEulerAngles({-90.f, 0.f, 0.f});
    auto* ps = fire->AddComponent<ParticleSystem>();
    ps->loop = true;
    ps->rateOverTime = 60.f;
    ps->startLifetime = 0.8f;
    ps->startSpeed = 2.5f;
    ps->gravityModifier = 0.3f;
    ps->startSize = 0.18f;
}

// The game's name in large bold letters at the top left.
void AddTitle(Transform* root) {
    auto* title = CreateRect("Title", root, {0.f, 1.f}, {40.f, -40.f}, {900.f, 110.f})
                      ->gameObject()
                      ->AddComponent<Text>();
    title->text = "BREACHPOINT";
    title->fontSize = 88.f;
    title->bold = true;
    title->color = {1.f, 0.86f, 0.f, 1.f};
}

// A pause glyph on a dark rounded square at the top right.
void AddPauseIcon(Transform* root) {
    auto* pauseBg = CreateRect("Pause", root, {1.f, 1.f}, {-40.f, -40.f}, {120.f, 120.f})
                        ->gameObject()
                        ->AddComponent<Image>();
    pauseBg->sprite = Sprite::RoundedRect(24.f);
    pauseBg->color = {0.f, 0.f, 0.f, 0.55f};
    auto* pauseIcon =
        CreateRect("Icon", pauseBg->transform(), {0.5f, 0.5f}, {0.f, 0.f}, {72.f, 72.f})
            ->gameObject()
            ->AddComponent<Image>();
    pauseIcon->sprite = Sprite::Icon("pause");
}

// A health bar filled to 65% with its label, at the bottom left.
void AddHealthBar(Transform* root) {
    auto* barBg = CreateRect("HealthBar", root, {0.f, 0.f}, {40.f, 40.f}, {620.f, 56.f})
                      ->gameObject()
                      ->AddComponent<Image>();
    barBg->sprite = Sprite::RoundedRect(28.f);
    barBg->color = {0.f, 0.f, 0.f, 0.6f};
    RectTransform* fillRt =
        CreateRect("Fill", barBg->transform(), {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f});
    fillRt->anchorMin = {0.f, 0.f};
    fillRt->anchorMax = {1.f, 1.f};
    fillRt->sizeDelta = {-12.f, -12.f};
    auto* fill = fillRt->gameObject()->AddComponent<Image>();
    fill->sprite = Sprite::RoundedRect(22.f);
    fill->color = {0.2f, 0.85f, 0.3f, 1.f};
    fill->type = Image::Type::Filled;
    fill->SetFillAmount(0.65f);
    auto* hp = CreateRect("Label", barBg->transform(), {0.f, 0.5f}, {24.f, 0.f}, {200.f, 44.f})
                   ->gameObject()
                   ->AddComponent<Text>();
    hp->text = "HP 65";
    hp->fontSize = 36.f;
    hp->bold = true;
    hp->alignment = TextAnchor::MiddleLeft;
}

// A radial timer ring, 70% left, at the bottom right.
void AddTimerRing(Transform* root) {
    auto* ring = CreateRect("Timer", root, {1.f, 0.f}, {-60.f, 60.f}, {180.f, 180.f})
                     ->gameObject()
                     ->AddComponent<Image>();
    ring->sprite = Sprite::Circle();
    ring->color = {1.f, 0.55f, 0.1f, 0.9f};
    ring->type = Image::Type::Filled;
    ring->fillMethod = Image::FillMethod::Radial360;
    ring->fillOrigin = 2;
    ring->SetFillAmount(0.7f);
}

// The canvas: a title, a pause icon, a health bar and a radial timer.
void CreateCanvas() {
    GameObject* canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<RectTransform>();
    canvasGo->AddComponent<Canvas>();
    Transform* root = canvasGo->transform();
    AddTitle(root);
    AddPauseIcon(root);
    AddHealthBar(root);
    AddTimerRing(root);
}

}  // namespace

void BuildDemoScene() {
    game::content::RegisterIcons();  // the pause glyph
    SetSky();
    CreateCameraAndSun();
    CreateProps();
    CreateSoldier();
    CreateSparks();
    CreateCanvas();
}

}  // namespace app
