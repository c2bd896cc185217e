/*
 * Converts between calendar fields and a signed count of milliseconds from the start of 2015,
 * which is what a DateTime stores. FromCivil builds the count, and the getters split it again into
 * a day and a time within that day. Times before 2015 are negative, so the splitting goes through
 * FloorDiv. Now reads the installed source if there is one, otherwise the system clock in local
 * time.
 */
#include "core/date_time.h"

#include <chrono>
#include <ctime>

namespace Korvex::Core::Runtime::Utils {
namespace {

namespace chr = std::chrono;

constexpr int64_t kMsPerDay = 86'400'000;
constexpr chr::sys_days kEpoch = chr::year{2015} / chr::January / 1;

// A function-local static is built on first use, so the source can be set or read even during
// static initialisation.
std::function<DateTime()>& NowSource() {
    static std::function<DateTime()> source;
    return source;
}

// Rounds down where plain division rounds towards zero: -1 ms over a day's length gives -1, so it
// falls on 31 December 2014 and not on 1 January 2015.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// The day a time falls on, as the calendar's count of days.
chr::sys_days DayOf(int64_t ms) {
    return kEpoch + chr::days(FloorDiv(ms, kMsPerDay));
}

}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                             int millisecond) {
    // Months outside 1..12 roll into neighbouring years, days past the month into the next.
    const chr::year_month_day first = chr::year{year} / chr::January / 1 + chr::months{month - 1};
    // Day 1 adds nothing, and day 0 gives the last day of the month before.
    const int64_t days = (chr::sys_days(first) - kEpoch).count() + (day - 1);
    return DateTime(days * kMsPerDay + int64_t(hour) * 3'600'000 + int64_t(minute) * 60'000 +
                    int64_t(second) * 1000 + millisecond);
}

// An empty function brings back the system clock.
void DateTime::SetNowSource(std::function<DateTime()> source) {
    NowSource() = std::move(source);
}

DateTime DateTime::Now() {
    if (const auto& source = NowSource()) return source();
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const int ms = int(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    // tm counts years from 1900 and months from 0. The remainder of a time before 1970 can be
    // negative, hence the added 1000.
    return FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                     local.tm_min, local.tm_sec, ms < 0 ? ms + 1000 : ms);
}

int DateTime::Year() const {
    return int(chr::year_month_day(DayOf(ms_)).year());
}
int DateTime::Month() const {
    return int(unsigned(chr::year_month_day(DayOf(ms_)).month()));
}
int DateTime::Day() const {
    return int(unsigned(chr::year_month_day(DayOf(ms_)).day()));
}
// Takes off the start of the day first, which leaves 0 to 86399999 even for negative times: -1 ms
// becomes 86399999, hour 23.
int DateTime::Hour() const {
    return int((ms_ - FloorDiv(ms_, kMsPerDay) * kMsPerDay) / 3'600'000);
}
int DateTime::Minute() const {
    return int((ms_ - FloorDiv(ms_, kMsPerDay) * kMsPerDay) / 60'000 % 60);
}
int DateTime::Second() const {
    return int((ms_ - FloorDiv(ms_, kMsPerDay) * kMsPerDay) / 1000 % 60);
}
int DateTime::Millisecond() const {
    return int((ms_ - FloorDiv(ms_, 1000) * 1000));
}

Utils::DayOfWeek DateTime::DayOfWeek() const {
    // Both count Sunday as 0.
    return Utils::DayOfWeek(int(chr::weekday(DayOf(ms_)).c_encoding()));
}

// Midnight at the start of the same day, also before 2015.
DateTime DateTime::Date() const {
    return DateTime(FloorDiv(ms_, kMsPerDay) * kMsPerDay);
}

}  // namespace Korvex::Core::Runtime::Utils
