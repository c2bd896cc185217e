#pragma once
#include <optional>
#include <string>

#include "remote_config/remote_config_type.h"

namespace Korvex::RemoteConfig {

// One remote parameter: its key, type, default (as written in the asset) and current value.
struct RemoteConfigEntry {
    std::string key;
    RemoteConfigType type = RemoteConfigType::STRING;
    std::string defaultValue;  // surrounding blanks are ignored when parsed
    std::string value;         // "True"/"False", decimal digits, or the text

    bool IsValidDefaultValue() const;
    void SetValue(bool v) { value = v ? "True" : "False"; }
    void SetValue(int v) { value = std::to_string(v); }
    void SetValue(const std::string& v) { value = v; }

    // The trimmed, lower-cased text as a boolean ("true"/"false") or a 32-bit decimal integer.
    static std::optional<bool> ParseBool(const std::string& text);
    static std::optional<int> ParseInt(const std::string& text);
    static std::string Trim(const std::string& text);
};

}  // namespace Korvex::RemoteConfig
