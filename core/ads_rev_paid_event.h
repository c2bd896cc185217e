#pragma once
#include <string>

#include "core/ad_info.h"
#include "core/ads_type.h"
#include "core/game_event.h"

namespace Korvex::Core::Runtime::EventManager {

// Revenue the ad SDK reported for one impression.
class AdsRevPaidEvent : public GameEvent {
  public:
    AdInfo info;
    AdsType adsType = AdsType::Banner;
    std::string adUnitId;
};

}  // namespace Korvex::Core::Runtime::EventManager
