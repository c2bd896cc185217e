#pragma once
#include <string>

namespace platform {

// The persistent key-value store of player preferences (integers and strings), on SQLite in
// the data folder. Values live in memory until Save(), which writes them in one transaction:
// a save is all or nothing, and the stored file is never half written.
class PlayerPrefs {
public:
    // Opens (or creates) the store at `path`; a damaged file is moved aside with a warning and
    // a fresh store is started. An empty path keeps the store in memory only.
    static void Open(const std::string& path);
    static void Close();
    static const std::string& Path();

    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes every change since the last save in one transaction. False (logged) when the disk
    // refuses; memory keeps the values and the previous save stays intact.
    static bool Save();
};

}  // namespace platform
