#pragma once

#include <cstdint>

#include "core/YHashedString.h"
#include "core/YString.h"
#include "data/YDataNodeBounds.h"
#include "data/YVariant.h"

class YStream;
class YBXWriter;
class YMemoryStream;
class YSearchTermGroups;

// One element of a data tree: a name, an own typed value, an ordered list of attributes
// (key and typed value) and an ordered list of subitems. Every setting, preset,
// description and configuration file lives in such a tree; its stored forms are YBX
// (compact binary) and XML.
//
// A node owns its attributes and its subitems. Subitems and attribute entries come from
// process-wide pools (class-level operator new and delete); a root is made by its owner,
// on the stack, as a member or on the heap. Subitem names compare without regard to case
// and are not unique; attribute keys are unique within a node.
//
// Lookups come in pairs: HasAttribute / HasSubItem find an entry and keep it in a one-
// entry cache, GetAttribute / GetSubItem return it (or throw). The caches hold raw
// pointers and are valid until the node's lists next change.
//
// Every operation that walks a whole tree (destroying, copying, comparing, writing)
// works without recursion, so the depth of a tree never endangers the stack. The readers
// refuse trees nested deeper than MaxDepth, and the writers refuse to write them, so that
// whatever is written can be read back.
class YDataNode
{
public:
    static constexpr int32_t MaxDepth = YDataNodeBounds::MaxDepth;

    struct Attribute
    {
        Attribute* Previous = nullptr;
        Attribute* Next = nullptr;
        YHashedString Key;
        YVariant Value;

        Attribute(const YHashedString& key, const YVariant& value) : Key(key), Value(value) {}

        static void* operator new(size_t size);
        static void operator delete(void* record);
    };

    // An ordered list of attribute entries that owns them.
    class AttributeList
    {
    public:
        AttributeList() = default;
        AttributeList(const AttributeList& other);
        AttributeList& operator=(const AttributeList& other);
        ~AttributeList() { Clear(); }

        // Destroys every entry and returns it to the pool.
        void Clear();
        // A new entry with copies of key and value at the end, without looking for the key.
        Attribute* Append(const YHashedString& key, const YVariant& value);
        // The first entry with an equal key, or null.
        Attribute* Find(const YHashedString& key) const;
        // Takes the entry out of the list; it is destroyed unless keep is set.
        void Unlink(Attribute* entry, bool keep);
        // Moves every entry, in order, to the end of the target; this list is left empty.
        void MoveTo(AttributeList& target);
        // Keeps one entry per key: the first keeps its place and takes the value of the
        // last duplicate, as if the entries had been set one by one with SetAttribute.
        void RemoveDuplicateKeys();

        Attribute* GetFirst() const { return head; }
        Attribute* GetLast() const { return tail; }
        int32_t GetCount() const { return count; }
        bool IsEmpty() const { return count == 0; }

    private:
        void Link(Attribute* entry);

        Attribute* head = nullptr;
        Attribute* tail = nullptr;
        int32_t count = 0;
    };

    // Depth-first walk over a whole tree: the root, then every node before its subitems.
    class TreeIterator
    {
    public:
        void Begin(YDataNode* root);
        // False at the end; the current node is then null.
        bool Next();
        void Clear() { root = current = nullptr; }
        YDataNode* GetCurrent() const { return current; }

    private:
        YDataNode* root = nullptr;
        YDataNode* current = nullptr;
        bool rootPending = false;
    };

    // The subitems of one node that carry a name.
    class NamedIterator
    {
    public:
        void Begin(YDataNode* node, const YString& name);
        // Moves to the next subitem with the whole name; false at the end.
        bool Next();
        // Moves to the next subitem whose name begins with the name.
        bool NextWithPrefix();
        YDataNode* GetCurrent() const { return current; }

    private:
        bool Advance(bool prefix);

        YDataNode* node = nullptr;
        YDataNode* current = nullptr;
        bool started = false;
        YString name;
    };

    explicit YDataNode(const YString& name = YString());
    YDataNode(const YDataNode&) = delete;
    YDataNode& operator=(const YDataNode&) = delete;
    ~YDataNode();

    static void* operator new(size_t size);
    static void operator delete(void* record);

