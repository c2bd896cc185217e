#pragma once
#include <string>
#include <vector>

#include "platform/services/json_lines_file.h"

namespace platform {

// One ad-revenue report to the attribution SDK.
struct AdRevenueRecord {
    std::string platform;  // mediation platform name
    std::string currency;  // ISO code, e.g. "USD"
    double revenue = 0;    // in `currency`
    std::string adUnit;
    std::string network;
    std::string placement;
};

// Stand-in for the attribution SDK: ad-revenue records appended to attribution.jsonl in the
// data folder. Process-wide.
class AttributionService {
  public:
    static AttributionService& Get();

    void TrackAdRevenue(const AdRevenueRecord& record);
    const std::vector<AdRevenueRecord>& Records() const { return records_; }
    void Reset() { records_.clear(); }

  private:
    AttributionService() : file_("attribution.jsonl") {}
    std::vector<AdRevenueRecord> records_;
    JsonLinesFile file_;
};

}  // namespace platform
