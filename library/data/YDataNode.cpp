/*
 * Keeps a tree of named nodes, each with a value, a linked list of attributes and a doubly linked
 * list of subitems. Nodes and attributes take their memory from two process-wide pools through
 * class-level operator new and delete. Copying, comparing, deleting and searching follow the
 * parent, first and next links instead of recursing per level, so deep trees do not use up the
 * stack. HasSubItem and HasAttribute leave their find in a cache on the node, which GetSubItem and
 * GetAttribute then read, so a successful test has to come directly before its getter.
 */
#include "data/YDataNode.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "core/YException.h"
#include "core/YFormat.h"
#include "core/YSearchTermGroups.h"
#include "core/YSharedRandom.h"
#include "core/YStringCompare.h"
#include "data/YFixedSizePool.h"
#include "data/YMemoryStream.h"
#include "platform/YLibraryObject.h"

bool YDataNode::DisableYBX = false;
int64_t YDataNode::MaxDataSize = int64_t(256) << 20;

namespace
{
constexpr size_t PoolBlockSize = 1 << 20;

// The process-wide pools: made at load and freed at the library's end, so that trees held
// by static objects and by the library's other process-wide objects can still give their
// records back while those are destroyed.
template <size_t RecordSize>
struct RecordPool : YFixedSizePool
{
    RecordPool() : YFixedSizePool(RecordSize, PoolBlockSize) {}
};

YFixedSizePool& NodePool()
{
    // Made on first use, freed at the library's end.
    static constinit YLibraryObject<RecordPool<sizeof(YDataNode)>> pool;
    return pool.Get();
}

YFixedSizePool& AttributePool()
{
    // Made on first use, freed at the library's end.
    static constinit YLibraryObject<RecordPool<sizeof(YDataNode::Attribute)>> pool;
    return pool.Get();
}

[[maybe_unused]] YFixedSizePool& g_NodePoolAtLoad = NodePool();
[[maybe_unused]] YFixedSizePool& g_AttributePoolAtLoad = AttributePool();

bool NamesEqual(const YString& a, const YString& b)
{
    return a.GetLength() == b.GetLength() && CompareNoCase(a.View(), b.View()) == 0;
}

// A total order of keys that puts equal keys (same hash, same text without case) together.
bool KeyBefore(const YDataNode::Attribute* a, const YDataNode::Attribute* b)
{
    // Hashes decide first, so texts are compared only when the hashes are equal. The resulting
    // order has no meaning to users; it just groups equal keys.
    if (a->Key.GetHash() != b->Key.GetHash())
        return a->Key.GetHash() < b->Key.GetHash();
    return CompareNoCase(a->Key.GetText().View(), b->Key.GetText().View()) < 0;
}

// A node counts as inside itself. The copying methods use this to notice that source and
// destination share a tree.
bool IsInside(const YDataNode* node, const YDataNode* ancestor)
{
    for (; node; node = node->GetParent())
        if (node == ancestor)
            return true;
    return false;
}
}

// --- Pools ---

void* YDataNode::operator new(size_t size)
{
    (void)size;
    // The pool hands out records of exactly sizeof(YDataNode) and the requested size is ignored,
    // so a larger derived class must not be allocated through this operator.
    return NodePool().Allocate();
}

void YDataNode::operator delete(void* record)
{
    NodePool().Free(record);
}

void* YDataNode::Attribute::operator new(size_t size)
{
    (void)size;
    return AttributePool().Allocate();
}

void YDataNode::Attribute::operator delete(void* record)
{
    AttributePool().Free(record);
}

// --- Attribute lists ---

YDataNode::AttributeList::AttributeList(const AttributeList& other)
{
    for (Attribute* entry = other.head; entry; entry = entry->Next)
        Append(entry->Key, entry->Value);
}

YDataNode::AttributeList& YDataNode::AttributeList::operator=(const AttributeList& other)
{
    // Without this test Clear would delete the entries that are about to be copied.
    if (this == &other)
        return *this;
    Clear();
    for (Attribute* entry = other.head; entry; entry = entry->Next)
        Append(entry->Key, entry->Value);
    return *this;
}

