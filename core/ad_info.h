#pragma once
#include <string>

#include "core/ads_type.h"

namespace Korvex::Core::Runtime::EventManager {

// The ad SDK's record of one paid impression, filled by the ad layer.
struct AdInfo {
    std::string AdUnitIdentifier;
    std::string AdFormat;
    std::string NetworkName;
    std::string Placement;
    std::string CreativeIdentifier;
    // US dollars.
    double Revenue = 0;
};

}  // namespace Korvex::Core::Runtime::EventManager
