#include "core/date_time.h"

#include <chrono>
#include <ctime>

namespace Korvex::Core::Runtime::Utils {
namespace {

constexpr int64_t kMsPerDay = 86'400'000;

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil algorithms).
constexpr int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct Civil {
    int64_t year;
    int month, day;
};

Civil CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = int(doy - (153 * mp + 2) / 5 + 1);
    const int m = int(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (m <= 2), m, d};
}

constexpr int64_t kEpochDays = DaysFromCivil(2015, 1, 1);

std::function<DateTime()>& NowSource() {
    static std::function<DateTime()> source;
    return source;
}

int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                             int millisecond) {
    // Months outside 1..12 roll into neighbouring years.
    int64_t y = year + FloorDiv(month - 1, 12);
    int64_t m = month - 1 - FloorDiv(month - 1, 12) * 12 + 1;
    const int64_t days = DaysFromCivil(y, m, 1) + (day - 1) - kEpochDays;
    return DateTime(days * kMsPerDay + int64_t(hour) * 3'600'000 + int64_t(minute) * 60'000 +
                    int64_t(second) * 1000 + millisecond);
}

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
    return FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                     local.tm_min, local.tm_sec, ms < 0 ? ms + 1000 : ms);
}

int DateTime::Year() const {
    return int(CivilFromDays(FloorDiv(ms_, kMsPerDay) + kEpochDays).year);
}
int DateTime::Month() const {
    return CivilFromDays(FloorDiv(ms_, kMsPerDay) + kEpochDays).month;
}
int DateTime::Day() const {
    return CivilFromDays(FloorDiv(ms_, kMsPerDay) + kEpochDays).day;
}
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
    // 1 January 2015 was a Thursday.
    const int64_t days = FloorDiv(ms_, kMsPerDay);
    return Utils::DayOfWeek(int(((days + 4) % 7 + 7) % 7));
}

DateTime DateTime::Date() const {
    return DateTime(FloorDiv(ms_, kMsPerDay) * kMsPerDay);
}

}  // namespace Korvex::Core::Runtime::Utils