void YDataNode::AttributeList::Clear()
{
    Attribute* entry = head;
    // The list is already empty and consistent while the old entries and their values are being
    // destroyed.
    head = tail = nullptr;
    count = 0;
    while (entry)
    {
        Attribute* following = entry->Next;
        delete entry;
        entry = following;
    }
}

// Puts the entry at the end and overwrites its links, so it must not belong to another list.
void YDataNode::AttributeList::Link(Attribute* entry)
{
    entry->Previous = tail;
    entry->Next = nullptr;
    if (tail)
        tail->Next = entry;
    else
        head = entry;
    tail = entry;
    ++count;
}

// Does not look for an existing entry with the key. SetAttribute does that first; plain copying
// relies on the source list.
YDataNode::Attribute* YDataNode::AttributeList::Append(const YHashedString& key, const YVariant& value)
{
    auto* entry = new Attribute(key, value);
    Link(entry);
    return entry;
}

YDataNode::Attribute* YDataNode::AttributeList::Find(const YHashedString& key) const
{
    const uint32_t hash = key.GetHash();
    // A linear search that returns the first match; comparing hashes first spares the text
    // comparison for differing keys.
    for (Attribute* entry = head; entry; entry = entry->Next)
        if (entry->Key.GetHash() == hash && entry->Key.Compare(key) == 0)
            return entry;
    return nullptr;
}

// The entry must belong to this list, since the ends and the count are adjusted without a check.
// With keep, the caller becomes the owner of the unlinked entry.
void YDataNode::AttributeList::Unlink(Attribute* entry, bool keep)
{
    if (entry->Previous)
        entry->Previous->Next = entry->Next;
    else
        head = entry->Next;
    if (entry->Next)
        entry->Next->Previous = entry->Previous;
    else
        tail = entry->Previous;
    entry->Previous = entry->Next = nullptr;
    --count;
    if (!keep)
        delete entry;
}

// Splices the whole chain behind the target's entries without touching the values, in constant
// time. Equal keys in the two lists are not merged, and the target must be a different list.
void YDataNode::AttributeList::MoveTo(AttributeList& target)
{
    if (!head)
        return;
    head->Previous = target.tail;
    if (target.tail)
        target.tail->Next = head;
    else
        target.head = head;
    target.tail = tail;
    target.count += count;
    head = tail = nullptr;
    count = 0;
}

void YDataNode::AttributeList::RemoveDuplicateKeys()
{
    if (count < 2)
        return;
    // Few entries: compare every pair. Many: sort a copy of the entry pointers by key
    // (stable, so equal keys stay in list order), which keeps crafted data from making
    // this quadratic.
    std::vector<Attribute*> entries;
    entries.reserve(size_t(count));
    for (Attribute* entry = head; entry; entry = entry->Next)
        entries.push_back(entry);
    if (count <= 8)
    {
        for (size_t i = 0; i < entries.size(); ++i)
        {
            if (!entries[i])
                continue;
            for (size_t k = i + 1; k < entries.size(); ++k)
            {
                if (entries[k] && entries[k]->Key.GetHash() == entries[i]->Key.GetHash() &&
                    entries[k]->Key.Compare(entries[i]->Key) == 0)
                {
                    // The first entry keeps its place and takes the later value: a=1, b=2, a=3
                    // becomes a=3, b=2.
                    entries[i]->Value = entries[k]->Value;
                    Unlink(entries[k], false);
                    // The entry is deleted now; the empty slot makes both loops pass over it.
                    entries[k] = nullptr;
                }
            }
        }
        return;
    }
    std::stable_sort(entries.begin(), entries.end(), KeyBefore);
    size_t start = 0;
    while (start < entries.size())
    {
        size_t end = start + 1;
        // The entries are sorted, so one that the start does not come before has an equal key.
        while (end < entries.size() && !KeyBefore(entries[start], entries[end]))
            ++end;
        if (end - start > 1)
        {
            // Stable sorting keeps list order within the group, so the last of the group is the
            // latest entry. This gives the same result as the pairwise branch.
            entries[start]->Value = entries[end - 1]->Value;
            for (size_t k = start + 1; k < end; ++k)
                Unlink(entries[k], false);
        }
        start = end;
    }
}

