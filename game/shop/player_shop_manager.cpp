/*
 * Switches which weapon model stands on the preview pedestal. Select events change only what is
 * shown, while equip events also record the gun in _rifleType or _pistolType, which Start first
 * fills from the profile. The listeners live from OnEnable to OnDisable, and each one added must
 * be removed there. The camera is switched apart from the models, by SetRifleActive and
 * SetPistolActive.
 */
#include "game/shop/player_shop_manager.h"

#include "core/event_manager.h"
#include "game/flow/services/game_manager.h"

namespace game {

using Korvex::Core::Runtime::EventManager::EquipPistolEvent;
using Korvex::Core::Runtime::EventManager::EquipRifleEvent;
using Korvex::Core::Runtime::EventManager::EventManager;
using Korvex::Core::Runtime::EventManager::SelectPistolEvent;
using Korvex::Core::Runtime::EventManager::SelectRifleEvent;

namespace {

void SetAll(const std::vector<platform::Ref<platform::GameObject>>& models, bool on) {
    for (const auto& m : models)
        if (m) m->SetActive(on);
}

// An index outside the list or an empty slot is ignored: with 10 models, index 10 switches
// nothing, and after SetAll the stand simply stays empty.
void SetOne(const std::vector<platform::Ref<platform::GameObject>>& models, int index, bool on) {
    if (index >= 0 && index < int(models.size()) && models[size_t(index)])
        models[size_t(index)]->SetActive(on);
}

}  // namespace

// Leaves the camera alone, so a selection changes the model but not whether the room is rendered.
void PlayerShopManager::ActiveRifle(Rifle type) {
    SetAll(Rifles, false);
    SetAll(Pistols, false);
    SetOne(Rifles, ToInt(type), true);
}

void PlayerShopManager::ActivePistol(Pistol type) {
    SetAll(Pistols, false);
    SetOne(Pistols, ToInt(type), true);
    SetAll(Rifles, false);
}

// Touches only the equipped rifle; a different rifle being previewed keeps its state.
void PlayerShopManager::SetRifleActive(bool isActive) {
    SetOne(Rifles, ToInt(_rifleType), isActive);
    if (camera) camera->SetActive(isActive);
}

// The camera is shared with SetRifleActive, so the later of the two calls decides whether it is
// on.
void PlayerShopManager::SetPistolActive(bool isActive) {
    SetOne(Pistols, ToInt(_pistolType), isActive);
    if (camera) camera->SetActive(isActive);
}

void PlayerShopManager::Rotate(float value) {
    // The yaw accumulates: from 0, values of 10 and then 5 leave it at -15. Hidden models get the
    // same angles, so switching weapons keeps the current turn.
    vtRotate.y -= value;
    for (const auto* list : {&Rifles, &Pistols})
        for (const auto& m : *list)
            if (m) m->transform()->SetLocalEulerAngles(vtRotate);
}

void PlayerShopManager::SelectRifleEventCallback(const SelectRifleEvent& e) {
    ActiveRifle(e.RifleType);
}

void PlayerShopManager::SelectPistolEventCallback(const SelectPistolEvent& e) {
    ActivePistol(e.PistolType);
}

void PlayerShopManager::EquipRifleEventCallback(const EquipRifleEvent& e) {
    _rifleType = e.RifleType;
    ActiveRifle(_rifleType);
}

void PlayerShopManager::EquipPistolEventCallback(const EquipPistolEvent& e) {
    _pistolType = e.PistolType;
    ActiveRifle(_rifleType);  // the stand goes back to the equipped rifle
}

void PlayerShopManager::OnEnable() {
    EventManager& bus = EventManager::Instance();
    bus.AddListener<&PlayerShopManager::SelectRifleEventCallback>(this);
    bus.AddListener<&PlayerShopManager::SelectPistolEventCallback>(this);
    bus.AddListener<&PlayerShopManager::EquipRifleEventCallback>(this);
    bus.AddListener<&PlayerShopManager::EquipPistolEventCallback>(this);
}

void PlayerShopManager::OnDisable() {
    EventManager& bus = EventManager::Instance();
    bus.RemoveListener<&PlayerShopManager::SelectRifleEventCallback>(this);
    bus.RemoveListener<&PlayerShopManager::SelectPistolEventCallback>(this);
    bus.RemoveListener<&PlayerShopManager::EquipRifleEventCallback>(this);
    bus.RemoveListener<&PlayerShopManager::EquipPistolEventCallback>(this);
}

void PlayerShopManager::Start() {
    // Without a manager or a profile the fields keep their defaults from the header.
    if (GameManager* gm = GameManager::Instance(); gm && gm->PlayerProfile()) {
        _rifleType = gm->PlayerProfile()->rifleType;
        // The pistol side too, so a saved secondary gun shows before any equip event.
        _pistolType = gm->PlayerProfile()->pistolType;
    }
    // Clears whatever models were on, so that hiding the two equipped guns below leaves none
    // visible.
    ActiveRifle(_rifleType);
    // The stand stays dark behind the main menu until the shop opens it.
    SetRifleActive(false);
    SetPistolActive(false);
}

}  // namespace game
