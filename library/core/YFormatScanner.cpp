#include "core/YFormatScanner.h"

#include "core/YException.h"
#include "core/YFormat.h"
#include "core/YTextConversions.h"

#include <type_traits>

namespace
{
bool IsBlank(char16_t c)
{
    return c <= 32;
}

bool IsDigit(char16_t c)
{
    return c >= '0' && c <= '9';
}

// The value of a digit of the given kind, or -1.
int32_t DigitValue(char16_t c, bool hexadecimal)
{
    if (IsDigit(c))
        return c - '0';
    if (!hexadecimal)
        return -1;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
}

YFormatScanner::YFormatScanner(YString formatText, const YString& input) : scanned(input)
{
    Match(formatText.View());
}

void YFormatScanner::Match(const YTextView& format)
{
    const YTextView text = scanned.View();
    int32_t f = 0, s = 0;
    while (f < format.Length && s < text.Length)
    {
        char16_t c = format[f];
        if (c == '{' && f + 1 < format.Length && format[f + 1] == '{')
        {
            if (text[s] != '{')
                return;
            f += 2;
            ++s;
            continue;
        }
        if (c == '{')
        {
            f = MatchPlaceholder(format, f, s);
            continue;
        }
        if (c == '}')
        {
            // The next character is literal; a '}' that ends the format matches nothing.
            if (++f >= format.Length)
                return;
            c = format[f];
        }
        if (IsBlank(c))
        {
            // Any run of white space matches any run of white space.
            if (!IsBlank(text[s]))
                return;
            while (f < format.Length && IsBlank(format[f]))
                ++f;
            while (s < text.Length && IsBlank(text[s]))
                ++s;
            continue;
        }
        if (c != text[s])
            return;
        ++f;
        ++s;
    }
}

int32_t YFormatScanner::MatchPlaceholder(const YTextView& format, int32_t f, int32_t& s)
{
    int32_t number = 0;
    YFormat::Options options;
    f = YFormat::ReadPlaceholder(format, f + 1, number, options);
    ++capturedCount;

    // The capture ends before the format character that follows the placeholder, or
    // before white space when that character is white space or the end of the format.
    const YTextView text = scanned.View();
    const char16_t terminator = f < format.Length ? format[f] : 0;
    int32_t end = s;
    if (IsBlank(terminator))
        while (end < text.Length && !IsBlank(text[end]))
            ++end;
    else
        while (end < text.Length && text[end] != terminator)
            ++end;

    // Numbers outside the record table take part in matching but keep no capture.
    if (number >= 0 && number < ArgumentCount)
    {
        arguments[number].text = scanned.Mid(s, end - s);
        arguments[number].hexadecimal = (options.flags & YFormat::Hexadecimal) != 0;
    }
    s = end;
    return f;
}

const YFormatScanner::Argument* YFormatScanner::NextArgument() const
{
    if (nextRead >= capturedCount || nextRead >= ArgumentCount)
        return nullptr;
    return &arguments[nextRead];
}

template <typename T>
bool YFormatScanner::ParseInteger(const Argument& argument, T& value) const
{
    using Unsigned = std::make_unsigned_t<T>;
    const YTextView text = argument.text.View();
    const bool hexadecimal = argument.hexadecimal;
    int32_t i = 0;
    const bool negative = i < text.Length && text[i] == '-';
    if (negative)
        ++i;
    const int32_t firstDigit = i;
    Unsigned result = 0;
    for (int32_t digit; i < text.Length && (digit = DigitValue(text[i], hexadecimal)) >= 0; ++i)
        result = static_cast<Unsigned>(result * (hexadecimal ? 16u : 10u) + static_cast<Unsigned>(digit));
    if (negative)
        result = static_cast<Unsigned>(0u - result);
    value = static_cast<T>(result);
    return negative || i > firstDigit;
}

YFormatScanner& YFormatScanner::ReadInt64(int64_t& value)
{
    if (const Argument* argument = NextArgument())
    {
        ParseInteger(*argument, value);
        ++nextRead;
    }
    return *this;
}

template <typename T>
YFormatScanner& YFormatScanner::ReadNarrowInteger(T& value)
{
    if (const Argument* argument = NextArgument())
    {
        if (ParseInteger(*argument, value))
            ++nextRead;
        else
            capturedCount = nextRead;
    }
    return *this;
}

YFormatScanner& YFormatScanner::ReadInt(int32_t& value)
{
    return ReadNarrowInteger(value);
}

YFormatScanner& YFormatScanner::ReadInt16(int16_t& value)
{
    return ReadNarrowInteger(value);
}

YFormatScanner& YFormatScanner::ReadInt8(int8_t& value)
{
    return ReadNarrowInteger(value);
}

YFormatScanner& YFormatScanner::ReadDouble(double& value)
{
    if (const Argument* argument = NextArgument())
    {
        value = TextToDouble(argument->text);
        ++nextRead;
    }
    return *this;
}

YFormatScanner& YFormatScanner::ReadFloat(float& value)
{
    double wide = 0;
    const int32_t before = nextRead;
    ReadDouble(wide);
    if (nextRead != before)
        value = static_cast<float>(wide);
    return *this;
}

uint8_t HexDigitValue(char16_t character)
{
    const int32_t value = DigitValue(character, true);
    if (value < 0)
        throw YException(YString(), YString("Invalid character to be converted to a number."), 0);
    return static_cast<uint8_t>(value);
}