// --- Iterators ---

void YDataNode::TreeIterator::Begin(YDataNode* newRoot)
{
    root = current = newRoot;
    // The first call of Next reports the root itself; callers that want just the descendants make
    // one extra call. With a null root the walk ends at once.
    rootPending = newRoot != nullptr;
}

// Steps in pre-order, reading the links of the current node at the time of the call. That node
// must therefore still exist and be linked when Next is called again.
bool YDataNode::TreeIterator::Next()
{
    if (rootPending)
    {
        rootPending = false;
        return true;
    }
    if (!current)
        return false;
    if (current->first)
    {
        current = current->first;
        return true;
    }
    // Climbs to the nearest node that has a next sibling. Stopping at the root keeps the walk from
    // running on into the root's own siblings.
    while (current != root && !current->next)
        current = current->parent;
    if (current == root)
    {
        // With no current node, further calls keep returning false.
        current = nullptr;
        return false;
    }
    current = current->next;
    return true;
}

void YDataNode::NamedIterator::Begin(YDataNode* newNode, const YString& newName)
{
    node = newNode;
    current = nullptr;
    started = false;
    name = newName;
}

bool YDataNode::NamedIterator::Advance(bool prefix)
{
    YDataNode* candidate;
    if (!started)
    {
        started = true;
        candidate = node ? node->first : nullptr;
    }
    else
    {
        // After the last match current is null, so the iterator stays at its end until Begin is
        // called again.
        candidate = current ? current->next : nullptr;
    }
    const int32_t length = name.GetLength();
    for (; candidate; candidate = candidate->next)
    {
        const YString& candidateName = candidate->name;
        // With the prefix "item", both "Items" and "ITEM2" match; without prefix the lengths must
        // agree as well.
        const bool matches = prefix ? candidateName.GetLength() >= length &&
                                          CompareNoCase(candidateName.View(), name.View(), length) == 0
                                    : NamesEqual(candidateName, name);
        if (matches)
        {
            current = candidate;
            return true;
        }
    }
    current = nullptr;
    return false;
}

bool YDataNode::NamedIterator::Next()
{
    return Advance(false);
}

bool YDataNode::NamedIterator::NextWithPrefix()
{
    return Advance(true);
}

// --- Node lifetime and links ---

YDataNode::YDataNode(const YString& name) : name(name)
{
}

// Does not touch the parent's list, so a linked node has to be unlinked first. RemoveSubItem and
// Delete take care of that.
YDataNode::~YDataNode()
{
    ReleaseSubItems();
}

YDataNode* YDataNode::GetRoot()
{
    YDataNode* node = this;
    while (node->parent)
        node = node->parent;
    return node;
}

// Deletes the given node, its following siblings and everything below them. For a chain A, B where
// A holds a1 and a2, the order is A, a1, a2, B. The caller must have detached the chain from its
// parent.
void YDataNode::DeleteChain(YDataNode* chain)
{
    // Each node's subitems are spliced in front of the rest of the chain before the node
    // is deleted, so no destructor ever has subitems to release.
    while (chain)
    {
        YDataNode* node = chain;
        chain = node->next;
        if (node->first)
        {
            node->last->next = chain;
            chain = node->first;
            node->first = node->last = nullptr;
            node->subItemCount = 0;
        }
        node->parent = node->previous = node->next = nullptr;
        delete node;
    }
}

// Appends the node without removing it from an earlier parent. It is meant for new or already
// unlinked nodes; AdoptSubItem handles linked ones.
void YDataNode::LinkSubItem(YDataNode* subItem)
{
    subItem->parent = this;
    subItem->previous = last;
    subItem->next = nullptr;
    if (last)
        last->next = subItem;
    else
        first = subItem;
    last = subItem;
    ++subItemCount;
}

void YDataNode::UnlinkSubItem(YDataNode* subItem)
{
    if (subItem->previous)
        subItem->previous->next = subItem->next;
    else
        first = subItem->next;
    if (subItem->next)
        subItem->next->previous = subItem->previous;
    else
        last = subItem->previous;
    subItem->parent = subItem->previous = subItem->next = nullptr;
    --subItemCount;
    // The cached find may be the node that is leaving, so the cache is dropped without checking.
    subItemCache = nullptr;
}

