#pragma once
#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "game/flow/data/game_enums.h"

namespace game {

// The player's saved progress (process lifetime, owned by the bootstrap). Read and changed in
// memory by the game; written to the prefs store by Save(): at every save point (progress
// changed), on pause and on quit.
class PlayerProfiles {
  public:
    using Clock = std::chrono::system_clock;

    int Level = 1;     // player level, compared with the interstitial start level
    int Gold = 0;      // change through ChangeGold
    int MaxLevel = 1;  // highest campaign level reached, 1-based
    int GrenadeCount = 1;
    bool IsTutorial = false;
    bool IsHandShopTutorial = false;  // the player has opened the shop from the main menu
    std::vector<int> GameLevels;      // levels completed per GameType (3 entries)
    std::vector<int> DailyRewards;    // seven slots; loaded, never written
    std::vector<int> Rifles;          // per Rifle: 1 = owned (at least 10 entries)
    std::vector<int> Pistols;         // per Pistol: 1 = owned (at least 2 entries)
    Clock::time_point dayFirstOpen;   // first start, whole seconds UTC
    int NoADS = 0;
    Pistol pistolType = Pistol::Pistol;  // equipped secondary gun
    Rifle rifleType = Rifle::MP7;        // equipped main gun
    bool IsFreeFullHealth = false;       // the HUD's free full-health boost is used
    bool IsFreeRun = false;              // the HUD's free run boost is used
    bool IsFreeNade = false;             // not saved
    // Mouse look's speed in percent of the touch drag's (desktop), kept within the range below.
    int MouseSensitivity = 100;
    static constexpr int kMouseSensitivityMin = 25, kMouseSensitivityMax = 300;
    RenderQuality renderQuality = RenderQuality::Auto;  // the settings screen's graphics choice

    // The keys Save() writes, in the order it writes them.
    static constexpr std::array<const char*, 17> kSaveOrder = {
        "Gold",          "tutorial",   "tutorial_s_c", "fist_o",
        "no_ads",        "r_s",        "p_s",          "f_h",
        "r_f",           "Rifle_type", "Pistol_type",  "Level",
        "Max_Level",     "c_grenade",  "g_l",          "mouse_sensitivity",
        "render_quality"};

    // Loads from the prefs store (which must be open). `levelCount` is the campaign's number
    // of levels, the most MaxLevel loads as (0: no upper bound).
    explicit PlayerProfiles(int levelCount = 0);

    // Every stored value is checked against its range before it is taken: out-of-range numbers
    // are clamped, unreadable ones fall back to their defaults, with a warning.
    void Load();
    // Hands every saved field to the store, which writes the ones that changed in one
    // transaction; false when the disk refused the write.
    bool Save();

    // Adds `value` (negative spends; no lower bound here, but the total saturates at the int
    // range) and raises GoldEvent with the total.
    void ChangeGold(int value);
    int GetGameLevel(GameType type) const;
    void AddGameLevel(GameType type);
    // One level less, never below 0.
    void DecreaseThemeLevel(GameType type);
    void SetUnlockRifle(Rifle type);
    bool GetRifleUnlock(Rifle type) const;
    void SetUnlockPistol(Pistol type);
    bool GetPistolnlock(Pistol type) const;
    void ResetGrenadeCount();

    // "2026-12-23T04:12:19Z"; what "fist_o" holds.
    static std::string FormatDate(Clock::time_point t);
    // Reads FormatDate's form (a trailing "Z" or "+00:00", optional fractional seconds).
    static std::optional<Clock::time_point> ParseDate(const std::string& text);

  private:
    int levelCount_ = 0;
};

}  // namespace game
