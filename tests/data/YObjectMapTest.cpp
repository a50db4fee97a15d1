/*
 * Tests the pointer map that owns its objects, and the sorted buckets it is made of. Map tests
 * store Tracked objects, whose live count shows what the map deleted. Bucket tests work on a bare
 * bucket with null or borrowed pointers, and must empty it by hand at the end.
 */
#include "data/YObjectMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// Counts live instances so that tests see which objects the map deleted.
struct Tracked
{
    static inline int Alive = 0;
    explicit Tracked(int value) : Value(value) { ++Alive; }
    ~Tracked() { --Alive; }
    int Value;
};

class YObjectMapTest : public ::testing::Test
{
protected:
    void SetUp() override { Tracked::Alive = 0; }
    // Runs after the test body has ended and its local map is gone, so it also checks that the
    // map's destructor deletes what is left.
    void TearDown() override { EXPECT_EQ(Tracked::Alive, 0); }
};

// Keys come in storage order and are not sorted here, so a comparison also checks the order inside
// the bucket.
std::vector<int64_t> KeysOf(const YObjectMapBase::Bucket& bucket)
{
    std::vector<int64_t> keys;
    for (int32_t i = 0; i < bucket.Count; ++i)
        keys.push_back(bucket.Data[i].Key);
    return keys;
}

// A bare bucket, as the map's array holds them.
YObjectMapBase::Bucket EmptyBucket()
{
    return YObjectMapBase::Bucket{nullptr, 0, 0, {}};
}
}

TEST_F(YObjectMapTest, BucketCountsRoundUpToPowersOfTwo)
{
    YObjectMap<Tracked> map;
    map.SetBucketCount(32);
    EXPECT_EQ(map.GetBucketCount(), 32);
    EXPECT_EQ(map.GetMask(), 31);
    for (int32_t i = 0; i < 32; ++i)
        EXPECT_EQ(map.GetBucket(i).Count, 0);
    // 32 was already a power of two and stayed, while 33 goes up to 64; the mask is one less than
    // the count.
    map.SetBucketCount(33);
    EXPECT_EQ(map.GetBucketCount(), 64);
    EXPECT_EQ(map.GetMask(), 63);
    map.SetBucketCount(2);
    EXPECT_EQ(map.GetBucketCount(), 2);
    EXPECT_EQ(map.GetBucketCapacity(), 2);
}

TEST_F(YObjectMapTest, DroppedBucketsDeleteTheirObjects)
{
    YObjectMap<Tracked> map;
    for (int i = 0; i < 200; ++i)
        map.Add(i, new Tracked(i));
    EXPECT_EQ(Tracked::Alive, 200);
    // Counted before the call, because the buckets from 16 on disappear with it. Their objects are
    // deleted and not spread over the remaining buckets.
    int kept = 0;
    for (int32_t i = 0; i < 16; ++i)
        kept += map.GetBucket(i).Count;
    map.SetBucketCount(16);
    EXPECT_EQ(Tracked::Alive, kept);
    EXPECT_EQ(map.GetCount(), kept);
}

TEST_F(YObjectMapTest, FifthEntryMovesToAHeapBlockOfEight)
{
    auto bucket = EmptyBucket();
    std::vector<int32_t> capacities;
    // Keys arrive unsorted, so insertion has to move entries. Capacity grows by one up to the four
    // inline places and then jumps to 8.
    for (int64_t key : {40, 10, 30, 20, 25})
    {
        bucket.Insert({key, nullptr});
        capacities.push_back(bucket.Capacity);
    }
    EXPECT_EQ(capacities, (std::vector<int32_t>{1, 2, 3, 4, 8}));
    EXPECT_NE(bucket.Data, bucket.Inline);
    EXPECT_EQ(KeysOf(bucket), (std::vector<int64_t>{10, 20, 25, 30, 40}));
    for (int64_t key = 100; key < 112; ++key)
        bucket.Insert({key, nullptr});
    // 5 + 12 = 17 entries no longer fit into 16, so the capacity has doubled to 32.
    EXPECT_EQ(bucket.Capacity, 32);
    // The count must be 0 first, as SetCapacity keeps room for the entries it still counts.
    bucket.Count = 0;
    bucket.SetCapacity(0);
}

