#pragma once

#include "core/YArray.h"
#include "core/YBuffer.h"
#include "data/YDataNode.h"
#include "data/YMemoryStream.h"
#include "data/YZlibStream.h"

class YResourceLibrary;

// One named resource of a resource library: a slice of the library's data block, stored
// plain or as a zlib stream.
class YResourceItem
{
public:
    // The content from its start: the inflater of a compressed item, else the bytes. Each
    // call restarts the item; one item serves one reader at a time.
    YStream* OpenStream();
    // The stored bytes from their start; a compressed item throws.
    YMemoryStream& GetMemoryStream();

    const YString& GetName() const { return name; }
    bool IsCompressed() const { return compressed != 0; }
    // The item's element of the index, for further attributes.
    YDataNode* GetElement() const { return element; }

private:
    friend class YResourceLibrary;
    YString name;
    YMemoryStream bytes;
    YZlibStream inflater;
    uint8_t compressed = 0;
    YDataNode* element = nullptr;
};

// A block of named resources found by name: an index tree (this node) whose "resources"
// element lists items by "id", "offset", "size" and "compressed", over one data block.
//
// Stream form, little-endian: a reserved 32-bit value, the index size N, the data size M
// (both signed 32-bit), N bytes of index tree, M bytes of data. Libraries are outside
// input (a "yrf" file can be replaced by anyone): sizes must fit the bytes present,
// every item must lie inside the data block, and a compressed item inflates to at most
// MaxInflatedSize bytes. Malformed libraries throw YException with code 256.
class YResourceLibrary : public YDataNode
{
public:
    // The most bytes a compressed item may inflate to.
    static int64_t MaxInflatedSize;
    // The most a library stream may hold (index and data), whatever its header says and
    // whatever size its file reports: a style's images and fonts take some megabytes.
    static constexpr int64_t MaxLibrarySize = int64_t(64) << 20;
    // The index: an element of a few attributes for each of some thousands of resources.
    static constexpr YDataNodeBounds IndexBounds{.elements = 65536, .attributes = 262144, .depth = 8};

    YResourceLibrary() = default;
    ~YResourceLibrary();

    // Not from the data-tree node pool, which only holds plain nodes.
    static void* operator new(size_t size) { return ::operator new(size); }
    static void operator delete(void* library) { ::operator delete(library); }

    // Loads the library from the stream; the data block is copied into the library.
    void Load(YStream& stream);
    // Loads the library from a memory stream in place: index and data stay in the
    // stream's memory, which must outlive the library's use of it.
    void LoadInPlace(YMemoryStream& stream);
    void LoadFromFile(const YString& path);
    // Writes the header, the index (compressed) and the data block. Whoever filled the
    // library is responsible for the offsets in the index.
    void Save(YStream& stream) const;
    // Deletes the items, empties the index and drops the data block.
    void Clear();
    // Deletes the items (or only forgets them with detachOnly) and frees the array.
    void ClearItems(bool detachOnly = false);

    // The item of the name (case ignored), rewound; throws "Cannot find requested resource ({0})."
    YResourceItem& GetResource(const YString& name);
    bool HasResource(const YString& name) const;
    int32_t GetItemCount() const { return items.GetCount(); }
    YResourceItem& GetItem(int32_t index) { return *items[index]; }

    // Appends a resource of the name: a copy of the bytes (a zlib stream when compressed)
    // goes to the end of the data block and an element to the index, so the library saves
    // and reloads with it. Items handed out before stay valid.
    YResourceItem& AddResource(const YString& name, const void* bytes, int64_t size, bool compressed);

    // Replaces the data block with a copy of the bytes, for writers that fill a library;
    // the items are dropped until the next load.
    void SetData(const void* bytes, int64_t size);
    const uint8_t* GetData() const { return data.GetData(); }
    int64_t GetDataSize() const { return data.GetSize(); }

private:
    // Reads the header; checks that both sizes are not negative.
    static void ReadHeader(YStream& stream, int32_t& indexSize, int32_t& dataSize);
    // Copies a part of the size the header gives as its bytes arrive, no further than the
    // room left of MaxLibrarySize, which it takes.
    static void CopyPart(YStream& stream, YMemoryStream& part, int64_t size, int64_t& room);
    void BuildItems();
    YResourceItem* FindItem(const YString& name) const;

    YArray<YResourceItem*> items;
    YBuffer data;
};
