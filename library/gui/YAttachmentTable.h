#pragma once

#include "core/YException.h"
#include "gui/YAttachedValue.h"

#include <cstdint>

// A key of an attachment table made of four characters, in their order in memory.
constexpr int32_t YAttachmentKey(const char (&code)[5])
{
    return int32_t(uint32_t(uint8_t(code[0])) | uint32_t(uint8_t(code[1])) << 8 | uint32_t(uint8_t(code[2])) << 16 |
                   uint32_t(uint8_t(code[3])) << 24);
}

// A small hashed table of values that other code hangs on an object under keys of its
// own, usually four-character codes (the window system's native-window record under
// "W3WD"). A key's home entry is the key modulo the entry count (or, with a fixed home,
// that entry for every key); a value goes into the first free entry from its home on,
// wrapping round to entry 0, and lookups probe in the same order through every entry, so
// freeing an entry never hides a later one. Owned values are deleted when their entry is
// removed, replaced or the table goes.
template <int32_t Count, int32_t FixedHome = -1>
class YAttachmentTable
{
    static_assert(Count > 0, "a table has entries");
    static_assert(FixedHome < Count, "the fixed home is an entry");

public:
    static constexpr int32_t FreeKey = -1;

    struct Entry
    {
        int32_t Key = FreeKey;
        YAttachedValue Value;
    };

    YAttachmentTable() = default;
    YAttachmentTable(const YAttachmentTable&) = delete;
    YAttachmentTable& operator=(const YAttachmentTable&) = delete;
    ~YAttachmentTable() { Clear(); }

    static int32_t GetHomeIndex(int32_t key)
    {
        return FixedHome >= 0 ? FixedHome : int32_t(uint32_t(key) % uint32_t(Count));
    }

    // Stores the value under the key and answers the entry's index. A key that is present
    // gets the new value (an owned old value is deleted). When every entry is taken the
    // table refuses with YException; an owned value is then deleted, as nobody holds it.
    int32_t Set(int32_t key, YAttachedValue value)
    {
        if (key == FreeKey)
        {
            value.Release();
            throw YException(YString(), YString("The attachment key -1 marks a free entry."), YErrorInvalidArgument);
        }
        int32_t index = Find(key);
        if (index < 0)
            index = FindFrom(key, FreeKey);
        if (index < 0)
            RefuseFull(value);
        Entry& entry = entries[index];
        if (entry.Value.Kind == YAttachedValue::Owned && entry.Value.Object != value.Object)
            entry.Value.Release();
        entry.Key = key;
        entry.Value = value;
        return index;
    }

    // Stores the value in the first free entry from the key's home on, beside any entry
    // the key already has (several owners may hang values under one key), and answers
    // the entry's index. A full table refuses as Set does.
    int32_t Add(int32_t key, YAttachedValue value)
    {
        if (key == FreeKey)
            return Set(key, value);
        const int32_t index = FindFrom(key, FreeKey);
        if (index < 0)
            RefuseFull(value);
        entries[index].Key = key;
        entries[index].Value = value;
        return index;
    }

    // The index of the key's entry, -1 when the key is absent.
    int32_t Find(int32_t key) const { return key == FreeKey ? -1 : FindFrom(key, key); }

    // The value under the key, null when the key is absent.
    const YAttachedValue* Get(int32_t key) const
    {
        const int32_t index = Find(key);
        return index < 0 ? nullptr : &entries[index].Value;
    }

    const Entry& GetEntry(int32_t index) const { return entries[index]; }

    // Frees the key's entry, deleting an owned value; false when the key is absent.
    bool Remove(int32_t key)
    {
        const int32_t index = Find(key);
        if (index < 0)
            return false;
        FreeEntry(entries[index]);
        return true;
    }

    // Frees the key's entry that holds the object, deleting it when owned; false when
    // no entry of the key holds it.
    bool RemoveObject(int32_t key, const YAttachedObject* object)
    {
        const int32_t home = GetHomeIndex(key);
        for (int32_t step = 0; step < Count; ++step)
        {
            Entry& entry = entries[(home + step) % Count];
            if (entry.Key == key && entry.Value.Object == object)
            {
                FreeEntry(entry);
                return true;
            }
        }
        return false;
    }

    // Frees every entry, deleting the owned values.
    void Clear()
    {
        for (Entry& entry : entries)
            FreeEntry(entry);
    }

private:
    // The first entry from the key's home on whose key is the wanted one; -1 for none.
    int32_t FindFrom(int32_t key, int32_t wanted) const
    {
        const int32_t home = GetHomeIndex(key);
        for (int32_t step = 0; step < Count; ++step)
        {
            const int32_t index = (home + step) % Count;
            if (entries[index].Key == wanted)
                return index;
        }
        return -1;
    }

    // Nobody holds a refused value: an owned one is deleted.
    [[noreturn]] static void RefuseFull(YAttachedValue& value)
    {
        value.Release();
        throw YException(YString(), YString("The attachment table is full."), YErrorGeneral);
    }

    static void FreeEntry(Entry& entry)
    {
        entry.Key = FreeKey;
        entry.Value.Release();
    }

    Entry entries[Count];
};
