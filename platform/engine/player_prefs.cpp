#include "platform/engine/player_prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "platform/engine/application.h"
#include "platform/engine/log.h"

namespace platform {
namespace {

constexpr size_t kMaxKeyBytes = 1024;
constexpr int kNamedSkips = 10;  // unreadable rows warned of one by one; the rest are counted

struct Value {
    bool isInt = true;
    int64_t i = 0;
    std::string s;
    bool operator==(const Value&) const = default;
};
using Values = std::map<std::string, Value>;

struct Store {
    std::string path;
    sqlite3* db = nullptr;
    Values values;
    std::set<std::string> dirty;
    std::set<std::string> deleted;
    std::string unavailable;  // why there is no file to save into; empty when there is one
    std::string saveError;
    bool repaired = false;
};
Store& S() {
    static Store s;
    return s;
}

// A few words for the player on why the disk said no: the result code where it is plain,
// else the system's error number behind an I/O failure.
std::string Reason(sqlite3* db, int rc) {
    switch (rc & 0xff) {
        case SQLITE_FULL:
            return "the disk is full";
        case SQLITE_READONLY:
            return "the data folder is read-only";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "the save file is in use";
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
            switch (db ? sqlite3_system_errno(db) : 0) {
                case ENOSPC:
                case EDQUOT:
                    return "the disk is full";
                case EFBIG:
                    return "the file size limit is reached";
                case EROFS:
                case EACCES:
                case EPERM:
                    return "the data folder is read-only";
                case ENOTDIR:
                    return "the data folder is not a folder";
                case ENOENT:
                    return "the data folder is missing";
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return std::string("the disk refused the write (") + sqlite3_errstr(rc) + ")";
}

// Failures that say the file itself is bad, as opposed to a disk, a folder or a lock that may
// come right again.
bool IsDamage(int rc) {
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:  // a schema the statements cannot work with
        case SQLITE_MISMATCH:
        case SQLITE_SCHEMA:
            return true;
        default:
            return false;
    }
}

std::string Quoted(const std::string& key) {
    return "\"" + (key.size() <= 40 ? key : key.substr(0, 40) + "...") + "\"";
}

// One row as read, before it is judged: each part may be missing.
struct RawRow {
    std::optional<std::string> key;
    size_t keyBytes = 0;
    std::optional<bool> isInt;
    std::optional<int64_t> i;
    std::optional<std::string> s;
    size_t sBytes = 0;
    bool hasText = false;  // a text or blob value is there (read or not)
};

// The value a row stands for, or why it is skipped.
std::optional<Value> Judge(const RawRow& r, std::string& why) {
    if (!r.key) {
        why = r.keyBytes ? "a key of " + std::to_string(r.keyBytes) + " bytes" : "no text key";
        return std::nullopt;
    }
    Value v;
    v.isInt = r.isInt.value_or(r.i.has_value() && !r.hasText);
    if (v.isInt) {
        if (!r.i) {
            why = Quoted(*r.key) + " has no integer value";
            return std::nullopt;
        }
        v.i = *r.i;
        return v;
    }
    if (!r.s) {
        why = r.hasText ? Quoted(*r.key) + " holds " + std::to_string(r.sBytes) +
                              " bytes, more than " + std::to_string(PlayerPrefs::kMaxStringBytes)
                        : Quoted(*r.key) + " has no text value";
        return std::nullopt;
    }
    v.s = *r.s;
    return v;
}

// A text cell of the prefs table through the blob interface, which tells its size without
// loading it: a value over `max` bytes is never read. Nullopt for a missing or long cell.
std::optional<std::string> ReadBounded(sqlite3* db, const char* column, sqlite3_int64 rowid,
                                       size_t max, size_t& bytes) {
    sqlite3_blob* blob = nullptr;
    std::optional<std::string> out;
    bytes = 0;
    if (sqlite3_blob_open(db, "main", "prefs", column, rowid, 0, &blob) == SQLITE_OK) {
        bytes = size_t(std::max(0, sqlite3_blob_bytes(blob)));
        if (bytes <= max) {
            std::string text(bytes, '\0');
            if (bytes == 0 || sqlite3_blob_read(blob, text.data(), int(bytes), 0) == SQLITE_OK)
                out = std::move(text);
        }
    }
    sqlite3_blob_close(blob);
    return out;
}

// A text cell of a stepped statement, already loaded; nullopt when over `max` bytes.
std::optional<std::string> Loaded(sqlite3_stmt* st, int col, size_t max, size_t& bytes) {
    const void* data = sqlite3_column_blob(st, col);
    bytes = size_t(sqlite3_column_bytes(st, col));
    if (bytes > max) return std::nullopt;
    return bytes ? std::string(static_cast<const char*>(data), bytes) : std::string();
}

// Which expression reads each part of a row: a column of the table, or NULL where it has none.
struct Columns {
    std::string key = "key", isInt = "is_int", ival = "ival", sval = "sval";
};

std::string Number(const std::string& column) {
    return "CASE WHEN typeof(" + column + ") IN ('integer', 'real') THEN " + column + " END";
}

// Reads the rows of the prefs table into `values`, one column per part: rowid (or NULL), key
// (or its type), is_int, ival, sval (or its type), skipping (with a warning) the ones without
// a usable key or value. `bounded` reads text through the blob interface (the table has
// rowids); otherwise text is measured once loaded, which is all a damaged table allows.
// SQLITE_DONE when every row was read, else the error that stopped the walk; the rows before
// it are kept.
int ReadRows(sqlite3* db, const std::string& path, const Columns& c, bool bounded, Values& values) {
    const std::string sql = bounded
                                ? "SELECT rowid, typeof(" + c.key + "), " + Number(c.isInt) + ", " +
                                      Number(c.ival) + ", typeof(" + c.sval + ") FROM prefs"
                                : "SELECT NULL, " + c.key + ", " + Number(c.isInt) + ", " +
                                      Number(c.ival) + ", " + c.sval + " FROM prefs";
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st);
        return rc;
    }
    auto isText = [](int type) { return type == SQLITE_TEXT || type == SQLITE_BLOB; };
    int skipped = 0;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        RawRow r;
        if (sqlite3_column_type(st, 2) != SQLITE_NULL) r.isInt = sqlite3_column_int64(st, 2) != 0;
        if (sqlite3_column_type(st, 3) != SQLITE_NULL) r.i = sqlite3_column_int64(st, 3);
        if (bounded) {
            const sqlite3_int64 rowid = sqlite3_column_int64(st, 0);
            auto type = [&](int col) {
                const unsigned char* t = sqlite3_column_text(st, col);
                return std::string(t ? reinterpret_cast<const char*>(t) : "");
            };
            if (type(1) == "text") r.key = ReadBounded(db, "key", rowid, kMaxKeyBytes, r.keyBytes);
            const std::string sType = type(4);
            r.hasText = sType == "text" || sType == "blob";
            if (r.hasText)
                r.s = ReadBounded(db, "sval", rowid, PlayerPrefs::kMaxStringBytes, r.sBytes);
        } else {
            if (isText(sqlite3_column_type(st, 1))) r.key = Loaded(st, 1, kMaxKeyBytes, r.keyBytes);
            r.hasText = isText(sqlite3_column_type(st, 4));
            if (r.hasText) r.s = Loaded(st, 4, PlayerPrefs::kMaxStringBytes, r.sBytes);
        }
        std::string why;
        if (std::optional<Value> v = Judge(r, why))
            values[*r.key] = std::move(*v);
        else if (++skipped <= kNamedSkips)
            Log::Warning("PlayerPrefs: skipped a row of " + path + ": " + why);
    }
    sqlite3_finalize(st);
    if (skipped > kNamedSkips)
        Log::Warning("PlayerPrefs: skipped " + std::to_string(skipped - kNamedSkips) +
                     " more unreadable rows of " + path);
    return rc;
}

