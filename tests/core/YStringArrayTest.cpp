#include "core/YStringArray.h"

#include "core/YException.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace
{
YStringArray Words(std::initializer_list<const char*> words)
{
    YStringArray array;
    for (const char* word : words)
        array.Add(YString(word));
    return array;
}
}

TEST(YStringArrayText, ConcatenateAcrossStagingPieces)
{
    YString out("old");
    YStringArray().Concatenate(out);
    EXPECT_TRUE(out.IsEmpty());

    Words({"Band", " ", "1"}).Concatenate(out);
    EXPECT_EQ(out, "Band 1");

    // 300 elements of 7 characters pass several 255-character pieces.
    YStringArray many;
    std::string expected;
    for (int i = 0; i < 300; ++i)
    {
        const std::string element = "w" + std::to_string(100000 + i);
        many.Add(YString(element.c_str()));
        expected += element;
    }
    many.Add(YString(u"\u00E9"));
    expected += "\xC3\xA9";
    many.Concatenate(out);
    EXPECT_EQ(out.ToUtf8(), expected);
}

TEST(YStringArrayText, MatchScoreOfContainedLists)
{
    const YStringArray bandGain = Words({"Band", "1", "Gain"});
    EXPECT_EQ(bandGain.MatchScore(Words({"Band", "1", "Gain", "Left"})), INT_MAX - 1);
    EXPECT_EQ(bandGain.MatchScore(bandGain), INT_MAX);
    EXPECT_EQ(bandGain.MatchScore(Words({"Gain"})), INT_MAX - 2);             // the candidate's words are all in the list
    YStringArray accented;
    accented.Add(YString(u"G\u00E4in"));
    EXPECT_EQ(Words({"Gain"}).MatchScore(accented), INT_MAX);                  // accents fold, case counts
    EXPECT_NE(Words({"gain"}).MatchScore(accented), INT_MAX);
}

TEST(YStringArrayText, MatchScoreOfPartialMatches)
{
    // Case counts in the containment step; runs and shared beginnings score the rest.
    EXPECT_EQ(Words({"Low", "Gain"}).MatchScore(Words({"gain", "low", "cut"})), 32768);
    // A run of two equal words weighs (128 * 2)^2; then "Gain" meets "Gain" on its own.
    EXPECT_EQ(Words({"Band", "Gain", "X"}).MatchScore(Words({"band", "gain", "Y"})), 65536 + 16384 + 0 + 0);
    // Shared beginnings count character by character, exactly.
    EXPECT_EQ(Words({"Output", "A"}).MatchScore(Words({"Outer", "B"})), 3);
}

TEST(YStringArrayText, EmptyCandidateDoesNotWin)
{
    // An unnamed parameter must not beat a parameter that shares part of the name.
    const YStringArray gain = Words({"Gain"});
    EXPECT_EQ(gain.MatchScore(YStringArray()), 0);
    EXPECT_GT(Words({"Low", "Gain"}).MatchScore(Words({"gain", "low"})), Words({"Low", "Gain"}).MatchScore(YStringArray()));
    EXPECT_EQ(YStringArray().MatchScore(YStringArray()), INT_MAX);
    EXPECT_EQ(YStringArray().MatchScore(gain), INT_MAX - 1);
}

TEST(YStringArrayText, GrowsByDoublingAndShrinksByTheRule)
{
    YStringArray array;
    const int32_t capacities[] = {1, 2, 4, 4, 8};
    for (int32_t i = 0; i < 5; ++i)
    {
        array.Add(YString::FromInt(i));
        EXPECT_EQ(array.GetCapacity(), capacities[i]);
    }
    const int32_t afterRemoval[] = {8, 8, 2}; // 5 -> 4, 4 -> 3, 3 -> 2 elements: a quarter shrinks
    for (int32_t expected : afterRemoval)
    {
        array.RemoveAt(0, false, true);
        EXPECT_EQ(array.GetCapacity(), expected);
    }
    EXPECT_EQ(array[0], "3");
    EXPECT_EQ(array[1], "4");
    try
    {
        array.RemoveAt(array.GetCount(), false, true);
        FAIL() << "no exception";
    }
    catch (const YException& e)
    {
        EXPECT_EQ(e.GetMessage(), "Index out of range.");
    }
    EXPECT_EQ(array.GetCount(), 2);
    array.Free();
    EXPECT_EQ(array.GetCount(), 0);
    EXPECT_EQ(array.GetCapacity(), 0);
}

TEST(YStringArrayText, ElementsMoveWithoutTouchingSharedTexts)
{
    const YString longText(std::u16string(100, u'x').c_str());
    YStringArray array;
    array.Add(longText);
    EXPECT_EQ(longText.GetReferenceCount(), 2);
    for (int i = 0; i < 20; ++i)
        array.Add(YString("short"));
    array.RemoveAt(1, false, true);
    EXPECT_EQ(longText.GetReferenceCount(), 2); // grown and shifted, still one holder in the array
    array.RemoveAt(0, false, true);
    EXPECT_EQ(longText.GetReferenceCount(), 1);
}
