#pragma once

#include "core/YArray.h"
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
    int64_t GetSize() const { return size; }
    // The item's element of the index, for further attributes.
    YDataNode* GetElement() const { return element; }

private:
    friend class YResourceLibrary;
    YString name;
    YMemoryStream bytes;
    YZlibStream inflater;
    int64_t size = 0;
    uint8_t compressed = 0;
    YDataNode* element = nullptr;
};

// A block of named resources found by name: an index tree (this node) whose "resources"
// element lists items by "id", "offset", "size" and "compressed", over one data block.
// Libraries are outside input: every item must lie inside the data block, and a
// compressed item inflates to at most MaxInflatedSize bytes.
class YResourceLibrary : public YDataNode
{
public:
    static constexpr int64_t MaxInflatedSize = 256 << 20;

    YResourceLibrary() = default;
    ~YResourceLibrary();

    // Loads the library from the stream (the data block is copied into the library).
    void Load(YStream& stream);
    // Loads the library in place from a memory stream: index and data stay in the
    // stream's memory, which must outlive the library's use of it.
    void LoadInPlace(YMemoryStream& stream);
    void LoadFromFile(const YString& path);
    // Writes the header, the index (compressed) and the data block.
    void Save(YStream& stream) const;
    // Deletes the items, empties the index and drops the data block.
    void Clear();

    // The item of the name (case ignored), rewound; throws "Cannot find requested resource ({0})."
    YResourceItem& GetResource(const YString& name);
    bool HasResource(const YString& name) const;
    int32_t GetItemCount() const { return items.GetCount(); }
    YResourceItem& GetItem(int32_t index) { return *items[index]; }
    // The data block (for writers that fill a library).
    void SetData(const void* bytes, int64_t size);
    const uint8_t* GetData() const { return data; }
    int64_t GetDataSize() const { return dataSize; }

private:
    void ClearItems();
    void ReleaseData();
    // Reads the three header fields; throws on short reads and negative sizes.
    static void ReadHeader(YStream& stream, int32_t& indexSize, int32_t& dataSize);
    void BuildItems();
    YResourceItem* FindItem(const YString& name) const;

    YArray<YResourceItem*> items;
    uint8_t* data = nullptr;
    int64_t dataSize = 0;
    bool external = false;
};