// The column names of the prefs table; empty when it has none or they cannot be read.
std::set<std::string> ColumnsOf(sqlite3* db) {
    std::set<std::string> names;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            if (const unsigned char* n = sqlite3_column_text(st, 1))
                names.insert(reinterpret_cast<const char*>(n));
    sqlite3_finalize(st);
    return names;
}

enum class Check { Sound, Damaged, Unavailable };

// Opens the file and reads every entry. A file that is not a store of this shape is Damaged;
// a disk, folder or lock that refuses is Unavailable, with the reason in `why`.
Check OpenAndRead(const std::string& path, sqlite3** out, Values& values, std::string& why) {
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        why = Reason(db, rc);
        sqlite3_close(db);
        return Check::Unavailable;
    }
    sqlite3_busy_timeout(db, 2000);
    auto fail = [&](int code) {
        why = Reason(db, code);
        sqlite3_close(db);
        values.clear();
        return IsDamage(code) ? Check::Damaged : Check::Unavailable;
    };
    auto exec = [&](const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); };
    sqlite3_stmt* st = nullptr;
    if ((rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr)) != SQLITE_OK) {
        sqlite3_finalize(st);
        return fail(rc);
    }
    rc = sqlite3_step(st);
    const unsigned char* verdict = rc == SQLITE_ROW ? sqlite3_column_text(st, 0) : nullptr;
    const bool ok = verdict && std::string(reinterpret_cast<const char*>(verdict)) == "ok";
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) return fail(rc);
    if (!ok) return fail(SQLITE_CORRUPT);
    if ((rc = exec("PRAGMA journal_mode=DELETE")) != SQLITE_OK ||
        (rc = exec("PRAGMA synchronous=FULL")) != SQLITE_OK ||
        (rc = exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, is_int INTEGER NOT "
                   "NULL, ival INTEGER, sval TEXT)")) != SQLITE_OK)
        return fail(rc);
    const std::set<std::string> columns = ColumnsOf(db);
    for (const char* c : {"key", "is_int", "ival", "sval"})
        if (!columns.count(c)) return fail(SQLITE_ERROR);
    if ((rc = ReadRows(db, path, Columns{}, true, values)) != SQLITE_DONE) return fail(rc);
    *out = db;
    return Check::Sound;
}

