#pragma once

#include "core/YKeywordSet.h"
#include "core/YString.h"

#include <cstdint>
#include <memory>
#include <mutex>

// A fixed table of names looked up without regard to case or accents; a name's position in
// the table is its number. The names go into a chained hash table of as many slots as there
// are names, built once on the first lookup (YKeywordSetBase chooses the hashed prefix and
// places the names), so a lookup costs one hash and a few comparisons. The shared instances
// below index tables of the keyword sets (the icon names numbered as the style's standard
// icons are); other fixed tables make instances of their own.
class YNameIndex : private YKeywordSetBase
{
public:
    // The table must outlive the index.
    YNameIndex(const char* const* names, int32_t count);
    YNameIndex(const YNameIndex&) = delete;
    YNameIndex& operator=(const YNameIndex&) = delete;

    // The number of the name, or -1 when the table does not hold it.
    int32_t Find(const YString& name) const;

    int32_t GetCount() const { return count; }
    // The name of a number; empty for a number outside the table.
    const char* GetName(int32_t number) const { return number >= 0 && number < count ? names[number] : ""; }
    // How many leading characters the hash reads; the name number held by a slot, and the
    // slot that follows it in its chain (GetCount() ends a chain).
    int32_t GetPrefixLength() const;
    int32_t GetSlot(int32_t slot) const;
    int32_t GetNext(int32_t slot) const;
    // The slot where the search for a name starts.
    int32_t GetHomeSlot(const YString& name) const;

    // The index of the standard icon names.
    static const YNameIndex& StandardIcons();
    // The control types (looks) of the "controltype" attribute, "empty" to "menubar".
    static const YNameIndex& ControlTypes();

private:
    // Builds the tables once; concurrent first lookups wait for the finished tables.
    void EnsureBuilt() const;

    const char* const* names;
    int32_t count;
    mutable std::unique_ptr<int32_t[]> slots;
    mutable std::unique_ptr<int32_t[]> links;
    mutable int32_t prefixLength = 0;
    mutable std::once_flag built;
};
