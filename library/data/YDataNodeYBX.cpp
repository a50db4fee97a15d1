// The YBX form of a data tree: a four-byte magic, then tagged records that walk the tree
// depth-first ('X' element, 'A' attribute, 'V' own value, '/' end, '~' end of the root);
// the whole may be one zlib stream. The reader treats every byte as outside input: each
// length and offset is checked against the data, and the bytes taken in (after
// decompression), the elements and attributes made and their nesting are held to the
// caller's bounds.

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "core/YException.h"
#include "data/YBXWriter.h"
#include "data/YDataNode.h"
#include "data/YDataNodeBudget.h"
#include "data/YMemoryStream.h"
#include "data/YZlibStream.h"

namespace
{
[[noreturn]] void Fail(const char* message)
{
    throw YException(YString(message));
}

// A block holding a copy of the bytes as they are, marked compressed or not.
void SetBlock(YVariant& value, const uint8_t* bytes, int64_t count, bool compressed)
{
    if (count <= 0)
    {
        YBuffer empty;
        value.TakeBuffer(std::move(empty), compressed);
        return;
    }
    YBuffer block;
    block.Resize(count);
    std::memcpy(block.GetData(), bytes, size_t(count));
    value.TakeBuffer(std::move(block), compressed);
}

// Reads records out of a memory block; every read is checked against the block.
class YBXReader
{
public:
    YBXReader(const uint8_t* data, int64_t size, int64_t position) : data(data), size(size), position(position) {}

    bool AtEnd() const { return position >= size; }

    uint8_t ReadByte()
    {
        if (position >= size)
            Fail("Unexpected end of YBX data.");
        return data[position++];
    }

    const uint8_t* Take(int64_t count)
    {
        if (count < 0 || count > size - position)
            Fail("Data range not available.");
        const uint8_t* bytes = data + position;
        position += count;
        return bytes;
    }

    // Bytes up to a 0x00 byte, each one character (0 to 255).
    YString ReadName()
    {
        if (position < 0 || position >= size)
            Fail("Invalid buffer GetStringLength call.");
        const void* end = std::memchr(data + position, 0, size_t(size - position));
        if (!end)
            Fail("Not a terminated string for GetStringLength.");
        const int64_t length = static_cast<const uint8_t*>(end) - (data + position);
        YString name = Widen(data + position, length);
        position += length + 1;
        return name;
    }

    template <class T>
    T ReadScalar()
    {
        T number;
        std::memcpy(&number, Take(sizeof(T)), sizeof(T));
        return number;
    }

    void ReadValue(YVariant& value)
    {
        const uint8_t tag = ReadByte();
        switch (tag)
        {
        case '1':
            value.SetBoolByte(static_cast<int8_t>(ReadScalar<uint8_t>()));
            break;
        case '2':
            value.SetInt16(ReadScalar<int16_t>());
            break;
        case '4':
            value.SetInt(ReadScalar<int32_t>());
            break;
        case '8':
            value.SetInt64(ReadScalar<int64_t>());
            break;
        case 'f':
            value.SetFloat(ReadScalar<float>());
            break;
        case 'd':
            value.SetDouble(ReadScalar<double>());
            break;
        case 's':
            value.SetText(ReadName());
            break;
        case 'u':
        {
            const int32_t count = ReadScalar<int32_t>();
            const uint8_t* bytes = Take(count);
            value.SetText(YString::FromUtf8(reinterpret_cast<const char*>(bytes), count));
            break;
        }
        case 'b':
        case 'z':
        {
            const int32_t count = ReadScalar<int32_t>();
            const uint8_t* bytes = Take(count);
            SetBlock(value, bytes, count, tag == 'z');
            break;
        }
        case 'B':
        case 'Z':
        {
            const int64_t count = ReadScalar<int64_t>();
            const uint8_t* bytes = Take(count);
            SetBlock(value, bytes, count, tag == 'Z');
            break;
        }
        default:
            Fail("Unknown variant type.");
        }
    }

private:
    static YString Widen(const uint8_t* bytes, int64_t length)
    {
        std::u16string wide(size_t(length), u'\0');
        for (int64_t i = 0; i < length; ++i)
            wide[size_t(i)] = bytes[i];
        return YString(wide.data(), int32_t(length));
    }

    const uint8_t* data;
    int64_t size;
    int64_t position;
};

[[noreturn]] void ThrowTooDeep()
{
    throw YException(YString("Data tree is nested too deeply."));
}
}

