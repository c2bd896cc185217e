#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// The persistent key-value store of player preferences (integers and strings), on SQLite in
// the data folder. Values live in memory until Save(), which writes the ones that changed in
// one transaction: a save is all or nothing, and the stored file is never half written.
class PlayerPrefs {
  public:
    // Longest string value read from a file (64 KiB); a longer one is left unread, with a
    // warning, as if the key were absent.
    static constexpr size_t kMaxStringBytes = 64 * 1024;

    // Opens (or creates) the store at `path`. Unreadable rows (no key, no value, a string
    // over kMaxStringBytes) are skipped with a warning. A damaged file is moved aside, what can
    // still be read from it goes into a fresh store, and WasRepaired() says so. An empty path
    // keeps the store in memory only.
    static void Open(const std::string& path);
    static void Close();
    static const std::string& Path();

    static void SetInt(const std::string& key, int value);
    // The stored integer saturated to the int range; `defaultValue` when absent or a string.
    static int GetInt(const std::string& key, int defaultValue = 0);
    // The stored integer as it was written (a file may hold any 64-bit value).
    static int64_t GetInt64(const std::string& key, int64_t defaultValue = 0);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes every change since the last successful save in one transaction (setting a key to
    // the value it holds is no change). False when the disk refuses: one line goes to stderr
    // whatever the log switch says, SaveError() tells why, memory keeps the values for the next
    // try and the previous save stays intact.
    static bool Save();
    // Why the last Save() failed, in a few words for the player ("the disk is full"); empty
    // once a save succeeds.
    static const std::string& SaveError();
    // The last Open() found the file damaged and started afresh from what it could read.
    static bool WasRepaired();
};

}  // namespace platform
