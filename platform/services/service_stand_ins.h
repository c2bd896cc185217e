#pragma once
#include <string>

namespace platform {

// Sets up the four service stand-ins together. Their settings (seconds are real time):
//   ads_settings.json: init_latency, load_latency, fill_rate (0..1) and per kind
//     fill_rate_banner / _interstitial / _rewarded / _app_open / _mrec, display_failure_rate,
//     ad_length, auto_close (headless), revenue_usd, network_name, country_code,
//     screen_density, safe_area_width / _height (0: the screen), pause_app_while_showing.
//   analytics_settings.json: dependency_latency, dependency_status (Available or an
//     Unavailable… status), write_file.
//   remote_config_settings.json: document (the service's JSON, relative to assets/data),
//     outcome (success, error, throttled, pending, cancelled), fetch_latency, call_latency,
//     throttle_seconds.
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
