#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "game/flow/data/camera_shake_info.h"
#include "game/flow/data/game_enums.h"

namespace game {

// Global tuning, loaded from data/game_config.json at start-up (process lifetime).
class GameConfig {
  public:
    // Reads one integer remote parameter; a missing key yields 0.
    using RemoteIntReader = std::function<int(std::string_view key)>;

    bool isHideUI = false;                             // kept for the file format; nothing reads it
    std::map<WeaponType, std::string> weaponNameDict;  // HUD names of in-hand weapons
    std::map<Pistol, std::string> pistolNameDict;
    std::map<Rifle, std::string> rifleNameDict;
    std::map<Rifle, WeaponType> convertRifleToWeaponType;  // shop gun -> in-hand weapon
    std::map<Pistol, WeaponType> convertPistolToWeaponType;
    std::map<WeaponType, CameraShakeInfo> weaponShakeDict;  // may leave weapons out
    std::map<GameType, std::string> modeName;               // main-menu names of game types
    int C4Time = 90;                 // bomb countdown, whole seconds, every level but LevelID 1
    int C4TimeStart = 120;           // bomb countdown of the level with LevelID 1
    int GoldReward = 100;            // gold for a win (three times with the rewarded option)
    float fieldCameraNormal = 60.f;  // player camera field of view, degrees
    float fieldCameraZoome = 40.f;   // field of view while aiming, degrees
    float walkSpeed = 6.f;           // metres per second
    float runSpeed = 10.f;
    int inter_start_level = 0;        // player level from which interstitials show
    int inter_capping = 0;            // seconds between interstitials
    int inter_after_reward_time = 0;  // seconds of quiet after a rewarded ad
    bool checkInternet = true;        // whether the network check screen is active

    // Takes the three interstitial values from remote configuration and copies the interval
    // and the after-reward pause into the advertising configuration's two fields.
    void GetRemoteConfig(const RemoteIntReader& read, int& interAdsIntervalTime,
                         int& interAfterRewardTime);
};

}  // namespace game
