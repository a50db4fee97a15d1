#include "core/YPointerArray.h"

#include <gtest/gtest.h>

namespace
{
// Counts deletions per object, so a double delete shows as 2.
struct Tracked
{
    explicit Tracked(int* deletions) : deletions(deletions) {}
    virtual ~Tracked() { ++*deletions; }
    int* deletions;
};

struct TrackedChild : Tracked
{
    using Tracked::Tracked;
};
}

TEST(YPointerArray, GrowsWithoutInlineRoomAndClampsInserts)
{
    int values[5] = {};
    YPointerArray<int> array;
    std::vector<int32_t> capacities;
    for (int i = 0; i < 3; ++i)
    {
        array.Add(&values[i]);
        capacities.push_back(array.GetCapacity());
    }
    EXPECT_EQ(capacities, (std::vector<int32_t>{1, 2, 4}));
    EXPECT_EQ(array.InsertAt(100, &values[3]), 3);
    EXPECT_EQ(array.InsertAt(-5, &values[4]), 0);
    EXPECT_EQ(array[0], &values[4]);
    EXPECT_EQ(array[4], &values[3]);
    EXPECT_EQ(array.GetCapacity(), 8);

    array.RemoveAt(0);
    EXPECT_EQ(array.GetCapacity(), 8); // shrinks only well under the capacity
    array.RemoveAt(0);
    array.RemoveAt(0);
    EXPECT_EQ(array.GetCapacity(), 2);
    array.Clear();
    EXPECT_EQ(array.GetData(), nullptr);
    EXPECT_EQ(array.GetCount(), 0);
}

TEST(YPointerArray, TruncateDeletesOrKeepsTheCutObjects)
{
    int deletions[4] = {};
    Tracked kept(&deletions[3]);
    {
        YPointerArray<Tracked> array;
        for (int i = 0; i < 3; ++i)
            array.Add(new TrackedChild(&deletions[i]));
        array.Add(nullptr);

        array.Truncate(9, false); // larger than the count: nothing happens
        EXPECT_EQ(array.GetCount(), 4);

        array.Truncate(1, false);
        EXPECT_EQ(array.GetCount(), 1);
        EXPECT_EQ(array.GetCapacity(), 1);
        EXPECT_EQ(deletions[0], 0);
        EXPECT_EQ(deletions[1], 1);
        EXPECT_EQ(deletions[2], 1);

        array.Truncate(-3, false);
        EXPECT_EQ(deletions[0], 1);
        EXPECT_EQ(array.GetData(), nullptr);

        array.Add(&kept);
        array.Add(&kept);
        array.Truncate(0, true);
        EXPECT_EQ(array.GetCount(), 0);
        EXPECT_EQ(array.GetData(), nullptr);
    }
    EXPECT_EQ(deletions[3], 0); // a plain pointer array never deletes on destruction
}

TEST(YPointerArray, RemoveAtNeverDeletes)
{
    int deletions = 0;
    Tracked object(&deletions);
    YPointerArray<Tracked> array;
    array.Add(&object);
    array.RemoveAt(0);
    EXPECT_EQ(deletions, 0);
}

TEST(YOwnedPtrArray, DeletesEveryObjectOnce)
{
    int deletions[5] = {};
    {
        YOwnedPtrArray<Tracked> array;
        for (int i = 0; i < 5; ++i)
            array.Add(new TrackedChild(&deletions[i]));
        array.Add(nullptr);
        array.DeleteAll();
        EXPECT_EQ(array.GetCount(), 0);
        EXPECT_EQ(array.GetCapacity(), 0);
        for (int d : deletions)
            EXPECT_EQ(d, 1);

        for (int i = 0; i < 3; ++i)
            array.Add(new Tracked(&deletions[i]));
        array.DeleteAll(); // nothing left for the destructor
        array.Add(new Tracked(&deletions[4]));
    }
    EXPECT_EQ(deletions[0], 2);
    EXPECT_EQ(deletions[2], 2);
    EXPECT_EQ(deletions[3], 1);
    EXPECT_EQ(deletions[4], 2);
}

TEST(YOwnedPtrArray, RemoveAtDeletesUnlessDetachedAndRefusesBadIndexes)
{
    int deletions[3] = {};
    Tracked* detached = new Tracked(&deletions[1]);
    {
        YOwnedPtrArray<Tracked> array;
        array.Add(new Tracked(&deletions[0]));
        array.Add(detached);
        array.Add(new Tracked(&deletions[2]));
        array.RemoveAt(0);
        EXPECT_EQ(deletions[0], 1);
        array.RemoveAt(0, true);
        EXPECT_EQ(deletions[1], 0);
        EXPECT_EQ(array.GetCount(), 1);
        EXPECT_THROW(array.RemoveAt(1), YException);
        EXPECT_THROW(array.RemoveAt(-1), YException);
    }
    EXPECT_EQ(deletions[2], 1);
    delete detached;
    EXPECT_EQ(deletions[1], 1);
}
