#pragma once
#include <vector>

#include "game/flow/data/game_enums.h"

// The shop's gun tables and the in-hand weapon table. Rows are read by position: row i is
// the weapon whose enum value is i, which the loader checks.
namespace game {

struct RawRifleData {
    game::Rifle Rifle = game::Rifle::AK47;
    game::BuyType BuyType = game::BuyType::Gold;
    int Gold = 0;  // price in gold
    int Gem = 0;   // kept for the file format; nothing reads it
    int Ammo = 0;  // magazine: the weapon table's Ammo of the gun's kind, filled by the loader
    int Damage = 0;
    int Speed = 0;
};

struct RawRifleDataData {
    std::vector<RawRifleData> rawRifleDatas;
};

struct RawPistolData {
    game::Pistol Pistol = game::Pistol::Pistol;
    game::BuyType BuyType = game::BuyType::Gold;
    int Gold = 0;
    int Gem = 0;
    int Ammo = 0;  // as the rifle's
    int Damage = 0;
    int Speed = 0;
};

struct RawPistolDataData {
    std::vector<RawPistolData> rawPistolDatas;
};

struct RawWeaponData {
    game::WeaponType WeaponType = game::WeaponType::Grenade;
    int Ammo = 0;  // magazine size and reload refill
    int Damage = 0;
};

struct RawWeaponDataData {
    std::vector<RawWeaponData> rawWeaponDatas;
};

// Player stats row; kept for the file format, nothing reads it.
struct RawPlayer {
    int Hp = 100;
    int Shield = 100;
};

struct RawPlayerData {
    std::vector<RawPlayer> rawPlayers;
};

}  // namespace game
