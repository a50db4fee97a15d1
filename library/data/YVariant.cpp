/*
 * Stores, converts, compares and writes out one tagged value. The tag decides which storage
 * counts: a member of the union, the text, or a block record taken from the process-wide pool.
 * Setters begin with SetEmptyText, which releases the old text or block, and then write the new
 * value and its tag; copies go through CopyValue. The conversions switch on the tag and use two
 * templates for parsing and rounding, and Compare falls back on them when the types differ. The
 * pool takes its lock in Allocate and Free, but a variant has no lock of its own.
 */
#include "data/YVariant.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "core/YCriticalSection.h"
#include "core/YException.h"
#include "core/YScopedLock.h"
#include "core/YStringCompare.h"
#include "core/YTextConversions.h"
#include "data/YMemoryStream.h"
#include "data/YStreamUtilities.h"
#include "data/YZlibStream.h"
#include "platform/YLibraryObject.h"

namespace
{
// The process-wide pool of the records that hold the variants' blocks: 4096-byte blocks,
// records handed out from byte 192 on, returned records reused last-in, first-out.
// Made at load and freed at the library's end, so that variants held by static objects and
// by the library's other process-wide objects can still give their records back while
// those are destroyed.
class YVariantBufferPool
{
public:
    static YVariantBufferPool& Get()
    {
        // Made on first use, freed at the library's end.
        static constinit YLibraryObject<YVariantBufferPool> pool;
        return pool.Get();
    }

    YVariantBufferPool() = default;
    // The first bytes of each block hold the pointer to the block made before it, so that link is
    // read before the block is freed. Records still handed out become invalid here.
    ~YVariantBufferPool()
    {
        while (blocks)
        {
            void* next = *static_cast<void**>(blocks);
            std::free(blocks);
            blocks = next;
        }
    }
    YVariantBufferPool(const YVariantBufferPool&) = delete;
    YVariantBufferPool& operator=(const YVariantBufferPool&) = delete;

    // Takes the last returned record if there is one, else the next unused slot, else starts a new
    // block. When malloc fails, std::bad_alloc leaves the pool as it was.
    YBuffer* Allocate()
    {
        YScopedLock guard(lock);
        void* record = freeList;
        if (record != nullptr)
            freeList = *static_cast<void**>(record);
        else
        {
            // A block yields 161 records, at offsets 192 to 4032. The next slot, at 4056, would
            // end at 4080, past the end mark of 4073, so a new block is made.
            if (next == nullptr || next + RecordSize > end)
            {
                auto* block = static_cast<uint8_t*>(std::malloc(BlockSize));
                if (block == nullptr)
                    throw std::bad_alloc();
                *reinterpret_cast<void**>(block) = blocks;
                blocks = block;
                next = block + FirstRecord;
                end = block + BlockSize - 23; // the last record starts before byte 4073
            }
            record = next;
            next += RecordSize;
        }
        return new (record) YBuffer;
    }

    // The record's bytes must already be released.
    void Free(YBuffer* record)
    {
        // The free-list link is written over the record's first bytes, so the YBuffer has to be
        // destroyed before that.
        record->~YBuffer();
        YScopedLock guard(lock);
        *reinterpret_cast<void**>(record) = freeList;
        freeList = record;
    }

private:
    static constexpr size_t BlockSize = 4096;
    static constexpr size_t FirstRecord = 192;
    static constexpr size_t RecordSize = 24;
    // FirstRecord and RecordSize are multiples of 8, so each slot in a block suits an alignment of
    // up to 8. A YBuffer that outgrows 24 bytes would overlap its neighbour, hence the check.
    static_assert(sizeof(YBuffer) <= RecordSize && alignof(YBuffer) <= 8);

