#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/services/json_lines_file.h"

namespace platform {

class ServiceSettings;

// Result of the analytics platform's dependency check.
enum class DependencyStatus : uint8_t {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);

// One named event parameter: text, integer or floating.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, int64_t, double> value;
};

// One line of analytics.jsonl, kept in memory too for tests.
struct AnalyticsRecord {
    std::string event;  // empty for a user property
    std::vector<AnalyticsParameter> parameters;
    std::string userProperty;  // set for a user property
    std::string userValue;
};

// Stand-in for the analytics SDK: an asynchronous dependency check, then events, user
// properties and screen views appended as JSON lines to analytics.jsonl in the data folder.
// Process-wide, like the SDK it replaces.
class AnalyticsService {
  public:
    struct Settings {
        float dependencyLatency = 0.2f;  // real seconds until the check completes
        DependencyStatus dependencyStatus = DependencyStatus::Available;
        bool writeFile = true;  // append to analytics.jsonl
    };
    // The standard screen-view event and its screen-name parameter.
    static constexpr const char* kEventScreenView = "screen_view";
    static constexpr const char* kParameterScreenName = "screen_name";

    static AnalyticsService& Get();
    static Settings ReadSettings(ServiceSettings& s);

    Settings& settings() { return settings_; }
    void Configure(const Settings& s) { settings_ = s; }

    // Completes on a later frame, on the main thread, with the configured status.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, const std::string& parameter, const std::string& value);
    void LogEvent(const std::string& name, const std::string& parameter, int64_t value);
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters);
    void SetUserProperty(const std::string& name, const std::string& value);

    const std::vector<AnalyticsRecord>& Records() const { return records_; }
    // Events of that name, oldest first.
    std::vector<AnalyticsRecord> EventsNamed(const std::string& name) const;
    // Defaults and no records (tests).
    void Reset();

  private:
    AnalyticsService() : file_("analytics.jsonl") {}
    void Write(AnalyticsRecord record);

    Settings settings_;
    std::vector<AnalyticsRecord> records_;
    JsonLinesFile file_;
};

}  // namespace platform
