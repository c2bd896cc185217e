// A save file as the disk may hand it back: arbitrary bytes as prefs.sqlite, opened by the
// store and loaded into the profile. Whatever the bytes, the profile must come out playable
// (every lookup by an enum value in range, the campaign's first level open, gold in range)
// and must save again.
#include <unistd.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/fuzz_quiet_log.h"
#include "game/flow/data/player_profiles.h"
#include "platform/engine/log.h"
#include "platform/engine/player_prefs.h"

namespace {

constexpr int kLevels = 30;

const std::filesystem::path& Dir() {
    static const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                             ("bp_fuzz_prefs_load_" + std::to_string(::getpid()));
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    // Kept log lines would fill the ring over the first runs, and every run that grows memory
    // costs libFuzzer a leak scan.
    platform::Log::SetEnabled(false);
    std::error_code ec;
    std::filesystem::remove_all(Dir(), ec);
    std::filesystem::create_directories(Dir(), ec);
    const std::string path = (Dir() / "prefs.sqlite").string();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    platform::PlayerPrefs::Open(path);
    {
        game::PlayerProfiles p(kLevels);
        const bool playable = p.GameLevels.size() >= 3 && p.Rifles.size() >= 10 &&
                              p.Pistols.size() >= 2 && p.MaxLevel >= 1 && p.MaxLevel <= kLevels &&
                              p.Gold >= 0 && p.Level >= 1 && p.GrenadeCount >= 0 &&
                              p.GetGameLevel(game::GameType::Main) >= 0;
        if (!playable) std::abort();
        p.Save();
    }
    platform::PlayerPrefs::Close();
    return 0;
}
