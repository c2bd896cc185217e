#pragma once
#include <string>

namespace platform {

// Sets up the four service stand-ins together.
class ServiceStandIns {
  public:
    // Reads ads_settings.json, analytics_settings.json and remote_config_settings.json from
    // `dataDir` (assets/data), with environment overrides (BREACHPOINT_ADS_*,
    // BREACHPOINT_ANALYTICS_*, BREACHPOINT_REMOTE_CONFIG_*). Returns false when any setting was
    // bad (each reported as an error line); the defaults stand in for those.
    static bool Configure(const std::string& dataDir);
    // Every stand-in back to its defaults and nothing pending (tests).
    static void ResetForTests();
};

}  // namespace platform
