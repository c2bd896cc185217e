/*
 * Runs remote config as a chain of callbacks: Init sets the defaults, their callback may start the
 * fetch, and OnFetchComplete goes on to activation if the service reports success. A fetch ends
 * with SetFetchStatus and then OnRemoteConfigFetched on the manager, with true after activation
 * and false otherwise. The callbacks hold a weak_ptr to self_, which expires with this object, so
 * a late one returns without touching it. The getters ask the service directly and keep no values
 * here.
 */
#include "remote_config/firebase_remote_config.h"

#include <ctime>
#include <map>

#include "platform/engine/log.h"
#include "platform/services/remote_config_service.h"
#include "remote_config/remote_config_manager.h"

namespace Korvex::RemoteConfig {

using platform::Log;
using platform::RemoteConfigService;

namespace {

// The text takes 19 characters and a terminator for a four-digit year, which fits the buffer.
// localtime_r fills the caller's tm, where localtime would use a shared one.
std::string FormatTime(std::chrono::system_clock::time_point t) {
    const std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    localtime_r(&tt, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
    return buf;
}

}  // namespace

// self_ holds this object's address without owning the object. A copy would share a self_ that
// points at the original, which is why copying is deleted.
FirebaseRemoteConfig::FirebaseRemoteConfig(RemoteConfigManager* manager)
    : remoteConfigManager(manager), self_(std::make_shared<FirebaseRemoteConfig*>(this)) {}

void FirebaseRemoteConfig::Init() {
    Log::Info("RemoteConfig: fetching data...");
    std::map<std::string, std::string> defaults;
    // The manager's list must be filled before Init. If a key occurs twice, the later default wins
    // in this map.
    for (const RemoteConfigEntry& e : remoteConfigManager->remoteConfigData.RemoteConfigList)
        defaults[e.key] = e.defaultValue;
    std::weak_ptr<FirebaseRemoteConfig*> weak = self_;
    RemoteConfigService::Get().SetDefaultsAsync(std::move(defaults), [weak](platform::TaskOutcome) {
        auto self = weak.lock();
        if (!self) return;
        FirebaseRemoteConfig& me = **self;
        Log::Info("RemoteConfig configured and ready!");
        me.isFirebaseInitialized = true;
        // With isGetRemoteConfig off the chain stops here, and the manager gets no report from
        // this class.
        if (me.remoteConfigManager->remoteConfigData.isGetRemoteConfig) me.FetchDataAsync();
    });
}

void FirebaseRemoteConfig::FetchDataAsync() {
    std::weak_ptr<FirebaseRemoteConfig*> weak = self_;
    RemoteConfigService::Get().FetchAsync(0, [weak](platform::TaskOutcome outcome) {
        if (auto self = weak.lock()) (*self)->OnFetchComplete(outcome);
    });
}

void FirebaseRemoteConfig::OnFetchComplete(platform::TaskOutcome outcome) {
    // The outcome is only logged; the service's lastFetchStatus decides what happens next.
    switch (outcome) {
        case platform::TaskOutcome::Canceled:
            Log::Info("Fetch canceled.");
            break;
        case platform::TaskOutcome::Faulted:
            Log::Info("Fetch encountered an error.");
            break;
        case platform::TaskOutcome::Completed:
            Log::Info("Fetch completed successfully!");
            break;
    }
    const platform::FetchInfo& info = RemoteConfigService::Get().Info();
    RemoteConfigManager* manager = remoteConfigManager;
    switch (info.lastFetchStatus) {
        case platform::LastFetchStatus::Success: {
            std::weak_ptr<FirebaseRemoteConfig*> weak = self_;
            // Fetched values can be read only once activated, so success is reported from inside
            // this callback. The return below keeps the failure report at the end from running as
            // well.
            RemoteConfigService::Get().ActivateAsync([weak](bool) {
                auto self = weak.lock();
                if (!self) return;
                RemoteConfigManager* m = (*self)->remoteConfigManager;
                Log::Info("Remote data loaded and ready (last fetch time " +
                          FormatTime(RemoteConfigService::Get().Info().fetchTime) + ").");
                // The status goes first, so it is already set when OnRemoteConfigFetched runs.
                m->SetFetchStatus(RemoteFetchStatus::FetchFinish);
                m->OnRemoteConfigFetched(true);
            });
            return;
        }
        case platform::LastFetchStatus::Failure:
            switch (info.lastFetchFailureReason) {
                case platform::FetchFailureReason::Throttled:
                    Log::Info("Fetch throttled until " + FormatTime(info.throttledEndTime));
                    break;
                case platform::FetchFailureReason::Error:
                    Log::Info("Fetch failed for unknown reason");
                    break;
                case platform::FetchFailureReason::Invalid:
                    break;
            }
            break;
        case platform::LastFetchStatus::Pending:
            Log::Info("Latest Fetch call still pending.");
            break;
    }
    // Reached after a failed fetch and after one still pending. Both set FetchFinish, and false
    // tells the manager that nothing was activated.
    manager->SetFetchStatus(RemoteFetchStatus::FetchFinish);
    manager->OnRemoteConfigFetched(false);
}

int FirebaseRemoteConfig::GetIntValue(const std::string& key) {
    // The unsigned casts wrap the value and do not clamp it: 4294967297 becomes 1, and 3000000000
    // becomes -1294967296.
    const int64_t v = RemoteConfigService::Get().GetValue(key).LongValue();
    return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

std::string FirebaseRemoteConfig::GetStringValue(const std::string& key) {
    return RemoteConfigService::Get().GetValue(key).StringValue();
}

bool FirebaseRemoteConfig::GetBoolValue(const std::string& key) {
    return RemoteConfigService::Get().GetValue(key).BooleanValue();
}

}  // namespace Korvex::RemoteConfig