// What can still be read from a damaged file: the rows of its prefs table whatever its
// columns (a key and a value, or ours), up to the first unreadable page.
Values Salvage(const std::string& path) {
    Values values;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        const std::set<std::string> has = ColumnsOf(db);
        auto pick = [&](const char* a, const char* b) {
            return has.count(a) ? a : has.count(b) ? b : "NULL";
        };
        if (has.count("key"))
            ReadRows(db, path,
                     {.key = "key",
                      .isInt = has.count("is_int") ? "is_int" : "NULL",
                      .ival = pick("ival", "value"),
                      .sval = pick("sval", "value")},
                     false, values);
    }
    sqlite3_close(db);
    return values;
}

bool Failed(Store& s, const std::string& why) {
    s.saveError = why;
    Log::Urgent("PlayerPrefs: save failed, the previous save is kept: " + why);
    return false;
}

void Put(const std::string& key, Value v) {
    Store& s = S();
    auto it = s.values.find(key);
    if (it != s.values.end() && it->second == v) return;
    s.values[key] = std::move(v);
    s.dirty.insert(key);
    s.deleted.erase(key);
}

}  // namespace

void PlayerPrefs::Open(const std::string& path) {
    Close();
    Store& s = S();
    s.path = path;
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::string why;
    const Check check = OpenAndRead(path, &s.db, s.values, why);
    if (check == Check::Sound) return;
    if (check == Check::Unavailable) {
        s.unavailable = why;
        Log::Error("PlayerPrefs: the store at " + path + " is unavailable (" + why +
                   "); progress will not be saved");
        return;
    }
    // A damaged file is kept for inspection under another name; play goes on with what could
    // be read from it, written at once into a fresh store.
    Values salvaged = Salvage(path);
    s.repaired = true;
    const std::string aside = path + ".damaged-" + std::to_string(std::time(nullptr));
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        s.unavailable = "the damaged save could not be moved aside";
        Log::Error("PlayerPrefs: " + path +
                   " was damaged and cannot be moved aside: " + ec.message());
    } else {
        std::filesystem::remove(path + "-journal", ec);
        Log::Warning("PlayerPrefs: " + path + " was damaged; moved aside to " + aside + " and " +
                     std::to_string(salvaged.size()) + " values recovered into a fresh store");
        if (OpenAndRead(path, &s.db, s.values, why) != Check::Sound) {
            s.unavailable = why;
            Log::Error("PlayerPrefs: cannot create a fresh store at " + path + " (" + why + ")");
        }
    }
    for (auto& [key, value] : salvaged) Put(key, std::move(value));
    if (s.db && !salvaged.empty()) Save();
    // The move aside lasts too where the folder lives in memory (the browser's), even when
    // nothing could be recovered to save.
    Application::FlushDataFolder();
}

