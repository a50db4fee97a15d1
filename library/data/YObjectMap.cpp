#include "data/YObjectMap.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace
{
// The next power of two at or above value (value at least 1).
int32_t NextPowerOfTwo(int32_t value)
{
    int32_t result = 1;
    while (result < value)
        result <<= 1;
    return result;
}

void* CheckedRealloc(void* block, size_t size)
{
    void* result = std::realloc(block, size);
    if (!result)
        throw std::bad_alloc();
    return result;
}
}

// --- Bucket ---

void YObjectMapBase::Bucket::RepairInline()
{
    if (Capacity >= 1 && Capacity <= InlineCount)
        Data = Inline;
}

void YObjectMapBase::Bucket::SetCapacity(int32_t capacity)
{
    if (capacity < Count)
        capacity = Count;
    if (capacity == Capacity)
        return;
    if (capacity == 0)
    {
        if (Capacity > InlineCount)
            std::free(Data);
        Data = nullptr;
        Capacity = 0;
        return;
    }
    if (capacity > InlineCount)
    {
        if (Capacity > InlineCount)
        {
            Data = static_cast<Entry*>(CheckedRealloc(Data, size_t(capacity) * sizeof(Entry)));
        }
        else
        {
            auto* block = static_cast<Entry*>(CheckedRealloc(nullptr, size_t(capacity) * sizeof(Entry)));
            if (Count > 0)
                std::memcpy(block, Data, size_t(Count) * sizeof(Entry));
            Data = block;
        }
    }
    else
    {
        if (Capacity > InlineCount)
        {
            if (Count > 0)
                std::memcpy(Inline, Data, size_t(Count) * sizeof(Entry));
            std::free(Data);
        }
        Data = Inline;
    }
    Capacity = capacity;
}

int32_t YObjectMapBase::Bucket::Insert(const Entry& entry)
{
    const int32_t n = Count;
    int32_t reserve = n;
    if (n > 3)
        reserve = NextPowerOfTwo(n + 1) - 1;
    if (reserve >= Capacity)
        SetCapacity(reserve + 1);

    const int64_t key = entry.Key;
    int32_t position = n;
    if (n <= 7)
    {
        for (int32_t i = 0; i < n; ++i)
            if (Data[i].Key >= key)
            {
                position = i;
                break;
            }
    }
    else if (key >= Data[n - 1].Key)
    {
        position = n;
    }
    else if (key <= Data[0].Key)
    {
        position = 0;
    }
    else
    {
        int32_t lower = 0;
        int32_t upper = n - 1;
        position = -1;
        while (upper - lower > 1)
        {
            const int32_t middle = lower + (upper - lower) / 2;
            if (Data[middle].Key == key)
            {
                position = middle;
                break;
            }
            if (Data[middle].Key < key)
                lower = middle;
            else
                upper = middle;
        }
        if (position < 0)
            position = upper;
    }
    if (position < n)
        std::memmove(Data + position + 1, Data + position, size_t(n - position) * sizeof(Entry));
    Data[position] = entry;
    ++Count;
    return position;
}

int32_t YObjectMapBase::Bucket::Find(int64_t key) const
{
    int32_t lower = 0;
    int32_t upper = Count - 1;
    while (lower <= upper)
    {
        const int32_t middle = lower + (upper - lower) / 2;
        if (Data[middle].Key == key)
            return middle;
        if (Data[middle].Key < key)
            lower = middle + 1;
        else
            upper = middle - 1;
    }
    return -1;
}

// --- Map ---

YObjectMapBase::~YObjectMapBase()
{
    Clear(false, true);
}

int32_t YObjectMapBase::RoundUpBuckets(int32_t count)
{
    if (count <= 2)
        return count < 0 ? 0 : count;
    return NextPowerOfTwo(count);
}

int32_t YObjectMapBase::BucketIndex(int64_t key) const
{
    const auto low = static_cast<uint32_t>(key);
    return static_cast<int32_t>((low ^ (low >> 7)) & static_cast<uint32_t>(mask));
}

void YObjectMapBase::ReallocateBuckets(int32_t capacity)
{
    if (capacity == 0)
    {
        std::free(buckets);
        buckets = nullptr;
        bucketCapacity = 0;
        return;
    }
    buckets = static_cast<Bucket*>(CheckedRealloc(buckets, size_t(capacity) * sizeof(Bucket)));
    bucketCapacity = capacity;
    for (int32_t i = 0; i < bucketCount && i < capacity; ++i)
        buckets[i].RepairInline();
}

void YObjectMapBase::ReserveBuckets(int32_t count)
{
    const int32_t capacity = RoundUpBuckets(count);
    if (bucketCapacity >= capacity)
        return;
    ReallocateBuckets(capacity);
}

int32_t YObjectMapBase::ShrinkBuckets()
{
    const int32_t capacity = RoundUpBuckets(bucketCount);
    if (capacity != bucketCapacity)
        ReallocateBuckets(capacity);
    return bucketCapacity;
}

void YObjectMapBase::EmptyBucket(Bucket& bucket, bool deleteObjects)
{
    if (deleteObjects)
        for (int32_t i = 0; i < bucket.Count; ++i)
            deleteObject(bucket.Data[i].Object);
    count -= bucket.Count;
    bucket.Count = 0;
    bucket.SetCapacity(0);
}

void YObjectMapBase::SetBucketCount(int32_t newCount)
{
    const int32_t rounded = RoundUpBuckets(newCount);
    mask = rounded - 1;
    if (rounded > bucketCount)
    {
        ReserveBuckets(rounded);
        for (int32_t i = bucketCount; i < rounded; ++i)
            buckets[i] = Bucket{nullptr, 0, 0, {}};
        bucketCount = rounded;
        return;
    }
    for (int32_t i = rounded; i < bucketCount; ++i)
        EmptyBucket(buckets[i], true);
    bucketCount = rounded;
    ShrinkBuckets();
}

void YObjectMapBase::Clear(bool keepContents, bool freeBuckets)
{
    for (int32_t i = 0; i < bucketCount; ++i)
        EmptyBucket(buckets[i], !keepContents);
    if (freeBuckets)
    {
        std::free(buckets);
        buckets = nullptr;
        bucketCapacity = 0;
    }
    bucketCount = 0;
    mask = 0;
    count = 0;
}

void YObjectMapBase::AddObject(int64_t key, void* object)
{
    if (bucketCount == 0)
        SetBucketCount(DefaultBucketCount);
    buckets[BucketIndex(key)].Insert(Entry{key, object});
    ++count;
}

void* YObjectMapBase::FindObject(int64_t key) const
{
    if (bucketCount == 0)
        return nullptr;
    const Bucket& bucket = buckets[BucketIndex(key)];
    const int32_t index = bucket.Find(key);
    return index < 0 ? nullptr : bucket.Data[index].Object;
}
