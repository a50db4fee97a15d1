/*
 * Loads, extends, searches and saves a library whose items are windows into one data block. Both
 * loads empty the library, read the header, parse the index tree within bounds and let BuildItems
 * turn its elements into items; one copies the data, the other points into the caller's stream.
 * Items hold raw pointers into the block and the index tree, so they are dropped before either
 * goes away, and AddResource re-aims them when the block moves.
 */
#include "data/YResourceLibrary.h"

#include "core/YException.h"
#include "core/YFormat.h"
#include "core/YHashedString.h"
#include "core/YStringCompare.h"
#include "data/YFileStream.h"
#include "data/YStreamUtilities.h"

#include <algorithm>
#include <limits>

namespace
{
const YString kResources = YString::Literal("resources");
const YString kResourcePrefix = YString::Literal("resource");

constexpr YHashedString kSize = YHashedString::Constant("size");
constexpr YHashedString kOffset = YHashedString::Constant("offset");

[[noreturn]] void ThrowInvalidFormat(const char* pattern, const YString& argument)
{
    throw YException(YString(), YFormat(pattern).InsertArg(argument), YErrorStream);
}

// Runs the steps of a load on an emptied library; a library that fails to load is left
// empty, never half built.
template <class Steps>
void LoadClean(YResourceLibrary& library, Steps steps)
{
    library.Clear();
    try
    {
        steps();
    }
    catch (...)
    {
        library.Clear();
        throw;
    }
}
} // namespace

// 256 MiB, read at each opening of a compressed item, so a change applies from the next
// OpenStream.
int64_t YResourceLibrary::MaxInflatedSize = int64_t(256) << 20;

// The returned stream is a member of the item and stays owned by it. The inflater is closed before
// it is opened again, since it reads the same bytes that were just rewound.
YStream* YResourceItem::OpenStream()
{
    bytes.Seek(0, YStream::FromStart);
    if (!compressed)
        return &bytes;
    inflater.Close();
    inflater.SetOutputLimit(YResourceLibrary::MaxInflatedSize);
    inflater.Open(&bytes, false, 100);
    return &inflater;
}

YMemoryStream& YResourceItem::GetMemoryStream()
{
    if (compressed)
        throw YException(YString::Literal("Attempt to attach compressed resource using memory-stream."), 0);
    bytes.Seek(0, YStream::FromStart);
    return bytes;
}

YResourceLibrary::~YResourceLibrary()
{
    ClearItems();
}

// With detachOnly the items live on, and whoever kept their pointers must delete them.
void YResourceLibrary::ClearItems(bool detachOnly)
{
    if (!detachOnly)
        for (YResourceItem* item : items)
            delete item;
    items.Free();
}

void YResourceLibrary::Clear()
{
    // Items go before the tree and the block they point into.
    ClearItems();
    YDataNode::Clear();
    data.Free();
}

// The index tree is left as it is. The given bytes must lie outside the current block, which is
// freed before they are copied.
void YResourceLibrary::SetData(const void* bytes, int64_t size)
{
    ClearItems();
    data.Free();
    YMemoryStream copy;
    if (size > 0)
        copy.Write(bytes, size);
    data = copy.DetachBuffer();
}

// Every call copies the whole block into a larger one, so data attached by LoadInPlace moves into
// new memory as well. A repeated name is accepted, but lookups by name keep finding the earlier
// item.
YResourceItem& YResourceLibrary::AddResource(const YString& name, const void* bytes, int64_t size, bool compressed)
{
    const int64_t offset = data.GetSize();
    YMemoryStream grown;
    grown.Write(data.GetData(), offset);
    if (size > 0)
        grown.Write(bytes, size);
    YBuffer block = grown.DetachBuffer();
    // Each item keeps its distance from the block's start: one at offset 40 of the old block is
    // attached at offset 40 of the new. This needs the old data pointer, so data is replaced
    // afterwards.
    for (YResourceItem* item : items)
        item->bytes.AttachBuffer(block.GetData() + (item->bytes.GetData() - data.GetData()), item->bytes.GetSize());
    data = std::move(block);

    YDataNode* element = GetOrAddSubItem(kResources)->AddSubItem(kResourcePrefix);
    element->SetAttribute(YHashedString(YString::Literal("id")), YVariant(name));
    element->SetAttribute(kOffset, YVariant(offset));
    element->SetAttribute(kSize, YVariant(size));
    // Left out for plain items; BuildItems reads a missing attribute as 0.
    if (compressed)
        element->SetAttribute(YHashedString(YString::Literal("compressed")), YVariant(int32_t(1)));
    auto* item = new YResourceItem;
    item->name = name;
    item->compressed = compressed ? 1 : 0;
    item->element = element;
    item->bytes.AttachBuffer(data.GetData() + offset, size);
    items.Add(item);
    return *item;
}

void YResourceLibrary::ReadHeader(YStream& stream, int32_t& indexSize, int32_t& dataSize)
{
    ReadUInt32LE(stream); // reserved
    // Sizes of 2^31 and above turn negative in the cast and are refused below.
    indexSize = int32_t(ReadUInt32LE(stream));
    dataSize = int32_t(ReadUInt32LE(stream));
    if (indexSize < 0)
        ThrowInvalidFormat("Invalid resource library format (incorrect index size {0}).", YString::FromInt(indexSize));
    if (dataSize < 0)
        ThrowInvalidFormat("Invalid resource library format (incorrect data size {0}).", YString::FromInt(dataSize));
}

