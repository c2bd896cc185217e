/*
 * Records analytics calls in memory and, if enabled, as JSON lines. The LogEvent overloads and
 * SetUserProperty each build an AnalyticsRecord and pass it to Write, the single place where
 * records are stored. The dependency check is separate: it reports the configured status through
 * ServiceDispatcher after a delay, and logging does not wait for it.
 */
#include "platform/services/analytics_service.h"

#include "platform/engine/time.h"
#include "platform/services/service_dispatcher.h"
#include "platform/services/service_settings.h"

namespace platform {
namespace {

// Indexed by the numeric value of DependencyStatus, both when naming a status and when parsing
// one, so the order must stay that of the enum. A new status needs its name at the same position.
constexpr const char* kStatusNames[] = {
    "Available",           "UnavailableDisabled",   "UnavailableInvalid",
    "UnavailableMissing",  "UnavailablePermission", "UnavailableUpdateRequired",
    "UnavailableUpdating", "UnavailableOther",
};

}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
    return kStatusNames[static_cast<int>(status)];
}

AnalyticsService& AnalyticsService::Get() {
    static AnalyticsService s;
    return s;
}

// Defaults come from a fresh Settings, so they are defined in one place. The status is matched by
// name and its index cast back to the enum: "UnavailableInvalid" is at index 2 and becomes the
// enumerator of value 2.
AnalyticsService::Settings AnalyticsService::ReadSettings(ServiceSettings& s) {
    Settings out;
    out.dependencyLatency =
        static_cast<float>(s.Number("dependency_latency", out.dependencyLatency, 0, 600));
    const std::vector<std::string> names(std::begin(kStatusNames), std::end(kStatusNames));
    const std::string status = s.Choice("dependency_status", "Available", names);
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == status) out.dependencyStatus = static_cast<DependencyStatus>(i);
    out.writeFile = s.Bool("write_file", out.writeFile);
    return out;
}

void AnalyticsService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    // Copied now, so reconfiguring the service while a check is under way does not alter that
    // check's result.
    const DependencyStatus status = settings_.dependencyStatus;
    ServiceDispatcher::Get().Post(settings_.dependencyLatency, [done = std::move(done), status] {
        if (done) done(status);
    });
}

void AnalyticsService::LogEvent(const std::string& name) {
    Write({name, {}, {}, {}});
}

void AnalyticsService::LogEvent(const std::string& name, const std::string& parameter,
                                const std::string& value) {
    Write({name, {{parameter, value}}, {}, {}});
}

void AnalyticsService::LogEvent(const std::string& name, const std::string& parameter,
                                int64_t value) {
    Write({name, {{parameter, value}}, {}, {}});
}

void AnalyticsService::LogEvent(const std::string& name,
                                const std::vector<AnalyticsParameter>& parameters) {
    Write({name, parameters, {}, {}});
}

void AnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
    // The empty event name is what marks the record as a user property.
    Write({{}, {}, name, value});
}

// Returns copies, which stay valid when later calls grow or clear the record list.
std::vector<AnalyticsRecord> AnalyticsService::EventsNamed(const std::string& name) const {
    std::vector<AnalyticsRecord> out;
    for (auto& r : records_)
        if (r.event == name) out.push_back(r);
    return out;
}

// Clears memory and settings; lines already written to the file remain.
void AnalyticsService::Reset() {
    settings_ = Settings{};
    records_.clear();
}

void AnalyticsService::Write(AnalyticsRecord record) {
    if (settings_.writeFile) {
        nlohmann::ordered_json line;
        line["time"] = Time::realtimeSinceStartup();
        if (record.event.empty()) {
            line["user_property"] = record.userProperty;
            line["value"] = record.userValue;
        } else {
            line["event"] = record.event;
            // An array keeps the parameters in the order they were given.
            nlohmann::ordered_json params = nlohmann::ordered_json::array();
            for (auto& p : record.parameters) {
                nlohmann::ordered_json one;
                one["name"] = p.name;
                // Visiting the variant keeps the JSON type: the integer 5 is written as 5, the
                // text "5" with its quotes.
                std::visit([&](const auto& v) { one["value"] = v; }, p.value);
                params.push_back(std::move(one));
            }
            line["params"] = std::move(params);
        }
        file_.Append(line);
    }
    // Comes last because the move empties the record that the JSON above is built from. The record
    // is kept even when file writing is off or the append fails.
    records_.push_back(std::move(record));
}

}  // namespace platform