void YDataNode::WriteYBX(YStream& stream, bool compress) const
{
    if (DisableYBX)
    {
        WriteXML(stream, compress);
        return;
    }
    if (compress)
    {
        YZlibStream zlib;
        zlib.Open(&stream, true, 100);
        WriteYBX(zlib, false);
        zlib.Finish();
        zlib.Close();
        return;
    }
    if (GetDepth() > MaxDepth)
        ThrowTooDeep();
    YBXWriter writer(stream);
    WriteYBXTree(writer);
    writer.Flush();
}

void YDataNode::WriteYBXTree(YBXWriter& writer) const
{
    // Pre-order without recursion: an element's records, then its subitems, then its end.
    const YDataNode* node = this;
    for (;;)
    {
        writer.WriteByte('X');
        writer.WriteName(node->name);
        for (Attribute* entry = node->attributes.GetFirst(); entry; entry = entry->Next)
        {
            writer.WriteByte('A');
            writer.WriteName(entry->Key.GetText());
            writer.WriteValue(entry->Value);
        }
        // An empty text is what a node holds without a value; an empty block is kept.
        if (!node->value.IsEmpty() || node->value.GetType() != YVariant::Text)
        {
            writer.WriteByte('V');
            writer.WriteValue(node->value);
        }
        if (node->first)
        {
            node = node->first;
            continue;
        }
        for (;;)
        {
            if (node == this)
            {
                writer.WriteByte('~');
                return;
            }
            writer.WriteByte('/');
            if (node->next)
            {
                node = node->next;
                break;
            }
            node = node->parent;
        }
    }
}

void YDataNode::ReadYBX(YStream& stream, const YDataNodeBounds& bounds)
{
    Clear();
    uint8_t magic[4];
    if (stream.Read(magic, 4) != 4 || std::memcmp(magic, YBXWriter::Magic, 4) != 0)
        Fail("Not an YBX file.");
    YMemoryStream memory;
    ReadWithinBounds(stream, memory, bounds);
    ParseYBX(memory.GetData(), memory.GetSize(), 0, bounds);
}

void YDataNode::ParseYBX(const uint8_t* data, int64_t size, int64_t start, const YDataNodeBounds& bounds)
{
    YBXReader reader(data, size, start);
    YDataNodeBudget budget(bounds);
    YDataNode* current = nullptr;
    int32_t depth = 0;
    for (;;)
    {
        const uint8_t record = reader.ReadByte();
        switch (record)
        {
        case 'X':
        {
            YString elementName = reader.ReadName();
            budget.TakeElement();
            if (!current)
            {
                name = elementName;
                current = this;
                break;
            }
            if (++depth > budget.GetDepthLimit())
                ThrowTooDeep();
            current = current->AddSubItem(elementName);
            break;
        }
        case 'A':
        {
            if (!current)
                Fail("Incorrect YBX command identifier.");
            YString key = reader.ReadName();
            budget.TakeAttribute();
            for (int32_t i = 0; i < key.GetLength(); ++i)
                if (key[i] == u' ')
                {
                    key.RemoveWhiteSpace();
                    break;
                }
            Attribute* entry = current->attributes.Append(YHashedString(key), YVariant());
            reader.ReadValue(entry->Value);
            break;
        }
        case 'V':
            if (!current)
                Fail("Incorrect YBX command identifier.");
            reader.ReadValue(current->value);
            break;
        case '/':
            if (!current)
                Fail("Incorrect YBX command identifier.");
            if (!current->parent || current == this)
                Fail("Incorrect YBX ending.");
            current = current->parent;
            --depth;
            break;
        case '~':
            if (current != this)
                Fail(current ? "Unexpected YBX end." : "Incorrect YBX command identifier.");
            RemoveDuplicateKeys();
            return;
        default:
            Fail("Incorrect YBX command identifier.");
        }
    }
}

void YDataNode::LoadYBX(YStream& stream, const YDataNodeBounds& bounds)
{
    // Compressed data is only ever read through the decompressor, so that its own
    // failure (a size limit, a damaged stream) is the one reported.
    if (!YZlibStream::StartsWithHeader(stream))
        return ReadYBX(stream, bounds);
    YZlibStream zlib;
    zlib.SetOutputLimit(GetByteLimit(bounds) + 4);
    zlib.Open(&stream, false, 100);
    ReadYBX(zlib, bounds);
    zlib.Close();
}
