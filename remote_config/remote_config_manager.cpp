/*
 * Fills the parameter table in two steps and answers typed lookups from it. A coroutine started by
 * Init waits for analytics, puts the defaults in the table, then either creates the fetch module
 * or marks the fetch finished. When the module reports success through OnRemoteConfigFetched, its
 * values overwrite the defaults in both the entry list and the table. The getters read only the
 * table, so they work the same way on defaults and on fetched values.
 */
#include "remote_config/remote_config_manager.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "remote_config/firebase_remote_config.h"
#include "tracking/tracking_manager.h"

namespace Korvex::RemoteConfig {

using platform::Log;

void RemoteConfigManager::Init() {
    StartCoroutine(IeStart());
}

platform::Routine RemoteConfigManager::IeStart() {
    // The instance is looked up again on each check, and a null one just means waiting longer, so
    // the tracking manager may be created later than this one.
    co_await platform::WaitUntil([] {
        Tracking::TrackingManager* t = Tracking::TrackingManager::Instance();
        return t && t->firebase_init;
    });
    remoteConfigData.SetDefaultValue();
    if (remoteConfigData.isGetRemoteConfig) {
        // Set before Init, so a status the module writes during Init is not overwritten
        // afterwards.
        _fetchStatus = RemoteFetchStatus::Fetching;
        remoteConfigModule.Reset(std::make_unique<FirebaseRemoteConfig>(this));
        remoteConfigModule->Init();
    } else {
        _fetchStatus = RemoteFetchStatus::FetchFinish;
        isFetchSuccess = true;
    }
}

template <class V>
V RemoteConfigManager::Get(const std::string& remoteParam, const char* typeName) const {
    auto it = remoteConfigData.RemoteConfigDict.find(remoteParam);
    if (it == remoteConfigData.RemoteConfigDict.end()) {
        Log::Error("REMOTE CONFIG : cannot find parameter : " + remoteParam);
        return V{};
    }
    // get_if gives null when another type is stored, so GetInt on a BOOL key logs an error and
    // returns 0; nothing is converted.
    if (const V* v = std::get_if<V>(&it->second)) return *v;
    // Asking with the wrong getter is a caller error; report it instead of failing later.
    Log::Error("REMOTE CONFIG : parameter " + remoteParam + " is not of type " + typeName);
    return V{};
}

int RemoteConfigManager::GetInt(const std::string& remoteParam) const {
    return Get<int>(remoteParam, "INT");
}
bool RemoteConfigManager::GetBool(const std::string& remoteParam) const {
    return Get<bool>(remoteParam, "BOOL");
}
std::string RemoteConfigManager::GetString(const std::string& remoteParam) const {
    return Get<std::string>(remoteParam, "STRING");
}

// After a failed fetch the loop is skipped and the table keeps its defaults. Storing each value by
// the entry's type keeps the matching getter working, and operator[] adds a key whose default did
// not parse.
void RemoteConfigManager::OnRemoteConfigFetched(bool isSuccess) {
    if (isSuccess && remoteConfigModule) {
        for (RemoteConfigEntry& e : remoteConfigData.RemoteConfigList) {
            switch (e.type) {
                case RemoteConfigType::BOOL: {
                    const bool v = GetAndTrackBool(e.key);
                    e.SetValue(v);
                    remoteConfigData.RemoteConfigDict[e.key] = v;
                    break;
                }
                case RemoteConfigType::INT: {
                    const int v = GetAndTrackInt(e.key);
                    e.SetValue(v);
                    remoteConfigData.RemoteConfigDict[e.key] = v;
                    break;
                }
                case RemoteConfigType::STRING: {
                    const std::string v = GetAndTrackString(e.key);
                    e.SetValue(v);
                    remoteConfigData.RemoteConfigDict[e.key] = v;
                    break;
                }
            }
        }
    }
    isFetchSuccess = true;
    Log::Info(std::string("RemoteConfig Fetched ") + (isFetchSuccess ? "True" : "False"));
}

// Needs remoteConfigModule to be set; OnRemoteConfigFetched tests that before its loop.
int RemoteConfigManager::GetAndTrackInt(const std::string& remoteParam) {
    const int v = remoteConfigModule->GetIntValue(remoteParam);
    Log::Info("<color=cyan>" + remoteParam + " = " + std::to_string(v) + "</color>");
    return v;
}

bool RemoteConfigManager::GetAndTrackBool(const std::string& remoteParam) {
    const bool v = remoteConfigModule->GetBoolValue(remoteParam);
    Log::Info("<color=cyan>" + remoteParam + " = " + (v ? "True" : "False") + "</color>");
    return v;
}

std::string RemoteConfigManager::GetAndTrackString(const std::string& remoteParam) {
    const std::string v = remoteConfigModule->GetStringValue(remoteParam);
    Log::Info("<color=cyan>" + remoteParam + " = " + v + "</color>");
    return v;
}

bool RegisterTemplates(const std::string& dataDir) {
    RemoteConfigData data;
    const bool ok = RemoteConfigData::Load(dataDir + "/remote_config_defaults.json", data);
    // The lambda holds its own copy of the data, so it can run after this call returns, and each
    // manager it builds gets a separate copy. The template is registered even when Load fails; the
    // caller learns of that from the result.
    platform::Resources::RegisterPrefab("RemoteConfigManager", [data] {
        platform::GameObject* go = platform::GameObject::Create("RemoteConfigManager");
        go->AddComponent<RemoteConfigManager>()->remoteConfigData = data;
        return go;
    });
    return ok;
}

}  // namespace Korvex::RemoteConfig
