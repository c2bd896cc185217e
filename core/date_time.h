#pragma once
#include <compare>
#include <cstdint>
#include <functional>

namespace Korvex::Core::Runtime::Utils {

// Weekday numbering used throughout: Sunday 0 … Saturday 6.
enum class DayOfWeek : int {
    Sunday = 0,
    Monday = 1,
    Tuesday = 2,
    Wednesday = 3,
    Thursday = 4,
    Friday = 5,
    Saturday = 6,
};

// A local civil date and time with millisecond resolution, counted from 1 January 2015
// 00:00:00 local time. Civil arithmetic: a day is always 86 400 s (no zone, no DST shifts).
class DateTime {
  public:
    constexpr DateTime() = default;
    // Milliseconds since 1 January 2015 00:00:00 local.
    static constexpr DateTime FromMilliseconds(int64_t ms) { return DateTime(ms); }
    // A civil date; month 1..12, day 1..31. Out-of-range values roll over like AddDays.
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                              int second = 0, int millisecond = 0);
    // The device's current local time: the wall clock, which also stands for the unbiased clock
    // (it keeps running while the app is in the background).
    static DateTime Now();
    // Replaces the clock (tests); an empty function restores the wall clock.
    static void SetNowSource(std::function<DateTime()> source);
    static constexpr DateTime MinValue() { return DateTime(INT64_MIN / 2); }

    constexpr int64_t Milliseconds() const { return ms_; }
    // Whole seconds since the epoch, truncated toward zero.
    constexpr int64_t Seconds() const { return ms_ / 1000; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    Utils::DayOfWeek DayOfWeek() const;
    // 00:00:00 of the same date.
    DateTime Date() const;

    constexpr DateTime AddMilliseconds(int64_t ms) const { return DateTime(ms_ + ms); }
    constexpr DateTime AddSeconds(int64_t s) const { return DateTime(ms_ + s * 1000); }
    constexpr DateTime AddDays(int64_t d) const { return DateTime(ms_ + d * 86'400'000); }

    constexpr auto operator<=>(const DateTime&) const = default;

  private:
    constexpr explicit DateTime(int64_t ms) : ms_(ms) {}
    int64_t ms_ = 0;
};

}  // namespace Korvex::Core::Runtime::Utils
