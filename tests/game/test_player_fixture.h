/*
 * Builds a playable scene by hand, without loading a level, so tests can send input to a real
 * player and read the outcome. The constructor registers the systems, creates the manager and
 * session, lays out ground and stick, then adds the player and runs 30 steps. Tests go on from
 * there with driver_ and read state through the accessors, which look the parts up again on each
 * call. The log is emptied last, so a test finds only lines it caused itself.
 */
#pragma once
#include <memory>

#include "flow_fixture.h"
#include "game/flow/game_controller.h"
#include "game/flow/services/game_manager.h"
#include "game/player/first_person_controller.h"
#include "game/player/player_controller.h"
#include "game/player/v_fps_controller.h"
#include "game/player/v_fps_weapon_manager.h"
#include "game/player/v_fsp_shot_direction_control.h"
#include "game/player/v_health_controller_override.h"
#include "game/player/weapon.h"
#include "game/player/weapon_ammo.h"
#include "platform/anim/animator_system.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rect_transform.h"
#include "platform/engine/engine.h"
#include "platform/engine/resources.h"
#include "platform/input/input.h"
#include "platform/input/on_screen_joystick.h"
#include "platform/physics/box_collider.h"
#include "platform/render/screen.h"

namespace player_test {

// A small test map on a 1280 × 720 screen: ground, the "Move" stick (300 × 300 pixels centred
// at (200, 200), radius 100), the session controller in InGame and the player from its
// template at the origin, started and standing.
class PlayerFixture : public flow_test::FlowFixture {
  protected:
    // These two take the inherited engine_, which is constructed before any member here; the
    // canvas system is added by hand in the body.
    PlayerFixture() : input_(engine_), animators_(engine_) {
        engine_.AddSystem(&canvas_);
        platform::Screen::SetSize(1280, 720);
        platform::Instantiate("GameManager");

        platform::GameObject* session = platform::GameObject::Create("GameController");
        gc_ = session->AddComponent<game::GameController>();

        platform::GameObject* ground = platform::GameObject::Create("Ground");
        auto* box = ground->AddComponent<platform::BoxCollider>();
        box->SetSize({200.f, 1.f, 200.f});
        // The box is 1 high and centred at -0.5, so its top lies at y = 0, level with the player's
        // origin.
        box->SetCenter({0.f, -0.5f, 0.f});

        platform::GameObject* root = platform::GameObject::Create("Canvas");
        root->AddComponent<platform::RectTransform>();
        // Reference resolution and screen size are equal, so one canvas unit is one pixel and
        // stick coordinates can be used as finger positions.
        root->AddComponent<platform::Canvas>()->referenceResolution = {1280.f, 720.f};
        platform::GameObject* go = platform::GameObject::Create("Joystick", root->transform());
        auto* rt = go->AddComponent<platform::RectTransform>();
        // With both anchors in the bottom-left corner, sizeDelta is the full size and the position
        // counts from that corner: the stick covers 50 to 350 on both axes.
        rt->anchorMin = rt->anchorMax = glm::vec2(0.f);
        rt->sizeDelta = glm::vec2(300.f);
        rt->SetAnchoredPosition({200.f, 200.f});
        go->AddComponent<platform::Image>();
        stick_ = go->AddComponent<platform::OnScreenJoystick>();

        platform::GameObject* p = platform::Instantiate("Player");
        player_ = p->GetComponent<game::PlayerController>();
        // The session gets its player and its state before the first step, so the first updates
        // already run with both.
        gc_->_playerController = player_;
        gc_->SetGameState(game::GameState::InGame);
        LogOn();
        driver_.Step(30);  // started and standing on the ground
        driver_.ClearLog();
    }
    // The engine holds the address of canvas_, so it is removed here, before the member is
    // destroyed.
    ~PlayerFixture() override { engine_.RemoveSystem(&canvas_); }

    game::vFPSWeaponManager* Manager() const { return player_->vFPSWeaponManager.Get(); }
    game::vFPSController* Fps() const { return player_->vFPSController.Get(); }
    game::vHealthControllerOverride* Health() const { return player_->vHealthController.Get(); }
    // Null when the shot control or its weapon is missing; the manager itself must exist.
    platform::vShooterWeaponBase* Gun() const {
        auto* shot = Manager()->vFSPShotDirectionControl.Get();
        return shot ? shot->shooterWeapon.Get() : nullptr;
    }
    game::PlayerProfiles* Profile() const { return game::GameManager::Instance()->PlayerProfile(); }
    const game::GameConfig& Config() const { return game::GameManager::Instance()->gameConfig; }
    // The weapon model name of a kind.
    std::string NameOf(game::WeaponType t) const { return Config().weaponNameDict.at(t); }
    // The weapon table is indexed by the enum's value, so its rows must keep the order of
    // WeaponType.
    int TableAmmo(game::WeaponType t) const {
        return game::GameManager::Instance()->RawWeaponDataData.rawWeaponDatas[size_t(t)].Ammo;
    }
    // Window pixels (top-left origin) of a point given bottom-left.
    static float Y(float up) { return 720.f - up; }

    platform::Input input_;
    platform::AnimatorSystem animators_;
    platform::CanvasSystem canvas_;
    game::GameController* gc_ = nullptr;
    game::PlayerController* player_ = nullptr;
    platform::OnScreenJoystick* stick_ = nullptr;
};

}  // namespace player_test
