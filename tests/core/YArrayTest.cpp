#include "core/YArray.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// An element that counts its live instances, to see which operations release elements.
struct Counted
{
    using IsTriviallyRelocatable = std::true_type; // no pointer into itself
    static inline int live = 0;
    int value;
    Counted(int value) : value(value) { ++live; }
    Counted(const Counted& other) : value(other.value) { ++live; }
    Counted(Counted&& other) noexcept : value(other.value) { ++live; }
    ~Counted() { --live; }
};

struct Record32
{
    double values[4];
};

template <typename Array>
bool DataIsInside(Array& array)
{
    const auto* begin = reinterpret_cast<const unsigned char*>(&array);
    const auto* data = reinterpret_cast<const unsigned char*>(array.GetData());
    return data >= begin && data < begin + sizeof(Array);
}

template <typename Array>
std::vector<int32_t> CapacitiesWhileAdding(Array& array, int additions)
{
    std::vector<int32_t> capacities;
    for (int i = 0; i < additions; ++i)
    {
        array.Add(i);
        if (capacities.empty() || capacities.back() != array.GetCapacity())
            capacities.push_back(array.GetCapacity());
    }
    return capacities;
}

template <typename Array>
std::vector<int> Values(const Array& array)
{
    std::vector<int> values;
    for (const auto& element : array)
        values.push_back(int(element));
    return values;
}

void ExpectIndexOutOfRange(auto&& action)
{
    try
    {
        action();
        ADD_FAILURE() << "no exception";
    }
    catch (const YException& e)
    {
        EXPECT_TRUE(e.GetMessage() == "Index out of range.");
        EXPECT_EQ(e.GetCode(), 0);
    }
}
}

TEST(YArray, CapacitiesGrowByTheRule)
{
    YArray<int, 0> none;
    EXPECT_EQ(CapacitiesWhileAdding(none, 9), (std::vector<int32_t>{1, 2, 4, 8, 16}));
    YArray<int, 1> one;
    EXPECT_EQ(CapacitiesWhileAdding(one, 5), (std::vector<int32_t>{1, 2, 4, 8}));
    YArray<int, 2> two;
    EXPECT_EQ(CapacitiesWhileAdding(two, 5), (std::vector<int32_t>{1, 2, 4, 8}));
    YArray<int, 4> four;
    EXPECT_EQ(CapacitiesWhileAdding(four, 17), (std::vector<int32_t>{1, 2, 3, 4, 8, 16, 32}));
    YArray<int, 5> five;
    EXPECT_EQ(CapacitiesWhileAdding(five, 9), (std::vector<int32_t>{1, 2, 3, 4, 5, 8, 16}));
    EXPECT_EQ(Values(four), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
}

TEST(YArray, CapacityForFollowsTheRule)
{
    struct Case
    {
        int32_t m, withNone, withFour;
    };
    const Case cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 4, 3}, {4, 4, 4}, {5, 8, 8}, {9, 16, 16}, {1024, 1024, 1024}, {1025, 2048, 2048}};
    for (const Case& c : cases)
    {
        EXPECT_EQ((YArray<int, 0>::CapacityFor(c.m)), c.withNone) << c.m;
        EXPECT_EQ((YArray<int, 4>::CapacityFor(c.m)), c.withFour) << c.m;
    }
}

TEST(YArray, MovesBetweenInlineRoomAndHeap)
{
    YArray<int, 2> array;
    array.Add(10);
    array.Add(20);
    EXPECT_EQ(array.GetCapacity(), 2);
    EXPECT_TRUE(DataIsInside(array));
    array.Add(30);
    EXPECT_EQ(array.GetCapacity(), 4);
    EXPECT_FALSE(DataIsInside(array));
    array.RemoveAt(0);
    array.RemoveAt(0);
    EXPECT_EQ(array.GetCapacity(), 1); // a quarter of the heap capacity: back inside
    EXPECT_TRUE(DataIsInside(array));
    EXPECT_EQ(Values(array), (std::vector<int>{30}));

    YArray<int, 4> four;
    for (int i = 0; i < 6; ++i)
        four.Add(i);
    four.RemoveAt(5);
    four.RemoveAt(0);
    EXPECT_EQ(four.GetCapacity(), 8); // 4 of 8 is not well under the capacity
    four.RemoveAt(0);
    four.RemoveAt(0);
    EXPECT_EQ(four.GetCapacity(), 2);
    EXPECT_TRUE(DataIsInside(four));
    EXPECT_EQ(Values(four), (std::vector<int>{3, 4}));
}

