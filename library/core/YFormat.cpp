#include "core/YFormat.h"

#include "core/YException.h"
#include "core/YHashedString.h"

#include <algorithm>

// Gathers literal characters and appends them to the text a block at a time, so that
// a long format text grows the text once per block rather than per character.
class YFormat::LiteralStage
{
public:
    explicit LiteralStage(YString& target) : target(target) {}

    void Put(char16_t character)
    {
        if (count == BlockSize)
            Flush();
        block[count++] = character;
    }
    // The length the text will have once the gathered characters are appended.
    int32_t GetTextLength() const { return target.GetLength() + count; }

    void Flush()
    {
        if (count > 0)
            target.Append(YTextView(block, count, true));
        count = 0;
    }

private:
    static constexpr int32_t BlockSize = 255;
    YString& target;
    char16_t block[BlockSize];
    int32_t count = 0;
};

namespace
{
bool IsDigit(char16_t character)
{
    return character >= u'0' && character <= u'9';
}

[[noreturn]] void ThrowEndsInArgument()
{
    throw YException(YString(), YString::Literal("Formatting string ends in an argument specification."), 0);
}

// Reads a number of at most maxCharacters characters at index: an optional '-' and the
// decimal digits after it; reading stops at the first other character. Returns the
// index after what was read. No digit reads as 0.
int32_t ReadNumber(const YTextView& format, int32_t index, int32_t maxCharacters, int32_t& value)
{
    const int32_t end = std::min(format.Length, index + maxCharacters);
    bool negative = false;
    if (index < end && format[index] == u'-')
    {
        negative = true;
        ++index;
    }
    value = 0;
    for (; index < end && IsDigit(format[index]); ++index)
        value = value * 10 + (format[index] - u'0');
    if (negative)
        value = -value;
    return index;
}

// Widths and decimals are read from two characters (at most 99); a negative one counts as 0.
int8_t ClampOption(int32_t value)
{
    return static_cast<int8_t>(std::max(value, 0));
}
}

YFormat::YFormat(const YTextView& formatText)
{
    ParseFormatText(formatText);
}

void YFormat::ParseFormatText(const YTextView& format)
{
    std::fill(std::begin(slots), std::end(slots), Slot());
    text.Clear();
    argumentCount = 0;
    nextArgument = 0;

    LiteralStage stage(text);
    int32_t index = 0;
    while (index < format.Length)
    {
        const char16_t character = format[index];
        const bool hasNext = index + 1 < format.Length;
        if (character == u'{' && hasNext && format[index + 1] == u'{')
        {
            stage.Put(u'{');
            index += 2;
        }
        else if (character == u'{')
        {
            if (!hasNext)
                ThrowEndsInArgument();
            index = ParsePlaceholder(format, index + 1, stage.GetTextLength());
        }
        else if (character == u'}')
        {
            // A '}' makes the next character literal; a final '}' stands for itself.
            stage.Put(hasNext ? format[index + 1] : u'}');
            index += 2;
        }
        else
        {
            stage.Put(character);
            ++index;
        }
    }
    stage.Flush();
}

int32_t YFormat::ParsePlaceholder(const YTextView& format, int32_t index, int32_t insertPosition)
{
    int32_t number = 0;
    Options options;
    index = ReadPlaceholder(format, index, number, options);
    if (number < 0 || number >= SlotCount)
        return index; // no slot for this number: the placeholder leaves nothing behind

    const int32_t count = std::max(argumentCount, number + 1);
    Slot& slot = slots[number];
    slot.insertPosition = insertPosition;
    slot.options = options;
    slot.rank = 0;
    for (int32_t other = 0; other < count; ++other)
    {
        if (other != number && slots[other].insertPosition == insertPosition)
            ++slot.rank;
    }
    argumentCount = count;
    return index;
}

int32_t YFormat::ReadPlaceholder(const YTextView& format, int32_t index, int32_t& number, Options& options)
{
    index = ReadNumber(format, index, 3, number);
    int32_t value = 0;
    while (true)
    {
        if (index >= format.Length)
            ThrowEndsInArgument();
        const char16_t option = format[index++];
        switch (option)
        {
        case u'}':
            return index;
        case u'x':
            options.flags |= Hexadecimal;
            break;
        case u'+':
            options.flags |= Sign;
            break;
        case u'0':
        case u' ':
            options.pad = option;
            index = ReadNumber(format, index, 2, value);
            options.width = ClampOption(value);
            break;
        case u'.':
            index = ReadNumber(format, index, 2, value);
            options.decimals = ClampOption(value);
            break;
        default:
            break; // separators such as ':' and ';' and stray characters
        }
    }
}

const YFormat::Slot* YFormat::PendingSlot() const
{
    if (nextArgument >= argumentCount || slots[nextArgument].insertPosition < 0)
        return nullptr;
    return &slots[nextArgument];
}

YFormat& YFormat::InsertKeyArg(const YHashedString& key)
{
    return InsertArg(key.GetText());
}

YFormat& YFormat::InsertArg(const YTextView& argument)
{
    if (const Slot* slot = PendingSlot())
    {
        const int32_t position = slot->insertPosition;
        text.Replace(std::min(position, text.GetLength()), 0, argument);
        // Placeholders still to be filled that stand behind the insertion move with
        // the text; those at the same position move when they were written later.
        for (int32_t later = nextArgument + 1; later < argumentCount; ++later)
        {
            Slot& other = slots[later];
            if (other.insertPosition > position || (other.insertPosition == position && other.rank > slot->rank))
                other.insertPosition += argument.Length;
        }
    }
    if (nextArgument < SlotCount)
        ++nextArgument;
    return *this;
}

YFormat& YFormat::InsertNumber(const YString& digits, bool plus)
{
    return InsertArg(plus ? YTextView("+") + digits : digits);
}

YFormat& YFormat::ArgInt(int64_t value)
{
    const Slot* slot = PendingSlot();
    if (!slot)
        return InsertArg(YTextView());
    const Options& options = slot->options;
    return InsertNumber(YString::FromInt(value, options.GetRadix(), options.width, options.pad),
                        options.HasSign() && value > 0);
}

YFormat& YFormat::ArgUInt64(uint64_t value)
{
    const Slot* slot = PendingSlot();
    if (!slot)
        return InsertArg(YTextView());
    const Options& options = slot->options;
    const int8_t radix = options.GetRadix();
    YString digits;
    if (value <= static_cast<uint64_t>(INT64_MAX))
    {
        digits = YString::FromInt(static_cast<int64_t>(value), radix, options.width, options.pad);
    }
    else
    {
        // Beyond the signed range: all digits but the last come from the quotient.
        const int8_t width = static_cast<int8_t>(std::max(options.width - 1, 0));
        digits = YString::FromInt(static_cast<int64_t>(value / radix), radix, width, options.pad);
        digits.Append(u"0123456789ABCDEF"[value % radix]);
    }
    return InsertNumber(digits, options.HasSign() && value != 0);
}

YFormat& YFormat::ArgDouble(double value)
{
    const Slot* slot = PendingSlot();
    if (!slot)
        return InsertArg(YTextView());
    const Options& options = slot->options;
    return InsertNumber(YString::FromDouble(value, options.decimals), options.HasSign() && value > 1e-10);
}
