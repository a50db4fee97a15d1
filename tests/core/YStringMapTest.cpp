/*
 * Checks the map from texts to values, whose keys match without regard to case or accents. Keys
 * are hashed into 32 buckets, made on first use, and each bucket is kept sorted so that equal keys
 * stand together with the latest in front. Find and Remove both act on that front entry. Several
 * tests therefore look inside a bucket as well as at the answers, and force many keys into one
 * bucket to reach its growth and shrinking. The last tests count deletions and text references to
 * fix who owns values and keys.
 */
#include "core/YStringMap.h"

#include "core/YStringCompare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

namespace
{
// Reports its own destruction through a counter that lives outside the object, so the count can
// still be read once the object is gone.
struct Tracked
{
    explicit Tracked(int* deletions) : deletions(deletions) {}
    virtual ~Tracked() { ++*deletions; }
    int* deletions;
};

// Keys that all land in one bucket.
std::vector<YString> KeysOfOneBucket(int32_t wanted)
{
    // Collects numbered keys by bucket until one bucket has enough. With 32 buckets this has to
    // end: for 14 keys, after at most 32 * 13 + 1 = 417 tries.
    std::map<int32_t, std::vector<YString>> byBucket;
    for (int i = 0;; ++i)
    {
        YString key = YString("Key ") + YString::FromInt(i);
        std::vector<YString>& keys = byBucket[YStringMap<int>::BucketIndex(key)];
        keys.push_back(key);
        // The size is tested after a key was added, so wanted has to be at least 1; with 0 the
        // loop would not stop.
        if (int32_t(keys.size()) == wanted)
            return keys;
    }
}

// Equal neighbours pass, since duplicate keys are allowed to stand side by side. A bucket with no
// entry or one entry counts as sorted.
bool BucketIsSorted(const YStringMap<int>::Bucket& bucket)
{
    for (int32_t i = 1; i < bucket.GetCount(); ++i)
        if (CompareNoCase(bucket[i - 1].Key, bucket[i].Key) > 0)
            return false;
    return true;
}
}

TEST(YStringMap, HashesTheLoweredKey)
{
    struct Case
    {
        const char* key;
        uint32_t hash;
    };
    // Keys that match have to hash alike, or they would land in different buckets and never meet:
    // "value" and "VALUE" share one hash. The empty key hashes to 0.
    for (const Case& c : {Case{"min", 0xfe30e6f3}, Case{"value", 0x1e720953}, Case{"VALUE", 0x1e720953}, Case{"filter", 0x49dc73b3}, Case{"", 0}})
        EXPECT_EQ(YStringMapKeys::Hash(YString(c.key)), c.hash) << c.key;
    // UTF-16 and constant texts of the same characters hash alike.
    EXPECT_EQ(YStringMapKeys::Hash(YString(u"Value")), 0x1e720953u);
    EXPECT_EQ(YStringMapKeys::Hash(YString::Literal("Value")), 0x1e720953u);
}

TEST(YStringMap, MakesBucketsOnFirstUseOnly)
{
    YStringMap<YString> map;
    // Looking up a key in an unused map answers null without making buckets. Remove differs: even
    // for a missing key it makes them, as the second map below shows.
    EXPECT_EQ(map.Find(YString("anything")), nullptr);
    EXPECT_EQ(map.GetBucketCount(), 0);
    map.Add(YString("a"), YString("1"));
    EXPECT_EQ(map.GetBucketCount(), 32);
    EXPECT_EQ(map.GetCount(), 1);

    YStringMap<YString> removedFirst;
    removedFirst.Remove(YString("missing"));
    EXPECT_EQ(removedFirst.GetBucketCount(), 32);
    EXPECT_EQ(removedFirst.GetCount(), 0);
}

TEST(YStringMap, KeysMatchWithoutCaseAndAccents)
{
    YStringMap<YString> map;
    map.Add(YString("Gain"), YString("first"));
    map.Add(YString(u"Crème"), YString("cream"));
    map.Add(YString(u"ÉTÉ"), YString("summer"));

    struct Case
    {
        YString key;
        const char* value; // null: not found
    };
    const Case cases[] = {
        {YString("GAIN"), "first"},   {YString("gain"), "first"},    {YString::Literal("gAiN"), "first"},
        {YString("creme"), "cream"},  {YString("CREME"), "cream"},   {YString(u"crème"), "cream"},
        {YString(u"été"), "summer"},  {YString("ete"), "summer"},    {YString("Gains"), nullptr},
        {YString("Crem"), nullptr},   {YString(""), nullptr},
    };
    // A match needs the whole key: "Crem" and "Gains" are not found although they share a
    // beginning with a stored key.
    for (const Case& c : cases)
    {
        const YString* found = map.Find(c.key);
        if (!c.value)
        {
            EXPECT_EQ(found, nullptr) << c.key.ToUtf8();
            // Without this the null result would reach the check below that demands a value.
            continue;
        }
        ASSERT_NE(found, nullptr) << c.key.ToUtf8();
        EXPECT_TRUE(*found == c.value) << c.key.ToUtf8();
    }
}

