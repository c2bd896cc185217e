/*
 * Appends each ad-revenue report to a JSON lines file and keeps a copy in memory, which is stored
 * whether or not the append succeeds.
 */
#include "platform/services/attribution_service.h"

#include "platform/engine/time.h"

namespace platform {

AttributionService& AttributionService::Get() {
    static AttributionService s;
    return s;
}

void AttributionService::TrackAdRevenue(const AdRevenueRecord& r) {
    nlohmann::ordered_json line;
    line["time"] = Time::realtimeSinceStartup();
    line["platform"] = r.platform;
    line["currency"] = r.currency;
    line["revenue"] = r.revenue;
    line["ad_unit"] = r.adUnit;
    line["network"] = r.network;
    line["placement"] = r.placement;
    file_.Append(line);
    records_.push_back(r);
}

}  // namespace platform
