#pragma once
#include <cstdint>

namespace Korvex::Core::Runtime::EventManager {

// Kind of advertisement; the ads package uses this enumeration as its own.
enum class AdsType : uint8_t { Banner = 0, Interstitial = 1, Rewarded = 2, AppOpen = 3, MREC = 4 };

}  // namespace Korvex::Core::Runtime::EventManager
