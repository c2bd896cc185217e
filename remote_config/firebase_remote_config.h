#pragma once
#include <memory>

#include "platform/services/analytics_service.h"
#include "platform/services/remote_config_service.h"
#include "remote_config/i_remote_config.h"

namespace Korvex::RemoteConfig {

class RemoteConfigManager;

// The remote-config module on the SDK: hands it the in-app defaults, fetches with a cache
// lifetime of zero, activates, and reports the outcome to the manager. Owned by the manager.
class FirebaseRemoteConfig : public IRemoteConfig {
  public:
    explicit FirebaseRemoteConfig(RemoteConfigManager* manager);
    FirebaseRemoteConfig(const FirebaseRemoteConfig&) = delete;
    FirebaseRemoteConfig& operator=(const FirebaseRemoteConfig&) = delete;

    platform::DependencyStatus dependencyStatus = platform::DependencyStatus::UnavailableOther;
    bool isFirebaseInitialized = false;
    RemoteConfigManager* remoteConfigManager = nullptr;

    void Init() override;
    // The low 32 bits of the SDK's 64-bit value.
    int GetIntValue(const std::string& key) override;
    std::string GetStringValue(const std::string& key) override;
    bool GetBoolValue(const std::string& key) override;

  private:
    void FetchDataAsync();
    void OnFetchComplete(platform::TaskOutcome outcome);
    // SDK continuations may arrive after this module is gone (the manager destroyed).
    std::shared_ptr<FirebaseRemoteConfig*> self_;
};

}  // namespace Korvex::RemoteConfig