TEST(YStringMap, EqualKeysStandSideBySideLaterInFront)
{
    YStringMap<YString> map;
    map.Add(YString("Gain"), YString("first"));
    // Adding an equal key does not replace the older value; the map then counts two entries and
    // answers with the newer one.
    map.Add(YString("gain"), YString("second"));
    EXPECT_EQ(map.GetCount(), 2);
    EXPECT_TRUE(*map.Find(YString("GAIN")) == "second");

    const auto& bucket = map.GetBucket(YStringMap<YString>::BucketIndex(YString("gain")));
    ASSERT_EQ(bucket.GetCount(), 2);
    EXPECT_TRUE(bucket[0].Key == "gain");
    EXPECT_TRUE(bucket[1].Key == "Gain");

    // Takes away just the front entry, so the older value comes back into view.
    map.Remove(YString("GAIN"));
    EXPECT_EQ(map.GetCount(), 1);
    EXPECT_TRUE(*map.Find(YString("gain")) == "first");
}

TEST(YStringMap, CrowdedBucketStaysSortedAndSearchable)
{
    // 14 keys of one bucket: inline up to 4, heap beyond; insertion bisects past 7.
    std::vector<YString> keys = KeysOfOneBucket(14);
    // Shuffling makes insertions fall at the front, middle and end of the bucket, which keys added
    // in order would not do.
    std::shuffle(keys.begin(), keys.end(), std::mt19937(7));
    YStringMap<int> map;
    for (size_t i = 0; i < keys.size(); ++i)
    {
        map.Add(keys[i], int(i));
        const auto& crowded = map.GetBucket(YStringMap<int>::BucketIndex(keys[0]));
        // The index is that of the key just added, so i = 3 is the fourth entry and the last to
        // fit inline.
        EXPECT_EQ(crowded.UsesInlineRoom(), i < 4) << i;
        EXPECT_TRUE(BucketIsSorted(crowded)) << i;
    }
    EXPECT_EQ(map.GetBucket(YStringMap<int>::BucketIndex(keys[0])).GetCapacity(), 16);
    for (size_t i = 0; i < keys.size(); ++i)
    {
        const int* value = map.Find(keys[i]);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(*value, int(i));
    }
    // A duplicate of a middle key goes in front of it, also when bisecting.
    std::vector<YString> sorted = keys;
    // Uses the same comparison as the bucket, so position 6 here is also position 6 there. The
    // duplicate then takes that place and pushes the older entry to 7.
    std::sort(sorted.begin(), sorted.end(), [](const YString& a, const YString& b) { return CompareNoCase(a, b) < 0; });
    map.Add(sorted[6], 99);
    const auto& withDuplicate = map.GetBucket(YStringMap<int>::BucketIndex(keys[0]));
    EXPECT_EQ(withDuplicate[6].Value, 99);
    EXPECT_TRUE(withDuplicate[7].Key == sorted[6]);
    // The first call removes the duplicate with value 99, the second the original entry; only then
    // does the lookup fail.
    map.Remove(sorted[6]);
    map.Remove(sorted[6]);
    EXPECT_EQ(map.Find(sorted[6]), nullptr);
    // Puts the key back with its old value, its index in keys, so the removal loop starts from 14
    // entries again.
    map.Add(sorted[6], int(std::find(keys.begin(), keys.end(), sorted[6]) - keys.begin()));
    for (size_t i = 0; i < keys.size(); ++i)
    {
        map.Remove(keys[i]);
        EXPECT_EQ(map.Find(keys[i]), nullptr);
        const auto& crowded = map.GetBucket(YStringMap<int>::BucketIndex(keys[0]));
        const int32_t capacity = crowded.GetCapacity();
        EXPECT_GE(capacity, (YArray<int, 4>::CapacityFor(crowded.GetCount())));
        // Above the inline size, a bucket must hold more than a quarter of its capacity. 16 places
        // are fine with 5 entries but not with 4, because 4 > 16 / 4 is false.
        EXPECT_TRUE(capacity <= 4 || crowded.GetCount() > capacity / 4) << capacity; // shrunk once well under
    }
    EXPECT_EQ(map.GetCount(), 0);
}

