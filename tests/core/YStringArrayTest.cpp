#include "core/YStringArray.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
const char16_t* const LongText = u"A text long enough to live in a shared heap block rather than inside the object";
}

TEST(YStringArray, GrowsAndShrinksByTheTextArrayRule)
{
    YStringArray array;
    std::vector<int32_t> capacities;
    for (int i = 0; i < 5; ++i)
    {
        array.Add(YString::FromInt(i));
        capacities.push_back(array.GetCapacity());
    }
    EXPECT_EQ(capacities, (std::vector<int32_t>{1, 2, 4, 4, 8}));

    struct Step
    {
        int32_t index;
        int32_t capacityAfter;
    };
    for (const Step& step : {Step{4, 4}, Step{0, 4}, Step{0, 2}, Step{1, 1}, Step{0, 0}})
    {
        array.RemoveAt(step.index);
        EXPECT_EQ(array.GetCapacity(), step.capacityAfter) << array.GetCount();
    }
    EXPECT_EQ(array.GetData(), nullptr);
}

TEST(YStringArray, KeepsOrderAndRejectsBadIndexes)
{
    YStringArray array;
    for (const char* text : {"a", "b", "c"})
        array.Add(YString(text));
    array.RemoveAt(1);
    EXPECT_TRUE(array[0] == "a");
    EXPECT_TRUE(array[1] == "c");
    for (int32_t index : {-1, 2})
    {
        try
        {
            array.RemoveAt(index);
            ADD_FAILURE() << index;
        }
        catch (const YException& e)
        {
            EXPECT_TRUE(e.GetMessage() == "Index out of range.");
        }
    }
    EXPECT_EQ(array.GetCount(), 2);
}

TEST(YStringArray, SharesAndReleasesTexts)
{
    const YString shared(LongText);
    {
        YStringArray array;
        for (int i = 0; i < 6; ++i)
            array.Add(shared); // growth moves the texts without touching their counts
        EXPECT_EQ(shared.GetReferenceCount(), 7);
        array.RemoveAt(0);
        EXPECT_EQ(shared.GetReferenceCount(), 6);

        // moved: the caller takes the text's bytes over and releases it itself
        alignas(YString) unsigned char taken[sizeof(YString)];
        std::memcpy(taken, static_cast<void*>(&array[0]), sizeof(YString));
        array.RemoveAt(0, true);
        EXPECT_EQ(shared.GetReferenceCount(), 6);
        reinterpret_cast<YString*>(taken)->~YString();
        EXPECT_EQ(shared.GetReferenceCount(), 5);

        YStringArray copy(array);
        EXPECT_EQ(shared.GetReferenceCount(), 9);
        array.Free();
        EXPECT_EQ(array.GetCount(), 0);
        EXPECT_EQ(array.GetCapacity(), 0);
        EXPECT_EQ(shared.GetReferenceCount(), 5);
    }
    EXPECT_EQ(shared.GetReferenceCount(), 1);
}
