/*
 * Tests calendar arithmetic, conversion to and from seconds since 1 January 2015, the server clock
 * offset, duration text and weekday lookups. Most cases start from one fixed Wednesday afternoon,
 * so expected dates can be written as day offsets from it. The offset test replaces the global
 * time source and must put both the offset and the source back, because later tests share them.
 */
#include "core/time_utils.h"

#include <gtest/gtest.h>

namespace {

using namespace Korvex::Core::Runtime::Utils;

// 23 December 2026 is a Wednesday.
const DateTime kWednesday = DateTime::FromCivil(2026, 12, 23, 15, 30, 45);

TEST(DateTimeTest, CivilFieldsAndWeekdaysRoundTrip) {
    EXPECT_EQ(DateTime::FromCivil(2015, 1, 1), TimeUtils::Jan1st2015);
    EXPECT_EQ(TimeUtils::Jan1st2015.DayOfWeek(), DayOfWeek::Thursday);
    const DateTime leap = DateTime::FromCivil(2024, 2, 29, 23, 59, 58, 250);
    EXPECT_EQ(leap.Year(), 2024);
    EXPECT_EQ(leap.Month(), 2);
    EXPECT_EQ(leap.Day(), 29);
    EXPECT_EQ(leap.Hour(), 23);
    EXPECT_EQ(leap.Minute(), 59);
    EXPECT_EQ(leap.Second(), 58);
    EXPECT_EQ(leap.Millisecond(), 250);
    EXPECT_EQ(leap.AddDays(1).Month(), 3);
    EXPECT_EQ(kWednesday.DayOfWeek(), DayOfWeek::Wednesday);
    // Noon on the last day before the epoch. The weekday and date must round back to the start of
    // 31 December, not forward toward 1 January.
    const DateTime before = DateTime::FromCivil(2014, 12, 31, 12);
    EXPECT_EQ(before.DayOfWeek(), DayOfWeek::Wednesday);
    EXPECT_EQ(before.Date(), DateTime::FromCivil(2014, 12, 31));
}

TEST(TimeUtilsTest, EpochConversions) {
    EXPECT_EQ(TimeUtils::ConvertToDateTime(0), TimeUtils::Jan1st2015);
    EXPECT_EQ(TimeUtils::ConvertToTimeInSecond(TimeUtils::Jan1st2015), 0u);
    // One day is 86400 seconds and one more makes 86401; the 999 milliseconds are dropped.
    EXPECT_EQ(TimeUtils::ConvertToTimeInSecondLong(DateTime::FromCivil(2015, 1, 2, 0, 0, 1, 999)),
              86401);
    // Truncated toward zero; before the epoch the unsigned form stops at 0.
    const DateTime justBefore = DateTime::FromCivil(2014, 12, 31, 23, 59, 58, 500);
    // The moment is 1.5 seconds before the epoch, so rounding down would give -2 instead.
    EXPECT_EQ(TimeUtils::ConvertToTimeInSecondLong(justBefore), -1);
    EXPECT_EQ(TimeUtils::ConvertToTimeInSecond(justBefore), 0u);
    EXPECT_EQ(TimeUtils::ConvertToDateTimeLong(-86400), DateTime::FromCivil(2014, 12, 31));
    EXPECT_EQ(TimeUtils::GetMidnightTimeOfDate(kWednesday),
              TimeUtils::ConvertToTimeInSecond(DateTime::FromCivil(2026, 12, 23)));
}

TEST(TimeUtilsTest, ServerOffsetAppliesToEveryNow) {
    DateTime::SetNowSource([] { return kWednesday.AddMilliseconds(250); });
    const int device = int(TimeUtils::ConvertToTimeInSecondLong(kWednesday));
    // Setup takes the server's time in seconds and keeps its difference from the device clock,
    // here 100.
    TimeUtils::Setup(device + 100);
    EXPECT_EQ(TimeUtils::deltaSecondsWithServer(), 100);
    EXPECT_EQ(TimeUtils::GetCurrentTimeInSecond(), device + 100);
    // The offset is in whole seconds, so the device's 250 milliseconds carry through unchanged.
    EXPECT_EQ(TimeUtils::GetCurrentTimeInMilisecond(), (int64_t(device) + 100) * 1000 + 250);
    EXPECT_EQ(TimeUtils::GetCurrentDateTime(), kWednesday.AddMilliseconds(250).AddSeconds(100));
    EXPECT_EQ(TimeUtils::GetTodayMidnightTimeInSecond(),
              TimeUtils::ConvertToTimeInSecond(DateTime::FromCivil(2026, 12, 23)));
    // Brings the offset back to 0. This has to happen while the fixed clock is still installed,
    // because the offset is measured against it.
    TimeUtils::Setup(device);
    DateTime::SetNowSource({});
}

TEST(TimeUtilsTest, FormatTime) {
    // Shows the largest unit and then the next smaller one that is not zero: 3601 skips its zero
    // minutes and gives 1h:1s, while 90061 stops at 1d:1h and drops the rest. The separator stays
    // when nothing follows, hence 1h: and the trailing space after 1m. Negative input counts as
    // zero.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0s"},       {-5, "0s"},       {5, "5s"},       {125, "2m 5s"},    {60, "1m "},
        {3725, "1h:2m"}, {3600, "1h:"},    {3601, "1h:1s"}, {90061, "1d:1h"},  {86461, "1d:1m"},
        {86400, "1d:"},  {86401, "1d:1s"}, {59, "59s"},     {360000, "4d:4h"},
    };
    for (auto [seconds, text] : cases) EXPECT_EQ(TimeUtils::FormatTime(seconds), text) << seconds;
}

