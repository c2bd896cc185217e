#pragma once
#include <cstdint>
#include <filesystem>
#include <glm/vec3.hpp>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>

#include "game/flow/data/game_enums.h"

namespace game {

// Reads typed fields out of one JSON content file and keeps the first fault as one message
// "<file>: <field>: <what is wrong>". After a fault every read returns a default, so a parser
// can read on and check ok() once at the end. Lives for the load of one file.
class DataReader {
  public:
    using Json = nlohmann::json;

    // `file` is how messages name the file, e.g. "data/level_table.json".
    explicit DataReader(std::string file) : file_(std::move(file)) {}

    // Reads and parses `path` into `out`; a missing file or bad syntax is a fault.
    bool LoadFile(const std::filesystem::path& path, Json& out);
    bool Parse(std::string_view text, Json& out);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& file() const { return file_; }
    // Records a fault unless one is already recorded; always returns false.
    bool Fail(std::string_view field, std::string_view what);

    // "a.b" and "a[3]": the field names used in messages.
    static std::string Join(std::string_view path, std::string_view key);
    static std::string Index(std::string_view path, size_t i);

    // Field `key` of the object `obj` (named `path`). Missing or mistyped fields are faults.
    const Json* Object(const Json& obj, std::string_view path, std::string_view key);
    const Json* Array(const Json& obj, std::string_view path, std::string_view key);
    // Calls `row(entry, path, index)` for each entry of the top-level list `key` while no fault.
    template <class F>
    void Rows(const Json& doc, std::string_view key, F&& row) {
        const Json* list = Array(doc, "", key);
        if (!list) return;
        for (size_t i = 0; i < list->size() && ok(); ++i) row((*list)[i], Index(key, i), i);
    }
    bool Has(const Json& obj, std::string_view key) const;
    int Int(const Json& obj, std::string_view path, std::string_view key,
            int min = std::numeric_limits<int>::min(), int max = std::numeric_limits<int>::max());
    float Float(const Json& obj, std::string_view path, std::string_view key,
                float min = -std::numeric_limits<float>::max(),
                float max = std::numeric_limits<float>::max());
    bool Bool(const Json& obj, std::string_view path, std::string_view key);
    // A string; empty strings are faults unless allowEmpty.
    std::string String(const Json& obj, std::string_view path, std::string_view key,
                       bool allowEmpty = false);
    // [x, y, z] of finite numbers.
    glm::vec3 Vec3(const Json& obj, std::string_view path, std::string_view key);
    // The value `v` (named `path`) as [x, y, z].
    glm::vec3 Vec3Value(const Json& v, std::string_view path);
    // "#rrggbb" as linear 0..1 floats.
    glm::vec3 Color(const Json& obj, std::string_view path, std::string_view key);

    // The value `v` (named `path`) as a member name of E.
    template <class E>
    E EnumValue(const Json& v, std::string_view path) {
        if (!v.is_string()) {
            Fail(path, "expected the name of a " + TypeName<E>() + " member");
            return E{};
        }
        return EnumText<E>(v.get_ref<const std::string&>(), path);
    }
    template <class E>
    E Enum(const Json& obj, std::string_view path, std::string_view key) {
        const Json* v = Field(obj, path, key);
        return v ? EnumValue<E>(*v, Join(path, key)) : E{};
    }
    template <class E>
    E EnumText(const std::string& text, std::string_view path) {
        if (auto e = ParseEnum<E>(text)) return *e;
        Fail(path, "\"" + text + "\" is not a " + TypeName<E>() + " member (one of " +
                       MemberList<E>() + ")");
        return E{};
    }

    // An object keyed by member names of K, each value read by `readValue(json, path)`.
    // With requireAll every member of K must be a key.
    template <class K, class V, class F>
    void Dict(const Json& obj, std::string_view path, std::string_view key, std::map<K, V>& out,
              F&& readValue, bool requireAll) {
        const Json* d = Object(obj, path, key);
        if (!d) return;
        const std::string dpath = Join(path, key);
        out.clear();
        for (auto it = d->begin(); it != d->end() && ok(); ++it) {
            const K k = EnumText<K>(it.key(), dpath);
            if (!ok()) return;
            out[k] = readValue(it.value(), Join(dpath, it.key()));
        }
        if (!requireAll || !ok()) return;
        for (int i = 0; i < EnumCount<K>(); ++i)
            if (!out.count(static_cast<K>(i))) {
                Fail(Join(dpath, EnumName(static_cast<K>(i))), "missing");
                return;
            }
    }

  private:
    const Json* Field(const Json& obj, std::string_view path, std::string_view key);
    template <class E>
    static std::string TypeName();
    template <class E>
    static std::string MemberList() {
        std::string s;
        for (auto n : EnumNames<E>::kNames) {
            if (!s.empty()) s += ", ";
            s += n;
        }
        return s;
    }

    std::string file_;
    std::string error_;
};

template <class E>
std::string DataReader::TypeName() {
    // The enum's own name, for messages.
    if constexpr (std::is_same_v<E, GameType>)
        return "GameType";
    else if constexpr (std::is_same_v<E, ModeType>)
        return "ModeType";
    else if constexpr (std::is_same_v<E, WeaponType>)
        return "WeaponType";
    else if constexpr (std::is_same_v<E, Rifle>)
        return "Rifle";
    else if constexpr (std::is_same_v<E, Pistol>)
        return "Pistol";
    else if constexpr (std::is_same_v<E, EnemyType>)
        return "EnemyType";
    else if constexpr (std::is_same_v<E, BuyType>)
        return "BuyType";
    else if constexpr (std::is_same_v<E, RewardType>)
        return "RewardType";
    else if constexpr (std::is_same_v<E, SkyType>)
        return "SkyType";
    else if constexpr (std::is_same_v<E, BotSkin>)
        return "BotSkin";
    else if constexpr (std::is_same_v<E, EffectType>)
        return "EffectType";
    else if constexpr (std::is_same_v<E, VibraType>)
        return "VibraType";
    else
        return "kind";
}

}  // namespace game
