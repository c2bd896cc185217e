#pragma once
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "remote_config/remote_config_entry.h"

namespace Korvex::RemoteConfig {

// A parameter's typed value: BOOL entries hold a bool, INT entries an int, STRING a string.
using RemoteConfigValue = std::variant<bool, int, std::string>;

// The remote-configuration asset: whether to fetch at all, the parameters with their
// defaults, and at run time the typed values by key.
class RemoteConfigData {
  public:
    bool isGetRemoteConfig = false;
    std::vector<RemoteConfigEntry> RemoteConfigList;
    std::unordered_map<std::string, RemoteConfigValue> RemoteConfigDict;

    // Builds RemoteConfigDict from the defaults; a default that does not parse gets no entry.
    void SetDefaultValue();
    // Checks the list as it is edited; on the first problem `message` names the zero-based
    // element. An empty or missing list is valid and leaves `message` as it was.
    static bool IsValidRemoteConfigList(const std::vector<RemoteConfigEntry>* list,
                                        std::string& message);
    // Reads the asset from a JSON file and validates it; false with an error line naming the
    // file and field when it is bad.
    static bool Load(const std::string& path, RemoteConfigData& out);
};

}  // namespace Korvex::RemoteConfig