TEST(YStringMap, BucketsWithoutInlineEntriesFindWhatTheDefaultFinds)
{
    // The same keys (five of one bucket, among others) in a map with inline room and one
    // without: equal answers, and the map without keeps its buckets small.
    std::vector<YString> keys = KeysOfOneBucket(5);
    for (const char* other : {"Gain", "gain", "Filter", "Mix"})
        keys.push_back(YString(other));
    YStringMap<YString> inlineMap;
    YStringMap<YString, YMapValues::Plain, 0> heapMap;
    for (size_t i = 0; i < keys.size(); ++i)
    {
        inlineMap.Add(keys[i], YString::FromInt(int32_t(i)));
        heapMap.Add(keys[i], YString::FromInt(int32_t(i)));
    }
    EXPECT_LT(sizeof(YStringMap<YString, YMapValues::Plain, 0>::Bucket), sizeof(YStringMap<YString>::Bucket) / 4);
    for (const char* probe : {"GAIN", "Filter", "Missing", "Key 1"})
    {
        const YString* a = inlineMap.Find(YString(probe));
        const YString* b = heapMap.Find(YString(probe));
        // Both maps have to miss or both have to hit. Only after that is testing one pointer
        // enough before reading the two values.
        ASSERT_EQ(a == nullptr, b == nullptr) << probe;
        if (a)
            EXPECT_TRUE(*a == *b) << probe;
    }
    // "Gain" and "gain" are one key to the map, so the first round finds and removes "6", the
    // later entry, and the next finds "5". The test therefore compares the two maps with each
    // other instead of expecting a fixed value.
    for (const YString& key : keys)
    {
        ASSERT_NE(heapMap.Find(key), nullptr);
        EXPECT_TRUE(*heapMap.Find(key) == *inlineMap.Find(key));
        heapMap.Remove(key);
        inlineMap.Remove(key);
        EXPECT_EQ(heapMap.GetCount(), inlineMap.GetCount());
    }
    EXPECT_EQ(heapMap.GetCount(), 0);
}

TEST(YStringMap, OwnedValuesAreDeletedOnce)
{
    // Declared outside the inner block so that the counters outlive the map and can show what its
    // destructor deleted.
    int deletions[4] = {};
    Tracked* taken = nullptr;
    {
        YStringMap<Tracked*, YMapValues::Owned> map;
        for (int i = 0; i < 4; ++i)
            map.Add(YString("Module ") + YString::FromInt(i), new Tracked(&deletions[i]));
        map.Remove(YString("MODULE 0"));
        EXPECT_EQ(deletions[0], 1);
        // The pointer has to be fetched before the removal, since afterwards the map can no longer
        // be asked for it.
        taken = *map.Find(YString("module 1"));
        map.Remove(YString("module 1"), true); // the caller takes the object
        EXPECT_EQ(deletions[1], 0);
        map.Remove(YString("module 9")); // missing: nothing happens
        EXPECT_EQ(map.GetCount(), 2);

        map.Clear();
        EXPECT_EQ(deletions[2], 1);
        EXPECT_EQ(deletions[3], 1);
        EXPECT_EQ(map.GetBucketCount(), 0);
        // Reuses the counter that Clear already raised to 1, so the deletion by the destructor
        // brings it to 2. It also shows that a cleared map takes new entries.
        map.Add(YString("Module 3"), new Tracked(&deletions[3]));
    }
    EXPECT_EQ(deletions[3], 2); // the destructor deletes what is left
    EXPECT_EQ(deletions[0], 1);
    EXPECT_EQ(deletions[2], 1);
    // The object was taken out of the map, so deleting it is now the caller's duty.
    delete taken;
    EXPECT_EQ(deletions[1], 1);
}

TEST(YStringMap, PlainPointersAndLongTextsAreReleasedNotDeleted)
{
    int deletions = 0;
    // A local object that two entries point to. A map that deleted it would destroy something not
    // made with new, and do so twice.
    Tracked shared(&deletions);
    const YString longKey(u"A key that is far too long to be kept inside the text object itself, so it sits on the heap");
    {
        YStringMap<Tracked*> pointers;
        pointers.Add(longKey, &shared);
        pointers.Add(YString("short"), &shared);
        pointers.Clear(false, true);
        EXPECT_EQ(deletions, 0);

        YStringMap<YString> texts;
        texts.Add(longKey, longKey);
        texts.Add(YString("short"), longKey);
        texts.Remove(longKey);
        // The removed entry held the text as key and as value and gives up both. What remains is
        // longKey itself and the value of "short"; the cleared pointer map must have let go of its
        // key too.
        EXPECT_EQ(longKey.GetReferenceCount(), 2); // the value of "short" still shares it
    }
    EXPECT_EQ(longKey.GetReferenceCount(), 1); // every copy the maps held is released
    EXPECT_EQ(deletions, 0);
}