void YDataNode::RemoveSubItem(YDataNode* subItem, bool keep)
{
    // A null pointer or a node of another parent is ignored.
    if (!subItem || subItem->parent != this)
        return;
    UnlinkSubItem(subItem);
    // Unlinking cleared the next pointer, so the chain is this one node and its siblings are not
    // deleted with it.
    if (!keep)
        DeleteChain(subItem);
}

void YDataNode::AdoptSubItem(YDataNode* subItem)
{
    // Adopting the node itself or one of its ancestors would close a loop in the parent links. The
    // check comes before any unlinking, so a throw leaves both trees unchanged.
    for (const YDataNode* node = this; node; node = node->parent)
        if (node == subItem)
            throw YException(YString::Literal("A node cannot become its own subitem."), YErrorInvalidArgument);
    // This also covers a node that is already a subitem here: it moves to the end of the list.
    if (subItem->parent)
        subItem->parent->UnlinkSubItem(subItem);
    LinkSubItem(subItem);
    subItemCache = nullptr;
}

// The target index counts the list without the moved node. With A, B, C, D, moving 0 to 2 gives B,
// C, A, D.
void YDataNode::MoveSubItem(int32_t from, int32_t to)
{
    if (from == to || subItemCount < 2 || from < 0 || from >= subItemCount)
        return;
    YDataNode* moved = first;
    for (int32_t i = 0; i < from; ++i)
        moved = moved->next;
    UnlinkSubItem(moved);
    YDataNode* before = nullptr;
    // The count is already one lower here. An index at or beyond it finds no node to insert
    // before, and the moved node goes to the end.
    if (to < subItemCount)
    {
        before = first;
        for (int32_t i = 0; i < to; ++i)
            before = before->next;
    }
    if (!before)
    {
        LinkSubItem(moved);
        return;
    }
    moved->parent = this;
    moved->next = before;
    moved->previous = before->previous;
    if (before->previous)
        before->previous->next = moved;
    else
        first = moved;
    before->previous = moved;
    ++subItemCount;
}

void YDataNode::ReleaseSubItems()
{
    // The list is detached first, so the node is already empty while its former subitems are
    // deleted.
    YDataNode* chain = first;
    first = last = nullptr;
    subItemCount = 0;
    subItemCache = nullptr;
    DeleteChain(chain);
}

void YDataNode::RemoveSubItems()
{
    ReleaseSubItems();
}

void YDataNode::RemoveSubItemsNamed(const YString& subItemName)
{
    YDataNode* subItem = first;
    while (subItem)
    {
        // Taken before the removal, which deletes the subitem and its links.
        YDataNode* following = subItem->next;
        if (NamesEqual(subItem->name, subItemName))
            RemoveSubItem(subItem);
        subItem = following;
    }
}

void YDataNode::Delete()
{
    // The node is gone after either branch. A root is deleted directly, so it must have been
    // created with new.
    if (parent)
        parent->RemoveSubItem(this);
    else
        delete this;
}

// --- Subitems ---

YDataNode* YDataNode::AddSubItem(const YString& subItemName)
{
    auto* subItem = new YDataNode(subItemName);
    LinkSubItem(subItem);
    return subItem;
}

YDataNode* YDataNode::FindSubItem(const YString& subItemName) const
{
    for (YDataNode* subItem = first; subItem; subItem = subItem->next)
        if (NamesEqual(subItem->name, subItemName))
            return subItem;
    return nullptr;
}

YDataNode* YDataNode::GetOrAddSubItem(const YString& subItemName)
{
    YDataNode* subItem = FindSubItem(subItemName);
    return subItem ? subItem : AddSubItem(subItemName);
}

YDataNode* YDataNode::GetRequiredSubItem(const YString& subItemName) const
{
    YDataNode* subItem = FindSubItem(subItemName);
    if (!subItem)
        throw YException(YString("Could not find required subitem (") + subItemName + YString(")."));
    return subItem;
}

