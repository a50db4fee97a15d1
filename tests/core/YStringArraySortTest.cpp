/*
 * Checks the search, sort and join operations of the text array through their results. The search
 * cases fix how a range is read, the sort test feeds in reversed pairs of equal texts so that a
 * lost order shows, and the join test counts separators by length and position.
 */
#include "core/YStringArray.h"
#include "support/SmallStackThread.h"

#include <gtest/gtest.h>

#include <string>

TEST(YStringArray, BinarySearchNoCaseOverRanges)
{
    YStringArray sorted;
    for (const char* text : {"aiff", "FLAC", "mp3", "Wav"})
        sorted.Add(YString(text));
    struct Case
    {
        int32_t first, last;
        const char* key;
        int32_t expected;
    };
    // Both ends of the range are inclusive and the result is an index into the whole array: range
    // 2 to 2 finds "MP3" at 2. A range whose last lies before its first is empty and gives -1.
    for (const Case& c : {Case{0, 3, "AIFF", 0}, Case{0, 3, "flac", 1}, Case{0, 3, "wav", 3}, Case{0, 3, "ogg", -1},
                          Case{0, 3, "", -1}, Case{2, 2, "MP3", 2}, Case{2, 2, "wav", -1}, Case{3, 2, "wav", -1},
                          Case{1, 3, "aiff", -1}})
        EXPECT_EQ(sorted.BinarySearchNoCase(c.first, c.last, YString(c.key)), c.expected) << c.key;
}

TEST(YStringArray, SortByIsStableOnTheStackAndOnTheHeapAndFitsASmallStack)
{
    // Equal texts by the comparison ("Item 7" and "item 7") must keep their order.
    for (int32_t count : {15, 16, 1599})
    {
        // Values descending, each as "item k" first and "Item k" second.
        YStringArray array;
        // The inner count check cuts the last pair when the count is odd: 15 elements run from
        // "item 15", "Item 15" down to a lone "item 8". Sorting has to reverse the values but not
        // the words inside a pair.
        for (int32_t value = count; array.GetCount() < count; --value)
            for (const char* word : {"item ", "Item "})
                if (array.GetCount() < count)
                    array.Add(YString(word) + YString::FromInt(value).View());
        RunOnSmallStack(128 * 1024, [&] { array.SortBy(YString::CompareNatural); });
        for (int32_t i = 1; i < count; ++i)
        {
            const int32_t order = YString::CompareNatural(array[i - 1], array[i]);
            ASSERT_LE(order, 0) << count << " at " << i;
            if (order == 0)
            {
                EXPECT_TRUE(array[i - 1].View()[0] == u'i' && array[i].View()[0] == u'I') << count << " at " << i;
            }
        }
        EXPECT_EQ(array[count - 1].ToUtf8(), "Item " + std::to_string(count));
    }
}

TEST(YStringArray, JoinStringsPutsTheSeparatorBetween)
{
    YStringArray texts;
    EXPECT_EQ(JoinStrings(texts, YTextView(", ")), "");
    texts.Add(YString("red"));
    EXPECT_EQ(JoinStrings(texts, YTextView(", ")), "red");
    texts.Add(YString("green"));
    texts.Add(YString("blue"));
    EXPECT_EQ(JoinStrings(texts, YTextView(", ")), "red, green, blue");

    YStringArray many;
    for (int i = 0; i < 100; ++i)
        many.Add(YString("abcde"));
    const YString joined = JoinStrings(many, YTextView(u"\u00e9"));
    // 100 texts of 5 characters and 99 separators make 500 + 99 = 599, so the last index, 598,
    // holds a letter and not a separator.
    EXPECT_EQ(joined.GetLength(), 599);
    EXPECT_EQ(joined.View()[598], u'e');
    EXPECT_EQ(joined.View()[5], u'\u00e9');
}
