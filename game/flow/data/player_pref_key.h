#pragma once

namespace game {

// Names of the saved-state keys in the prefs store. Stored files depend on these exact texts.
struct PlayerPrefKey {
    static constexpr const char* GOLD = "Gold";
    static constexpr const char* LEVEL = "Level";
    static constexpr const char* MAX_LEVEL = "Max_Level";
    static constexpr const char* RIFLE_TYPE = "Rifle_type";
    static constexpr const char* PISTOL_TYPE = "Pistol_type";
    static constexpr const char* COUNT_GRENADE = "c_grenade";
    static constexpr const char* TUTORIAL = "tutorial";
    static constexpr const char* TUTORIAL_SHOP_CLICK = "tutorial_s_c";
    static constexpr const char* FULL_HEALTH = "f_h";
    static constexpr const char* RUN_FLASH = "r_f";
    static constexpr const char* NO_ADS = "no_ads";
    static constexpr const char* GAME_LEVEL = "g_l";
    static constexpr const char* RIFLE_SHOP = "r_s";
    static constexpr const char* PISTOL_SHOP = "p_s";
    static constexpr const char* DAILY_REWARD = "d_r";
    static constexpr const char* FIRST_OPEN = "fist_o";
    // The desktop's mouse-look speed, a percentage.
    static constexpr const char* MOUSE_SENSITIVITY = "mouse_sensitivity";
    static constexpr const char* RENDER_QUALITY = "render_quality";
};

}  // namespace game