void PlayerPrefs::Close() {
    Store& s = S();
    if (s.db) sqlite3_close(s.db);
    s = Store{};
}

const std::string& PlayerPrefs::Path() {
    return S().path;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Put(key, {.isInt = true, .i = value, .s = {}});
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return int(std::clamp<int64_t>(GetInt64(key, defaultValue), INT_MIN, INT_MAX));
}

int64_t PlayerPrefs::GetInt64(const std::string& key, int64_t defaultValue) {
    auto it = S().values.find(key);
    return it != S().values.end() && it->second.isInt ? it->second.i : defaultValue;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Put(key, {.isInt = false, .s = value});
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    auto it = S().values.find(key);
    return it != S().values.end() && !it->second.isInt ? it->second.s : defaultValue;
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return S().values.count(key) > 0;
}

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
    if (s.dirty.empty() && s.deleted.empty()) {
        s.saveError.clear();
        return true;
    }
    if (!s.db) return s.path.empty() || Failed(s, s.unavailable);
    int rc = sqlite3_exec(s.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Failed(s, Reason(s.db, rc));
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    if ((rc = sqlite3_prepare_v2(s.db,
                                 "INSERT OR REPLACE INTO prefs (key, is_int, ival, sval) "
                                 "VALUES (?, ?, ?, ?)",
                                 -1, &put, nullptr)) == SQLITE_OK)
        rc = sqlite3_prepare_v2(s.db, "DELETE FROM prefs WHERE key = ?", -1, &del, nullptr);
    for (auto it = s.dirty.begin(); rc == SQLITE_OK && it != s.dirty.end(); ++it) {
        const Value& v = s.values[*it];
        sqlite3_bind_text(put, 1, it->c_str(), int(it->size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(put, 2, v.isInt ? 1 : 0);
        sqlite3_bind_int64(put, 3, v.i);
        if (v.isInt)
            sqlite3_bind_null(put, 4);
        else
            sqlite3_bind_text(put, 4, v.s.c_str(), int(v.s.size()), SQLITE_TRANSIENT);
        if ((rc = sqlite3_step(put)) == SQLITE_DONE) rc = SQLITE_OK;
        sqlite3_reset(put);
    }
    for (auto it = s.deleted.begin(); rc == SQLITE_OK && it != s.deleted.end(); ++it) {
        sqlite3_bind_text(del, 1, it->c_str(), int(it->size()), SQLITE_TRANSIENT);
        if ((rc = sqlite3_step(del)) == SQLITE_DONE) rc = SQLITE_OK;
        sqlite3_reset(del);
    }
    sqlite3_finalize(put);
    sqlite3_finalize(del);
    if (rc == SQLITE_OK) rc = sqlite3_exec(s.db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        s.dirty.clear();
        s.deleted.clear();
        s.saveError.clear();
        Application::FlushDataFolder();
        return true;
    }
    const std::string why = Reason(s.db, rc);
    sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);
    return Failed(s, why);
}

const std::string& PlayerPrefs::SaveError() {
    return S().saveError;
}

bool PlayerPrefs::WasRepaired() {
    return S().repaired;
}

}  // namespace platform
