/*
 * Translates the game's ad positions into what the mediation SDK accepts. Banners and ad views get
 * a named anchor through two plain switches, while the MREC gets a computed top-left point. That
 * computation reads the safe area and density from the SDK service on each call and keeps nothing,
 * so a result holds only for the screen size at that moment.
 */
#include "ads/extension_applovin_module.h"

namespace Korvex::Ads {

platform::BannerPosition ExtensionApplovinModule::GetBannerPosition(BannerPos pos) {
    using P = platform::BannerPosition;
    switch (pos) {
        case BannerPos::TopCenter:
            return P::TopCenter;
        case BannerPos::BottomCenter:
            return P::BottomCenter;
        case BannerPos::TopLeft:
            return P::TopLeft;
        case BannerPos::TopRight:
            return P::TopRight;
        case BannerPos::Centered:
            return P::Centered;
        case BannerPos::CenterLeft:
            return P::CenterLeft;
        case BannerPos::CenterRight:
            return P::CenterRight;
        case BannerPos::BottomLeft:
            return P::BottomLeft;
        case BannerPos::BottomRight:
            return P::BottomRight;
        default:
            return P::BottomCenter;
    }
}

platform::AdViewPosition ExtensionApplovinModule::GetAdViewPosition(BannerPos pos) {
    using P = platform::AdViewPosition;
    switch (pos) {
        case BannerPos::TopCenter:
            return P::TopCenter;
        case BannerPos::BottomCenter:
            return P::BottomCenter;
        case BannerPos::TopLeft:
            return P::TopLeft;
        case BannerPos::TopRight:
            return P::TopRight;
        case BannerPos::Centered:
            return P::Centered;
        case BannerPos::CenterLeft:
            return P::CenterLeft;
        case BannerPos::CenterRight:
            return P::CenterRight;
        case BannerPos::BottomLeft:
            return P::BottomLeft;
        case BannerPos::BottomRight:
            return P::BottomRight;
        // The fallback differs from the banner switch, so merging the two would move views that
        // have no named anchor.
        default:
            return P::Centered;
    }
}

glm::vec2 ExtensionApplovinModule::GetPositionMREC(MRECPos mrecPos, float rateX, float rateY) {
    const platform::AdMediationService& sdk = platform::AdMediationService::Get();
    const float W = sdk.SafeAreaSize().x, H = sdk.SafeAreaSize().y;
    const float d = sdk.ScreenDensity();
    // The size is scaled to pixels to match W and H: at density 3 it is 900 x 750.
    const float w = 300 * d, h = 250 * d;
    float px = 0, py = 0;
    switch (mrecPos) {
        case MRECPos::TopCenter:
            px = W / 2 - w / 2;
            py = 0;
            break;
        case MRECPos::BottomCenter:
            px = W / 2 - w / 2;
            py = H - h;
            break;
        case MRECPos::CenterLeft:
            px = 0;
            py = H / 2 - h / 2;
            break;
        case MRECPos::CenterRigh:
            px = W - w;
            py = H / 2 - h / 2;
            break;
        case MRECPos::Centered:
            px = W / 2 - w / 2;
            py = H / 2 - h / 2;
            break;
        // Centres the view on the quarter line: H = 1920 and h = 750 give py = 480 - 375 = 105.
        case MRECPos::TopCenterCenter:
            px = W / 2 - w / 2;
            py = H / 4 - h / 2;
            break;
        case MRECPos::BottomCenterCenter:
            px = W / 2 - w / 2;
            py = 3 * H / 4 - h / 2;
            break;
        // px stays at or above 0 only while the safe area is at least twice as wide as the view.
        case MRECPos::CenterCenterLeft:
            px = W / 4 - w / 2;
            py = H / 2 - h / 2;
            break;
        case MRECPos::CneterCenterRigh:
            px = 3 * W / 4 - w / 2;
            py = H / 2 - h / 2;
            break;
        // px and py stay 0 here, so the offset alone places the view.
        default:
            break;
    }
    // The offset is added before dividing because it is in pixels: rateX = 30 at density 3 shifts
    // the result by 10 units.
    return {(px + rateX) / d, (py + rateY) / d};
}

}  // namespace Korvex::Ads