bool YDataNode::HasSubItem(const YString& subItemName)
{
    // A failed search clears the cache, so GetSubItem then throws instead of returning an earlier
    // find.
    subItemCache = FindSubItem(subItemName);
    return subItemCache != nullptr;
}

bool YDataNode::HasSubItemRecursive(const YString& subItemName)
{
    // Pre-order: a subitem before its descendants, its descendants before its next sibling.
    subItemCache = nullptr;
    TreeIterator walk;
    walk.Begin(this);
    // Passes over this node, which the walk reports first, so that its own name does not count as
    // a match.
    walk.Next();
    while (walk.Next())
    {
        if (NamesEqual(walk.GetCurrent()->name, subItemName))
        {
            subItemCache = walk.GetCurrent();
            return true;
        }
    }
    return false;
}

YDataNode* YDataNode::GetSubItem() const
{
    if (!subItemCache)
        throw YException(YString("There is no subitem in the cache. Previous call to HasSubItem probably did not succeed."));
    return subItemCache;
}

YDataNode* YDataNode::FindSubItemWithAttribute(const YString& subItemName, const YString& key,
                                               const YVariant& attributeValue)
{
    const YHashedString hashedKey(key);
    // GetAttribute reads what HasAttribute cached on the same subitem, so the order of the
    // conditions matters. Afterwards the returned subitem still has the matching attribute in its
    // cache.
    for (YDataNode* subItem = first; subItem; subItem = subItem->next)
        if (NamesEqual(subItem->name, subItemName) && subItem->HasAttribute(hashedKey) &&
            subItem->GetAttribute().Compare(attributeValue) == 0)
            return subItem;
    return nullptr;
}

YDataNode* YDataNode::GetOrAddSubItemWithAttribute(const YString& subItemName, const YString& key,
                                                   const YVariant& attributeValue)
{
    if (YDataNode* found = FindSubItemWithAttribute(subItemName, key, attributeValue))
        return found;
    YDataNode* subItem = AddSubItem(subItemName);
    subItem->SetAttribute(YHashedString(key), attributeValue);
    return subItem;
}

YDataNode* YDataNode::FindSubItemWithValue(const YString& subItemName, const YString& text) const
{
    const YVariant textValue(text);
    for (YDataNode* subItem = first; subItem; subItem = subItem->next)
        if (NamesEqual(subItem->name, subItemName) && subItem->value.Compare(textValue) == 0)
            return subItem;
    return nullptr;
}

int32_t YDataNode::CountSubItemsRecursive(const YString& subItemName) const
{
    int32_t found = 0;
    TreeIterator walk;
    // The iterator takes a node it could change; this walk changes nothing.
    walk.Begin(const_cast<YDataNode*>(this));
    walk.Next();
    while (walk.Next())
        if (NamesEqual(walk.GetCurrent()->name, subItemName))
            ++found;
    return found;
}

int32_t YDataNode::CompareByAttribute(const YHashedString& key, YDataNode* a, YDataNode* b)
{
    // A missing attribute counts as an empty text, so two nodes without the key compare equal.
    const YString textA = a->GetAttributeText(key, YString());
    const YString textB = b->GetAttributeText(key, YString());
    return CompareNoCase(textA.View(), textB.View());
}

void YDataNode::SortSubItems(const YString& key)
{
    if (subItemCount < 2)
        return;
    const YHashedString hashedKey(key);
    std::vector<std::pair<YString, YDataNode*>> items;
    items.reserve(size_t(subItemCount));
    // Each sort text is fetched once here rather than again in every comparison.
    for (YDataNode* subItem = first; subItem; subItem = subItem->next)
        items.emplace_back(subItem->GetAttributeText(hashedKey, YString()), subItem);
    // Being stable, the sort leaves subitems with equal texts in their present order, including
    // those that lack the attribute.
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        return CompareNoCase(a.first.View(), b.first.View()) < 0;
    });
    // The nodes themselves stay alive in the vector; resetting the list is enough because
    // LinkSubItem overwrites their old links.
    first = last = nullptr;
    subItemCount = 0;
    for (auto& item : items)
        LinkSubItem(item.second);
    subItemCache = nullptr;
}

