#pragma once

#include "core/YString.h"

#include <cstdint>

class YHashedString;

// Composes a text from a format text with numbered placeholders, the "{0}" formatter.
//
// The format text holds literal characters and placeholders "{n options}": n is the
// argument number (0 to 31), the options are 'x' (hexadecimal), '+' (sign), '0' or ' '
// followed by a width (pad character and minimum number of digits of an integer) and
// '.' followed by the decimals of a floating-point value; other option characters
// (':' and ';' by custom) are skipped. "{{" is a literal '{', and a '}' outside a
// placeholder makes the following character literal ("}}" gives '}').
//
// The arguments are handed over one at a time in number order (argument 0 first),
// whatever the order of their placeholders in the text; each call returns the
// formatter so that calls chain:
//     YFormat("{0:04}-{1:02}-{2:02}").ArgInt(year).ArgInt(month).ArgInt(day).GetText()
// Placeholders whose arguments never come leave nothing in the text. Placeholder
// numbers outside 0 to 31 are ignored, and so are arguments without a placeholder.
class YFormat
{
public:
    static constexpr int32_t SlotCount = 32;

    // Parses the format text; throws YException when it ends inside a placeholder.
    explicit YFormat(const YTextView& formatText);

    // Resets the formatter and parses a format text (the body of construction).
    void ParseFormatText(const YTextView& formatText);

    // Inserts a text unchanged; no option applies to it.
    YFormat& InsertArg(const YTextView& argument);
    // Inserts the text of a hashed key unchanged (the keys of data-tree messages).
    YFormat& InsertKeyArg(const YHashedString& key);
    YFormat& ArgInt(int64_t value);
    YFormat& ArgUInt64(uint64_t value);
    YFormat& ArgDouble(double value);

    // The composed text: the literal characters with every argument given so far.
    const YString& GetText() const { return text; }
    // The highest placeholder number read, plus one.
    int32_t GetArgumentCount() const { return argumentCount; }

    // The options of one placeholder.
    enum OptionFlags : uint8_t
    {
        Hexadecimal = 1,
        Sign = 2
    };
    struct Options
    {
        uint8_t flags = 0;
        int8_t width = 0; // minimum number of digits of an integer (0 to 99)
        char16_t pad = u' ';
        int8_t decimals = 4; // decimals of a floating-point value (0 to 99)

        int8_t GetRadix() const { return (flags & Hexadecimal) ? 16 : 10; }
        bool HasSign() const { return (flags & Sign) != 0; }
    };

    // Reads one placeholder of a format text from index, the character after its '{',
    // up to and including its '}', and returns the index behind it. The number (0 when
    // no digit is written) may lie outside the slot table. Throws YException when the
    // format text ends inside the placeholder. YFormatScanner reads the same syntax.
    static int32_t ReadPlaceholder(const YTextView& format, int32_t index, int32_t& number, Options& options);

private:
    struct Slot
    {
        int32_t insertPosition = -1; // -1 while the number has no placeholder
        uint8_t rank = 0;            // placeholders already standing at the same position
        Options options;
    };

    class LiteralStage;

    int32_t ParsePlaceholder(const YTextView& format, int32_t index, int32_t insertPosition);
    // The slot that the next argument fills, or null when that argument has no placeholder.
    const Slot* PendingSlot() const;
    YFormat& InsertNumber(const YString& digits, bool plus);

    Slot slots[SlotCount];
    YString text;
    int32_t argumentCount = 0;
    int32_t nextArgument = 0;
};
