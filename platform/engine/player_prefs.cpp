#include "platform/engine/player_prefs.h"

#include <sqlite3.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <set>

#include "platform/engine/application.h"
#include "platform/engine/log.h"

namespace platform {
namespace {

struct Value {
    bool isInt = true;
    int i = 0;
    std::string s;
};

struct Store {
    std::string path;
    sqlite3* db = nullptr;
    std::map<std::string, Value> values;
    std::set<std::string> dirty;
    std::set<std::string> deleted;
};
Store& S() {
    static Store s;
    return s;
}

bool Exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        Log::Error(std::string("PlayerPrefs: ") + (err ? err : "sqlite error") + " (" + sql + ")");
        sqlite3_free(err);
        return false;
    }
    return true;
}

// Opens the file and reads every entry; false if the file is not a sound store.
bool OpenAndRead(const std::string& path, sqlite3** out, std::map<std::string, Value>& values, bool& damaged) {
    damaged = false;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        Log::Error("PlayerPrefs: cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
        sqlite3_close(db);
        return false;
    }
    sqlite3_busy_timeout(db, 2000);
    auto fail = [&](bool isDamage) {
        damaged = isDamage;
        sqlite3_close(db);
        return false;
    };
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK) return fail(true);
    bool ok = sqlite3_step(st) == SQLITE_ROW &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
    sqlite3_finalize(st);
    if (!ok) return fail(true);
    if (!Exec(db, "PRAGMA journal_mode=DELETE") || !Exec(db, "PRAGMA synchronous=FULL") ||
        !Exec(db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, is_int INTEGER NOT NULL, "
                  "ival INTEGER, sval TEXT)"))
        return fail(sqlite3_errcode(db) == SQLITE_CORRUPT || sqlite3_errcode(db) == SQLITE_NOTADB);
    if (sqlite3_prepare_v2(db, "SELECT key, is_int, ival, sval FROM prefs", -1, &st, nullptr) != SQLITE_OK)
        return fail(true);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        Value v;
        v.isInt = sqlite3_column_int(st, 1) != 0;
        v.i = sqlite3_column_int(st, 2);
        if (const unsigned char* t = sqlite3_column_text(st, 3)) v.s = reinterpret_cast<const char*>(t);
        values[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = std::move(v);
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        values.clear();
        return fail(true);
    }
    *out = db;
    return true;
}

}  // namespace

void PlayerPrefs::Open(const std::string& path) {
    Close();
    Store& s = S();
    s.path = path;
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    bool damaged = false;
    if (OpenAndRead(path, &s.db, s.values, damaged)) return;
    if (!damaged) {
        Log::Error("PlayerPrefs: the store at " + path + " is unavailable; settings will not be saved");
        return;
    }
    // A damaged file is kept for inspection under another name, and play starts afresh.
    const std::string aside = path + ".damaged-" + std::to_string(std::time(nullptr));
    std::filesystem::rename(path, aside, ec);
    std::filesystem::remove(path + "-journal", ec);
    Log::Warning("PlayerPrefs: " + path + " was damaged; moved aside to " + aside + " and started a fresh store");
    s.values.clear();
    if (!OpenAndRead(path, &s.db, s.values, damaged))
        Log::Error("PlayerPrefs: cannot create a fresh store at " + path);
}

void PlayerPrefs::Close() {
    Store& s = S();
    if (s.db) sqlite3_close(s.db);
    s.db = nullptr;
    s.values.clear();
    s.dirty.clear();
    s.deleted.clear();
    s.path.clear();
}

const std::string& PlayerPrefs::Path() { return S().path; }

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Value& v = S().values[key];
    v.isInt = true;
    v.i = value;
    v.s.clear();
    S().dirty.insert(key);
    S().deleted.erase(key);
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    auto it = S().values.find(key);
    return it != S().values.end() && it->second.isInt ? it->second.i : defaultValue;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Value& v = S().values[key];
    v.isInt = false;
    v.i = 0;
    v.s = value;
    S().dirty.insert(key);
    S().deleted.erase(key);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    auto it = S().values.find(key);
    return it != S().values.end() && !it->second.isInt ? it->second.s : defaultValue;
}

bool PlayerPrefs::HasKey(const std::string& key) { return S().values.count(key) > 0; }

void PlayerPrefs::DeleteKey(const std::string& key) {
    if (S().values.erase(key)) {
        S().dirty.erase(key);
        S().deleted.insert(key);
    }
}

void PlayerPrefs::DeleteAll() {
    for (auto& [k, v] : S().values) S().deleted.insert(k);
    S().values.clear();
    S().dirty.clear();
}

bool PlayerPrefs::Save() {
    Store& s = S();
    if (s.dirty.empty() && s.deleted.empty()) return true;
    if (!s.db) {
        if (!s.path.empty()) Log::Error("PlayerPrefs: not saved, the store is unavailable");
        return s.path.empty();
    }
    if (sqlite3_exec(s.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Log::Error(std::string("PlayerPrefs: save failed, the previous save is kept: ") + sqlite3_errmsg(s.db));
        return false;
    }
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    bool ok = sqlite3_prepare_v2(s.db, "INSERT OR REPLACE INTO prefs (key, is_int, ival, sval) VALUES (?, ?, ?, ?)",
                                 -1, &put, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(s.db, "DELETE FROM prefs WHERE key = ?", -1, &del, nullptr) == SQLITE_OK;
    for (auto it = s.dirty.begin(); ok && it != s.dirty.end(); ++it) {
        const Value& v = s.values[*it];
        sqlite3_bind_text(put, 1, it->c_str(), int(it->size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(put, 2, v.isInt ? 1 : 0);
        sqlite3_bind_int(put, 3, v.i);
        if (v.isInt)
            sqlite3_bind_null(put, 4);
        else
            sqlite3_bind_text(put, 4, v.s.c_str(), int(v.s.size()), SQLITE_TRANSIENT);
        ok = sqlite3_step(put) == SQLITE_DONE;
        sqlite3_reset(put);
    }
    for (auto it = s.deleted.begin(); ok && it != s.deleted.end(); ++it) {
        sqlite3_bind_text(del, 1, it->c_str(), int(it->size()), SQLITE_TRANSIENT);
        ok = sqlite3_step(del) == SQLITE_DONE;
        sqlite3_reset(del);
    }
    const std::string why = ok ? "" : sqlite3_errmsg(s.db);
    sqlite3_finalize(put);
    sqlite3_finalize(del);
    if (ok && sqlite3_exec(s.db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        s.dirty.clear();
        s.deleted.clear();
        Application::FlushDataFolder();
        return true;
    }
    sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);
    Log::Error("PlayerPrefs: save failed, the previous save is kept: " + (why.empty() ? std::string(sqlite3_errmsg(s.db)) : why));
    return false;
}

}  // namespace platform