TEST(YArray, AddingAndRemovingAtABoundaryDoesNotReallocate)
{
    YArray<int> array;
    for (int i = 0; i < 16; ++i)
        array.Add(i);
    array.Add(16);
    const int* block = array.GetData();
    for (int round = 0; round < 10; ++round)
    {
        array.RemoveAt(array.GetCount() - 1);
        array.Add(round);
        EXPECT_EQ(array.GetData(), block);
    }
    EXPECT_EQ(array.GetCapacity(), 32);
    while (array.GetCount() > 9)
        array.RemoveAt(0);
    EXPECT_EQ(array.GetCapacity(), 32);
    array.RemoveAt(0); // 8 of 32: well under the capacity
    EXPECT_EQ(array.GetCapacity(), 8);
}

TEST(YArray, RemovingTheLastElementFreesTheBlock)
{
    YArray<int, 0> array;
    array.Add(1);
    array.RemoveAt(0);
    EXPECT_EQ(array.GetCapacity(), 0);
    EXPECT_EQ(array.GetData(), nullptr);

    array.Add(1);
    array.Add(2);
    array.Add(3);
    array.RemoveAt(1, false, false);
    EXPECT_EQ(array.GetCapacity(), 4); // without shrink the capacity stays
    EXPECT_EQ(Values(array), (std::vector<int>{1, 3}));
}

