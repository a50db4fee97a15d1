#pragma once

#include <cstdint>

#include "core/YBuffer.h"
#include "core/YString.h"

class YStream;

// The typed value of the framework: every data-tree node and attribute holds one. It
// holds one of eight types, converts itself to every other scalar type and to text by
// fixed rules, orders itself against another variant and hands out the bytes of a block.
// A new variant is the empty text.
class YVariant
{
public:
    enum Type : int32_t
    {
        Int64 = 0,
        Int32 = 1,
        Int16 = 2,
        Bool = 3, // one stored byte; values other than 0 and 1 are kept
        Float = 4,
        Double = 5,
        Text = 6,
        Block = 7 // bytes, zlib-compressed when the compressed flag is set
    };

    YVariant() = default;
    // A value of the argument's own type (the store convention: bool for switches, int32
    // for integers, double for real numbers, text for texts).
    explicit YVariant(const YString& value); // a text value
    explicit YVariant(int64_t value) { SetInt64(value); }
    explicit YVariant(int32_t value) { SetInt(value); }
    explicit YVariant(int16_t value) { SetInt16(value); }
    explicit YVariant(bool value) { SetBool(value); }
    explicit YVariant(float value) { SetFloat(value); }
    explicit YVariant(double value) { SetDouble(value); }
    YVariant(const YVariant& other);
    YVariant& operator=(const YVariant& other);
    ~YVariant();

    Type GetType() const { return type; }

    // Typed setters; each releases the old text or block first.
    void SetInt64(int64_t value);
    void SetInt(int32_t value);
    void SetInt16(int16_t value);
    void SetBool(bool value) { SetBoolByte(value ? 1 : 0); }
    void SetBoolByte(int8_t value);
    void SetFloat(float value);
    void SetDouble(double value);
    void SetText(const YString& value);
    void SetEmptyText();
    // A block holding a copy of the bytes, deflated with zlib when compress is set; a
    // length below 1 gives the empty text.
    void SetBuffer(const void* data, int64_t length, bool compress);
    // Takes a block over without copying (for bytes already read or written elsewhere).
    void TakeBuffer(YBuffer&& buffer, bool compressed);

    // The text of a text value (empty for other types).
    const YString24& GetText() const { return text; }
    // The block of a block value (null for other types), and whether it holds zlib data.
    const YBuffer* GetBuffer() const { return buffer; }
    bool IsCompressed() const { return type == Block && compressed; }

    // Conversions, by the fixed rules of each type.
    bool ToBool() const;
    int16_t ToInt16() const;
    int32_t ToInt() const;
    int64_t ToInt64() const;
    float ToFloat() const;
    double ToDouble() const;
    YString ToText() const;
    void ToString(YString& target) const { target = ToText(); }

    // True for an empty text and a block of no bytes.
    bool IsEmpty() const;
    // Appends to a text value; any other value becomes the text.
    void AppendText(const YString& more);
    // Negative, zero or positive as this value orders before, with or after the other.
    int32_t Compare(const YVariant& other) const;

    // Writes at most limit bytes of a block (inflated when compressed) or of a text
    // ("$" + base64 when allowBase64, else hexadecimal; inflated when asked and possible)
    // to the target; returns their number. Numbers throw "Not a buffer variant.".
    int64_t WriteDataToStream(YStream& target, bool inflate, bool allowBase64, int64_t limit) const;

private:
    void ReleaseValue();
    void CopyValue(const YVariant& other);

    Type type = Text;
    bool compressed = false;
    union
    {
        int64_t int64Value = 0;
        int32_t int32Value;
        int16_t int16Value;
        int8_t boolValue;
        float floatValue;
        double doubleValue;
    };
    YString24 text;
    YBuffer* buffer = nullptr; // a record of the variant buffer pool
};

// Converts the value to its text into target.
void AssignVariantText(YString& target, const YVariant& value);
