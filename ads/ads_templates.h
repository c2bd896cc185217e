#pragma once
#include <string>

namespace Korvex::Ads {

class AdManager;

// Reads the ad manager's set-up values (fake switches, network config, ads config, unit ids)
// from a JSON file. The SDK key and the unit ids may be overridden from the environment:
// BREACHPOINT_ADS_SDK_KEY, BREACHPOINT_ADS_UNIT_<KIND> (BANNER, INTERSTITIAL, REWARDED,
// APPOPEN, MREC) for both platforms. False, with an error naming the file and field, when bad.
bool LoadAdManagerData(const std::string& path, AdManager& out);

// Registers the "AdManger" template with the values of `dataDir`/ad_manager.json.
bool RegisterTemplates(const std::string& dataDir);

}  // namespace Korvex::Ads