TEST_F(YObjectMapTest, EqualKeysInLargeBucketsGoToTheEnds)
{
    auto bucket = EmptyBucket();
    for (int64_t key = 0; key < 10; ++key)
        bucket.Insert({key * 10, nullptr});
    int marker = 0;
    // The returned value is the index of the new entry: ten entries fill 0 to 9, so the appended
    // one gets 10.
    EXPECT_EQ(bucket.Insert({90, &marker}), 10);  // equal to the last key: appended
    EXPECT_EQ(bucket.Insert({0, &marker}), 0);    // equal to the first key: in front
    // The keys are now 0, 0, 10, 20, 30, 40, 50 and so on, so 45 takes the place of 50 at index 6.
    EXPECT_EQ(bucket.Insert({45, nullptr}), 6);   // bisection between 40 and 50
    EXPECT_EQ(bucket.Insert({30, nullptr}), 4);   // bisection hits an equal key
    std::vector<int64_t> keys = KeysOf(bucket);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    bucket.Count = 0;
    bucket.SetCapacity(0);
}

TEST_F(YObjectMapTest, ShrinkingABucketNeverDropsEntries)
{
    auto bucket = EmptyBucket();
    for (int64_t key = 0; key < 6; ++key)
        bucket.Insert({key, nullptr});
    // Asks for less room than the six entries need; the request must give way to the count.
    bucket.SetCapacity(2);
    EXPECT_EQ(bucket.Count, 6);
    EXPECT_GE(bucket.Capacity, 6);
    bucket.Count = 3;
    bucket.SetCapacity(3);
    // Three entries fit into the bucket itself again, so the data has to move back from the heap
    // block.
    EXPECT_EQ(bucket.Data, bucket.Inline);
    EXPECT_EQ(KeysOf(bucket), (std::vector<int64_t>{0, 1, 2}));
    bucket.Count = 0;
    bucket.SetCapacity(0);
}

TEST_F(YObjectMapTest, InlineBucketsSurviveReallocationOfTheArray)
{
    YObjectMap<Tracked> map;
    for (int i = 0; i < 64; ++i)
        map.Add(int64_t(i) << 3, new Tracked(i));
    // Growing the array moves every bucket; inline buckets must point at their new room.
    map.SetBucketCount(1024);
    map.ReserveBuckets(4096);
    // Lookups start only after the array has grown twice and shrunk again, so each entry has
    // survived all the moves.
    map.SetBucketCount(32);
    for (int i = 0; i < 64; ++i)
    {
        Tracked* found = map.Find(int64_t(i) << 3);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->Value, i);
    }
    // The stored keys are multiples of 8 up to 504, so this one was never added.
    EXPECT_EQ(map.Find(12345), nullptr);
}

TEST_F(YObjectMapTest, ClearDeletesUnlessContentsAreKept)
{
    YObjectMap<Tracked> map;
    auto* kept = new Tracked(1);
    map.Add(1, kept);
    // With both flags set the map forgets the object without deleting it, and the test has to
    // delete it itself.
    map.Clear(true, true);
    EXPECT_EQ(Tracked::Alive, 1);
    EXPECT_EQ(map.Find(1), nullptr);
    delete kept;
    map.Add(2, new Tracked(2));
    map.Add(3, new Tracked(3));
    map.Clear();
    EXPECT_EQ(map.GetCount(), 0);
    EXPECT_EQ(map.Find(2), nullptr);
    map.Add(4, new Tracked(4));  // the map starts again with 32 buckets
    EXPECT_EQ(map.GetBucketCount(), 32);
    EXPECT_EQ(map.Find(4)->Value, 4);
}
