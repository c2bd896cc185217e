/*
 * Turns the text of an entry's default into a typed value and judges whether that text fits the
 * entry's declared type; both parsers trim and lower-case first and return an empty optional for
 * text they cannot read.
 */
#include "remote_config/remote_config_entry.h"

#include <cctype>
#include <charconv>

#include "platform/services/service_settings.h"

namespace Korvex::RemoteConfig {

std::string RemoteConfigEntry::Trim(const std::string& s) {
    return platform::TrimSpace(s);
}

namespace {
std::string Lower(std::string s) {
    // std::tolower is undefined for negative char values, hence the cast to unsigned char.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

std::optional<bool> RemoteConfigEntry::ParseBool(const std::string& text) {
    const std::string t = Lower(Trim(text));
    if (t == "true") return true;
    if (t == "false") return false;
    return std::nullopt;
}

std::optional<int> RemoteConfigEntry::ParseInt(const std::string& text) {
    std::string t = Lower(Trim(text));
    // from_chars accepts a minus but no plus, so "+12" is cut to "12" here.
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    if (t.empty() || t[0] == '+') return std::nullopt;
    int v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole text must be used up: "12" gives 12, "12a" stops early and is refused, and
    // "3000000000" does not fit an int and sets ec.
    if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return v;
}

bool RemoteConfigEntry::IsValidDefaultValue() const {
    if (Trim(defaultValue).empty() && type != RemoteConfigType::STRING) return false;
    switch (type) {
        case RemoteConfigType::BOOL:
            return ParseBool(defaultValue).has_value();
        case RemoteConfigType::INT:
            return ParseInt(defaultValue).has_value();
        case RemoteConfigType::STRING:
            return true;
    }
    return false;
}

}  // namespace Korvex::RemoteConfig
