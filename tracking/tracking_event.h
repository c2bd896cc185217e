/*
 * Holds the fixed strings for analytics calls: one struct for event names, the other for parameter
 * names and values. Nothing here has state or behaviour; each member is a static constant, so
 * callers use it without creating an object. Changing a string changes what is sent, while
 * renaming a member affects just the code that uses it.
 */
#pragma once
#include <string>

namespace Korvex::Tracking {

// Event names the game sends, exactly as the analytics service receives them.
struct TrackingEvent {
    // Inline lets several source files include the header and share one string. These strings are
    // built at program start, so initialisers of globals in other files should not read them.
    static inline const std::string OPEN_LOCAL_NOTIFICATION = "open_notification";
    static inline const std::string PLAY_LEVEL = "play_level";
    static inline const std::string CONTINUE_LEVEL = "continue_level";
    static inline const std::string FINISH_LEVEL = "finish_level";
    static inline const std::string RETRY_LEVEL = "retry_level";
    static inline const std::string RESET_LEVEL = "reset_level";
    static inline const std::string SKIP_LEVEL = "skip_level";
    static inline const std::string GO_HOME = "go_home";
    static constexpr const char* NETWORK_STATUS = "netword_status";
    static inline const std::string GAME_SELECT = "game_select";
    static inline const std::string BACK = "back";
    static inline const std::string CLOSE_BANNER_MEDIUM = "close_banner_medium";
    static inline const std::string SETTING_CLICK = "setting_click";
    static inline const std::string SHOP_CLICK = "SHOP_click";
    static inline const std::string THEME_INGAME_CLICK = "theme_ingame_click";
    static inline const std::string THEME_WIN_CLICK = "theme_win_click";
    static inline const std::string LOSE = "lose";
    static inline const std::string WIN = "win";
    static inline const std::string CLICK_REWARD_WIN = "click_reward_win";
    static inline const std::string NO_THANKS_WIN = "no_thanks_win";
    static inline const std::string BUY_CHARACTER = "buy_character";
};

// Parameter names and values the game sends.
struct TrackingParamater {
    // The const char* members are compile-time constants and convert to std::string when passed to
    // a string parameter. Comparing one with another const char* by == compares addresses, not
    // text.
    static constexpr const char* LOADED = "loaded";
    static constexpr const char* REWARD_COMPLETE = "reward_complete";
    static constexpr const char* NETWORK_ERROR = "netword_error";
    static constexpr const char* NETWORK_COMPLETE = "netword_complete";
    static constexpr const char* WIN = "win";
    static constexpr const char* LOSE = "lose";
    static constexpr const char* LEVEL = "level";
    static constexpr const char* GAME = "game";
    static constexpr const char* HINT = "hint";
    static constexpr const char* STATUS = "status";
    static constexpr const char* SHOP_GOLD = "shop_gold";
    static constexpr const char* TOTAL_LEVEL = "total_level";
};

}  // namespace Korvex::Tracking
