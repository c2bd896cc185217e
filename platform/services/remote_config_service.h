#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace platform {

class ServiceSettings;

// How an asynchronous call of the remote-config stand-in ended.
enum class TaskOutcome : uint8_t { Completed, Canceled, Faulted };
enum class LastFetchStatus : uint8_t { Success, Failure, Pending };
enum class FetchFailureReason : uint8_t { Invalid, Throttled, Error };
enum class ValueSource : uint8_t { StaticValue, DefaultValue, RemoteValue };

// What the last fetch did.
struct FetchInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    std::chrono::system_clock::time_point throttledEndTime{};
    std::chrono::system_clock::time_point fetchTime{};  // of the last successful fetch
};

// One parameter's value, read as the caller needs it.
struct ConfigValue {
    std::string text;
    ValueSource source = ValueSource::StaticValue;
    const std::string& StringValue() const { return text; }
    // Decimal 64-bit integer; 0 when the text is not one.
    int64_t LongValue() const;
    // "true", "1", "yes", "on" (any case, blanks ignored) are true; anything else false.
    bool BooleanValue() const;
};

// Stand-in for the remote-config SDK. The "service" is a JSON document (path setting) whose
// "parameters" object maps keys to values; the outcome setting makes fetches succeed, fail
// (error, throttled), stay pending or be cancelled. Process-wide.
class RemoteConfigService {
  public:
    enum class Outcome : uint8_t { Success, Error, Throttled, Pending, Cancelled };
    struct Settings {
        std::string documentPath;  // the service's document; empty: no parameters
        Outcome outcome = Outcome::Success;
        float fetchLatency = 0.5f;       // real seconds for a fetch
        float callLatency = 0.02f;       // real seconds for set-defaults and activate
        float throttleSeconds = 3600.f;  // how long a throttled fetch blocks fetching
    };

    static RemoteConfigService& Get();
    // Reads the settings; a relative document path is taken from `dataDir`.
    static Settings ReadSettings(ServiceSettings& s, const std::string& dataDir);
    Settings& settings() { return settings_; }
    void Configure(const Settings& s) { settings_ = s; }

    void SetDefaultsAsync(std::map<std::string, std::string> defaults,
                          std::function<void(TaskOutcome)> done);
    // `cacheSeconds` 0 always asks the service; otherwise a fetch younger than that is reused.
    void FetchAsync(double cacheSeconds, std::function<void(TaskOutcome)> done);
    const FetchInfo& Info() const { return info_; }
    // Makes the last fetched values active; the result says whether anything changed.
    void ActivateAsync(std::function<void(bool)> done);
    // Active remote value, else the in-app default, else an empty static value.
    ConfigValue GetValue(const std::string& key) const;

    int FetchCount() const { return fetchCount_; }
    void Reset();

  private:
    RemoteConfigService() = default;
    // Reads the document; false (logged) when it is missing or malformed.
    bool ReadDocument(std::map<std::string, std::string>& out) const;

    Settings settings_;
    std::map<std::string, std::string> defaults_, fetched_, active_;
    FetchInfo info_;
    bool hasFetched_ = false;
    int fetchCount_ = 0;
};

}  // namespace platform