    // --- Identity and links ---
    const YString& GetName() const { return name; }
    void SetName(const YString& newName) { name = newName; }
    YDataNode* GetParent() const { return parent; }
    YDataNode* GetFirstSubItem() const { return first; }
    YDataNode* GetLastSubItem() const { return last; }
    YDataNode* GetNext() const { return next; }
    YDataNode* GetPrevious() const { return previous; }
    int32_t GetSubItemCount() const { return subItemCount; }
    // The root of the tree this node belongs to.
    YDataNode* GetRoot();
    // Store options of the tree (bits 0 and 1), kept on its root.
    uint8_t GetFlags() const { return flags; }
    void SetFlags(uint8_t newFlags) { flags = newFlags & 3; }

    // --- The node's own value ---
    const YVariant& GetValue() const { return value; }
    YVariant& GetValue() { return value; }
    void SetValue(const YVariant& newValue) { value = newValue; }
    // A size of 0 or less makes the value the empty text; otherwise a binary block with a
    // copy of the bytes, zlib-compressed when compress is set.
    void SetValueBuffer(const void* bytes, int64_t size, bool compress);
    // Writes the value's bytes (a block as stored, inflated when marked compressed; a
    // text as the bytes it encodes) to the stream and seeks the stream to 0.
    void WriteValueToStream(YStream& stream, bool inflate);
    // Fills a caller's block with the value's bytes and returns how many came. Mode 0
    // throws when fewer than size come, mode 1 leaves the rest, other modes zero it.
    int64_t ReadValueBytes(void* block, int64_t size, bool inflate, int32_t mode);

    // --- Subitems ---
    // A new last subitem with that name.
    YDataNode* AddSubItem(const YString& subItemName);
    YDataNode* GetOrAddSubItem(const YString& subItemName);
    YDataNode* FindSubItem(const YString& subItemName) const;
    YDataNode* GetRequiredSubItem(const YString& subItemName) const;
    bool HasSubItem(const YString& subItemName);
    bool HasSubItemRecursive(const YString& subItemName);
    YDataNode* GetSubItem() const;
    YDataNode* GetOrAddSubItemWithAttribute(const YString& subItemName, const YString& key, const YVariant& attributeValue);
    YDataNode* FindSubItemWithAttribute(const YString& subItemName, const YString& key, const YVariant& attributeValue);
    YDataNode* FindSubItemWithValue(const YString& subItemName, const YString& text) const;
    int32_t CountSubItemsRecursive(const YString& subItemName) const;
    // Unlinks a subitem; it is deleted unless keep is set (the caller then owns it).
    void RemoveSubItem(YDataNode* subItem, bool keep = false);
    void RemoveSubItems();
    // Moves a node (a subitem of any node, or a detached node made with new) to the end
    // of this node's subitems. This node itself or one of its ancestors is refused.
    void AdoptSubItem(YDataNode* subItem);
    // Moves the subitem at index from so that it ends at index to, or last when to is not
    // below the count; nothing for equal indexes, fewer than 2 subitems or a from outside.
    void MoveSubItem(int32_t from, int32_t to);
    void RemoveSubItemsNamed(const YString& subItemName);
    // Deletes all subitems; name, value and attributes stay.
    void ReleaseSubItems();
    // Deletes this node: unlinked from its parent first; a node without a parent must
    // have been made with new.
    void Delete();
    // Orders the subitems by the text of an attribute, without regard to case; subitems
    // with equal texts keep their order; a missing attribute counts as the empty text.
    void SortSubItems(const YString& key);
    // The case-insensitive order of the attribute texts of two nodes (above 0: a after b).
    static int32_t CompareByAttribute(const YHashedString& key, YDataNode* a, YDataNode* b);

    // --- Attributes ---
    void SetAttribute(const YHashedString& key, const YVariant& attributeValue);
    bool HasAttribute(const YHashedString& key);
    const YVariant& GetAttribute() const;
    const YVariant& GetRequiredAttribute(const YHashedString& key) const;
    YString GetAttributeText(const YHashedString& key, const YString& defaultText) const;
    void RemoveAttribute(const YHashedString& key);
    void UnlinkAttribute(Attribute* entry, bool keep);
    const AttributeList& GetAttributes() const { return attributes; }
    AttributeList& GetAttributes() { return attributes; }
    int32_t GetAttributeCount() const { return attributes.GetCount(); }

    // --- Whole trees ---
    // Empties value, attributes, subitems, caches and flags; the name stays.
    void Clear();
    // Becomes a deep copy of the other node (name included); keeps its own parent.
    void Assign(const YDataNode& other);
    // Sets every attribute of the other node and appends deep copies of its subitems.
    void Merge(const YDataNode& other);
    // 0 when both trees are equal (attribute order aside), non-zero otherwise.
    int32_t Compare(YDataNode& other);
    // Mixes the other tree into this one at random; consumes the other's matched subitems.
    void RandomMix(YDataNode& other, bool recursive);
    // Takes over name, value, attributes and subitems of the other node, which is left
    // empty (without a name); this node's previous contents are deleted.
    void TakeContents(YDataNode& other);
    // Appends deep copies of the source's subitems after this node's own.
    void CopySubItems(const YDataNode& source);
    // The depth of the deepest descendant (0 for a node without subitems).
    int32_t GetDepth() const;