    YCriticalSection lock;
    void* blocks = nullptr;
    uint8_t* next = nullptr;
    uint8_t* end = nullptr;
    void* freeList = nullptr;
};

// Only the call matters: it makes the pool during static initialization.
[[maybe_unused]] YVariantBufferPool& g_PoolAtLoad = YVariantBufferPool::Get();

// An absolute margin, whatever the size of the values: 1e-11 counts as false in ToBool and as
// equal to 0 in Compare.
constexpr double Tolerance = 1e-10;

// A text read as an optional '-' and decimal digits, accumulated in the width of T
// (wrapping around) and negated after a '-'; no digits give 0.
template <class T>
T ParseInteger(const YTextView& text)
{
    using Unsigned = std::make_unsigned_t<T>;
    // Unsigned, because overflow has to wrap without undefined behaviour: "300" read as int8_t
    // gives 300 - 256 = 44. Reading stops at the first character that is no digit, so "12px" gives
    // 12 and " 5" gives 0.
    Unsigned value = 0;
    int32_t i = 0;
    const bool negative = text.Length > 0 && text[0] == u'-';
    if (negative)
        ++i;
    for (; i < text.Length && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = static_cast<Unsigned>(value * 10u + static_cast<Unsigned>(text[i] - u'0'));
    if (negative)
        value = static_cast<Unsigned>(Unsigned(0) - value);
    return static_cast<T>(value);
}

// The nearest integer (ties to even); outside the range of T, T's minimum.
template <class T>
T NearestInteger(double value)
{
    const double rounded = std::nearbyint(value);
    constexpr double low = static_cast<double>(std::numeric_limits<T>::min());
    constexpr double high = -low; // 2^31 or 2^63: the first value above the range
    // Written as a negated test so that NaN, which fails both comparisons, also gives the minimum.
    // The upper bound is -low because the largest int64_t has no exact double.
    if (!(rounded >= low && rounded < high))
        return std::numeric_limits<T>::min();
    return static_cast<T>(rounded);
}

int32_t CompareDoubles(double a, double b)
{
    // A difference of NaN fails both tests and gives 0; this is how two infinities of the same
    // sign compare equal.
    const double difference = a - b;
    if (difference < -Tolerance)
        return -1;
    return difference > Tolerance ? 1 : 0;
}

int32_t Sign(int64_t value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}
}

YVariant::YVariant(const YString& value) : text(value)
{
}

YVariant::YVariant(const YVariant& other)
{
    CopyValue(other);
}

// Without the self test, SetEmptyText would release the very value that is to be copied.
YVariant& YVariant::operator=(const YVariant& other)
{
    if (this != &other)
    {
        SetEmptyText();
        CopyValue(other);
    }
    return *this;
}

YVariant::~YVariant()
{
    ReleaseValue();
}

// Expects a variant that holds no text or block, as a new or just emptied one does; an old buffer
// pointer would be overwritten and its record lost. The 8-byte int64Value carries the narrower
// union members along.
void YVariant::CopyValue(const YVariant& other)
{
    type = other.type;
    compressed = other.compressed;
    int64Value = other.int64Value;
    if (type == Text)
        text = other.text;
    else if (type == Block && other.buffer != nullptr)
    {
        buffer = YVariantBufferPool::Get().Allocate();
        try
        {
            *buffer = *other.buffer;
        }
        catch (...)
        {
            // The record goes back to the pool here because a copy constructor that throws runs no
            // destructor. In an assignment the variant lives on as a block with a null buffer,
            // which the other methods treat as a block of no bytes.
            YVariantBufferPool::Get().Free(buffer);
            buffer = nullptr;
            throw;
        }
    }
}

// Leaves the type tag alone, so a caller that goes on using the variant has to set it, as
// SetEmptyText does. The record's bytes are released first because the pool's Free requires that.
void YVariant::ReleaseValue()
{
    if (buffer != nullptr)
    {
        YBuffer* record = buffer;
        buffer = nullptr;
        record->Free();
        YVariantBufferPool::Get().Free(record);
    }
    text.Clear();
}

void YVariant::SetEmptyText()
{
    ReleaseValue();
    type = Text;
    compressed = false;
    // Clears all eight bytes of the union, so the setters of narrower types leave no remains of an
    // earlier value beside their own.
    int64Value = 0;
}

void YVariant::SetInt64(int64_t value)
{
    SetEmptyText();
    type = Int64;
    int64Value = value;
}

void YVariant::SetInt(int32_t value)
{
    SetEmptyText();
    type = Int32;
    int32Value = value;
}

void YVariant::SetInt16(int16_t value)
{
    SetEmptyText();
    type = Int16;
    int16Value = value;
}

void YVariant::SetBoolByte(int8_t value)
{
    SetEmptyText();
    type = Bool;
    boolValue = value;
}

void YVariant::SetFloat(float value)
{
    SetEmptyText();
    type = Float;
    floatValue = value;
}

void YVariant::SetDouble(double value)
{
    SetEmptyText();
    type = Double;
    doubleValue = value;
}

void YVariant::SetText(const YString& value)
{
    SetEmptyText();
    text = value;
}

// The old value is released before data is read, so data must not point into this variant's own
// block.
void YVariant::SetBuffer(const void* data, int64_t length, bool compress)
{
    SetEmptyText();
    if (length < 1)
        return;
    YMemoryStream bytes;
    if (compress)
    {
        YZlibStream deflater;
        deflater.Open(&bytes, true, 100);
        deflater.Write(data, length);
        // The deflater writes into bytes, so it is finished and closed before the buffer is
        // detached from that stream.
        deflater.Finish();
        deflater.Close();
    }
    else
        bytes.Write(data, length);
    TakeBuffer(bytes.DetachBuffer(), compress);
}

void YVariant::TakeBuffer(YBuffer&& block, bool isCompressed)
{
    SetEmptyText();
    buffer = YVariantBufferPool::Get().Allocate();
    *buffer = std::move(block);
    // Tag and flag change last: if the pool cannot supply a record, the variant stays the empty
    // text.
    type = Block;
    compressed = isCompressed;
}

// A text counts by its number, so "true", which has no digits, gives false. A block gives false
// whatever its bytes.
bool YVariant::ToBool() const
{
    switch (type)
    {
    case Int64: return int64Value != 0;
    case Int32: return int32Value != 0;
    case Int16: return int16Value != 0;
    case Bool: return boolValue != 0;
    case Float: return std::fabs(floatValue) >= Tolerance;
    case Double: return std::fabs(doubleValue) >= Tolerance;
    case Text: return ParseInteger<int8_t>(text) != 0;
    default: return false;
    }
}

// Keeps the low 16 bits of ToInt: 70000 gives 4464. A double beyond the int32 range first becomes
// the int32 minimum, whose low 16 bits are 0.
int16_t YVariant::ToInt16() const
{
    return static_cast<int16_t>(ToInt());
}

int32_t YVariant::ToInt() const
{
    switch (type)
    {
    // Integers are cut to their low 32 bits, so 4294967297 gives 1, whereas real numbers out of
    // range give the minimum.
    case Int64: return static_cast<int32_t>(int64Value);
    case Int32: return int32Value;
    case Int16: return int16Value;
    case Bool: return boolValue;
    case Float: return NearestInteger<int32_t>(floatValue);
    case Double: return NearestInteger<int32_t>(doubleValue);
    case Text: return ParseInteger<int32_t>(text);
    default: return 0;
    }
}

int64_t YVariant::ToInt64() const
{
    switch (type)
    {
    case Int64: return int64Value;
    // Rounded in 64 bits, so that large values survive a trip through a double.
    case Float: return NearestInteger<int64_t>(floatValue);
    case Double: return NearestInteger<int64_t>(doubleValue);
    case Text: return ParseInteger<int64_t>(text);
    // The narrower integers and Bool fit into 32 bits, and a block gives 0 there as well.
    default: return ToInt();
    }
}

float YVariant::ToFloat() const
{
    return type == Float ? floatValue : static_cast<float>(ToDouble());
}

double YVariant::ToDouble() const
{
    switch (type)
    {
    case Int64: return static_cast<double>(int64Value);
    case Int32: return int32Value;
    case Int16: return int16Value;
    case Bool: return boolValue;
    case Float: return floatValue;
    case Double: return doubleValue;
    case Text: return TextToDouble(text);
    default: return 0.0;
    }
}

// Bool shares the integer path and prints its stored byte, such as "1". A block is encoded as it
// is stored, so a compressed one is not inflated here.
YString YVariant::ToText() const
{
    switch (type)
    {
    case Int64:
    case Int32:
    case Int16:
    case Bool: return YString::FromInt(ToInt64(), 10);
    case Float: return YString::FromDouble(floatValue, 6);
    case Double: return YString::FromDouble(doubleValue, 12);
    case Text: return YString(text);
    case Block:
    {
        YMemoryStream bytes;
        if (buffer != nullptr)
            bytes.AttachBuffer(buffer->GetData(), buffer->GetSize());
        YString result;
        EncodeStreamToText(bytes, result, false, true);
        return result;
    }
    default: return YString();
    }
}

// Numbers are not empty, even when they are 0.
bool YVariant::IsEmpty() const
{
    if (type == Text)
        return text.IsEmpty();
    if (type == Block)
        return buffer == nullptr || buffer->GetSize() == 0;
    return false;
}

// A value of another type is dropped, not converted: appending "a" to the integer 5 gives "a", not
// "5a".
void YVariant::AppendText(const YString& more)
{
    if (type != Text)
    {
        SetText(more);
        return;
    }
    text.Append(more);
}

// Callers may rely on the sign only, since the small integer types return their plain difference
// and blocks the result of memcmp.
int32_t YVariant::Compare(const YVariant& other) const
{
    if (type == other.type)
    {
        switch (type)
        {
        // Compared instead of subtracted, because the difference of two int64 values can overflow;
        // the int32 case below widens to 64 bits for the same reason.
        case Int64: return Sign(int64Value < other.int64Value ? -1 : (int64Value > other.int64Value ? 1 : 0));
        case Int32: return Sign(int64_t(int32Value) - other.int32Value);
        case Int16: return int16Value - other.int16Value;
        case Bool: return boolValue - other.boolValue;
        case Float: return CompareDoubles(floatValue, other.floatValue);
        case Double: return CompareDoubles(doubleValue, other.doubleValue);
        case Text: return CompareFolded(text, other.text);
        case Block:
        {
            const int64_t size = buffer != nullptr ? buffer->GetSize() : 0;
            const int64_t otherSize = other.buffer != nullptr ? other.buffer->GetSize() : 0;
            // A shorter block orders first whatever its bytes. The bytes are compared as stored,
            // compressed or not, and the test for size 0 keeps null buffers away from memcmp.
            if (size != otherSize)
                return size < otherSize ? -1 : 1;
            return size == 0 ? 0 : std::memcmp(buffer->GetData(), other.buffer->GetData(), static_cast<size_t>(size));
        }
        default: return 0;
        }
    }
    // Relies on the enum keeping the number types, Bool among them, contiguous from Int64 to
    // Double. Such a pair is compared as doubles within Tolerance, so the integer 1 equals the
    // double 1.0; other mixed pairs are compared as texts.
    const auto isNumber = [](Type kind) { return kind >= Int64 && kind <= Double; };
    if (isNumber(type) && isNumber(other.type))
        return CompareDoubles(ToDouble(), other.ToDouble());
    return CompareFolded(ToText(), other.ToText());
}

// The inflate argument matters for texts only; a block follows its own compressed flag. A negative
// limit counts as 0.
int64_t YVariant::WriteDataToStream(YStream& target, bool inflate, bool allowBase64, int64_t limit) const
{
    if (type != Text && type != Block)
        throw YException(YString(), "Not a buffer variant.", 0);
    limit = std::max<int64_t>(limit, 0);
    YMemoryStream bytes;
    if (type == Block)
    {
        if (buffer == nullptr)
            return 0;
        if (!compressed)
        {
            const int64_t count = std::min(buffer->GetSize(), limit);
            target.Write(buffer->GetData(), count);
            return count;
        }
        bytes.AttachBuffer(buffer->GetData(), buffer->GetSize());
        YZlibStream inflater;
        inflater.Open(&bytes, false, 100);
        const int64_t count = CopyStream(inflater, target, limit);
        inflater.Close();
        return count;
    }
    const YString encoded(text);
    if (!allowBase64 && !encoded.IsEmpty() && encoded[0] == u'$')
        throw YException(YString(), "Invalid character to be converted to a number.", 0); // hexadecimal only
    DecodeTextToStream(bytes, encoded, true);
    if (inflate)
    {
        try
        {
            bytes.Seek(0, YStream::FromStart);
            YZlibStream inflater;
            inflater.Open(&bytes, false, 100);
            // Inflates into memory first, so that data which fails halfway has put nothing into
            // the target before the fallback writes the decoded bytes.
            YMemoryStream inflated;
            CopyStream(inflater, inflated, limit);
            inflater.Close();
            inflated.Seek(0, YStream::FromStart);
            return CopyStream(inflated, target, limit);
        }
        catch (const YException&)
        {
            // Not zlib data: the decoded bytes are written as they are.
        }
    }
    // A failed attempt to inflate may have moved the position, so it is set back to the start.
    bytes.Seek(0, YStream::FromStart);
    return CopyStream(bytes, target, limit);
}

void AssignVariantText(YString& target, const YVariant& value)
{
    target = value.ToText();
}
