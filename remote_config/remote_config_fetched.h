#pragma once
#include "core/game_event.h"

namespace Korvex::RemoteConfig {

// Outcome of the remote fetch. Created with the manager; readers use FetchStatus instead.
class RemoteConfigFetched : public Core::Runtime::EventManager::GameEvent {
  public:
    bool IsSuccess = false;
};

}  // namespace Korvex::RemoteConfig