    // --- Search ---
    int32_t CountMatchingSubItems(const YString& subItemName, const YString& firstKey, const YString& secondKey,
                                  const YSearchTermGroups& groups) const;

    // --- YBX form ---
    // Writes the tree as YBX (XML while DisableYBX is on), compressed when asked.
    void WriteYBX(YStream& stream, bool compress) const;
    // Reads a plain YBX stream from the stream's position (the node is cleared first),
    // within the bounds.
    void ReadYBX(YStream& stream, const YDataNodeBounds& bounds = {});
    // Builds the tree from the records of a memory block, from an offset after the magic.
    void ParseYBX(const uint8_t* data, int64_t size, int64_t start, const YDataNodeBounds& bounds = {});
    // Reads a YBX stream in the compressed or the plain form.
    void LoadYBX(YStream& stream, const YDataNodeBounds& bounds = {});

    // --- XML form ---
    // Writes the tree as an XML document: indented, or compact; compressed (and then
    // always compact) through zlib when asked.
    void WriteXML(YStream& stream, bool compress, bool compact = false) const;
    // Reads an XML document from the stream's position (the node is cleared first),
    // within the bounds.
    void ReadXML(YStream& stream, const YDataNodeBounds& bounds = {});
    // Reads an XML document that may be zlib-compressed.
    void LoadXML(YStream& stream, const YDataNodeBounds& bounds = {});

    // --- Documents ---
    // Writes the tree to a file (YBX, or XML while DisableYBX is on).
    void SaveToFile(const YString& path, bool compress) const;
    void SaveXMLToFile(const YString& path, bool compress) const;
    // Loads a tree in any accepted form: compressed or plain YBX, compressed or plain
    // XML, or "$" and base64. Data in none of them fails; the node changes only when the
    // load succeeds. Whatever the form, the tree is held to the bounds: readers of files
    // hold them to what their contents can need.
    void LoadFromStream(YStream& stream, const YDataNodeBounds& bounds = {});
    // The same for a file; a file that reports more bytes than the bound is refused
    // unread: "The file \"{0}\" is too large ({1} bytes; this reader takes at most {2}). It
    // has not been read.". One that reports fewer (a file of the proc file system reports
    // none) is read no further than the bound all the same.
    void LoadFromFile(const YString& path, const YDataNodeBounds& bounds = {});
    // The tree as one line of text: "$" and the base64 of its compressed YBX.
    YString SaveToText() const;

    // The process-wide switch that makes every YBX writer write XML instead.
    static bool DisableYBX;
    // The most bytes a reader takes in (after decompression) for one tree.
    static int64_t MaxDataSize;
    // The bytes the bounds allow, held to MaxDataSize.
    static int64_t GetByteLimit(const YDataNodeBounds& bounds);

private:
    // Appends a node made elsewhere as the last subitem.
    void LinkSubItem(YDataNode* subItem);
    void UnlinkSubItem(YDataNode* subItem);
    // Deletes a detached chain of nodes (linked through next) without recursion.
    static void DeleteChain(YDataNode* chain);
    // Exchanges a subitem with its next sibling.
    void SwapWithNext(YDataNode* subItem);
    // Compares name, value and attributes of two single nodes (not their subitems).
    static int32_t CompareNode(YDataNode& a, YDataNode& b);
    void WriteYBXTree(YBXWriter& writer) const;
    // Runs the duplicate-key repair over every node of the tree.
    void RemoveDuplicateKeys();
    // Reads what is left of the stream into memory, no more than the bounds' bytes.
    static void ReadWithinBounds(YStream& stream, YMemoryStream& memory, const YDataNodeBounds& bounds);

    YDataNode* parent = nullptr;
    YDataNode* previous = nullptr;
    YDataNode* next = nullptr;
    YDataNode* first = nullptr;
    YDataNode* last = nullptr;
    int32_t subItemCount = 0;
    YString name;
    YVariant value;
    AttributeList attributes;
    Attribute* attributeCache = nullptr;
    YDataNode* subItemCache = nullptr;
    uint8_t flags = 0;
};
