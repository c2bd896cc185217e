/*
 * Numbers the ad modules and the banner and MREC positions; the JSON loader turns a name's place
 * in its list into these values, so both must keep the same order, from 0 and without gaps.
 */
#pragma once
#include <cstdint>

#include "core/ad_info.h"

namespace Korvex::Ads {

using AdsType = Core::Runtime::EventManager::AdsType;
enum class AdsModuleType : uint8_t { ApplovinMax = 0, YodoAds = 1 };
enum class BannerPos : int32_t {
    TopCenter = 0,
    BottomCenter = 1,
    TopLeft = 2,
    TopRight = 3,
    Centered = 4,
    CenterLeft = 5,
    CenterRight = 6,
    BottomLeft = 7,
    BottomRight = 8,
    CustomPos = 9,
};
// Member names are the serialized ones, letter for letter.
enum class MRECPos : int32_t {
    TopCenter = 0,
    BottomCenter = 1,
    CenterLeft = 2,
    CenterRigh = 3,
    Centered = 4,
    TopCenterCenter = 5,
    BottomCenterCenter = 6,
    CenterCenterLeft = 7,
    CneterCenterRigh = 8,
};

}  // namespace Korvex::Ads
