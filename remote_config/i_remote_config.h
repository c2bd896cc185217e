#pragma once
#include <string>

namespace Korvex::RemoteConfig {

// The remote-config SDK as the manager sees it.
class IRemoteConfig {
  public:
    virtual ~IRemoteConfig() = default;
    virtual void Init() = 0;
    virtual int GetIntValue(const std::string& key) = 0;
    virtual std::string GetStringValue(const std::string& key) = 0;
    virtual bool GetBoolValue(const std::string& key) = 0;
};

}  // namespace Korvex::RemoteConfig