TEST(YArray, HandSetCapacityIsRaisedByTheRule)
{
    YArray<int, 0> array;
    array.SetCapacity(5);
    for (int i = 0; i < 4; ++i)
        array.Add(i);
    EXPECT_EQ(array.GetCapacity(), 5);
    array.Add(4);
    EXPECT_EQ(array.GetCapacity(), 8);
    EXPECT_EQ(Values(array), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(YArray, BadRemovalIndexThrowsAndChangesNothing)
{
    YArray<int, 2> array;
    array.Add(1);
    array.Add(2);
    array.Add(3);
    for (int32_t index : {-1, 3, 1000})
        ExpectIndexOutOfRange([&] { array.RemoveAt(index); });
    EXPECT_EQ(Values(array), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(array.GetCapacity(), 4);

    YArray<int, 0> empty;
    ExpectIndexOutOfRange([&] { empty.RemoveAt(0); });
}

TEST(YArray, InsertAtClampsTheIndex)
{
    YArray<int, 1> array;
    struct Case
    {
        int32_t index;
        int value;
        int32_t used;
    };
    const Case cases[] = {{0, 1, 0}, {100, 3, 1}, {1, 2, 1}, {-5, 0, 0}, {2, 9, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(array.InsertAt(c.index, c.value), c.used);
    EXPECT_EQ(Values(array), (std::vector<int>{0, 1, 9, 2, 3}));
}

TEST(YArray, AlignedHeapBlocksAre32ByteAligned)
{
    YArray<Record32, 2, YHeapKind::Aligned> records;
    YArray<char, 0, YHeapKind::Aligned> bytes;
    for (int i = 0; i < 300; ++i)
    {
        records.Add(Record32{{double(i), 0, 0, 0}});
        bytes.Add(char(i));
        if (!records.UsesInlineRoom())
        {
            EXPECT_EQ(reinterpret_cast<uintptr_t>(records.GetData()) % 32, 0u) << i;
        }
        EXPECT_EQ(reinterpret_cast<uintptr_t>(bytes.GetData()) % 32, 0u) << i;
    }
    while (records.GetCount() > 1)
    {
        records.RemoveAt(0);
        if (!records.UsesInlineRoom())
        {
            EXPECT_EQ(reinterpret_cast<uintptr_t>(records.GetData()) % 32, 0u);
        }
    }
    EXPECT_EQ(records[0].values[0], 299.0);
}

TEST(YArray, ReleasesElementsUnlessKept)
{
    Counted::live = 0;
    {
        YArray<Counted, 2> array;
        for (int i = 0; i < 5; ++i)
            array.Add(Counted(i));
        EXPECT_EQ(Counted::live, 5);
        array.RemoveAt(1);
        EXPECT_EQ(Counted::live, 4);

        // keep: the caller takes the element's bytes over and releases it itself
        alignas(Counted) unsigned char taken[sizeof(Counted)];
        std::memcpy(taken, &array[0], sizeof(Counted));
        array.RemoveAt(0, true);
        EXPECT_EQ(Counted::live, 4);
        reinterpret_cast<Counted*>(taken)->~Counted();
        EXPECT_EQ(Counted::live, 3);

        EXPECT_EQ(array[0].value, 2);
        EXPECT_EQ(array[2].value, 4);
        array.Free();
        EXPECT_EQ(Counted::live, 0);
        EXPECT_EQ(array.GetCapacity(), 0);
        EXPECT_EQ(array.GetData(), nullptr);
        array.Add(Counted(7));
    }
    EXPECT_EQ(Counted::live, 0); // the destructor releases what is left
}

TEST(YArray, AddingOwnElementWhileGrowingIsSafe)
{
    YArray<Counted, 2> array;
    array.Add(Counted(1));
    array.Add(Counted(2));
    array.Add(array[0]); // the source lies in the inline room that the growth leaves
    array.InsertAt(0, array[2]);
    EXPECT_EQ(array[0].value, 1);
    EXPECT_EQ(array[1].value, 1);
    EXPECT_EQ(array[3].value, 1);
}

TEST(YArray, CopiesAndMovesKeepInlineRoomTheirOwn)
{
    YArray<int, 4> small;
    small.Add(1);
    small.Add(2);
    YArray<int, 4> moved(std::move(small));
    EXPECT_TRUE(DataIsInside(moved));
    EXPECT_EQ(Values(moved), (std::vector<int>{1, 2}));
    EXPECT_EQ(small.GetCount(), 0);

    YArray<int, 4> copy;
    copy = moved;
    copy.Add(3);
    EXPECT_TRUE(DataIsInside(copy));
    EXPECT_EQ(Values(moved), (std::vector<int>{1, 2}));
    EXPECT_EQ(Values(copy), (std::vector<int>{1, 2, 3}));

    for (int i = 4; i < 10; ++i)
        copy.Add(i);
    YArray<int, 4> heapMoved(std::move(copy));
    EXPECT_FALSE(DataIsInside(heapMoved));
    EXPECT_EQ(heapMoved.GetCount(), 9);
    EXPECT_EQ(copy.GetData(), nullptr);
}

TEST(YArray, ByteMovedArrayIsRepointed)
{
    alignas(YArray<int, 4>) unsigned char first[sizeof(YArray<int, 4>)];
    alignas(YArray<int, 4>) unsigned char second[sizeof(YArray<int, 4>)];
    auto* array = ::new (first) YArray<int, 4>();
    array->Add(5);
    array->Add(6);
    std::memcpy(second, first, sizeof(second));
    auto* relocated = reinterpret_cast<YArray<int, 4>*>(second);
    relocated->RepointInlineRoom();
    std::memset(first, 0, sizeof(first));
    EXPECT_TRUE(DataIsInside(*relocated));
    EXPECT_EQ(Values(*relocated), (std::vector<int>{5, 6}));
    relocated->~YArray();
}