// --- Attributes ---

void YDataNode::SetAttribute(const YHashedString& key, const YVariant& attributeValue)
{
    // Replacing a value keeps the attribute's place in the list; a new key goes to the end.
    if (Attribute* entry = attributes.Find(key))
        entry->Value = attributeValue;
    else
        attributes.Append(key, attributeValue);
}

bool YDataNode::HasAttribute(const YHashedString& key)
{
    attributeCache = attributes.Find(key);
    return attributeCache != nullptr;
}

const YVariant& YDataNode::GetAttribute() const
{
    if (!attributeCache)
        throw YException(
            YString("There is no attribute in the cache. Previous call to HasAttribute probably did not succeed."));
    return attributeCache->Value;
}

// Searches directly and leaves the cache alone, so it can be used between HasAttribute and
// GetAttribute.
const YVariant& YDataNode::GetRequiredAttribute(const YHashedString& key) const
{
    Attribute* entry = attributes.Find(key);
    if (!entry)
        throw YException(YFormat("Could not find required attribute ({0}).").InsertKeyArg(key).GetText());
    return entry->Value;
}

YString YDataNode::GetAttributeText(const YHashedString& key, const YString& defaultText) const
{
    Attribute* entry = attributes.Find(key);
    return entry ? entry->Value.ToText() : defaultText;
}

void YDataNode::RemoveAttribute(const YHashedString& key)
{
    if (Attribute* entry = attributes.Find(key))
        UnlinkAttribute(entry, false);
}

void YDataNode::UnlinkAttribute(Attribute* entry, bool keep)
{
    // The entry may be deleted below, which would leave the cache pointing at a freed record.
    if (attributeCache == entry)
        attributeCache = nullptr;
    attributes.Unlink(entry, keep);
}

// --- The node's value ---

void YDataNode::SetValueBuffer(const void* bytes, int64_t size, bool compress)
{
    value.SetBuffer(bytes, size, compress);
}

void YDataNode::WriteValueToStream(YStream& stream, bool inflate)
{
    if (value.IsEmpty())
        return;
    value.WriteDataToStream(stream, inflate, true, INT64_MAX);
    // A stream that cannot seek is acceptable: the value has been written by then, so a failed
    // rewind is ignored.
    try
    {
        stream.Seek(0, YStream::FromStart);
    }
    catch (const YException&)
    {
    }
}

// Mode 0 is strict and throws when the value is short or unreadable; the other modes turn an
// unreadable value into zeros. For 5 bytes read into a block of 8, mode 1 returns 5 and leaves the
// last 3 bytes untouched, while mode 2 zeroes them. An empty value returns 0 in every mode.
int64_t YDataNode::ReadValueBytes(void* block, int64_t size, bool inflate, int32_t mode)
{
    auto* bytes = static_cast<uint8_t*>(block);
    if (value.IsEmpty())
    {
        if (size > 0 && mode != 0)
            std::memset(bytes, 0, size_t(size));
        return 0;
    }
    int64_t count = 0;
    try
    {
        YMemoryStream buffer;
        count = value.WriteDataToStream(buffer, inflate, true, size);
        // The count reported may exceed the request; the clamp keeps the copy within the caller's
        // block.
        if (count > size)
            count = size;
        if (count > 0)
            std::memcpy(bytes, buffer.GetData(), size_t(count));
    }
    catch (const YException&)
    {
        if (mode == 0)
            throw;
        if (size > 0)
            std::memset(bytes, 0, size_t(size));
        return 0;
    }
    if (count < size)
    {
        if (mode == 0)
            throw YException(YString("Value doesn't have correct format."));
        if (mode != 1)
            std::memset(bytes + count, 0, size_t(size - count));
    }
    return count;
}

// --- Whole trees ---

void YDataNode::Clear()
{
    // The name and the node's place in its parent stay as they are; everything else is emptied.
    value.SetEmptyText();
    attributes.Clear();
    attributeCache = nullptr;
    ReleaseSubItems();
    flags = 0;
}

