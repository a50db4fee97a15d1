#include "data/YResourceLibrary.h"

#include "core/YException.h"
#include "core/YFormat.h"
#include "core/YHashedString.h"
#include "core/YStringCompare.h"
#include "data/YFileStream.h"
#include "data/YStreamUtilities.h"

#include <cstdlib>
#include <cstring>

namespace
{
const YString kResources = YString::Literal("resources");
const YString kResourcePrefix = YString::Literal("resource");

void WriteInt32(YStream& stream, int32_t value)
{
    uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    stream.Write(bytes, 4);
}

int32_t ReadInt32(YStream& stream)
{
    uint8_t bytes[4];
    if (stream.Read(bytes, 4) != 4)
        ThrowStreamReadError();
    return int32_t(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24);
}

[[noreturn]] void ThrowCorrupt()
{
    throw YException(YString::Literal("The resource library is corrupt."), 0);
}
} // namespace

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
    ReleaseData();
}

void YResourceLibrary::ClearItems()
{
    for (YResourceItem* item : items)
        delete item;
    items.Free();
}

void YResourceLibrary::ReleaseData()
{
    if (!external)
        std::free(data);
    data = nullptr;
    dataSize = 0;
    external = false;
}

void YResourceLibrary::Clear()
{
    ClearItems();
    YDataNode::Clear();
    ReleaseData();
}

void YResourceLibrary::SetData(const void* bytes, int64_t size)
{
    ClearItems();
    ReleaseData();
    if (size <= 0)
        return;
    data = static_cast<uint8_t*>(std::malloc(size_t(size)));
    if (!data)
        throw std::bad_alloc();
    std::memcpy(data, bytes, size_t(size));
    dataSize = size;
}

void YResourceLibrary::ReadHeader(YStream& stream, int32_t& indexSize, int32_t& size)
{
    ReadInt32(stream); // reserved
    indexSize = ReadInt32(stream);
    size = ReadInt32(stream);
    if (indexSize < 0 || size < 0)
        ThrowCorrupt();
}

void YResourceLibrary::Load(YStream& stream)
{
    Clear();
    int32_t indexSize = 0;
    int32_t size = 0;
    ReadHeader(stream, indexSize, size);
    YMemoryStream index;
    if (CopyStream(stream, index, indexSize) != indexSize)
        ThrowStreamReadError();
    index.Seek(0, YStream::FromStart);
    LoadFromStream(index);
    if (size > 0)
    {
        data = static_cast<uint8_t*>(std::malloc(size_t(size)));
        if (!data)
            throw std::bad_alloc();
        dataSize = size;
        if (stream.Read(data, size) != size)
        {
            Clear();
            ThrowStreamReadError();
        }
    }
    BuildItems();
}

void YResourceLibrary::LoadInPlace(YMemoryStream& stream)
{
    Clear();
    int32_t indexSize = 0;
    int32_t size = 0;
    ReadHeader(stream, indexSize, size);
    const int64_t position = stream.GetPosition();
    if (indexSize > stream.GetSize() - position || size > stream.GetSize() - position - indexSize)
        ThrowStreamReadError();
    YMemoryStream index;
    index.AttachBuffer(stream.GetData() + position, indexSize);
    LoadFromStream(index);
    stream.Seek(position + indexSize, YStream::FromStart);
    data = const_cast<uint8_t*>(stream.GetData() + position + indexSize);
    dataSize = size;
    external = true;
    BuildItems();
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
    WriteYBX(index, true);
    WriteInt32(stream, 0);
    WriteInt32(stream, int32_t(index.GetSize()));
    WriteInt32(stream, int32_t(dataSize));
    stream.Write(index.GetData(), index.GetSize());
    if (dataSize > 0)
        stream.Write(data, dataSize);
}

void YResourceLibrary::BuildItems()
{
    static const YHashedString kId(YString::Literal("id"));
    static const YHashedString kCompressed(YString::Literal("compressed"));
    static const YHashedString kOffset(YString::Literal("offset"));
    static const YHashedString kSize(YString::Literal("size"));
    YDataNode* list = GetOrAddSubItem(kResources);
    YDataNode::NamedIterator element;
    element.Begin(list, kResourcePrefix);
    while (element.NextWithPrefix())
    {
        YDataNode* node = element.GetCurrent();
        const YString name = node->GetRequiredAttribute(kId).ToText();
        const uint8_t compressed = node->HasAttribute(kCompressed) ? uint8_t(node->GetAttribute().ToInt()) : 0;
        const int64_t size = node->GetRequiredAttribute(kSize).ToInt();
        const int64_t offset = node->GetRequiredAttribute(kOffset).ToInt();
        if (offset < 0 || size < 0 || size > dataSize - offset)
            throw YException(YFormat(YString::Literal("The resource ({0}) lies outside the resource library.")).Arg(name), 0);
        YResourceItem* item = new YResourceItem;
        item->name = name;
        item->compressed = compressed;
        item->size = size;
        item->element = node;
        item->bytes.AttachBuffer(data ? data + offset : nullptr, size);
        items.Add(item);
    }
}

YResourceItem* YResourceLibrary::FindItem(const YString& name) const
{
    for (YResourceItem* item : items)
        if (CompareNoCase(item->name, name) == 0)
            return item;
    return nullptr;
}

YResourceItem& YResourceLibrary::GetResource(const YString& name)
{
    YResourceItem* item = FindItem(name);
    if (!item)
        throw YException(YFormat(YString::Literal("Cannot find requested resource ({0}).")).Arg(name), 0);
    item->bytes.Seek(0, YStream::FromStart);
    return *item;
}

bool YResourceLibrary::HasResource(const YString& name) const
{
    return FindItem(name) != nullptr;
}
