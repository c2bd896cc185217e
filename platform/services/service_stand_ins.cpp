/*
 * Loads a settings file for each of three services, lets the service turn it into its own settings
 * and hands those to its singleton. Attribution takes part in the reset only.
 */
#include "platform/services/service_stand_ins.h"

#include "platform/services/ad_mediation_service.h"
#include "platform/services/analytics_service.h"
#include "platform/services/attribution_service.h"
#include "platform/services/remote_config_service.h"
#include "platform/services/service_dispatcher.h"
#include "platform/services/service_settings.h"

namespace platform {

bool ServiceStandIns::Configure(const std::string& dataDir) {
    ServiceSettings ads = ServiceSettings::Load(dataDir + "/ads_settings.json", "BREACHPOINT_ADS_");
    AdMediationService::Get().Configure(AdMediationService::ReadSettings(ads));
    ServiceSettings analytics =
        ServiceSettings::Load(dataDir + "/analytics_settings.json", "BREACHPOINT_ANALYTICS_");
    AnalyticsService::Get().Configure(AnalyticsService::ReadSettings(analytics));
    ServiceSettings remote = ServiceSettings::Load(dataDir + "/remote_config_settings.json",
                                                   "BREACHPOINT_REMOTE_CONFIG_");
    RemoteConfigService::Get().Configure(RemoteConfigService::ReadSettings(remote, dataDir));
    // Bad values are recorded while ReadSettings runs, so the errors are complete only here; one
    // bad file does not keep the other services from being configured.
    return ads.errors().empty() && analytics.errors().empty() && remote.errors().empty();
}

void ServiceStandIns::ResetForTests() {
    // Drops queued callbacks first, so results of calls made before the reset do not arrive after
    // it.
    ServiceDispatcher::Get().Clear();
    AdMediationService::Get().Reset();
    AnalyticsService::Get().Reset();
    AttributionService::Get().Reset();
    RemoteConfigService::Get().Reset();
}

}  // namespace platform
