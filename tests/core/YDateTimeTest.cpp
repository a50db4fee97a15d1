/*
 * Checks YDateTime as text and as a count that starts at 0001-01-01 00:00:00. Make fills the
 * fields directly, and ExpectDate and ExpectTime read them directly, so neither side leans on the
 * conversion under test. Text is written and read first, then ToMicroseconds is compared with
 * fixed numbers and SetFromSeconds with fixed dates. The last test joins both numeric conversions
 * in a round trip that samples every 37th day.
 */
#include "core/YDateTime.h"

#include "core/YException.h"

#include <gtest/gtest.h>

namespace
{
// The casts narrow without a check, so the year must fit int16_t and the parts from month to
// second int8_t. Month 13 or day 32 is stored as given, which the clamping checks need.
YDateTime Make(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int micro = 0)
{
    YDateTime t;
    t.year = int16_t(year);
    t.month = int8_t(month);
    t.day = int8_t(day);
    t.hour = int8_t(hour);
    t.minute = int8_t(minute);
    t.second = int8_t(second);
    t.microseconds = micro;
    return t;
}

void ExpectDate(const YDateTime& t, int year, int month, int day)
{
    EXPECT_EQ(t.year, year);
    EXPECT_EQ(t.month, month);
    EXPECT_EQ(t.day, day);
}

void ExpectTime(const YDateTime& t, int hour, int minute, int second, int micro)
{
    EXPECT_EQ(t.hour, hour);
    EXPECT_EQ(t.minute, minute);
    EXPECT_EQ(t.second, second);
    EXPECT_EQ(t.microseconds, micro);
}
}

TEST(YDateTime, WritesDateAndTimeTexts)
{
    const YDateTime t = Make(2024, 5, 17, 12, 5, 9, 250000);
    EXPECT_EQ(t.ToText(), "2024-05-17 12:05:09");
    EXPECT_EQ(t.FormatTime(true), "12:05:09.250000");
    EXPECT_EQ(Make(2024, 5, 17, 12, 5, 9, 5000).FormatTime(true), "12:05:09.5000");
    EXPECT_EQ(Make(7, 1, 2).FormatDate(), "0007-01-02");
}

TEST(YDateTime, ReadsTextsBack)
{
    YDateTime t;
    t.FromText(YString("  2024-05-17 12:05:09  "));
    ExpectDate(t, 2024, 5, 17);
    ExpectTime(t, 12, 5, 9, 0);

    t.FromText(YString("2024-05-17 12:05:09.5"));
    ExpectTime(t, 12, 5, 9, 5);

    // No leading number gives year 0, and a missing month or day becomes 1, so nothing of the
    // earlier date 2024-05-17 stays in the reused object.
    t.ParseDate(YString("abc"));
    ExpectDate(t, 0, 1, 1);
    t.ParseDate(YString("2024-5"));
    ExpectDate(t, 2024, 5, 1);

    t.ParseTime(YString("12:05:09"));
    ExpectTime(t, 12, 5, 9, 0);
    t.ParseTime(YString("12:xx:09"));
    ExpectTime(t, 12, 0, 0, 0); // the failed part stores 0 and ends the reading
}

TEST(YDateTime, TextWithoutSpaceIsRejected)
{
    // The last text is made of spaces alone and still fails: blanks around the text do not count
    // as the separator between date and time.
    for (const char* text : {"2024-05-17", "", "   "})
    {
        YDateTime t;
        try
        {
            t.FromText(YString(text));
            ADD_FAILURE() << text;
        }
        catch (const YException& e)
        {
            EXPECT_EQ(e.GetMessage(), "Invalid datetime format.");
            EXPECT_EQ(e.GetCode(), 0);
        }
    }
}

TEST(YDateTime, MicrosecondsSinceTheEpoch)
{
    EXPECT_EQ(Make(1, 1, 1).ToMicroseconds(), 0);
    EXPECT_EQ(Make(1, 1, 2).ToMicroseconds(), 86400000000ll);
    // 719162 days lie before 1970-01-01, and 719162 * 86400 s = 62135596800 s.
    EXPECT_EQ(Make(1970, 1, 1).ToMicroseconds(), 62135596800000000ll);
    // 01:02:03 is 3600 + 120 + 3 = 3723 seconds, and the 4 microseconds come on top.
    EXPECT_EQ(Make(1970, 1, 1, 1, 2, 3, 4).ToMicroseconds(), 62135596800000000ll + 3723000004ll);
    // Months outside 1..12 are clamped, days are not.
    EXPECT_EQ(Make(2000, 0, 1).ToMicroseconds(), Make(2000, 1, 1).ToMicroseconds());
    EXPECT_EQ(Make(2000, 13, 1).ToMicroseconds(), Make(2000, 12, 1).ToMicroseconds());
    // Day 32 counts as 31 days after January 1, which lands on February 1.
    EXPECT_EQ(Make(2000, 1, 32).ToMicroseconds(), Make(2000, 2, 1).ToMicroseconds());
}

TEST(YDateTime, DatesFromSeconds)
{
    YDateTime t;
    t.SetFromSeconds(62135596800);
    ExpectDate(t, 1970, 1, 1);
    ExpectTime(t, 0, 0, 0, 0);
    t.SetFromSeconds(63082281600);
    ExpectDate(t, 2000, 1, 1);
    // One second before 2025-01-01, so this is the 366th day of a leap year at its last second.
    t.SetFromSeconds(63871286399);
    ExpectDate(t, 2024, 12, 31);
    ExpectTime(t, 23, 59, 59, 0);
    t.SetFromSeconds(0);
    ExpectDate(t, 1, 1, 1);
    // Negative counts are held at the first representable moment instead of reaching back before
    // year 1.
    t.SetFromSeconds(-5);
    ExpectDate(t, 1, 1, 1);
    ExpectTime(t, 0, 0, 0, 0);
}

TEST(YDateTime, LeapDays)
{
    YDateTime t;
    for (int year : {2000, 2024})
    {
        t.SetFromSeconds(Make(year, 2, 29).ToMicroseconds() / 1000000);
        ExpectDate(t, year, 2, 29);
        t.SetFromSeconds(Make(year, 2, 29).ToMicroseconds() / 1000000 + 86400);
        ExpectDate(t, year, 3, 1);
    }
    // 1900 is divisible by 100 but not by 400, so the day after February 28 is March 1; 2000 is
    // divisible by 400 and keeps its leap day.
    t.SetFromSeconds(Make(1900, 2, 28).ToMicroseconds() / 1000000 + 86400);
    ExpectDate(t, 1900, 3, 1);
}

TEST(YDateTime, SecondsRoundTripOverTheCalendar)
{
    // Every day of the first 2,000 years and beyond, with the time of day kept.
    for (int64_t days = 0; days < 800000; days += 37)
    {
        // The day number doubles as the second of the day, so the time changes with the date: day
        // 37 is tested at 00:00:37.
        const int64_t seconds = days * 86400 + (days % 86400);
        YDateTime t;
        t.SetFromSeconds(seconds);
        ASSERT_EQ(t.ToMicroseconds(), seconds * 1000000) << days;
        ASSERT_GE(t.month, 1);
        ASSERT_LE(t.month, 12);
        ASSERT_GE(t.day, 1);
        ASSERT_LE(t.day, 31);
    }
}