// Moves attributes and subitems by relinking, and leaves the other node nameless and empty but
// still in its own parent. The other node must not lie below this one, because Clear would delete
// it first; Assign avoids that with a snapshot.
void YDataNode::TakeContents(YDataNode& other)
{
    if (&other == this)
        return;
    Clear();
    name = other.name;
    other.name = YString();
    value = other.value;
    other.value.SetEmptyText();
    other.attributes.MoveTo(attributes);
    other.attributeCache = nullptr;
    first = other.first;
    last = other.last;
    subItemCount = other.subItemCount;
    other.first = other.last = nullptr;
    other.subItemCount = 0;
    other.subItemCache = nullptr;
    // The direct subitems still name the other node as their parent. Deeper nodes need no change.
    for (YDataNode* subItem = first; subItem; subItem = subItem->next)
        subItem->parent = this;
}

void YDataNode::CopySubItems(const YDataNode& source)
{
    if (IsInside(this, &source))
    {
        // Copying a tree into itself: copy from a snapshot, or the walk would visit its own copies.
        YDataNode snapshot;
        snapshot.CopySubItems(source);
        CopySubItems(snapshot);
        return;
    }
    const YDataNode* from = source.first;
    // The target is kept as the copy of the parent of from, so both pointers go down and up
    // together.
    YDataNode* target = this;
    while (from)
    {
        auto* copy = new YDataNode(from->name);
        target->LinkSubItem(copy);
        copy->value = from->value;
        copy->attributes = from->attributes;
        if (from->first)
        {
            target = copy;
            from = from->first;
            continue;
        }
        while (!from->next)
        {
            from = from->parent;
            // Back at the source, everything below it has been copied. Going on would reach the
            // source's own siblings.
            if (from == &source)
                return;
            target = target->parent;
        }
        from = from->next;
    }
}

void YDataNode::Assign(const YDataNode& other)
{
    if (&other == this)
        return;
    // The other node lies below this one, so clearing first would destroy it before it is copied.
    if (IsInside(&other, this))
    {
        YDataNode snapshot;
        snapshot.Assign(other);
        TakeContents(snapshot);
        return;
    }
    Clear();
    name = other.name;
    value = other.value;
    attributes = other.attributes;
    CopySubItems(other);
}

// Attributes with equal keys are overwritten, but subitems are appended even when one of the same
// name exists. Name and value stay as they are.
void YDataNode::Merge(const YDataNode& other)
{
    for (Attribute* entry = other.attributes.GetFirst(); entry; entry = entry->Next)
        SetAttribute(entry->Key, entry->Value);
    CopySubItems(other);
}

int32_t YDataNode::CompareNode(YDataNode& a, YDataNode& b)
{
    // A result of 1 from here means just that the nodes differ, not which comes first: swapping
    // them gives 1 as well.
    if (a.attributes.GetCount() != b.attributes.GetCount() || a.subItemCount != b.subItemCount)
        return 1;
    if (int32_t result = CompareNoCase(a.name.View(), b.name.View()))
        return result;
    if (int32_t result = a.value.Compare(b.value))
        return result;
    for (Attribute* entry = b.attributes.GetFirst(); entry; entry = entry->Next)
    {
        // Attributes are looked up by key, so their order in the list does not matter. The search
        // also changes the attribute cache of the first node.
        if (!a.HasAttribute(entry->Key))
            return 1;
        if (int32_t result = entry->Value.Compare(a.GetAttribute()))
            return result;
    }
    return 0;
}

int32_t YDataNode::Compare(YDataNode& other)
{
    // Both trees are walked in step, in pre-order; equal subitem counts keep them aligned.
    if (int32_t result = CompareNode(*this, other))
        return result;
    YDataNode* a = first;
    YDataNode* b = other.first;
    while (a)
    {
        // The second pointer cannot be null here, because the subitem counts of the parents have
        // already compared equal.
        if (int32_t result = CompareNode(*a, *b))
            return result;
        if (a->first)
        {
            a = a->first;
            b = b->first;
            continue;
        }
        while (!a->next)
        {
            a = a->parent;
            b = b->parent;
            if (a == this)
                return 0;
        }
        a = a->next;
        b = b->next;
    }
    return 0;
}

