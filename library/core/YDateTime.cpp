#include "core/YDateTime.h"

#include "core/YException.h"
#include "core/YFormat.h"
#include "core/YFormatScanner.h"

namespace
{
constexpr int32_t DaysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

bool IsLeapYear(int64_t year)
{
    return year > 0 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0);
}

// Days of the year before the first of the month (1 to 12).
int64_t DaysBeforeMonthOf(int month, int64_t year)
{
    return DaysBeforeMonth[month - 1] + (month > 2 && IsLeapYear(year) ? 1 : 0);
}

int64_t DaysBeforeYear(int64_t year)
{
    const int64_t y = year - 1;
    return 365 * y + y / 4 - y / 100 + y / 400;
}
}

int64_t YDateTime::ToMicroseconds() const
{
    const int m = month < 1 ? 1 : (month > 12 ? 12 : month);
    const int64_t days = DaysBeforeYear(year) + DaysBeforeMonthOf(m, year) + day - 1;
    const int64_t result = days * 86400000000ll + (hour * 3600ll + minute * 60ll + second) * 1000000ll + microseconds;
    return result < 0 ? 0 : result;
}

int32_t YDateTime::Compare(const YDateTime& other) const
{
    const int64_t mine = ToMicroseconds();
    const int64_t theirs = other.ToMicroseconds();
    return mine < theirs ? -1 : (mine > theirs ? 1 : 0);
}

void YDateTime::SetFromSeconds(int64_t seconds)
{
    if (seconds < 0)
        seconds = 0;
    microseconds = 0;
    const int64_t r = seconds % 86400;
    second = static_cast<int8_t>(r % 60);
    minute = static_cast<int8_t>(r / 60 % 60);
    hour = static_cast<int8_t>(r / 3600);

    // Whole 400-, 100-, 4- and 1-year cycles from the epoch, then the month.
    int64_t days = seconds / 86400;
    const int64_t cycles400 = days / 146097;
    days %= 146097;
    int64_t cycles100 = days / 36524;
    if (cycles100 == 4)
        cycles100 = 3; // the last day of a 400-year cycle
    days -= cycles100 * 36524;
    const int64_t cycles4 = days / 1461;
    days %= 1461;
    int64_t years = days / 365;
    if (years == 4)
        years = 3; // the last day of a 4-year cycle
    days -= years * 365;
    const int64_t y = 1 + 400 * cycles400 + 100 * cycles100 + 4 * cycles4 + years;

    int m = 12;
    while (m > 1 && DaysBeforeMonthOf(m, y) > days)
        --m;
    year = static_cast<int16_t>(y);
    month = static_cast<int8_t>(m);
    day = static_cast<int8_t>(days - DaysBeforeMonthOf(m, y) + 1);
}

namespace
{
constexpr const char* TimeFormat = "{0:02}:{1:02}:{2:02}.{3}";
constexpr const char* TimeFormatWithoutFraction = "{0:02}:{1:02}:{2:02}";
constexpr const char* DateFormat = "{0:04}-{1:02}-{2:02}";
}

YString YDateTime::FormatTime(bool withFraction) const
{
    YFormat format(YTextView(withFraction ? TimeFormat : TimeFormatWithoutFraction));
    format.ArgInt(hour).ArgInt(minute).ArgInt(second);
    if (withFraction)
        format.ArgInt(microseconds);
    return format.GetText();
}

void YDateTime::ParseTime(const YString& text)
{
    hour = minute = second = 0;
    microseconds = 0;
    YFormatScanner(YString(TimeFormat), text).ReadInt8(hour).ReadInt8(minute).ReadInt8(second).ReadInt(microseconds);
}

YString YDateTime::FormatDate() const
{
    return YFormat(YTextView(DateFormat)).ArgInt(year).ArgInt(month).ArgInt(day).GetText();
}

void YDateTime::ParseDate(const YString& text)
{
    year = 1980;
    month = day = 1;
    YFormatScanner(YString(DateFormat), text).ReadInt16(year).ReadInt8(month).ReadInt8(day);
}

YString YDateTime::ToText() const
{
    YString text = FormatDate();
    text.Append(u' ');
    text.Append(FormatTime(false).View());
    return text;
}

void YDateTime::FromText(const YString& text)
{
    *this = YDateTime();
    YString trimmed(text);
    trimmed.TrimLeft();
    trimmed.TrimRight();
    const YTextView view = trimmed.View();
    int32_t space = 0;
    while (space < view.Length && view[space] != ' ')
        ++space;
    if (space == view.Length)
        throw YException(YString(), YString("Invalid datetime format."), 0);
    ParseDate(trimmed.Mid(0, space));
    ParseTime(trimmed.Mid(space + 1, view.Length - space - 1));
}