TEST(TimeUtilsTest, WeekdayNamesAndTheNextWeekday) {
    EXPECT_EQ(TimeUtils::GetDayOfWeekName(0), "Sunday");
    EXPECT_EQ(TimeUtils::GetDayOfWeekName(6), "Saturday");
    EXPECT_EQ(TimeUtils::GetDayOfWeekName(7), "");
    EXPECT_EQ(TimeUtils::GetDayOfWeekName(-1), "");

    // The result is 1 to 7 days ahead, so asking for Wednesday on a Wednesday gives the following
    // week. The time of day is kept.
    const std::pair<DayOfWeek, int> next[] = {
        {DayOfWeek::Wednesday, 7}, {DayOfWeek::Friday, 2},   {DayOfWeek::Monday, 5},
        {DayOfWeek::Sunday, 4},    {DayOfWeek::Thursday, 1},
    };
    for (auto [day, days] : next)
        EXPECT_EQ(TimeUtils::NextDayOfWeek(kWednesday, day), kWednesday.AddDays(days)) << int(day);
    EXPECT_EQ(TimeUtils::GetDateTimeFormat(), "dd/MMM/yyyy HH:mm:ss");
}

TEST(TimeUtilsTest, WeekArithmetic) {
    const DateTime sunday = DateTime::FromCivil(2026, 12, 27, 10);
    // Sunday is the last day of a week that starts on Monday, so this goes back six days; the
    // 10:00 is cleared to midnight.
    EXPECT_EQ(TimeUtils::StartOfWeek(sunday, DayOfWeek::Monday), DateTime::FromCivil(2026, 12, 21));
    EXPECT_EQ(TimeUtils::StartOfWeek(kWednesday, DayOfWeek::Wednesday),
              DateTime::FromCivil(2026, 12, 23));
    // The week runs Monday to Sunday; Sunday (0) gives the Sunday before that Monday.
    EXPECT_EQ(TimeUtils::GetThisWeekDay(kWednesday, DayOfWeek::Monday), kWednesday.AddDays(-2));
    EXPECT_EQ(TimeUtils::GetThisWeekDay(kWednesday, DayOfWeek::Sunday), kWednesday.AddDays(-3));
    EXPECT_EQ(TimeUtils::GetThisWeekDay(sunday, DayOfWeek::Saturday), sunday.AddDays(-1));
    // This week's Friday is 2 days ahead, so next week's is 2 + 7 = 9 and the previous one is 2 -
    // 7 = -5.
    EXPECT_EQ(TimeUtils::GetNextWeekDay(kWednesday, DayOfWeek::Friday), kWednesday.AddDays(9));
    EXPECT_EQ(TimeUtils::GetPreviousWeekDay(kWednesday, DayOfWeek::Friday), kWednesday.AddDays(-5));
}

}  // namespace
