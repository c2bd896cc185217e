/*
 * Serves configuration values in stages, with ServiceDispatcher delaying each asynchronous step.
 * FetchAsync reads the document into fetched_, ActivateAsync copies that to active_, and GetValue
 * looks in active_ and then in defaults_. Fetched values therefore stay invisible until activated.
 * The configured outcome can make a fetch fail, be throttled, stay pending or be cancelled, and
 * info_ remembers the result for later fetches.
 */
#include "platform/services/remote_config_service.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine/log.h"
#include "platform/services/service_dispatcher.h"
#include "platform/services/service_settings.h"

namespace platform {

// The whole text must be an integer that fits: "42" gives 42, while "42x", "4.5", empty text and
// an overflowing number all give 0. The end check is needed because from_chars stops happily at
// the first character it cannot use.
int64_t ConfigValue::LongValue() const {
    const std::string t = TrimSpace(text);
    int64_t v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    return ec == std::errc() && end == t.data() + t.size() ? v : 0;
}

// Case is ignored, so "TRUE" and "On" count as true. Anything outside the four accepted words,
// including empty text, is false.
bool ConfigValue::BooleanValue() const {
    std::string t = TrimSpace(text);
    // The cast to unsigned char matters: tolower is undefined for negative values, which a plain
    // char can hold for non-ASCII bytes.
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t == "true" || t == "1" || t == "yes" || t == "on";
}

RemoteConfigService& RemoteConfigService::Get() {
    static RemoteConfigService s;
    return s;
}

RemoteConfigService::Settings RemoteConfigService::ReadSettings(ServiceSettings& s,
                                                                const std::string& dataDir) {
    Settings out;
    out.documentPath = s.String("document", "");
    // A relative path is taken from the data folder: "rc.json" with "/data" becomes
    // "/data/rc.json". An absolute path, or an empty data folder, leaves it unchanged.
    if (!out.documentPath.empty() && out.documentPath[0] != '/' && !dataDir.empty())
        out.documentPath = dataDir + "/" + out.documentPath;
    const std::string o =
        s.Choice("outcome", "success", {"success", "error", "throttled", "pending", "cancelled"});
    // The position in this list is cast to Outcome, so the order has to follow that enum.
    const char* names[] = {"success", "error", "throttled", "pending", "cancelled"};
    for (int i = 0; i < 5; ++i)
        if (o == names[i]) out.outcome = static_cast<Outcome>(i);
    out.fetchLatency = static_cast<float>(s.Number("fetch_latency", out.fetchLatency, 0, 600));
    out.callLatency = static_cast<float>(s.Number("call_latency", out.callLatency, 0, 60));
    out.throttleSeconds =
        static_cast<float>(s.Number("throttle_seconds", out.throttleSeconds, 0, 86400));
    return out;
}

void RemoteConfigService::SetDefaultsAsync(std::map<std::string, std::string> defaults,
                                           std::function<void(TaskOutcome)> done) {
    ServiceDispatcher::Get().Post(settings_.callLatency,
                                  [this, defaults = std::move(defaults), done = std::move(done)] {
                                      // Replaces the whole set of defaults rather than merging: a
                                      // key missing from the new map no longer has a default.
                                      // Until this runs, GetValue still answers from the old set.
                                      defaults_ = defaults;
                                      if (done) done(TaskOutcome::Completed);
                                  });
}

// An empty path counts as success with no values, so lookups fall through to the defaults once
// that is activated. After a failure, out may hold the entries read before the bad one; FetchAsync
// passes a fresh map and drops it, leaving fetched_ as it was.
bool RemoteConfigService::ReadDocument(std::map<std::string, std::string>& out) const {
    if (settings_.documentPath.empty()) return true;
    std::ifstream in(settings_.documentPath);
    if (!in) {
        Log::Error("remote config: cannot read the service document " + settings_.documentPath);
        return false;
    }
    // With exceptions turned off, a syntax error yields a discarded value, which has to be tested
    // before the document is used.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("parameters") ||
        !doc["parameters"].is_object()) {
        Log::Error(settings_.documentPath +
                   ": field \"parameters\" must be an object of parameter values");
        return false;
    }
    // Values end up as text whatever their JSON type: 3 becomes "3" and true becomes "true", forms
    // that LongValue and BooleanValue read back. Null, arrays and objects reject the whole
    // document.
    for (auto& [k, v] : doc["parameters"].items()) {
        if (v.is_string())
            out[k] = v.get<std::string>();
        else if (v.is_number() || v.is_boolean())
            out[k] = v.dump();
        else {
            Log::Error(settings_.documentPath + ": field \"parameters." + k +
                       "\" must be a string, number or boolean");
            return false;
        }
    }
    return true;
}

