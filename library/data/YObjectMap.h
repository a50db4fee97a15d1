#pragma once

#include <cstdint>

// A hash map from 64-bit keys (typically addresses) to objects that the map owns.
// The bucket count is a power of two, 32 from the first insertion on; a key's bucket is
// ((low 32 bits) XOR (low 32 bits >> 7)) AND mask. Each bucket is an array sorted by
// key that keeps up to four entries inside the bucket before it moves to the heap.
// YObjectMapBase holds the bucket machinery; YObjectMap<T> adds the typed interface.
class YObjectMapBase
{
public:
    using DeleteFunction = void (*)(void* object);

    struct Entry
    {
        int64_t Key;
        void* Object;
    };

    struct Bucket
    {
        static constexpr int32_t InlineCount = 4;

        Entry* Data;       // Inline while the capacity is 1 to 4, a heap block above, null at 0
        int32_t Capacity;
        int32_t Count;
        Entry Inline[InlineCount];

        // Inserts the entry so that keys stay ascending; returns its index.
        int32_t Insert(const Entry& entry);
        // Resizes the entry storage; never drops entries (a capacity below the count is
        // raised to the count, except 0 on an emptied bucket).
        void SetCapacity(int32_t capacity);
        // Index of an entry with the key, or -1.
        int32_t Find(int64_t key) const;
        // Points Data back at Inline after the bucket moved in memory.
        void RepairInline();
    };

    static constexpr int32_t DefaultBucketCount = 32;

    explicit YObjectMapBase(DeleteFunction deleteObject) : deleteObject(deleteObject) {}
    YObjectMapBase(const YObjectMapBase&) = delete;
    YObjectMapBase& operator=(const YObjectMapBase&) = delete;
    ~YObjectMapBase();

    // Sets the number of buckets in use (rounded up to a power of two above 2). Dropped
    // buckets have their objects deleted; entries never move between buckets.
    void SetBucketCount(int32_t count);
    // Makes room for at least count buckets (rounded as above) without using them.
    void ReserveBuckets(int32_t count);
    // Fits the bucket array to the buckets in use; returns the new capacity.
    int32_t ShrinkBuckets();

    // Empties the map: unless keepContents every object is deleted (with it the caller
    // keeps them); each bucket's heap storage is freed, and with freeBuckets the array.
    void Clear(bool keepContents = false, bool freeBuckets = true);

    int32_t GetCount() const { return count; }
    int32_t GetBucketCount() const { return bucketCount; }
    int32_t GetBucketCapacity() const { return bucketCapacity; }
    int32_t GetMask() const { return mask; }
    const Bucket& GetBucket(int32_t index) const { return buckets[index]; }

protected:
    void AddObject(int64_t key, void* object);
    void* FindObject(int64_t key) const;

private:
    static int32_t RoundUpBuckets(int32_t count);
    int32_t BucketIndex(int64_t key) const;
    void ReallocateBuckets(int32_t capacity);
    void EmptyBucket(Bucket& bucket, bool deleteObjects);

    DeleteFunction deleteObject;
    Bucket* buckets = nullptr;
    int32_t bucketCapacity = 0;
    int32_t bucketCount = 0;
    int32_t mask = 0;
    int32_t count = 0;
};

template <class T>
class YObjectMap : public YObjectMapBase
{
public:
    YObjectMap() : YObjectMapBase([](void* object) { delete static_cast<T*>(object); }) {}

    // Takes the object over; creates the 32 buckets on the first insertion.
    void Add(int64_t key, T* object) { AddObject(key, object); }
    // The object stored under the key, or null.
    T* Find(int64_t key) const { return static_cast<T*>(FindObject(key)); }
};
