#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace platform {

// `s` without the white space at either end, as settings files and variables are read.
std::string TrimSpace(const std::string& s);

// Settings of one service stand-in: a JSON object read from a file in assets/data, each field
// overridable from the environment as <prefix><FIELD> (e.g. BREACHPOINT_ADS_FILL_RATE). A bad
// value is reported once, naming the file (or variable) and the field, and the default is kept.
class ServiceSettings {
  public:
    ServiceSettings() = default;
    // A missing file leaves every default in place; a malformed one is an error.
    static ServiceSettings Load(const std::string& path, std::string envPrefix);
    // Settings from an in-memory object (tests); environment overrides still apply.
    static ServiceSettings FromJson(nlohmann::json object, std::string envPrefix,
                                    std::string source = "settings");

    // Number in [min, max]; `fallback` when absent or invalid.
    double Number(const std::string& key, double fallback, double min, double max);
    bool Bool(const std::string& key, bool fallback);
    std::string String(const std::string& key, const std::string& fallback);
    // One of `choices`; `fallback` when absent or not among them.
    std::string Choice(const std::string& key, const std::string& fallback,
                       const std::vector<std::string>& choices);
    const std::string& source() const { return source_; }
    // Every problem found so far, each already logged as an error.
    const std::vector<std::string>& errors() const { return errors_; }

  private:
    const char* Env(const std::string& key) const;
    void Fail(const std::string& where, const std::string& key, const std::string& what);

    nlohmann::json object_ = nlohmann::json::object();
    std::string prefix_;
    std::string source_;
    std::vector<std::string> errors_;
};

}  // namespace platform
