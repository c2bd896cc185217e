/*
 * Reads JSON text into typed values and keeps the first thing wrong with it. LoadFile passes the
 * file's bytes to Parse, and the resulting document is then queried by key. The keyed getters
 * reach their value through Field, which hands out null once error_ is set, and they turn that
 * null into a default. A caller can therefore read a whole row without checks, but must test ok()
 * before using the values.
 */
#include "game/flow/data/data_reader.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace game {

bool DataReader::LoadFile(const std::filesystem::path& path, Json& out) {
    // Binary mode keeps the bytes as they are on disk, so the byte position in a syntax message
    // matches the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail("(file)", "cannot be read at " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), out);
}

bool DataReader::Parse(std::string_view text, Json& out) {
    // With exceptions off, bad syntax yields a discarded value instead of a throw.
    out = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (out.is_discarded()) {
        // The plain parse gives no position; a second pass with a SAX handler finds it.
        struct Where : nlohmann::json_sax<Json> {
            std::string message;
            bool null() override { return true; }
            bool boolean(bool) override { return true; }
            bool number_integer(number_integer_t) override { return true; }
            bool number_unsigned(number_unsigned_t) override { return true; }
            bool number_float(number_float_t, const string_t&) override { return true; }
            bool string(string_t&) override { return true; }
            bool binary(binary_t&) override { return true; }
            bool start_object(std::size_t) override { return true; }
            bool key(string_t&) override { return true; }
            bool end_object() override { return true; }
            bool start_array(std::size_t) override { return true; }
            bool end_array() override { return true; }
            // Returning false ends the second pass here, so the message describes the first syntax
            // error; the other handlers return true just to keep the scan going.
            bool parse_error(std::size_t position, const std::string&,
                             const nlohmann::detail::exception& ex) override {
                message = fmt::format("not valid JSON at byte {}: {}", position, ex.what());
                return false;
            }
        } where;
        Json::sax_parse(text, &where);
        return Fail("(file)", where.message.empty() ? "not valid JSON" : where.message);
    }
    if (!out.is_object()) return Fail("(file)", "the top level must be a JSON object");
    return true;
}

bool DataReader::Fail(std::string_view field, std::string_view what) {
    if (error_.empty()) error_ = fmt::format("{}: {}: {}", file_, field, what);
    return false;
}

std::string DataReader::Join(std::string_view path, std::string_view key) {
    // Top-level fields come with an empty path and get no leading dot: "" and "Hp" give "Hp",
    // while "rawEnemys[3]" and "Hp" give "rawEnemys[3].Hp".
    if (path.empty()) return std::string(key);
    return fmt::format("{}.{}", path, key);
}

std::string DataReader::Index(std::string_view path, size_t i) {
    return fmt::format("{}[{}]", path, i);
}

// Only asks: an absent key is no fault here, and a key whose value is null counts as present.
bool DataReader::Has(const Json& obj, std::string_view key) const {
    return obj.is_object() && obj.contains(key);
}

const DataReader::Json* DataReader::Field(const Json& obj, std::string_view path,
                                          std::string_view key) {
    // This gate makes a fault stick: after one, the keyed getters receive null and fall back to
    // their defaults.
    if (!ok()) return nullptr;
    if (!obj.is_object()) {
        Fail(path.empty() ? "(file)" : path, "expected an object");
        return nullptr;
    }
    const auto it = obj.find(key);
    if (it == obj.end()) {
        Fail(Join(path, key), "missing");
        return nullptr;
    }
    // Points into the caller's document, so it is valid only while that document lives unchanged.
    return &*it;
}

const DataReader::Json* DataReader::Object(const Json& obj, std::string_view path,
                                           std::string_view key) {
    const Json* v = Field(obj, path, key);
    if (v && !v->is_object()) {
        Fail(Join(path, key), "expected an object");
        return nullptr;
    }
    return v;
}

const DataReader::Json* DataReader::Array(const Json& obj, std::string_view path,
                                          std::string_view key) {
    const Json* v = Field(obj, path, key);
    if (v && !v->is_array()) {
        Fail(Join(path, key), "expected a list");
        return nullptr;
    }
    return v;
}

