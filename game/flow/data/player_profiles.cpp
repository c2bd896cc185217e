#include "game/flow/data/player_profiles.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cstdio>

#include "core/event_manager.h"
#include "core/game_events.h"
#include "game/flow/data/player_pref_key.h"
#include "game/flow/data/player_prefs_extension.h"
#include "platform/engine/log.h"
#include "platform/engine/player_prefs.h"

namespace game {
namespace {

using platform::PlayerPrefs;
using Key = PlayerPrefKey;

// A new event each time: listeners may not keep it, but nothing shares it either.
void RaiseGoldEvent(int gold) {
    Korvex::Core::Runtime::EventManager::GoldEvent e;
    e.Gold = gold;
    Korvex::Core::Runtime::EventManager::EventManager::Instance().Raise(e);
}

bool Flag(const char* key) {
    return PlayerPrefs::GetInt64(key, 0) == 1;
}

void GrowTo(std::vector<int>& list, size_t size) {
    if (list.size() < size) list.resize(size, 0);
}

// An index by enum value into a saved list; out of range is a logged error, never a wild read.
template <class List, class E>
auto* Entry(List& list, E type, const char* what) {
    const auto i = static_cast<size_t>(type);
    if (i < list.size()) return &list[i];
    platform::Log::Error(fmt::format("PlayerProfiles: {} has no entry {}", what, i));
    return static_cast<decltype(&list[0])>(nullptr);
}

// A stored integer within [lo, hi]; a value outside is clamped with a warning (a hostile or
// damaged save must still give a playable profile).
int StoredInt(const char* key, int fallback, int64_t lo, int64_t hi) {
    const int64_t stored = PlayerPrefs::GetInt64(key, fallback);
    const int64_t kept = std::clamp(stored, lo, hi);
    if (kept != stored)
        platform::Log::Warning(
            fmt::format("PlayerProfiles: \"{}\" holds {}, outside {} ... {}; using {}", key, stored,
                        lo, hi, kept));
    return int(kept);
}

// Text of a stored value for a log line: never the whole of a long one.
std::string Shown(const std::string& text) {
    return text.size() <= 40 ? text : text.substr(0, 40) + "...";
}

// A stored enum value the game does not know (a damaged or newer save) falls back to the
// default, so later lookups by it stay in range.
template <class E>
E StoredEnum(const char* key, E fallback) {
    const int stored = PlayerPrefs::GetInt(key, ToInt(fallback));
    if (auto e = EnumFromInt<E>(stored)) return *e;
    platform::Log::Warning(
        fmt::format("PlayerProfiles: \"{}\" holds {}, which is no known value; "
                    "using {}",
                    key, stored, EnumName(fallback)));
    return fallback;
}

}  // namespace

PlayerProfiles::PlayerProfiles(int levelCount) : levelCount_(levelCount) {
    Load();
}

void PlayerProfiles::Load() {
    GameLevels = PlayerPrefsExtension::GetListInt(Key::GAME_LEVEL).value_or(std::vector<int>{});

    if (PlayerPrefs::HasKey(Key::RIFLE_SHOP))
        Rifles = PlayerPrefsExtension::GetListInt(Key::RIFLE_SHOP).value_or(std::vector<int>{});
    else
        Rifles.clear();
    GrowTo(Rifles, EnumCount<Rifle>());
    if (PlayerPrefs::HasKey(Key::PISTOL_SHOP))
        Pistols = PlayerPrefsExtension::GetListInt(Key::PISTOL_SHOP).value_or(std::vector<int>{});
    else
        Pistols.clear();
    GrowTo(Pistols, EnumCount<Pistol>());

    if (PlayerPrefs::HasKey(Key::DAILY_REWARD))
        DailyRewards =
            PlayerPrefsExtension::GetListInt(Key::DAILY_REWARD).value_or(std::vector<int>{});
    else
        DailyRewards.assign(7, 0);

    dayFirstOpen = std::chrono::time_point_cast<std::chrono::seconds>(Clock::now());
    if (PlayerPrefs::HasKey(Key::FIRST_OPEN)) {
        const std::string stored = PlayerPrefs::GetString(Key::FIRST_OPEN);
        if (const auto t = ParseDate(stored))
            dayFirstOpen = *t;
        else
            platform::Log::Warning("PlayerProfiles: \"fist_o\" holds \"" + Shown(stored) +
                                   "\", which is no date; using the current time");
    }

    // A list whose every piece was unreadable counts as absent, so lookups by game type work.
    GrowTo(GameLevels, EnumCount<GameType>());
    // A negative count of completed levels would never match the next level again, and the
    // campaign would stop recording progress.
    for (size_t i = 0; i < size_t(EnumCount<GameType>()); ++i)
        if (GameLevels[i] < 0) {
            platform::Log::Warning(
                fmt::format("PlayerProfiles: \"g_l\" holds {} levels for game type {}; using 0",
                            GameLevels[i], i));
            GameLevels[i] = 0;
        }

    NoADS = StoredInt(Key::NO_ADS, 0, INT_MIN, INT_MAX);
    Gold = StoredInt(Key::GOLD, 0, 0, INT_MAX);
    Level = StoredInt(Key::LEVEL, 1, 1, INT_MAX);
    // Below 1 every campaign tile would stay locked for good. Past the last level it grows with
    // every replayed level, so a value above the count is no fault, only more than a tile needs.
    MaxLevel = StoredInt(Key::MAX_LEVEL, 1, 1, INT_MAX);
    if (levelCount_ > 0) MaxLevel = std::min(MaxLevel, levelCount_);
    rifleType = StoredEnum(Key::RIFLE_TYPE, Rifle::MP7);
    pistolType = StoredEnum(Key::PISTOL_TYPE, Pistol::Pistol);
    GrenadeCount = StoredInt(Key::COUNT_GRENADE, 1, 0, INT_MAX);
    IsTutorial = Flag(Key::TUTORIAL);
    IsFreeFullHealth = Flag(Key::FULL_HEALTH);
    IsFreeRun = Flag(Key::RUN_FLASH);
    IsHandShopTutorial = Flag(Key::TUTORIAL_SHOP_CLICK);
    MouseSensitivity =
        StoredInt(Key::MOUSE_SENSITIVITY, 100, kMouseSensitivityMin, kMouseSensitivityMax);
    renderQuality = StoredEnum(Key::RENDER_QUALITY, RenderQuality::Auto);
}

bool PlayerProfiles::Save() {
    PlayerPrefs::SetInt(Key::GOLD, Gold);
    PlayerPrefs::SetInt(Key::TUTORIAL, IsTutorial ? 1 : 0);
    PlayerPrefs::SetInt(Key::TUTORIAL_SHOP_CLICK, IsHandShopTutorial ? 1 : 0);
    PlayerPrefs::SetString(Key::FIRST_OPEN, FormatDate(dayFirstOpen));
    PlayerPrefs::SetInt(Key::NO_ADS, NoADS);
    PlayerPrefsExtension::SetListInt(Key::RIFLE_SHOP, Rifles);
    PlayerPrefsExtension::SetListInt(Key::PISTOL_SHOP, Pistols);
    PlayerPrefs::SetInt(Key::FULL_HEALTH, IsFreeFullHealth ? 1 : 0);
    PlayerPrefs::SetInt(Key::RUN_FLASH, IsFreeRun ? 1 : 0);
    PlayerPrefs::SetInt(Key::RIFLE_TYPE, ToInt(rifleType));
    PlayerPrefs::SetInt(Key::PISTOL_TYPE, ToInt(pistolType));
    PlayerPrefs::SetInt(Key::LEVEL, Level);
    PlayerPrefs::SetInt(Key::MAX_LEVEL, MaxLevel);
    PlayerPrefs::SetInt(Key::COUNT_GRENADE, GrenadeCount);
    PlayerPrefsExtension::SetListInt(Key::GAME_LEVEL, GameLevels);
    PlayerPrefs::SetInt(Key::MOUSE_SENSITIVITY, MouseSensitivity);
    PlayerPrefs::SetInt(Key::RENDER_QUALITY, ToInt(renderQuality));
    return PlayerPrefs::Save();
}

void PlayerProfiles::ChangeGold(int value) {
    Gold = int(std::clamp<int64_t>(int64_t(Gold) + value, INT_MIN, INT_MAX));
    RaiseGoldEvent(Gold);
}

int PlayerProfiles::GetGameLevel(GameType type) const {
    const int* e = Entry(GameLevels, type, "GameLevels");
    return e ? *e : 0;
}

void PlayerProfiles::AddGameLevel(GameType type) {
    if (int* e = Entry(GameLevels, type, "GameLevels")) *e = *e < INT_MAX ? *e + 1 : INT_MAX;
}

void PlayerProfiles::DecreaseThemeLevel(GameType type) {
    if (int* e = Entry(GameLevels, type, "GameLevels")) *e = std::max(0, *e - 1);
}

void PlayerProfiles::SetUnlockRifle(Rifle type) {
    if (int* e = Entry(Rifles, type, "Rifles")) *e = 1;
}

bool PlayerProfiles::GetRifleUnlock(Rifle type) const {
    const int* e = Entry(Rifles, type, "Rifles");
    return e && *e == 1;
}

void PlayerProfiles::SetUnlockPistol(Pistol type) {
    if (int* e = Entry(Pistols, type, "Pistols")) *e = 1;
}

bool PlayerProfiles::GetPistolnlock(Pistol type) const {
    const int* e = Entry(Pistols, type, "Pistols");
    return e && *e == 1;
}

void PlayerProfiles::ResetGrenadeCount() {
    GrenadeCount = 1;
}

std::string PlayerProfiles::FormatDate(Clock::time_point t) {
    const auto secs = std::chrono::floor<std::chrono::seconds>(t);
    const auto days = std::chrono::floor<std::chrono::days>(secs);
    const std::chrono::year_month_day ymd{days};
    const std::chrono::hh_mm_ss hms{secs - days};
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", static_cast<int>(ymd.year()),
                       static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                       hms.hours().count(), hms.minutes().count(), hms.seconds().count());
}

std::optional<PlayerProfiles::Clock::time_point> PlayerProfiles::ParseDate(
    const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &used) !=
            6 ||
        used != 19)
        return std::nullopt;
    std::string_view rest = std::string_view(text).substr(static_cast<size_t>(used));
    if (!rest.empty() && rest.front() == '.') {
        rest.remove_prefix(1);
        while (!rest.empty() && rest.front() >= '0' && rest.front() <= '9') rest.remove_prefix(1);
    }
    if (rest != "Z" && rest != "+00:00") return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year(y),
                                          std::chrono::month(static_cast<unsigned>(mo)),
                                          std::chrono::day(static_cast<unsigned>(d))};
    if (!ymd.ok() || h > 23 || mi > 59 || s > 60) return std::nullopt;
    return std::chrono::sys_days(ymd) + std::chrono::hours(h) + std::chrono::minutes(mi) +
           std::chrono::seconds(s);
}

}  // namespace game
