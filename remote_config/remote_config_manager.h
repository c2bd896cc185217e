#pragma once
#include <string>

#include "core/singleton.h"
#include "platform/engine/routine.h"
#include "remote_config/i_remote_config.h"
#include "remote_config/remote_config_data.h"
#include "remote_config/remote_config_fetched.h"
#include "remote_config/remote_config_type.h"
#include "tracking/unique_slot.h"

namespace Korvex::RemoteConfig {

// Typed remote parameters with asset defaults. Once analytics reports its platform ready it
// parses the defaults and, when fetching is on, fetches the remote values once; FetchStatus
// reaches FetchFinish whatever the fetch's outcome. Persistent; created second at start-up.
class RemoteConfigManager : public Core::Runtime::Singleton::Singleton<RemoteConfigManager> {
  public:
    static constexpr Core::Runtime::Singleton::SingletonAttribute kSingleton{"RemoteConfigManager",
                                                                             true};
    int ExecutionOrder() const override { return -4999; }

    RemoteFetchStatus FetchStatus() const { return _fetchStatus; }
    // Written by the module when its fetch is over.
    void SetFetchStatus(RemoteFetchStatus s) { _fetchStatus = s; }

    // The values are usable (fetch over, whatever its outcome, or fetching off).
    bool isFetchSuccess = false;
    // The asset (data, assets/data/remote_config_defaults.json).
    RemoteConfigData remoteConfigData;
    RemoteConfigFetched _remoteConfigFetchedEvent;
    Tracking::UniqueSlot<IRemoteConfig> remoteConfigModule;

    // Missing key: the error "REMOTE CONFIG : cannot find parameter : <key>" and 0 / false / "".
    int GetInt(const std::string& remoteParam) const;
    bool GetBool(const std::string& remoteParam) const;
    std::string GetString(const std::string& remoteParam) const;

    // Called by the module when the fetch is over.
    void OnRemoteConfigFetched(bool isSuccess);
    // Reads through the module and writes a debug line with key and value.
    int GetAndTrackInt(const std::string& remoteParam);
    bool GetAndTrackBool(const std::string& remoteParam);
    std::string GetAndTrackString(const std::string& remoteParam);

  protected:
    void Init() override;

  private:
    platform::Routine IeStart();
    template <class V>
    V Get(const std::string& remoteParam, const char* typeName) const;

    RemoteFetchStatus _fetchStatus = RemoteFetchStatus::NotFetch;
};

// Registers the "RemoteConfigManager" template with the asset read from
// `dataDir`/remote_config_defaults.json. False, with an error naming the file and field, when
// the asset is bad.
bool RegisterTemplates(const std::string& dataDir);

}  // namespace Korvex::RemoteConfig
