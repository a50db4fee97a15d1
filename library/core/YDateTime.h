#pragma once

#include "core/YString.h"

#include <cstdint>

// A date and time of day of the proleptic Gregorian calendar. File times are delivered
// in it, and settings store it as text such as "2024-05-17 12:05:09". Its numeric form
// counts microseconds from 0001-01-01 00:00:00.
struct YDateTime
{
    int8_t hour = 0;
    int8_t minute = 0;
    int8_t second = 0;
    int32_t microseconds = 0;
    int16_t year = 1980;
    int8_t month = 1;
    int8_t day = 1;

    // "hh:mm:ss", or "hh:mm:ss.<microseconds>" with the fraction (written unpadded).
    YString FormatTime(bool withFraction) const;
    // Reads the time of day; parts the text lacks stay 0, a part without a number stores
    // 0 and ends the reading. Never fails.
    void ParseTime(const YString& text);
    // "yyyy-mm-dd".
    YString FormatDate() const;
    // Reads the date, starting from 1980-01-01 with the same rules as ParseTime.
    void ParseDate(const YString& text);
    // Date, one space, time without fraction.
    YString ToText() const;
    // Reads "date time"; throws YException "Invalid datetime format." without a space.
    void FromText(const YString& text);

    int64_t ToMicroseconds() const;
    // -1 when this instant is earlier than the other, 0 when both are the same, else 1.
    int32_t Compare(const YDateTime& other) const;
    // Sets every field from a count of seconds since the epoch (negative counts give the
    // epoch itself).
    void SetFromSeconds(int64_t seconds);
};
