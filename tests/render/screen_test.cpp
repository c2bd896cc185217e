/*
 * Checks the safe insets over a table of sizes and reported insets, and that the revision number
 * moves on real changes only. The screen's state is static and shared by the whole process, so
 * each test sets the size it needs first and puts 1280x720 back at its end.
 */
#include "platform/render/screen.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The side insets of the notch rule start at 19.5:9 and give way to what the platform reports.
TEST(Screen, SafeInsetsFollowTheNotchRuleUnlessThePlatformReportsSides) {
    struct Case {
        int width, height;
        ScreenInsets reported;
        ScreenInsets expected;
    };
    // The side inset is a share of the height, and each row that expects it is 1080 high, so one
    // value serves them all. The boundary is exact: 2340 * 9 and 1080 * 19.5 are both 21060, so
    // 2340 is in and 2339 is out.
    const float side = 1080.f * Screen::notchRule().sideFraction;
    const Case cases[] = {
        {1920, 1080, {}, {}},                                          // 16:9: none
        {2339, 1080, {}, {}},                                          // just under 19.5:9
        {2340, 1080, {}, {side, side, 0.f, 0.f}},                      // 19.5:9
        {2560, 1080, {}, {side, side, 0.f, 0.f}},                      // 21:9
        {2560, 1080, {0.f, 0.f, 20.f, 0.f}, {side, side, 20.f, 0.f}},  // a home bar only
        {2560, 1080, {0.f, 132.f, 0.f, 0.f}, {0.f, 132.f, 0.f, 0.f}},  // the browser's sides
        {1280, 720, {10.f, 10.f, 0.f, 0.f}, {10.f, 10.f, 0.f, 0.f}},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        Screen::SetReportedInsets(c.reported);
        const ScreenInsets in = Screen::safeInsets();
        const std::string where = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_FLOAT_EQ(in.left, c.expected.left) << where;
        EXPECT_FLOAT_EQ(in.right, c.expected.right) << where;
        EXPECT_FLOAT_EQ(in.bottom, c.expected.bottom) << where;
        EXPECT_FLOAT_EQ(in.top, c.expected.top) << where;
    }
    Screen::SetReportedInsets({});
    Screen::SetSize(1280, 720);
}

TEST(Screen, RevisionMovesOnlyWhenSomethingChanges) {
    Screen::SetSize(1280, 720);
    const uint32_t r0 = Screen::revision();
    Screen::SetSize(1280, 720);
    // Writing back the value just read counts as no change, like the repeated size above.
    Screen::SetDpi(Screen::dpi());
    EXPECT_EQ(Screen::revision(), r0);
    Screen::SetSize(1600, 720);
    EXPECT_NE(Screen::revision(), r0);
    const uint32_t r1 = Screen::revision();
    Screen::SetDpi(320.f);
    EXPECT_NE(Screen::revision(), r1);
    Screen::SetDpi(0.f);
    Screen::SetSize(1280, 720);
}

}  // namespace
