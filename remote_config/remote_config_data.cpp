/*
 * Reads the list of remote-config entries from a JSON file, checks it and turns the default texts
 * into typed values. Load builds a separate object and passes its list through
 * IsValidRemoteConfigList before handing it over. It does not fill RemoteConfigDict:
 * SetDefaultValue does that and needs the list in place first.
 */
#include "remote_config/remote_config_data.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "platform/engine/log.h"

namespace Korvex::RemoteConfig {

// Rebuilds the dictionary from nothing, so a second call leaves no old keys behind. Each value
// goes into both the entry and the dictionary. A BOOL or INT default that cannot be parsed gets no
// key, and its entry keeps the value it had.
void RemoteConfigData::SetDefaultValue() {
    RemoteConfigDict = {};
    RemoteConfigDict.reserve(RemoteConfigList.size());
    for (RemoteConfigEntry& e : RemoteConfigList) {
        switch (e.type) {
            case RemoteConfigType::BOOL:
                if (auto b = RemoteConfigEntry::ParseBool(e.defaultValue)) {
                    e.SetValue(*b);
                    RemoteConfigDict.emplace(e.key, *b);
                }
                break;
            case RemoteConfigType::INT:
                if (auto i = RemoteConfigEntry::ParseInt(e.defaultValue)) {
                    e.SetValue(*i);
                    RemoteConfigDict.emplace(e.key, *i);
                }
                break;
            case RemoteConfigType::STRING: {
                const std::string v = RemoteConfigEntry::Trim(e.defaultValue);
                e.SetValue(v);
                RemoteConfigDict.emplace(e.key, v);
                break;
            }
        }
    }
}

// Stops at the first bad element and names it in message, counting from 0. A null or empty list is
// valid and leaves message as it was.
bool RemoteConfigData::IsValidRemoteConfigList(const std::vector<RemoteConfigEntry>* list,
                                               std::string& message) {
    if (!list || list->empty()) return true;
    std::unordered_set<std::string> seen;
    for (size_t n = 0; n < list->size(); ++n) {
        const RemoteConfigEntry& e = (*list)[n];
        const std::string at = "element " + std::to_string(n) + " : ";
        if (RemoteConfigEntry::Trim(e.key).empty() ||
            RemoteConfigEntry::Trim(e.defaultValue).empty()) {
            message = at + "name or default value MUST NOT EMPTY";
            return false;
        }
        if (!e.IsValidDefaultValue()) {
            message = at + "default value IS INVALID";
            return false;
        }
        // insert yields false when the key is already present, so one call both tests and records
        // it.
        if (!seen.insert(e.key).second) {
            message = at + "Key is already existed";
            return false;
        }
    }
    message.clear();
    return true;
}

// Failures are logged with the path, and out is written only at the very end, so a failed load
// leaves the caller's data unchanged.
bool RemoteConfigData::Load(const std::string& path, RemoteConfigData& out) {
    const auto fail = [&](const std::string& what) {
        platform::Log::Error(path + ": " + what);
        return false;
    };
    std::ifstream in(path);
    if (!in) return fail("cannot be read");
    // The last argument turns exceptions off; broken JSON comes back as a discarded value, tested
    // on the next line.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("is not a JSON object");
    RemoteConfigData data;
    // Both top-level fields may be absent, and the new object's own initial value then stays.
    if (auto it = j.find("isGetRemoteConfig"); it != j.end()) {
        if (!it->is_boolean()) return fail("field \"isGetRemoteConfig\" must be true or false");
        data.isGetRemoteConfig = it->get<bool>();
    }
    if (auto it = j.find("RemoteConfigList"); it != j.end()) {
        if (!it->is_array()) return fail("field \"RemoteConfigList\" must be a list");
        for (size_t i = 0; i < it->size(); ++i) {
            const nlohmann::json& e = (*it)[i];
            // The quote opened here is closed by the messages below, so a member name fits inside
            // it, as in "RemoteConfigList[2].type".
            const std::string at = "field \"RemoteConfigList[" + std::to_string(i) + "]";
            if (!e.is_object()) return fail(at + "\" must be an object");
            RemoteConfigEntry entry;
            // contains has to come before the index, because operator[] on a const json requires
            // the key to exist.
            for (const char* k : {"key", "defaultValue"})
                if (!e.contains(k) || !e[k].is_string())
                    return fail(at + "." + k + "\" must be a string");
            entry.key = e["key"];
            entry.defaultValue = e["defaultValue"];
            // A missing or non-text type becomes an empty string and so ends in the same error as
            // an unknown name.
            const std::string type =
                e.contains("type") && e["type"].is_string() ? e["type"].get<std::string>() : "";
            if (type == "BOOL")
                entry.type = RemoteConfigType::BOOL;
            else if (type == "INT")
                entry.type = RemoteConfigType::INT;
            else if (type == "STRING")
                entry.type = RemoteConfigType::STRING;
            else
                return fail(at + ".type\" must be BOOL, INT or STRING");
            data.RemoteConfigList.push_back(std::move(entry));
        }
    }
    std::string message;
    if (!IsValidRemoteConfigList(&data.RemoteConfigList, message))
        return fail("field \"RemoteConfigList\": " + message);
    out = std::move(data);
    return true;
}

}  // namespace Korvex::RemoteConfig
