#pragma once

#include "core/YArray.h"
#include "core/YString.h"

#include <cstdint>
#include <type_traits>
#include <utility>

// What a YStringMap does with its values when entries go.
enum class YMapValues
{
    Plain, // values are released as values (texts) or left alone (pointers, numbers)
    Owned  // values are pointers to objects that the map deletes
};

// The key handling shared by every YStringMap: keys compare without regard to the case
// of 'A'-'Z' and to accents, and hash the same way, so that keys that compare equal
// always meet in one bucket.
struct YStringMapKeys
{
    // One-at-a-time hash of the key with accents folded and 'A'-'Z' lowered.
    static uint32_t Hash(const YTextView& key);
    static int32_t Compare(const YTextView& a, const YTextView& b);
};

// A hash map from texts to values with a fixed 32 buckets, made on first use. A bucket
// is an array of entries sorted by key, with room for 4 entries inline; it is scanned up
// to 7 entries and bisected beyond. Add never replaces: a key added twice is held twice,
// the later entry in front. The map does not lock; its holder guards it.
// InlineEntries: the entries each bucket holds without a heap block of its own; a map of
// a few entries keeps none, so that its 32 buckets stay small.
template <typename V, YMapValues Values = YMapValues::Plain, int InlineEntries = 4>
class YStringMap
{
    static_assert(Values == YMapValues::Plain || std::is_pointer_v<V>, "owned values are object pointers");

public:
    struct Entry
    {
        using IsTriviallyRelocatable = std::bool_constant<YIsTriviallyRelocatable<V>::value>;
        YString Key;
        V Value;
    };
    using Bucket = YArray<Entry, InlineEntries, YHeapKind::Plain>;
    static constexpr int32_t BucketCount = 32;

    YStringMap() = default;
    YStringMap(const YStringMap&) = delete;
    YStringMap& operator=(const YStringMap&) = delete;
    ~YStringMap()
    {
        mask = 0;
        entryCount = 0;
        Clear(false, true);
    }

    int32_t GetCount() const { return entryCount; }
    // 0 before the first Add or Remove, then 32.
    int32_t GetBucketCount() const { return bucketCount; }
    const Bucket& GetBucket(int32_t index) const { return buckets[index]; }
    static int32_t BucketIndex(const YTextView& key) { return int32_t(YStringMapKeys::Hash(key) & (BucketCount - 1)); }

    // Inserts an entry (key copied, value stored) in front of any equal key.
    void Add(const YString& key, V value)
    {
        MakeBuckets();
        Bucket& bucket = buckets[YStringMapKeys::Hash(key) & mask];
        bucket.InsertAt(InsertionIndex(bucket, key), Entry{key, std::move(value)});
        ++entryCount;
    }

    // The value of an entry with an equal key, or null.
    V* Find(const YTextView& key) { return const_cast<V*>(std::as_const(*this).Find(key)); }
    const V* Find(const YTextView& key) const
    {
        if (bucketCount == 0)
            return nullptr;
        const Bucket& bucket = buckets[YStringMapKeys::Hash(key) & mask];
        const int32_t index = FindIndex(bucket, key);
        return index < 0 ? nullptr : &bucket[index].Value;
    }

    // Removes the entry of the key, if any. An owned value is deleted unless keepValue
    // says that the caller takes it; it is deleted after the entry has left the map.
    void Remove(const YTextView& key, bool keepValue = false)
    {
        MakeBuckets();
        Bucket& bucket = buckets[YStringMapKeys::Hash(key) & mask];
        const int32_t index = FindIndex(bucket, key);
        if (index < 0)
            return;
        V value = std::move(bucket[index].Value);
        bucket.RemoveAt(index);
        --entryCount;
        if constexpr (Values == YMapValues::Owned)
            if (!keepValue)
                delete value;
    }

    // Empties every bucket: keys and text values are released, owned values deleted
    // unless keepContents says that the caller has taken them. With freeBuckets the
    // bucket array goes too. The entry count is left to the caller (the destructor
    // zeroes it).
    void Clear(bool keepContents = false, bool freeBuckets = false)
    {
        if (!buckets)
            return;
        for (int32_t b = 0; b < bucketCapacity; ++b)
        {
            if constexpr (Values == YMapValues::Owned)
                if (!keepContents)
                    for (Entry& entry : buckets[b])
                        delete entry.Value;
            buckets[b].Free();
        }
        if (freeBuckets)
        {
            delete[] buckets;
            buckets = nullptr;
            bucketCapacity = 0;
        }
        bucketCount = 0;
    }

private:
    void MakeBuckets()
    {
        if (bucketCount != 0)
            return;
        mask = BucketCount - 1;
        if (bucketCapacity < BucketCount)
        {
            buckets = new Bucket[BucketCount];
            bucketCapacity = BucketCount;
        }
        bucketCount = BucketCount;
    }

    // Up to 7 entries: the first entry not less than the key. Beyond: after the last
    // entry when it is not greater, else by bisection.
    static int32_t InsertionIndex(const Bucket& bucket, const YString& key)
    {
        const int32_t count = bucket.GetCount();
        if (count <= 7)
        {
            int32_t index = 0;
            while (index < count && YStringMapKeys::Compare(bucket[index].Key, key) < 0)
                ++index;
            return index;
        }
        if (YStringMapKeys::Compare(bucket[count - 1].Key, key) <= 0)
            return count;
        bool found = false;
        return Bisect(bucket, key, found);
    }

    // The entry of the key, or -1.
    static int32_t FindIndex(const Bucket& bucket, const YTextView& key)
    {
        bool found = false;
        const int32_t index = Bisect(bucket, key, found);
        return found ? index : -1;
    }

    // Bisects the whole bucket: the first entry met that compares equal (found), else
    // the first entry greater than the key.
    static int32_t Bisect(const Bucket& bucket, const YTextView& key, bool& found)
    {
        int32_t start = 0;
        int32_t end = bucket.GetCount() - 1;
        while (start <= end)
        {
            const int32_t middle = start + (end - start) / 2;
            const int32_t order = YStringMapKeys::Compare(bucket[middle].Key, key);
            if (order == 0)
            {
                found = true;
                return middle;
            }
            if (order < 0)
                start = middle + 1;
            else
                end = middle - 1;
        }
        return start;
    }

    Bucket* buckets = nullptr;
    int32_t bucketCapacity = 0;
    int32_t bucketCount = 0;
    int32_t mask = 0;
    int32_t entryCount = 0;
};
