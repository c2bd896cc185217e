#pragma once
#include <cstdint>
#include <string>

namespace Korvex::Core::Runtime::EventManager {

// Kind of advertisement; the ads package uses this enumeration as its own.
enum class AdsType : uint8_t { Banner = 0, Interstitial = 1, Rewarded = 2, AppOpen = 3, MREC = 4 };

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