// Three checks run in order: a recent enough successful fetch is reused, an open throttle window
// fails the call, and otherwise the configured outcome applies. They run after the latency, so
// they see the state at completion, not at the call.
void RemoteConfigService::FetchAsync(double cacheSeconds, std::function<void(TaskOutcome)> done) {
    // Counts calls, including those later answered from the cache or throttled.
    ++fetchCount_;
    ServiceDispatcher::Get().Post(
        settings_.fetchLatency, [this, cacheSeconds, done = std::move(done)] {
            const auto now = std::chrono::system_clock::now();
            TaskOutcome outcome = TaskOutcome::Completed;
            // With cacheSeconds at 3600, a fetch made 600 seconds ago is reused and one made 4000
            // seconds ago is not. Zero or less bypasses the cache.
            if (hasFetched_ && cacheSeconds > 0 &&
                now - info_.fetchTime < std::chrono::duration<double>(cacheSeconds)) {
                info_.lastFetchStatus = LastFetchStatus::Success;
            } else if (info_.lastFetchStatus == LastFetchStatus::Failure &&
                       info_.lastFetchFailureReason == FetchFailureReason::Throttled &&
                       now < info_.throttledEndTime) {
                outcome = TaskOutcome::Faulted;
            } else {
                switch (settings_.outcome) {
                    case Outcome::Success: {
                        std::map<std::string, std::string> values;
                        if (ReadDocument(values)) {
                            fetched_ = std::move(values);
                            hasFetched_ = true;
                            info_.lastFetchStatus = LastFetchStatus::Success;
                            info_.fetchTime = now;
                        } else {
                            outcome = TaskOutcome::Faulted;
                            info_.lastFetchStatus = LastFetchStatus::Failure;
                            info_.lastFetchFailureReason = FetchFailureReason::Error;
                        }
                        break;
                    }
                    case Outcome::Error:
                        outcome = TaskOutcome::Faulted;
                        info_.lastFetchStatus = LastFetchStatus::Failure;
                        info_.lastFetchFailureReason = FetchFailureReason::Error;
                        break;
                    case Outcome::Throttled:
                        outcome = TaskOutcome::Faulted;
                        info_.lastFetchStatus = LastFetchStatus::Failure;
                        info_.lastFetchFailureReason = FetchFailureReason::Throttled;
                        info_.throttledEndTime =
                            now + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                      std::chrono::duration<double>(settings_.throttleSeconds));
                        break;
                    // The task itself still completes here, so callers must read the fetch status
                    // to tell this from a success.
                    case Outcome::Pending:
                        info_.lastFetchStatus = LastFetchStatus::Pending;
                        break;
                    case Outcome::Cancelled:
                        // The call never reached the service: nothing new is known.
                        outcome = TaskOutcome::Canceled;
                        info_.lastFetchStatus = LastFetchStatus::Pending;
                        break;
                }
            }
            if (done) done(outcome);
        });
}

void RemoteConfigService::ActivateAsync(std::function<void(bool)> done) {
    ServiceDispatcher::Get().Post(settings_.callLatency, [this, done = std::move(done)] {
        // Compared before the assignment, which would otherwise make the two equal. fetched_ is
        // copied, not moved, so activating again without a new fetch reports false.
        const bool changed = active_ != fetched_;
        active_ = fetched_;
        if (done) done(changed);
    });
}

// Presence of the key decides, not its content, so a remote value of empty text still hides the
// default. An unknown key gives a default-constructed ConfigValue.
ConfigValue RemoteConfigService::GetValue(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end())
        return {it->second, ValueSource::RemoteValue};
    if (auto it = defaults_.find(key); it != defaults_.end())
        return {it->second, ValueSource::DefaultValue};
    return {};
}

void RemoteConfigService::Reset() {
    settings_ = Settings{};
    defaults_.clear();
    fetched_.clear();
    active_.clear();
    info_ = FetchInfo{};
    // Cleared along with the fetch info, so the next fetch cannot be answered from a cache that
    // has just been emptied.
    hasFetched_ = false;
    fetchCount_ = 0;
}

}  // namespace platform