// The node itself is not counted: a leaf gives 0, and a node with a subitem that has a subitem
// gives 2.
int32_t YDataNode::GetDepth() const
{
    int32_t depth = 0;
    int32_t deepest = 0;
    const YDataNode* node = first;
    if (node)
        depth = 1;
    while (node)
    {
        deepest = std::max(deepest, depth);
        if (node->first)
        {
            node = node->first;
            ++depth;
            continue;
        }
        while (!node->next)
        {
            node = node->parent;
            --depth;
            if (node == this)
                return deepest;
        }
        node = node->next;
    }
    return deepest;
}

// Changes both trees: each subitem of the other node that finds a partner here is removed from it,
// so what remains at the end had no partner.
void YDataNode::RandomMix(YDataNode& other, bool recursive)
{
    auto coin = [] { return (YSharedRandom::Draw() & 1) != 0; };
    if (coin())
        value = other.value;

    YDataNode* subItem = first;
    while (subItem)
    {
        YDataNode* following = subItem->next;
        // Just the directly following sibling is looked at, so equal names further apart do not
        // count as twins.
        const bool hasTwin = following && NamesEqual(following->name, subItem->name);
        YDataNode* source = other.FindSubItem(subItem->name);
        if (!source)
        {
            subItem = following;
            continue;
        }
        // Of the eight equally likely choices, 0 keeps the subitem and 1 replaces it. With
        // recursion and no twin, the remaining six mix the two subtrees.
        const uint32_t choice = YSharedRandom::Draw() & 7;
        if (choice == 1)
        {
            subItem->Clear();
            subItem->name = source->name;
            subItem->value = source->value;
            subItem->attributes = source->attributes;
            subItem->CopySubItems(*source);
        }
        else if (choice == 2 && hasTwin)
        {
            if (coin())
            {
                RemoveSubItem(subItem);
            }
            else
            {
                // The copy is appended, so this loop reaches it later and pairs it with another
                // subitem of that name in the other node, if one is left.
                YDataNode* copy = AddSubItem(source->name);
                copy->value = source->value;
                copy->attributes = source->attributes;
                copy->CopySubItems(*source);
            }
        }
        else if (choice != 0 && recursive)
        {
            subItem->RandomMix(*source, recursive);
        }
        // The source is deleted only now, after the branches above have read from it. Removing it
        // lets the next subitem of the same name pair with the next one there.
        other.RemoveSubItem(source);
        subItem = following;
    }

    for (YDataNode* remaining = other.first; remaining; remaining = remaining->next)
    {
        if (coin())
        {
            YDataNode* copy = AddSubItem(remaining->name);
            copy->value = remaining->value;
            copy->attributes = remaining->attributes;
        }
    }
    // About one attribute in three is taken over, replacing the value of an equal key here.
    for (Attribute* entry = other.attributes.GetFirst(); entry; entry = entry->Next)
        if (YSharedRandom::Draw() % 3 == 0)
            SetAttribute(entry->Key, entry->Value);
}

void YDataNode::RemoveDuplicateKeys()
{
    TreeIterator walk;
    walk.Begin(this);
    while (walk.Next())
        walk.GetCurrent()->attributes.RemoveDuplicateKeys();
}

// --- Search ---

int32_t YDataNode::CountMatchingSubItems(const YString& subItemName, const YString& firstKey,
                                         const YString& secondKey, const YSearchTermGroups& groups) const
{
    // Both keys are hashed once, before the walk, instead of at every node.
    const YHashedString key1(firstKey);
    const YHashedString key2(secondKey);
    int32_t found = 0;
    TreeIterator walk;
    walk.Begin(const_cast<YDataNode*>(this));
    walk.Next();
    while (walk.Next())
    {
        YDataNode* node = walk.GetCurrent();
        if (!NamesEqual(node->name, subItemName))
            continue;
        YString text = node->GetAttributeText(key1, YString());
        // The space keeps the two texts from running together: "red" and "car" are searched as
        // "red car", so terms can match in either attribute. A missing attribute adds an empty
        // text.
        text += u' ';
        text += node->GetAttributeText(key2, YString()).View();
        if (groups.Matches(text))
            ++found;
    }
    return found;
}
