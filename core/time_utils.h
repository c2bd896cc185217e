#pragma once
#include <cstdint>
#include <string>

#include "core/date_time.h"

namespace Korvex::Core::Runtime::Utils {

// Local date-times as whole seconds since 1 January 2015 local time, a correction toward a
// server clock, midnights, weekdays and short duration texts. Main thread only.
class TimeUtils {
  public:
    static inline const DateTime Jan1st2015{};
    static inline const std::string dateFormat = "dd/MMM/yyyy";
    static inline const std::string timeFormat = "HH:mm:ss";
    static constexpr int secondsPerDay = 86400;
    static constexpr int secondsPerMinute = 60;
    static constexpr int secondsPerHour = 3600;
    static constexpr int secondPerWeek = 604800;

    // Server time minus device time, seconds; 0 until Setup.
    static int deltaSecondsWithServer() { return deltaSecondsWithServer_; }
    // `currentTimeServer`: the server's seconds since the epoch.
    static void Setup(int currentTimeServer);

    // Seconds since the epoch; a time before the epoch gives 0.
    static uint64_t ConvertToTimeInSecond(const DateTime& time);
    static int64_t ConvertToTimeInSecondLong(const DateTime& time);
    static DateTime ConvertToDateTime(int timeSecond);
    static DateTime ConvertToDateTimeLong(int64_t timeSecond);

    // Now, corrected by deltaSecondsWithServer.
    static int GetCurrentTimeInSecond();
    static int64_t GetCurrentTimeInMilisecond();
    static DateTime GetCurrentDateTime();
    static uint64_t GetTodayMidnightTimeInSecond();
    static uint64_t GetMidnightTimeOfDate(const DateTime& date);

    // "dd/MMM/yyyy HH:mm:ss".
    static std::string GetDateTimeFormat();
    // The next `dayOfWeek` strictly after `from` (the same weekday gives one week later).
    static DateTime NextDayOfWeek(const DateTime& from, DayOfWeek dayOfWeek);
    // "Sunday" … "Saturday" for 0…6, else "".
    static std::string GetDayOfWeekName(int day);
    // At most two units: "5s", "2m 5s", "1m ", "1h:2m", "1h:", "1d:1h", "1d:". Not re-entrant.
    static std::string FormatTime(int64_t timeInSeconds);

    // `dow` of currentDate's Monday-to-Sunday week (Sunday gives the Sunday before its Monday);
    // the time of day is kept.
    static DateTime GetThisWeekDay(const DateTime& currentDate, DayOfWeek dow);
    static DateTime GetNextWeekDay(const DateTime& currentDate, DayOfWeek dow);
    static DateTime GetPreviousWeekDay(const DateTime& currentDate, DayOfWeek dow);
    // Midnight of the latest `startOfWeek` on or before dt.
    static DateTime StartOfWeek(const DateTime& dt, DayOfWeek startOfWeek);

  private:
    static inline int deltaSecondsWithServer_ = 0;
    static inline std::string strBuilder;
};

}  // namespace Korvex::Core::Runtime::Utils
