#pragma once

#include "core/YString.h"

#include <cstdint>

// Reads values back out of a text by the "{0}" placeholder syntax that YFormat writes:
// "{0},{1}" for pairs of numbers, a parameter's display format such as "{+0.2} dB", or
// "{0:02}:{1:02}:{2:02}.{3}" for times. Matching happens when the scanner is built; the
// caller then takes the captured values in order with the typed reads and compares
// GetCapturedCount with the number of values it expected.
//
//     int32_t x = 0, y = 0;
//     YFormatScanner scanner("{0},{1}", text);
//     scanner.ReadInt(x).ReadInt(y);
//     bool ok = scanner.GetCapturedCount() == 2;
class YFormatScanner
{
public:
    static constexpr int32_t ArgumentCount = 32;

    // Matches input against formatText; throws YException when the format text ends
    // inside a placeholder. A mismatch is no error: matching stops where it happened.
    YFormatScanner(YString formatText, const YString& input);

    // Each read takes the next captured argument; once the captured arguments are used
    // up a read leaves its output unchanged. The 32-, 16- and 8-bit integer reads lower
    // the captured count when the argument holds no number, so the caller's count check
    // fails; the 64-bit and floating-point reads store what they parsed (0 for nothing).
    YFormatScanner& ReadInt64(int64_t& value);
    YFormatScanner& ReadInt(int32_t& value);
    YFormatScanner& ReadInt16(int16_t& value);
    YFormatScanner& ReadInt8(int8_t& value);
    YFormatScanner& ReadDouble(double& value);
    YFormatScanner& ReadFloat(float& value);

    int32_t GetCapturedCount() const { return capturedCount; }
    // The text captured for a placeholder number (empty when none was).
    const YString& GetCapture(int32_t number) const { return arguments[number].text; }

private:
    struct Argument
    {
        YString text;
        bool hexadecimal = false;
    };

    void Match(const YTextView& format);
    int32_t MatchPlaceholder(const YTextView& format, int32_t f, int32_t& s);
    // The argument the next read takes, or null when the captures are used up.
    const Argument* NextArgument() const;
    // Reads an optional '-' and digits; false when not even a '-' was there.
    template <typename T>
    bool ParseInteger(const Argument& argument, T& value) const;
    template <typename T>
    YFormatScanner& ReadNarrowInteger(T& value);

    Argument arguments[ArgumentCount];
    YString scanned;
    int32_t capturedCount = 0;
    int32_t nextRead = 0;
};

// The value 0 to 15 of one hexadecimal digit; throws YException for any other character.
uint8_t HexDigitValue(char16_t character);
