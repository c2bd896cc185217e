/*
 * Converts between date-times and second counts from a fixed epoch, and does weekday arithmetic
 * and duration texts. Setup stores one offset between server and device clocks; the "current"
 * getters add it to the device's time, while the plain conversions ignore it. Before Setup they
 * report device time.
 */
#include "core/time_utils.h"

#include <fmt/format.h>

namespace Korvex::Core::Runtime::Utils {

void TimeUtils::Setup(int currentTimeServer) {
    // With the server at 1000 and the device at 990 the offset is 10, which later readings add
    // back.
    deltaSecondsWithServer_ = int(currentTimeServer - ConvertToTimeInSecondLong(DateTime::Now()));
}

uint64_t TimeUtils::ConvertToTimeInSecond(const DateTime& time) {
    const int64_t s = ConvertToTimeInSecondLong(time);
    return s < 0 ? 0 : uint64_t(s);
}

int64_t TimeUtils::ConvertToTimeInSecondLong(const DateTime& time) {
    return time.Seconds() - Jan1st2015.Seconds();
}

DateTime TimeUtils::ConvertToDateTime(int timeSecond) {
    return Jan1st2015.AddSeconds(timeSecond);
}
DateTime TimeUtils::ConvertToDateTimeLong(int64_t timeSecond) {
    return Jan1st2015.AddSeconds(timeSecond);
}

int TimeUtils::GetCurrentTimeInSecond() {
    return int(ConvertToTimeInSecondLong(DateTime::Now()) + deltaSecondsWithServer_);
}

int64_t TimeUtils::GetCurrentTimeInMilisecond() {
    return DateTime::Now().Milliseconds() - Jan1st2015.Milliseconds() +
           int64_t(deltaSecondsWithServer_) * 1000;
}

DateTime TimeUtils::GetCurrentDateTime() {
    return DateTime::Now().AddSeconds(deltaSecondsWithServer_);
}

uint64_t TimeUtils::GetTodayMidnightTimeInSecond() {
    return GetMidnightTimeOfDate(GetCurrentDateTime());
}

uint64_t TimeUtils::GetMidnightTimeOfDate(const DateTime& date) {
    return ConvertToTimeInSecond(date.Date());
}

std::string TimeUtils::GetDateTimeFormat() {
    return dateFormat + " " + timeFormat;
}

DateTime TimeUtils::NextDayOfWeek(const DateTime& from, DayOfWeek dayOfWeek) {
    const int start = int(from.DayOfWeek());
    const int target = int(dayOfWeek);
    // Equal days take the second branch and give 7, never 0. From day 3 to day 1 is 1 + 7 - 3 = 5
    // days ahead.
    const int n = start < target ? target - start : target + 7 - start;
    return from.AddDays(n);
}

std::string TimeUtils::GetDayOfWeekName(int day) {
    static const char* const kNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                         "Thursday", "Friday", "Saturday"};
    return day >= 0 && day < 7 ? kNames[day] : "";
}

// Writes the largest nonzero unit, then the next nonzero one, and drops the rest: 3725 gives
// "1h:2m" without its 5 seconds. Zero units are skipped, so 3605 gives "1h:5s". The text is built
// in a shared buffer that is cleared on entry and returned as a copy.
std::string TimeUtils::FormatTime(int64_t timeInSeconds) {
    strBuilder.clear();
    if (timeInSeconds < 1) return "0s";
    const int64_t days = timeInSeconds / secondsPerDay;
    const int64_t hours = timeInSeconds % secondsPerDay / secondsPerHour;
    const int64_t minutes = timeInSeconds % secondsPerHour / secondsPerMinute;
    const int64_t seconds = timeInSeconds % secondsPerMinute;
    bool shown = false;
    if (days >= 1) {
        fmt::format_to(std::back_inserter(strBuilder), "{}d:", days);
        shown = true;
    }
    if (hours >= 1) {
        fmt::format_to(std::back_inserter(strBuilder), "{}h", hours);
        if (shown) return strBuilder;
        strBuilder += ':';
        shown = true;
    }
    if (minutes >= 1) {
        fmt::format_to(std::back_inserter(strBuilder), "{}m", minutes);
        if (shown) return strBuilder;
        strBuilder += ' ';
    }
    if (seconds >= 1) fmt::format_to(std::back_inserter(strBuilder), "{}s", seconds);
    return strBuilder;
}

DateTime TimeUtils::GetThisWeekDay(const DateTime& currentDate, DayOfWeek dow) {
    int w = int(currentDate.DayOfWeek());
    // Day 0 closes the week here, so it counts as 7: asking for day 1 then goes back 6 days
    // instead of forward 1.
    if (w == 0) w = 7;
    return currentDate.AddDays(int(dow) - w);
}

DateTime TimeUtils::GetNextWeekDay(const DateTime& currentDate, DayOfWeek dow) {
    return GetThisWeekDay(currentDate.AddDays(7), dow);
}

DateTime TimeUtils::GetPreviousWeekDay(const DateTime& currentDate, DayOfWeek dow) {
    return GetThisWeekDay(currentDate.AddDays(-7), dow);
}

DateTime TimeUtils::StartOfWeek(const DateTime& dt, DayOfWeek startOfWeek) {
    // Adding 7 keeps the remainder from going negative: day 0 with a week starting on day 1 gives
    // 6 days back, and the start day itself gives 0.
    const int diff = (int(dt.DayOfWeek()) - int(startOfWeek) + 7) % 7;
    return dt.AddDays(-diff).Date();
}

}  // namespace Korvex::Core::Runtime::Utils
