#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace platform {

// Appends one JSON document per line to a file of the data folder (analytics.jsonl,
// attribution.jsonl). Each line is written and flushed whole, on a line of its own even after a
// torn last line; no data folder, no file.
class JsonLinesFile {
  public:
    explicit JsonLinesFile(std::string fileName) : fileName_(std::move(fileName)) {}
    // Full path under Application::persistentDataPath(); empty when there is no data folder.
    std::string Path() const;
    // False, with a logged error, when the line could not be written.
    bool Append(const nlohmann::ordered_json& line) const;

  private:
    std::string fileName_;
};

}  // namespace platform
