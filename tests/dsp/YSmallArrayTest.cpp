/*
 * Checks the storage rules of the small arrays and of the sample buffers built for aligned access.
 * Resize and Append pick a capacity from the count, and the data moves between room inside the
 * object and an aligned heap block as that capacity crosses the inline size. The tests watch
 * pointer, capacity and contents together, since a move must keep the old elements and zero the
 * new ones.
 */
#include "dsp/YAlignedBuffer.h"
#include "dsp/YSmallArray.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
bool IsAligned32(const void* data)
{
    return reinterpret_cast<uintptr_t>(data) % 32 == 0;
}

// Storage is inline when the data pointer falls within the object's own bytes, so a null or heap
// pointer gives false.
template <typename Array>
bool Inline(const Array& array)
{
    const auto* object = reinterpret_cast<const uint8_t*>(&array);
    const auto* data = reinterpret_cast<const uint8_t*>(array.GetData());
    return data >= object && data < object + sizeof(array);
}
} // namespace

TEST(YSmallArray, TwoInlineGrowToTheHeapAndComeBack)
{
    YSmallArray2<double> array;
    array.Resize(2);
    array[0] = 1.5;
    array[1] = 2.5;
    EXPECT_TRUE(Inline(array));
    EXPECT_EQ(array.GetCapacity(), 2);

    array.Resize(3);
    EXPECT_EQ(array.GetCapacity(), 4);
    EXPECT_FALSE(Inline(array));
    EXPECT_TRUE(IsAligned32(array.GetData()));
    EXPECT_EQ(array[0], 1.5);
    EXPECT_EQ(array[1], 2.5);
    EXPECT_EQ(array[2], 0.0); // new elements are zero

    // Shrinking to the inline size must copy the elements back before the heap block goes; the two
    // values below show that they survive.
    array.Resize(2);
    EXPECT_EQ(array.GetCapacity(), 2);
    EXPECT_TRUE(Inline(array));
    EXPECT_EQ(array[0], 1.5);
    EXPECT_EQ(array[1], 2.5);
}

TEST(YSmallArray, CapacityZeroOnInlineStorageFreesNothing)
{
    YInlineArray2<int64_t> array;
    array.Resize(1);
    EXPECT_TRUE(Inline(array));
    // The data pointer refers to the object itself here, so dropping the capacity must not hand it
    // to the heap's free.
    array.SetCapacity(0);
    EXPECT_EQ(array.GetData(), nullptr);
    EXPECT_EQ(array.GetCapacity(), 0);
    EXPECT_EQ(array.GetCount(), 0);
}

TEST(YSmallArray, CapacityFollowsTheGrowthRule)
{
    // Up to the inline size the capacity equals the count; above it, it is the next power of two.
    // So 3 gives 4 with two inline elements but 3 with eight, and 9 gives 16 in both.
    const struct
    {
        int32_t count;
        int32_t twoInline;
        int32_t eightInline;
    } cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 4, 3}, {8, 8, 8}, {9, 16, 16}, {17, 32, 32}, {1000, 1024, 1024}};
    for (const auto& c : cases)
    {
        YSmallArray2<void*> two;
        YAlignedArray8<float> eight;
        two.Resize(c.count);
        eight.Resize(c.count);
        EXPECT_EQ(two.GetCapacity(), c.twoInline) << c.count;
        EXPECT_EQ(eight.GetCapacity(), c.eightInline) << c.count;
        // An empty array holds no storage at all, so count 0 does not count as inline.
        EXPECT_EQ(eight.UsesInlineRoom(), c.count >= 1 && c.count <= 8) << c.count;
        if (c.count > 8)
        {
            EXPECT_TRUE(IsAligned32(eight.GetData()));
        }
    }
    // A capacity above what the count needs is kept while growing.
    YAlignedArray8<float> roomy;
    roomy.SetCapacity(64);
    // The rule alone would give 32 for 20 elements; the larger reserve of 64 wins.
    roomy.Resize(20);
    EXPECT_EQ(roomy.GetCapacity(), 64);
    // Lowering the count sets the capacity to the rule's value.
    roomy.Resize(10);
    EXPECT_EQ(roomy.GetCapacity(), 16);
    roomy.Resize(-3);
    EXPECT_EQ(roomy.GetCount(), 0);
    EXPECT_EQ(roomy.GetCapacity(), 0);
}

TEST(YAlignedBuffer, AppendGrowsToPowersOfTwo)
{
    YAlignedBuffer buffer;
    buffer.Append(6, 1.0f);
    EXPECT_EQ(buffer.GetCount(), 6);
    EXPECT_EQ(buffer.GetCapacity(), 8);
    buffer.Append(3, 2.0f);
    EXPECT_EQ(buffer.GetCount(), 9);
    EXPECT_EQ(buffer.GetCapacity(), 16);
    EXPECT_TRUE(IsAligned32(buffer.GetData()));
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(buffer[i], i < 6 ? 1.0f : 2.0f);
    // Zero and negative counts append nothing and leave the count at 9.
    buffer.Append(0, 5.0f);
    buffer.Append(-2, 5.0f);
    EXPECT_EQ(buffer.GetCount(), 9);

    YAlignedBuffer small;
    small.Append(2, 3.0f);
    EXPECT_EQ(small.GetCapacity(), 2);
}

TEST(YAlignedBuffer, ResizeKeepsSamplesAndZeroFillsNewOnes)
{
    YAlignedBuffer buffer;
    buffer.Append(5, 7.0f);
    buffer.Resize(12);
    EXPECT_EQ(buffer.GetCapacity(), 16);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(buffer[i], i < 5 ? 7.0f : 0.0f);
    buffer.Resize(3);
    EXPECT_EQ(buffer.GetCapacity(), 4);
    EXPECT_EQ(buffer[2], 7.0f);
    buffer.Free();
    EXPECT_EQ(buffer.GetData(), nullptr);
    EXPECT_EQ(buffer.GetCount(), 0);
    EXPECT_EQ(buffer.GetCapacity(), 0);
}

// Removed entries free their blocks (the leak checker of the test build sees any that
// would not be freed); new entries are empty.
TEST(YAlignedBuffer, BlockArrayFreesTheBlocksOfRemovedEntries)
{
    YAlignedBlockArray blocks;
    blocks.Resize(4);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(blocks[i].GetData(), nullptr);
        blocks[i].Append(100 + i, float(i));
    }
    blocks.Resize(1);
    EXPECT_TRUE(Inline(blocks));
    EXPECT_EQ(blocks[0].GetCount(), 100);
    EXPECT_EQ(blocks[0][99], 0.0f);
    // Entry 1 held 101 samples before the shrink; growing again must not bring them back.
    blocks.Resize(3);
    EXPECT_EQ(blocks[1].GetCount(), 0);
    EXPECT_EQ(blocks[2].GetData(), nullptr);
    // Leaves a block owned at the end of the scope, so the array's destruction has one to release
    // too.
    blocks[2].Append(40, 1.0f);
}