int DataReader::Int(const Json& obj, std::string_view path, std::string_view key, int min,
                    int max) {
    const Json* v = Field(obj, path, key);
    // The fallback is the value nearest zero inside the range: 1..3600 gives 1, 0..1000 gives 0
    // and -9..-2 gives -2.
    const int fallback = min > 0 ? min : (max < 0 ? max : 0);
    if (!v) return fallback;
    if (!v->is_number_integer()) {
        Fail(Join(path, key), "expected a whole number");
        return fallback;
    }
    // Unsigned values above INT64_MAX are capped there, since a plain cast would turn them
    // negative; the cap is still far above any int max, so the range check rejects them.
    const int64_t n = v->is_number_unsigned()
                          ? static_cast<int64_t>(std::min<uint64_t>(v->get<uint64_t>(), INT64_MAX))
                          : v->get<int64_t>();
    if (n < min || n > max) {
        Fail(Join(path, key), fmt::format("{} is outside {}..{}", n, min, max));
        return fallback;
    }
    return static_cast<int>(n);
}

float DataReader::Float(const Json& obj, std::string_view path, std::string_view key, float min,
                        float max) {
    const Json* v = Field(obj, path, key);
    const float fallback = min > 0 ? min : (max < 0 ? max : 0.f);
    if (!v) return fallback;
    if (!v->is_number()) {
        Fail(Join(path, key), "expected a number");
        return fallback;
    }
    const double d = v->get<double>();
    // Tested as double before narrowing, so 1e300 is reported instead of being converted to a
    // float that cannot hold it.
    if (!std::isfinite(d) || d < min || d > max) {
        Fail(Join(path, key), fmt::format("{} is outside {}..{}", d, min, max));
        return fallback;
    }
    return static_cast<float>(d);
}

bool DataReader::Bool(const Json& obj, std::string_view path, std::string_view key) {
    const Json* v = Field(obj, path, key);
    // False also comes back after a fault, so only ok() tells the two apart.
    if (!v) return false;
    if (!v->is_boolean()) {
        Fail(Join(path, key), "expected true or false");
        return false;
    }
    return v->get<bool>();
}

std::string DataReader::String(const Json& obj, std::string_view path, std::string_view key,
                               bool allowEmpty) {
    const Json* v = Field(obj, path, key);
    if (!v) return {};
    if (!v->is_string()) {
        Fail(Join(path, key), "expected a text");
        return {};
    }
    const auto& s = v->get_ref<const std::string&>();
    if (s.empty() && !allowEmpty) {
        Fail(Join(path, key), "must not be empty");
        return {};
    }
    return s;
}

glm::vec3 DataReader::Vec3(const Json& obj, std::string_view path, std::string_view key) {
    const Json* v = Field(obj, path, key);
    return v ? Vec3Value(*v, Join(path, key)) : glm::vec3(0.f);
}

glm::vec3 DataReader::Vec3Value(const Json& v, std::string_view path) {
    // Parsers can call this directly with a value, bypassing the check in Field, so it tests for
    // an earlier fault itself.
    if (!ok()) return glm::vec3(0.f);
    // Content coordinates stay far inside float range; a huge value is a typo, not a place.
    constexpr double kLimit = 1e6;
    glm::vec3 out(0.f);
    bool good = v.is_array() && v.size() == 3;
    for (size_t i = 0; good && i < 3; ++i) {
        // A non-number becomes NAN, which the finite test below rejects.
        const double d = v[i].is_number() ? v[i].get<double>() : NAN;
        if (!std::isfinite(d) || std::fabs(d) > kLimit)
            good = false;
        else
            out[static_cast<int>(i)] = static_cast<float>(d);
    }
    if (!good) {
        Fail(path, "expected [x, y, z] of numbers");
        return glm::vec3(0.f);
    }
    return out;
}

glm::vec3 DataReader::Color(const Json& obj, std::string_view path, std::string_view key) {
    const std::string s = String(obj, path, key);
    // Catches a fault String has just recorded as well as an older one, and answers mid grey.
    if (!ok()) return glm::vec3(0.5f);
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    bool good = s.size() == 7 && s[0] == '#';
    glm::vec3 out(0.f);
    for (int i = 0; good && i < 3; ++i) {
        // Digits pair up from index 1: "#ff8000" gives 255, 128 and 0, hence 1.0, about 0.502 and
        // 0.0. The length test above keeps index 6 in bounds.
        const int hi = hex(s[1 + 2 * i]), lo = hex(s[2 + 2 * i]);
        if (hi < 0 || lo < 0)
            good = false;
        else
            out[i] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    if (!good) {
        Fail(Join(path, key), "\"" + s + "\" is not a colour \"#rrggbb\"");
        return glm::vec3(0.5f);
    }
    return out;
}

}  // namespace game
