/*
 * Keeps the process-wide log in one state object behind a mutex. Each write, whatever its level,
 * ends in WriteLine, which tallies errors, applies the switch and filter, then echoes, stores and
 * forwards the line. Readers such as Lines get copies, so later writes do not disturb them.
 */
#include "platform/engine/log.h"

#include <cstdio>
#include <mutex>

namespace platform {
namespace {

struct LogState {
    std::mutex mutex;
    bool enabled = true;
    bool echo = true;
    LogType filter = LogType::Log;
    std::vector<LogLine> ring;  // circular once full
    size_t next = 0;
    size_t errorTally = 0;
    std::vector<std::string> firstErrors;
    std::function<void(const LogLine&)> sink;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogType t) {
    switch (t) {
        case LogType::Warning:
            return "[warning] ";
        case LogType::Error:
            return "[error] ";
        default:
            return "";
    }
}

void WriteLine(LogType type, std::string_view text, bool urgent) {
    LogState& s = State();
    std::function<void(const LogLine&)> sink;
    LogLine line{type, std::string(text)};
    {
        std::lock_guard lock(s.mutex);
        // Tallied before the early return below, so errors count even when the log is off or the
        // line is filtered out.
        if (type == LogType::Error) {
            ++s.errorTally;
            if (s.firstErrors.size() < 20) s.firstErrors.emplace_back(text);
        }
        if (!urgent && (!s.enabled || type < s.filter)) return;
        if (s.echo) std::fprintf(stderr, "%s%.*s\n", Prefix(type), int(text.size()), text.data());
        // Until the ring is full, next stays 0 and lines are appended; after that, next is the
        // oldest line, which is the one overwritten.
        if (s.ring.size() < Log::Capacity()) {
            s.ring.push_back(line);
        } else {
            s.ring[s.next] = line;
            s.next = (s.next + 1) % Log::Capacity();
        }
        // The sink is copied under the lock but called after its release: the mutex is not
        // recursive, so a sink that logs would otherwise deadlock. Threads that log at once may
        // therefore run the sink at the same time.
        sink = s.sink;
    }
    if (sink) sink(line);
}

}  // namespace

void Log::Info(std::string_view text) {
    Write(LogType::Log, text);
}
void Log::Warning(std::string_view text) {
    Write(LogType::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogType::Error, text);
}
void Log::Urgent(std::string_view text) {
    WriteLine(LogType::Error, text, true);
}
void Log::Write(LogType type, std::string_view text) {
    WriteLine(type, text, false);
}

void Log::SetEnabled(bool enabled) {
    std::lock_guard l(State().mutex);
    State().enabled = enabled;
}
bool Log::IsEnabled() {
    return State().enabled;
}
void Log::SetFilter(LogType lowest) {
    std::lock_guard l(State().mutex);
    State().filter = lowest;
}
LogType Log::Filter() {
    return State().filter;
}
void Log::SetEcho(bool echo) {
    std::lock_guard l(State().mutex);
    State().echo = echo;
}

std::vector<LogLine> Log::Lines() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::vector<LogLine> out;
    out.reserve(s.ring.size());
    // Starts at the oldest line: after 4097 writes slot 0 holds the newest and next is 1, so
    // reading runs from slot 1 round to slot 0.
    for (size_t i = 0; i < s.ring.size(); ++i) out.push_back(s.ring[(s.next + i) % s.ring.size()]);
    return out;
}

void Log::Clear() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.ring.clear();
    // Must go back to 0 with the ring, as the refill appends from slot 0. The error tally and
    // first errors survive.
    s.next = 0;
}

bool Log::Contains(std::string_view fragment) {
    return CountContaining(fragment) > 0;
}

size_t Log::CountContaining(std::string_view fragment) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    size_t n = 0;
    for (const LogLine& l : s.ring)
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

size_t Log::ErrorTally() {
    return State().errorTally;
}

std::vector<std::string> Log::FirstErrors() {
    std::lock_guard lock(State().mutex);
    return State().firstErrors;
}

void Log::SetSink(std::function<void(const LogLine&)> sink) {
    std::lock_guard lock(State().mutex);
    State().sink = std::move(sink);
}

}  // namespace platform
