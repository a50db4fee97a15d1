#include "core/YSmallPointerArray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace
{
using Array = YSmallPointerArray<int>;

// A pointer that tells its slot by its value.
int* Mark(int32_t slot)
{
    return reinterpret_cast<int*>(uintptr_t(slot + 1) * 8);
}

bool DataIsInline(Array& array)
{
    const auto* begin = reinterpret_cast<const unsigned char*>(&array);
    const auto* data = reinterpret_cast<const unsigned char*>(array.GetData());
    return data >= begin && data < begin + sizeof(Array);
}

// An array of the given capacity with as many cells as the growth rule lets it hold
// without growing (all of them, up to 64 and at powers of two), marked by their slots.
void Fill(Array& array, int32_t capacity)
{
    array.SetCapacity(capacity);
    int32_t cells = capacity;
    while (Array::CapacityForCells(cells) > capacity)
        --cells;
    array.AddNone(cells);
    ASSERT_EQ(array.GetCapacity(), capacity);
    for (int32_t i = 0; i < cells; ++i)
        array[i] = Mark(i);
}

enum class Storage
{
    None,
    Inline,
    Heap
};

struct Change
{
    int32_t from;
    int32_t to;
    Storage storage;
};
} // namespace

TEST(YSmallPointerArray, CapacityChangesKeepTheFirstPointersWhereverTheyMove)
{
    const Change changes[] = {
        {128, 64, Storage::Inline}, // the first 64 move into the inline slots
        {64, 65, Storage::Heap},    // a 65-slot block takes the inline 64
        {20, 30, Storage::Inline},  {30, 20, Storage::Inline}, {0, 10, Storage::Inline},
        {0, 100, Storage::Heap},    {128, 200, Storage::Heap}, {128, 100, Storage::Heap},
        {100, 0, Storage::None},    {10, 0, Storage::None},
    };
    for (const Change& change : changes)
    {
        SCOPED_TRACE(testing::Message() << change.from << " -> " << change.to);
        Array array;
        Fill(array, change.from);
        const int32_t filled = array.GetCount();
        int* const* const before = array.GetData();
        array.SetCapacity(change.to);
        EXPECT_EQ(array.GetCapacity(), change.to);
        switch (change.storage)
        {
        case Storage::None:
            EXPECT_EQ(array.GetData(), nullptr);
            break;
        case Storage::Inline:
            EXPECT_TRUE(DataIsInline(array));
            if (change.from >= 1 && change.from <= 64)
                EXPECT_EQ(array.GetData(), before); // nothing moved
            break;
        case Storage::Heap:
            EXPECT_FALSE(DataIsInline(array));
            EXPECT_EQ(reinterpret_cast<uintptr_t>(array.GetData()) % 32, 0u);
            break;
        }
        const int32_t kept = std::min(filled, change.to);
        EXPECT_EQ(array.GetCount(), kept);
        for (int32_t i = 0; i < kept; ++i)
            ASSERT_EQ(array[i], Mark(i)) << "slot " << i;
    }
}

TEST(YSmallPointerArray, GrowthRuleIsExactUpTo64ThenPowersOfTwo)
{
    const int64_t cells[] = {-5, 0, 1, 63, 64, 65, 100, 128, 129, 5000};
    const int32_t capacities[] = {0, 0, 1, 63, 64, 128, 128, 128, 256, 8192};
    for (size_t i = 0; i < std::size(cells); ++i)
        EXPECT_EQ(Array::CapacityForCells(cells[i]), capacities[i]) << cells[i];
}

TEST(YSmallPointerArray, AddingRowsGrowsOnlyWhenTheRuleExceedsTheCapacity)
{
    Array array;
    array.AddNone(48);
    EXPECT_EQ(array.GetCapacity(), 48);
    EXPECT_TRUE(DataIsInline(array));
    array[0] = Mark(0);
    array.AddNone(48); // 96 cells: the next power of two
    EXPECT_EQ(array.GetCapacity(), 128);
    EXPECT_EQ(array.GetCount(), 96);
    EXPECT_EQ(array[0], Mark(0));
    EXPECT_EQ(array[95], nullptr);
    int* const* const block = array.GetData();
    array.AddNone(16); // 112 still fits: no new block
    EXPECT_EQ(array.GetData(), block);
    EXPECT_EQ(array.GetCapacity(), 128);
}

TEST(YSmallPointerArray, SettingTheCellsEmptiesThemAndFollowsTheRuleBothWays)
{
    Array array;
    Fill(array, 200);
    array.SetAllNone(300);
    EXPECT_EQ(array.GetCapacity(), 512);
    EXPECT_EQ(array.GetCount(), 300);
    for (int* cell : array)
        ASSERT_EQ(cell, nullptr);
    array.SetAllNone(40); // back into the inline slots
    EXPECT_EQ(array.GetCapacity(), 40);
    EXPECT_TRUE(DataIsInline(array));
    array.SetAllNone(-7); // no storage at all
    EXPECT_EQ(array.GetCapacity(), 0);
    EXPECT_EQ(array.GetCount(), 0);
    EXPECT_EQ(array.GetData(), nullptr);
}

TEST(YSmallPointerArray, TablesOf2To28CellsAreRefusedUnchanged)
{
    Array array;
    Fill(array, 10);
    EXPECT_THROW(array.SetAllNone(Array::MaxCells), YException);
    EXPECT_THROW(array.SetAllNone(int64_t(1024) * std::numeric_limits<int32_t>::max()), YException);
    EXPECT_THROW(array.AddNone(int32_t(Array::MaxCells - 10)), YException);
    EXPECT_EQ(array.GetCount(), 10);
    EXPECT_EQ(array.GetCapacity(), 10);
    EXPECT_EQ(array[9], Mark(9));
}

TEST(YSmallPointerArray, FreeReleasesTheBlockAndTheCount)
{
    Array array;
    Fill(array, 300);
    array.Free();
    EXPECT_EQ(array.GetData(), nullptr);
    EXPECT_EQ(array.GetCapacity(), 0);
    EXPECT_EQ(array.GetCount(), 0);
}
