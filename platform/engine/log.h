#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Severity of a log line; the filter keeps lines at or above the chosen level.
enum class LogType : uint8_t { Log = 0, Warning = 1, Error = 2 };

// One kept line of the log (process lifetime, inside a bounded ring).
struct LogLine {
    LogType type;
    std::string text;
};

// The one log of the process. Lines go to stderr and to a ring buffer that tests read.
// The master switch and the filter are what the game turns; the error tally ignores both so
// that run reports always see errors.
class Log {
  public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    // An error that is kept and echoed whatever the switch and the filter say: what the person
    // at the machine must learn even with the log off (a failed save).
    static void Urgent(std::string_view text);
    static void Write(LogType type, std::string_view text);

    // Master switch: false drops every line (default true).
    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    // Lowest level kept (default Log).
    static void SetFilter(LogType lowest);
    static LogType Filter();
    // Echo to stderr (default true; tests and headless runs may turn it off).
    static void SetEcho(bool echo);

    // The kept lines, oldest first (at most Capacity()).
    static std::vector<LogLine> Lines();
    static void Clear();
    static bool Contains(std::string_view fragment);
    static size_t CountContaining(std::string_view fragment);
    static constexpr size_t Capacity() { return 4096; }

    // Every error written since the start of the process, switch and filter ignored.
    static size_t ErrorTally();
    static std::vector<std::string> FirstErrors();  // up to 20 first lines

    // Called for every kept line (the test driver captures with it). Null to remove.
    static void SetSink(std::function<void(const LogLine&)> sink);
};

}  // namespace platform
