#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/game_event_enums.h"

// The game's shared enumerations. Their names are what data files, analytics values and ad
// placements use as text, so each enum carries its member names in value order.
namespace game {

enum class GameType : uint8_t { Main = 0, Survivor = 1, DeachMatch = 2 };
enum class ModeType : uint8_t { C4 = 0, Hostage = 1, DeathMatch = 2 };
// The weapon kinds are the bus events' own, so events and tables share one type.
using WeaponType = Korvex::Core::Runtime::EventManager::WeaponType;
using Rifle = Korvex::Core::Runtime::EventManager::Rifle;
using Pistol = Korvex::Core::Runtime::EventManager::Pistol;
enum class EnemyType : uint8_t {
    Knife = 0,
    Grenade = 1,
    Pistol = 2,
    AC32 = 3,
    AK47 = 4,
    Famas = 5,
    M41A = 6,
    MP7 = 7,
    Sniper1 = 8,
    Sniper2 = 9,
    UZI = 10,
    Vector = 11,
};
enum class BuyType : uint8_t { Free = 0, Video = 1, Gold = 2, Gem = 3, Daily = 4 };
enum class RewardType : uint8_t { Gold = 0, Rifle = 1, Pistol = 2 };
enum class SkyType : uint8_t {
    Day01 = 0,
    Blend = 1,
    Day05 = 2,
    Night18 = 3,
    Nigh = 4,
    LowPolySkyBox = 5,
    SciFicity = 6,
    CloudCity = 7,
    NightMoutain1 = 8,
    NightMoutain2 = 9,
    CosmicDrawn = 10,
    Purplish = 11,
    MagicCliffs = 12,
};
enum class BotSkin : uint8_t { Skin1 = 0, Skin2 = 1, Skin3 = 2, Skin4 = 3 };
enum class EffectType : uint8_t { Smoke = 0, Grenade = 1, Explosive = 2 };
enum class VibraType : uint8_t { all = 0, win = 1 };
enum class MusicSoundType : int32_t {
    go = 0,
    die = 1,
    jump = 2,
    attack = 3,
    enemyDie = 4,
    click = 5,
    c4Defuse = 6,
    c4beep = 7,
    hostageDefuse = 8,
    Nade_throw = 9,
    reload = 10,
    footstep = 11,
    impact = 12,
    button_close = 13,
    button_press = 14,
    buyItem = 15,
    shop_equip = 16,
    knife_swing = 17,
    win = 18,
};
enum class BGSoundType : uint8_t { Menu = 0, InGame = 1, WIn = 2, Lose = 3 };
// The settings screen's graphics choice: how finely the 3D view is drawn (the HUD and the
// screens always draw at the screen's full resolution). Saved in the profile.
enum class RenderQuality : uint8_t { Auto = 0, High = 1, Medium = 2, Low = 3 };

// Member names in value order; specialised below for every enum above.
template <class E>
struct EnumNames;

#define BP_ENUM_NAMES(E, ...)                                                                \
    template <>                                                                              \
    struct EnumNames<E> {                                                                    \
        static constexpr std::array kNames = std::to_array<std::string_view>({__VA_ARGS__}); \
    };

BP_ENUM_NAMES(GameType, "Main", "Survivor", "DeachMatch")
BP_ENUM_NAMES(ModeType, "C4", "Hostage", "DeathMatch")
BP_ENUM_NAMES(WeaponType, "Grenade", "SmokeGrenade", "KnifeBase", "PistolBase", "AK47", "P90",
              "AWM", "MP7")
BP_ENUM_NAMES(Rifle, "AK47", "ACE32", "AWM", "FAMAS", "M4A1", "MP7", "UZI", "VECTOR", "SCOUT",
              "SNIPER")
BP_ENUM_NAMES(Pistol, "Pistol", "DE")
BP_ENUM_NAMES(EnemyType, "Knife", "Grenade", "Pistol", "AC32", "AK47", "Famas", "M41A", "MP7",
              "Sniper1", "Sniper2", "UZI", "Vector")
BP_ENUM_NAMES(BuyType, "Free", "Video", "Gold", "Gem", "Daily")
BP_ENUM_NAMES(RewardType, "Gold", "Rifle", "Pistol")
BP_ENUM_NAMES(SkyType, "Day01", "Blend", "Day05", "Night18", "Nigh", "LowPolySkyBox", "SciFicity",
              "CloudCity", "NightMoutain1", "NightMoutain2", "CosmicDrawn", "Purplish",
              "MagicCliffs")
BP_ENUM_NAMES(BotSkin, "Skin1", "Skin2", "Skin3", "Skin4")
BP_ENUM_NAMES(EffectType, "Smoke", "Grenade", "Explosive")
BP_ENUM_NAMES(VibraType, "all", "win")
BP_ENUM_NAMES(MusicSoundType, "go", "die", "jump", "attack", "enemyDie", "click", "c4Defuse",
              "c4beep", "hostageDefuse", "Nade_throw", "reload", "footstep", "impact",
              "button_close", "button_press", "buyItem", "shop_equip", "knife_swing", "win")
BP_ENUM_NAMES(BGSoundType, "Menu", "InGame", "WIn", "Lose")
BP_ENUM_NAMES(RenderQuality, "Auto", "High", "Medium", "Low")

#undef BP_ENUM_NAMES

// Number of members (values run 0 .. EnumCount - 1 without gaps).
template <class E>
constexpr int EnumCount() {
    return static_cast<int>(EnumNames<E>::kNames.size());
}

// The member's name ("AK47"); empty for a value outside the enum.
template <class E>
constexpr std::string_view EnumName(E value) {
    const auto i = static_cast<size_t>(value);
    return i < EnumNames<E>::kNames.size() ? EnumNames<E>::kNames[i] : std::string_view{};
}

// The member of that exact name, if any.
template <class E>
constexpr std::optional<E> ParseEnum(std::string_view name) {
    for (size_t i = 0; i < EnumNames<E>::kNames.size(); ++i)
        if (EnumNames<E>::kNames[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

// The member of that integer value, if any.
template <class E>
constexpr std::optional<E> EnumFromInt(int value) {
    if (value < 0 || value >= EnumCount<E>()) return std::nullopt;
    return static_cast<E>(value);
}

template <class E>
constexpr int ToInt(E value) {
    return static_cast<int>(value);
}

}  // namespace game
