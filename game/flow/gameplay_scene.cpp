/*
 * Builds the menu side of the game: sky and fog, the menu camera and light, the camera rig, the
 * effect pools, the shop's showroom, the screens and, last, the session object. GameController
 * receives the camera, light and stand, which the level loader switches off when a map comes in
 * and on again at home. Maps are loaded on top of this scene, so what is built here lasts from one
 * mission to the next.
 */
#include <glm/gtc/matrix_transform.hpp>

#include "core/fast_pool_manager.h"
#include "game/flow/game_controller.h"
#include "game/flow/main_game_controller.h"
#include "game/flow/scene_builders.h"
#include "game/player/camera_controller.h"
#include "game/screens/save_notice.h"
#include "game/screens/screens_builder.h"
#include "game/shop/shop_stand.h"
#include "platform/camera_rig/camera_rig_brain.h"
#include "platform/camera_rig/virtual_camera.h"
#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"

namespace game {

using namespace platform;

namespace {

// The shop's preview stand: a lit pedestal in a small showroom (the shop puts its gun models
// and camera on it).
GameObject* BuildPreviewStand() {
    GameObject* stand = GameObject::Create("PlayerShopManager");
    Transform* t = stand->transform();
    CreateSolid("Floor", Mesh::Plane({30.f, 30.f}), {0.2f, 0.22f, 0.25f}, {0.f, 0.f, 0.f}, t);
    CreateSolid("BackWall", Mesh::Box({30.f, 12.f, 0.5f}), {0.16f, 0.18f, 0.21f}, {0.f, 6.f, 6.f},
                t);
    // The wall is centred at z 6 and 0.5 thick, so its front face is at 5.75; the stripe, 0.1 deep
    // at 5.7, just touches it and stays visible in front.
    CreateSolid("Stripe", Mesh::Box({30.f, 0.25f, 0.1f}), {1.f, 0.72f, 0.12f}, {0.f, 2.6f, 5.7f},
                t);
    CreateSolid("Pedestal", Mesh::Cylinder(1.4f, 0.5f, 24), {0.32f, 0.34f, 0.38f},
                {0.f, 0.25f, 0.f}, t);
    CreateSolid("PedestalRim", Mesh::Cylinder(1.33f, 0.05f, 24), {1.f, 0.72f, 0.12f},
                {0.f, 0.5f, 0.f}, t);
    // The pedestal ends at y 0.5 and this disc spans 0.5 to 0.56, so the surface to stand things
    // on is at 0.56.
    CreateSolid("PedestalTop", Mesh::Cylinder(1.25f, 0.06f, 24), {0.24f, 0.26f, 0.3f},
                {0.f, 0.53f, 0.f}, t);
    // Runs for -1 and 1, which mirrors the props: crates at x -4.5 and 4.5, barrels at -5.8 and
    // 5.8.
    for (int i = -1; i <= 1; i += 2) {
        CreateSolid("Crate", Mesh::Box(glm::vec3(1.2f)), {0.45f, 0.36f, 0.22f},
                    {4.5f * i, 0.6f, 2.5f}, t);
        CreateSolid("Barrel", Mesh::Cylinder(0.45f, 1.2f, 12), {0.25f, 0.4f, 0.25f},
                    {5.8f * i, 0.6f, 3.6f}, t);
    }

    return stand;
}

}  // namespace

void BuildGameplayScene(const GameData& data) {
    RenderSettings& rs = RenderSettings::Current();
    // Starts from the defaults because the settings object is shared; values left by an earlier
    // scene would otherwise carry over.
    rs = RenderSettings{};
    rs.skyTop = {0.09f, 0.11f, 0.15f};
    rs.skyHorizon = {0.2f, 0.23f, 0.28f};
    rs.skyBottom = {0.12f, 0.13f, 0.15f};
    rs.fog = true;
    // Fog in the horizon's colour lets distant surfaces fade into the sky without a visible edge.
    rs.fogColor = rs.skyHorizon;
    rs.fogStart = 12.f;
    rs.fogEnd = 40.f;

    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->fieldOfView = data.gameConfig.fieldCameraNormal;
    cam->AddComponent<CameraRigBrain>();
    cam->transform()->SetPosition({-1.6f, 2.1f, -4.6f});
    cam->transform()->LookAt({0.4f, 1.2f, 0.f});

    GameObject* sun = GameObject::Create("Directional Light");
    auto* light = sun->AddComponent<Light>();
    light->intensity = 1.1f;
    light->ambient = {0.32f, 0.34f, 0.4f};
    sun->transform()->SetLocalEulerAngles({45.f, 30.f, 0.f});

    GameObject* rig = GameObject::Create("CameraRig");
    auto* cameraController = rig->AddComponent<game::CameraController>();
    cameraController->mainCam = cam->GetComponent<Camera>();
    GameObject* vcam = GameObject::Create("VirtualCamera", rig->transform());
    auto* virtualCamera = vcam->AddComponent<VirtualCamera>();
    virtualCamera->followOffset = {0.f, 2.5f, -3.5f};
    virtualCamera->followDamping = 0.3f;
    virtualCamera->fieldOfView = data.gameConfig.fieldCameraNormal;
    cameraController->virtualCamera = virtualCamera;
    // Starts inactive, which leaves the menu camera with the pose set above.
    vcam->SetActive(false);

    // The pools of the mission's effects and damage numbers: they outlive every map.
    GameObject::Create("FastPoolManager")
        ->AddComponent<Korvex::Core::Runtime::Pool::FastPoolManager>();

    GameObject* stand = BuildPreviewStand();
    AttachPlayerShopManager(stand);
    BuildScreens();
    // Above every screen, the network notice included: it takes no touches.
    BuildSaveNotice(110);

    GameObject* session = GameObject::Create("GameController");
    // The loader is added first because GameController takes it from this object in its Init. The
    // references below are set after AddComponent returns, so code run inside that call cannot
    // count on them.
    session->AddComponent<game::MainGameController>();
    auto* gc = session->AddComponent<game::GameController>();
    gc->_cameraController = cameraController;
    gc->mainCamera = cam;
    gc->light = sun;
    gc->playerShopManager = stand;
}

}  // namespace game