// With 10 bytes of room and a size of 12, ten bytes are copied and one more is probed: if it
// exists the library is over the limit, otherwise the stream ended early.
void YResourceLibrary::CopyPart(YStream& stream, YMemoryStream& part, int64_t size, int64_t& room)
{
    const int64_t fitting = std::min(size, room);
    if (CopyStream(stream, part, fitting) != fitting)
        ThrowStreamReadError();
    uint8_t beyond = 0;
    if (fitting < size && stream.Read(&beyond, 1) == 1)
        ThrowInvalidFormat("Invalid resource library format (the library holds more than {0} bytes).",
                           YString::FromInt(MaxLibrarySize));
    if (fitting < size)
        ThrowStreamReadError();
    room -= fitting;
}

void YResourceLibrary::Load(YStream& stream)
{
    LoadClean(*this, [&] {
        int32_t indexSize = 0;
        int32_t dataSize = 0;
        ReadHeader(stream, indexSize, dataSize);
        // Both parts grow with the bytes that actually arrive, so a header that claims
        // more than the stream holds costs no memory before it fails.
        int64_t room = MaxLibrarySize;
        YMemoryStream index;
        CopyPart(stream, index, indexSize, room);
        index.Seek(0, YStream::FromStart);
        LoadFromStream(index, IndexBounds);
        YMemoryStream block;
        CopyPart(stream, block, dataSize, room);
        data = block.DetachBuffer();
        BuildItems();
    });
}

void YResourceLibrary::LoadInPlace(YMemoryStream& stream)
{
    LoadClean(*this, [&] {
        int32_t indexSize = 0;
        int32_t dataSize = 0;
        ReadHeader(stream, indexSize, dataSize);
        const int64_t position = stream.GetPosition();
        const int64_t available = stream.GetSize() - position;
        // The index is checked first, so the difference cannot go negative. With 100 bytes
        // available, an index of 60 and data of 50 fail, as 50 exceeds 40.
        if (indexSize > available || dataSize > available - indexSize)
            ThrowStreamReadError();
        YMemoryStream index;
        index.AttachBuffer(stream.GetData() + position, indexSize);
        LoadFromStream(index, IndexBounds);
        stream.Seek(position + indexSize, YStream::FromStart);
        data.Attach(const_cast<uint8_t*>(stream.GetData() + position + indexSize), dataSize);
        BuildItems();
    });
}

void YResourceLibrary::LoadFromFile(const YString& path)
{
    YFileStream file(path, YFileStream::ReadExisting);
    Load(file);
    file.Close();
}

void YResourceLibrary::Save(YStream& stream) const
{
    YMemoryStream index;
    // The index is written to memory first because its size precedes it in the header; the limit
    // below matches the signed sizes that ReadHeader accepts.
    WriteYBX(index, true);
    constexpr int64_t limit = std::numeric_limits<int32_t>::max();
    if (index.GetSize() > limit || data.GetSize() > limit)
        throw YException(YString::Literal("The resource library is too large to be saved."), 0);
    WriteUInt32LE(stream, 0);
    WriteUInt32LE(stream, uint32_t(index.GetSize()));
    WriteUInt32LE(stream, uint32_t(data.GetSize()));
    stream.Write(index.GetData(), index.GetSize());
    stream.Write(data.GetData(), data.GetSize());
}

void YResourceLibrary::BuildItems()
{
    const YHashedString kId(YString::Literal("id"));
    const YHashedString kCompressed(YString::Literal("compressed"));
    YDataNode::NamedIterator element;
    element.Begin(GetOrAddSubItem(kResources), kResourcePrefix);
    while (element.NextWithPrefix())
    {
        YDataNode* node = element.GetCurrent();
        const YString name = node->GetRequiredAttribute(kId).ToText();
        // GetAttribute returns the attribute that HasAttribute has just found, so no other lookup
        // may come between them.
        const uint8_t compressed = node->HasAttribute(kCompressed) ? uint8_t(node->GetAttribute().ToInt()) : 0;
        const int64_t size = node->GetRequiredAttribute(kSize).ToInt64();
        const int64_t offset = node->GetRequiredAttribute(kOffset).ToInt64();
        // Comparing with the remainder avoids an overflowing offset + size. In 100 bytes, offset
        // 90 with size 20 is refused (20 > 10), while offset 100 with size 0 is accepted. Checking
        // before the allocation means a throw leaks no item.
        if (offset < 0 || size < 0 || offset > data.GetSize() || size > data.GetSize() - offset)
            ThrowInvalidFormat("Invalid resource library format (resource {0} lies outside the data).", name);
        auto* item = new YResourceItem;
        item->name = name;
        item->compressed = compressed;
        item->element = node;
        item->bytes.AttachBuffer(data.GetData() + offset, size);
        items.Add(item);
    }
}

// A linear scan in the order the items were added; the first match wins.
YResourceItem* YResourceLibrary::FindItem(const YString& name) const
{
    for (YResourceItem* item : items)
        if (CompareNoCase(item->name.View(), name.View()) == 0)
            return item;
    return nullptr;
}

YResourceItem& YResourceLibrary::GetResource(const YString& name)
{
    YResourceItem* item = FindItem(name);
    if (!item)
        throw YException(YString(), YFormat("Cannot find requested resource ({0}).").InsertArg(name), 0);
    item->bytes.Seek(0, YStream::FromStart);
    return *item;
}

bool YResourceLibrary::HasResource(const YString& name) const
{
    return FindItem(name) != nullptr;
}
