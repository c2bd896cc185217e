/*
 * Gives the shop templates one compile-time interface over rifles and pistols. Each struct maps
 * the same member names onto its own enum, table, profile fields and events, so a template written
 * against F reaches the right ones without virtual calls. The structs hold no state of their own:
 * reads and writes go to the profile, the event or the manager's table passed or looked up.
 */
#pragma once
#include <string>

#include "core/equip_pistol_event.h"
#include "core/equip_rifle_event.h"
#include "core/select_pistol_event.h"
#include "core/select_rifle_event.h"
#include "game/flow/data/game_enums.h"
#include "game/flow/data/raw_weapon_tables.h"
#include "game/flow/services/game_manager.h"

namespace game {

// What differs between the two weapon families of the shop: their tables, profile fields,
// bus events, default gun and analytics names. The tiles and the shop screen are written once
// against these.
struct RifleFamily {
    using Kind = Rifle;
    using Data = RawRifleData;
    using SelectEvent = Korvex::Core::Runtime::EventManager::SelectRifleEvent;
    using EquipEvent = Korvex::Core::Runtime::EventManager::EquipRifleEvent;
    // UnEquip puts this gun in place of the one taken off, so the profile has no empty rifle slot.
    static constexpr Kind kDefault = Rifle::MP7;
    static constexpr RewardType kReward = RewardType::Rifle;
    static constexpr const char* kTypeParam = "rifle_type";
    static constexpr const char* kPreviewEvent = "preview_rifle";
    static constexpr const char* kEquipEvent = "equip_rifle";
    static constexpr const char* kVideoPlacement = "watch_rifle_skin_shop";
    // Preview plays the button sound for rifles and skips it for pistols.
    static constexpr bool kPreviewSound = true;

    // Rows are checked at load to have one entry per enum value.
    static const Data& Row(Kind k) {
        // Needs a live GameManager. The result refers into the manager's table, so a caller that
        // keeps the row copies it, as SetInfo does.
        return GameManager::Instance()->RawRifleData.rawRifleDatas[size_t(k)];
    }
    static Kind Equipped(const PlayerProfiles& p) { return p.rifleType; }
    // Writes the profile only; raising the EquipEvent afterwards is left to the caller.
    static void SetEquipped(PlayerProfiles& p, Kind k) { p.rifleType = k; }
    static bool Owned(const PlayerProfiles& p, Kind k) { return p.GetRifleUnlock(k); }
    static void SetOwned(PlayerProfiles& p, Kind k) { p.SetUnlockRifle(k); }
    // Of and Set are overloaded on the event type, so templates handle select and equip events
    // without knowing the field's name.
    static Kind Of(const SelectEvent& e) { return e.RifleType; }
    static Kind Of(const EquipEvent& e) { return e.RifleType; }
    static void Set(SelectEvent& e, Kind k) { e.RifleType = k; }
    static void Set(EquipEvent& e, Kind k) { e.RifleType = k; }
};

// Has to offer the same member names as RifleFamily, because the same templates are instantiated
// with both; a member added for one is needed in the other once a shared template uses it.
struct PistolFamily {
    using Kind = Pistol;
    using Data = RawPistolData;
    using SelectEvent = Korvex::Core::Runtime::EventManager::SelectPistolEvent;
    using EquipEvent = Korvex::Core::Runtime::EventManager::EquipPistolEvent;
    static constexpr Kind kDefault = Pistol::Pistol;
    static constexpr RewardType kReward = RewardType::Pistol;
    static constexpr const char* kTypeParam = "pistol_type";
    static constexpr const char* kPreviewEvent = "preview_pistol";
    static constexpr const char* kEquipEvent = "equip_pistol";
    static constexpr const char* kVideoPlacement = "watch_skin_shop";
    static constexpr bool kPreviewSound = false;

    static const Data& Row(Kind k) {
        // The enum value is the row index, so the table must follow enum order: value 1 reads the
        // second row.
        return GameManager::Instance()->RawPistolData.rawPistolDatas[size_t(k)];
    }
    static Kind Equipped(const PlayerProfiles& p) { return p.pistolType; }
    static void SetEquipped(PlayerProfiles& p, Kind k) { p.pistolType = k; }
    static bool Owned(const PlayerProfiles& p, Kind k) { return p.GetPistolnlock(k); }
    static void SetOwned(PlayerProfiles& p, Kind k) { p.SetUnlockPistol(k); }
    static Kind Of(const SelectEvent& e) { return e.PistolType; }
    static Kind Of(const EquipEvent& e) { return e.PistolType; }
    static void Set(SelectEvent& e, Kind k) { e.PistolType = k; }
    static void Set(EquipEvent& e, Kind k) { e.PistolType = k; }
};

// Works for an enum that EnumName accepts, which lets Obtain report a BuyType as well as a weapon.
template <class E>
std::string NameOf(E value) {
    return std::string(EnumName(value));
}

}  // namespace game
