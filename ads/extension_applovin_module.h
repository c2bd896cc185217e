#pragma once
#include <glm/vec2.hpp>

#include "ads/ads_enums.h"
#include "platform/services/ad_mediation_service.h"

namespace Korvex::Ads {

// Where banners and the MREC go on screen.
struct ExtensionApplovinModule {
    // Same-named SDK banner position; CustomPos (and anything else) is bottom-center.
    static platform::BannerPosition GetBannerPosition(BannerPos pos);
    // Same-named SDK ad-view position; CustomPos (and anything else) is centered.
    static platform::AdViewPosition GetAdViewPosition(BannerPos pos);
    // Top-left of the 300 x 250 MREC in density-independent units, from the safe area's size
    // and the SDK's screen density; (rateX, rateY) is an offset in pixels.
    static glm::vec2 GetPositionMREC(MRECPos mrecPos, float rateX, float rateY);
};

}  // namespace Korvex::Ads
