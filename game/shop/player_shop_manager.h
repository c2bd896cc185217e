#pragma once
#include <glm/vec3.hpp>
#include <vector>

#include "core/bar_type.h"
#include "core/equip_pistol_event.h"
#include "core/equip_rifle_event.h"
#include "core/select_pistol_event.h"
#include "core/select_rifle_event.h"
#include "game/flow/data/game_enums.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace game {

// The shop's preview stand (gameplay-scene lifetime): one 3D model per rifle and per pistol on
// a pedestal, shown through a camera of its own while the shop is open. Follows the shop's
// selection and equip events; a drag over the preview turns every model together.
class PlayerShopManager : public platform::Component {
  public:
    platform::Ref<platform::GameObject> camera;  // renders the shop room while the shop is open
    glm::vec3 vtRotate{0.f};  // local Euler angles shared by every model, degrees
    std::vector<platform::Ref<platform::GameObject>> Rifles;   // one per Rifle, in enum order
    std::vector<platform::Ref<platform::GameObject>> Pistols;  // one per Pistol, in enum order
    Rifle _rifleType = Rifle::MP7;                             // shown as the equipped guns
    Pistol _pistolType = Pistol::Pistol;
    Korvex::Core::Runtime::EventManager::BarType _barType =
        Korvex::Core::Runtime::EventManager::BarType::Rifle;  // kept for the data; unused

    // Every model off, then that rifle's on.
    void ActiveRifle(Rifle type);
    // Every model off, then that pistol's on.
    void ActivePistol(Pistol type);
    void ShowEquippedWeapons() { ActiveRifle(_rifleType); }
    // The equipped rifle's (pistol's) model and the camera object on or off.
    void SetRifleActive(bool isActive);
    void SetPistolActive(bool isActive);
    // Turns every model: the yaw decreases by `value` degrees.
    void Rotate(float value);

    void SelectRifleEventCallback(const Korvex::Core::Runtime::EventManager::SelectRifleEvent& e);
    void SelectPistolEventCallback(const Korvex::Core::Runtime::EventManager::SelectPistolEvent& e);
    void EquipRifleEventCallback(const Korvex::Core::Runtime::EventManager::EquipRifleEvent& e);
    void EquipPistolEventCallback(const Korvex::Core::Runtime::EventManager::EquipPistolEvent& e);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
};

}  // namespace game
