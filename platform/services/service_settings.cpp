/*
 * Reads typed settings from three layers: the caller's fallback, the JSON field and the
 * environment variable, where a later layer replaces an earlier one if its value is accepted. Load
 * and FromJson leave object_ an empty object when the input is unusable, so lookups still work and
 * give the fallback. The getters send rejected values to Fail, which logs and collects them, so
 * errors() gives the full result only after the fields have been read.
 */
#include "platform/services/service_settings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>

#include "platform/engine/log.h"

namespace platform {

// The casts to unsigned char are needed because isspace is undefined for negative values other
// than EOF. Text made only of blanks moves b up to e and gives an empty string.
std::string TrimSpace(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

namespace {

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

ServiceSettings ServiceSettings::Load(const std::string& path, std::string envPrefix) {
    ServiceSettings s;
    // Set before the file is opened, so environment overrides work even when there is no file.
    s.prefix_ = std::move(envPrefix);
    s.source_ = path;
    std::ifstream in(path);
    if (!in) return s;
    // With exceptions switched off, a syntax error gives a discarded value; the check below
    // catches it along with valid JSON of another type, such as [1, 2].
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        s.Fail(path, "", "is not a JSON object");
        return s;
    }
    s.object_ = std::move(j);
    return s;
}

ServiceSettings ServiceSettings::FromJson(nlohmann::json object, std::string envPrefix,
                                          std::string source) {
    ServiceSettings s;
    s.prefix_ = std::move(envPrefix);
    s.source_ = std::move(source);
    if (object.is_object())
        s.object_ = std::move(object);
    else
        s.Fail(s.source_, "", "is not a JSON object");
    return s;
}

const char* ServiceSettings::Env(const std::string& key) const {
    // An empty prefix turns overrides off; without this a key "path" would read the variable PATH.
    if (prefix_.empty()) return nullptr;
    std::string name = prefix_;
    for (char c : key) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return std::getenv(name.c_str());
}

void ServiceSettings::Fail(const std::string& where, const std::string& key,
                           const std::string& what) {
    std::string line = where;
    if (!key.empty()) line += ": field \"" + key + "\"";
    line += " " + what;
    errors_.push_back(line);
    Log::Error(line);
}

// File and environment are checked separately. With a range of 0 to 1 and fallback 0.5, a file
// value of 2 is reported and v stays 0.5, yet an environment value of 0.8 still applies. A bad
// environment value leaves the file's value in place.
double ServiceSettings::Number(const std::string& key, double fallback, double min, double max) {
    const std::string range =
        "a number from " + nlohmann::json(min).dump() + " to " + nlohmann::json(max).dump();
    double v = fallback;
    if (auto it = object_.find(key); it != object_.end()) {
        if (!it->is_number() || it->get<double>() < min || it->get<double>() > max)
            Fail(source_, key, "must be " + range);
        else
            v = it->get<double>();
    }
    if (const char* env = Env(key)) {
        const std::string text = TrimSpace(env);
        char* end = nullptr;
        const double d = std::strtod(text.c_str(), &end);
        // A non-empty rest at end rejects text such as "0.5x". Empty text needs its own test, as
        // its end is '\0' too, and the negated range test also rejects NaN.
        if (text.empty() || *end != '\0' || !(d >= min && d <= max))
            Fail("environment " + prefix_, key, "must be " + range);
        else
            v = d;
    }
    return v;
}

bool ServiceSettings::Bool(const std::string& key, bool fallback) {
    bool v = fallback;
    if (auto it = object_.find(key); it != object_.end()) {
        if (!it->is_boolean())
            Fail(source_, key, "must be true or false");
        else
            v = it->get<bool>();
    }
    if (const char* env = Env(key)) {
        const std::string text = Lower(TrimSpace(env));
        if (text == "1" || text == "true")
            v = true;
        else if (text == "0" || text == "false")
            v = false;
        else
            Fail("environment " + prefix_, key, "must be true, false, 1 or 0");
    }
    return v;
}

std::string ServiceSettings::String(const std::string& key, const std::string& fallback) {
    std::string v = fallback;
    if (auto it = object_.find(key); it != object_.end()) {
        if (!it->is_string())
            Fail(source_, key, "must be a string");
        else
            v = it->get<std::string>();
    }
    // Taken as it stands, untrimmed; a variable set to nothing also replaces the file's value.
    if (const char* env = Env(key)) v = env;
    return v;
}

std::string ServiceSettings::Choice(const std::string& key, const std::string& fallback,
                                    const std::vector<std::string>& choices) {
    std::string list;
    for (auto& c : choices) list += (list.empty() ? "" : ", ") + c;
    // The match is exact, so "Error" is refused where "error" is a choice.
    const auto valid = [&](const std::string& s) {
        return std::find(choices.begin(), choices.end(), s) != choices.end();
    };
    std::string v = fallback;
    if (auto it = object_.find(key); it != object_.end()) {
        if (!it->is_string() || !valid(it->get<std::string>()))
            Fail(source_, key, "must be one of: " + list);
        else
            v = it->get<std::string>();
    }
    if (const char* env = Env(key)) {
        if (!valid(env))
            Fail("environment " + prefix_, key, "must be one of: " + list);
        else
            v = env;
    }
    return v;
}

}  // namespace platform
