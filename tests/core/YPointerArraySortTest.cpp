#include "core/YPointerArray.h"
#include "support/SmallStackThread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <vector>

namespace
{
// A sort key with a tag that tells equal keys apart, so stability can be seen.
struct Item
{
    int key;
    int tag;
};

int CompareKeys(const Item* a, const Item* b) { return a->key - b->key; }

YPointerArray<Item> PointTo(std::vector<Item>& items)
{
    YPointerArray<Item> array;
    for (Item& item : items)
        array.Add(&item);
    return array;
}

std::vector<Item*> Pointers(YPointerArray<Item>& array) { return {array.begin(), array.end()}; }

std::vector<Item> RandomItems(int32_t count, int keys)
{
    std::mt19937 random{uint32_t(count)};
    std::vector<Item> items;
    for (int32_t i = 0; i < count; ++i)
        items.push_back({int(random() % uint32_t(keys)), i});
    return items;
}
} // namespace

TEST(YPointerArraySort, EqualKeysKeepTheirOrder)
{
    // [3, 1, 2, 1'] gives [1, 1', 2, 3].
    std::vector<Item> items{{3, 0}, {1, 1}, {2, 2}, {1, 3}};
    YPointerArray<Item> array = PointTo(items);
    array.Sort(CompareKeys);
    EXPECT_EQ(Pointers(array), (std::vector<Item*>{&items[1], &items[3], &items[2], &items[0]}));
}

TEST(YPointerArraySort, ShortArraysAreLeftAloneAndTheComparisonIsNotCalled)
{
    std::vector<Item> items{{5, 0}};
    int calls = 0;
    const auto counting = [&](const Item* a, const Item* b) { return ++calls, CompareKeys(a, b); };
    YPointerArray<Item> empty;
    empty.Sort(counting);
    YPointerArray<Item> single = PointTo(items);
    single.Sort(counting);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(empty.GetCount(), 0);
    EXPECT_EQ(Pointers(single), (std::vector<Item*>{&items[0]}));
}

TEST(YPointerArraySort, LargeArraysSortInTheStableOrderOnBothScratchPathsAndFitASmallStack)
{
    // Few keys, so long runs of equal keys must keep their input order. Counts on both
    // sides of the stack bound and of 25,600; a thread with a small stack sorts them all.
    for (int32_t count : {3, YPointerArray<Item>::StackScratchLimit, YPointerArray<Item>::StackScratchLimit + 1, 25599,
                          25600, 40001})
    {
        std::vector<Item> items = RandomItems(count, 31);
        YPointerArray<Item> array = PointTo(items);
        std::vector<Item*> expected = Pointers(array);
        std::stable_sort(expected.begin(), expected.end(), [](const Item* a, const Item* b) { return a->key < b->key; });
        Item** const storage = array.GetData();

        RunOnSmallStack(128 * 1024, [&] { array.Sort(CompareKeys); });
        EXPECT_EQ(Pointers(array), expected) << count;
        EXPECT_EQ(array.GetData(), storage) << count;
    }
}

TEST(YPointerArraySort, ComparisonsFollowTheGivenSignNotJustLessThan)
{
    // Descending by a comparison that returns large magnitudes.
    std::vector<Item> items = RandomItems(1000, 7);
    YPointerArray<Item> array = PointTo(items);
    array.Sort([](const Item* a, const Item* b) { return (b->key - a->key) * 1000; });
    for (int32_t i = 1; i < array.GetCount(); ++i)
    {
        ASSERT_GE(array[i - 1]->key, array[i]->key);
        if (array[i - 1]->key == array[i]->key)
        {
            ASSERT_LT(array[i - 1]->tag, array[i]->tag);
        }
    }
}

TEST(YPointerArraySort, AThrowingComparisonLeavesEveryPointerInTheArrayOnce)
{
    // Throws at points spread over the whole sort land in passes that write into the
    // scratch and in passes that write into the array's storage, for stack and heap
    // scratch. Afterwards the array still uses its own storage and holds each pointer
    // exactly once.
    for (int32_t count : {100, 3000})
    {
        std::vector<Item> items = RandomItems(count, 1000);
        std::vector<Item*> all;
        for (Item& item : items)
            all.push_back(&item);
        int comparisons = 0;
        PointTo(items).Sort([&](const Item* a, const Item* b) { return ++comparisons, CompareKeys(a, b); });

        for (int eighth = 0; eighth <= 8; ++eighth)
        {
            const int throwAt = std::max(1, comparisons * eighth / 8);
            YPointerArray<Item> array = PointTo(items);
            Item** const storage = array.GetData();
            int calls = 0;
            const auto failing = [&](const Item* a, const Item* b) {
                if (++calls == throwAt)
                    throw std::runtime_error("comparison failed");
                return CompareKeys(a, b);
            };

            EXPECT_THROW(array.Sort(failing), std::runtime_error) << count << " " << throwAt;
            EXPECT_EQ(array.GetData(), storage);
            std::vector<Item*> held = Pointers(array);
            std::sort(held.begin(), held.end());
            EXPECT_EQ(held, all) << count << " " << throwAt;
        }
    }
}
