#pragma once
#include <string>

#include "core/ad_info.h"
#include "core/game_event.h"
#include "core/game_event_enums.h"

// The events of the game's bus, one table: plain data, overwritten by their raiser before
// each raise.
namespace Korvex::Core::Runtime::EventManager {

// An aimed shot of the player's weapon.
class AimShotEvent : public GameEvent {
  public:
    WeaponType WeaponTypeUsed = WeaponType::Grenade;
};

// A shot: rounds left in the weapon and its magazine size.
class ShotEvent : public GameEvent {
  public:
    int CurrentAmmo = 0;
    int MaxAmmo = 0;
};

// A finished reload, with the refilled ammunition.
class ReloaDoneEvent : public GameEvent {
  public:
    WeaponType WeaponTypeUsed = WeaponType::Grenade;
    int Ammo = 0;
};

// A weapon button of the HUD.
class SwapWeaponEvent : public GameEvent {
  public:
    WeaponType WeaponSwap = WeaponType::Grenade;
};

class EnemyDeadEvent : public GameEvent {};

class GameWinEvent : public GameEvent {};

class LosePanelEvent : public GameEvent {};

// The new gold total.
class GoldEvent : public GameEvent {
  public:
    int Gold = 0;
};

// The shop tab to show.
class SelectTapEvent : public GameEvent {
  public:
    BarType TapSelectType = BarType::Pistol;
};

class SelectRifleEvent : public GameEvent {
  public:
    Rifle RifleType = Rifle::AK47;
};

class SelectPistolEvent : public GameEvent {
  public:
    Pistol PistolType = Pistol::Pistol;
};

class EquipRifleEvent : public GameEvent {
  public:
    Rifle RifleType = Rifle::AK47;
};

class EquipPistolEvent : public GameEvent {
  public:
    Pistol PistolType = Pistol::Pistol;
};

// Revenue the ad SDK reported for one impression.
class AdsRevPaidEvent : public GameEvent {
  public:
    AdInfo info;
    AdsType adsType = AdsType::Banner;
    std::string adUnitId;
};

}  // namespace Korvex::Core::Runtime::EventManager
