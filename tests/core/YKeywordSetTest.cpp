#include "core/YKeywordSets.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(YKeywordSet, LooksNamesUpWithoutRegardToCase)
{
    const auto& actions = YKeywordSets::NoteAction();
    EXPECT_EQ(actions.IndexOf(YString("STOP")), 5);
    EXPECT_EQ(actions.IndexOf(YString("Stop single")), 4);
    EXPECT_EQ(actions.IndexOf(YString("Stop ")), -1);
    EXPECT_EQ(actions.IndexOf(YString::Literal("start LEGATO")), 3);
    EXPECT_EQ(actions.IndexOf(YString()), -1);
    EXPECT_EQ(actions.GetPrefixLength(), 7); // "Start s", "Start f", "Start l" differ at 7
    EXPECT_STREQ(actions.GetName(6), "Ignore");
}

TEST(YKeywordSet, TableLayoutOfTheAlignmentSet)
{
    const auto& align = YKeywordSets::HorizontalAlign();
    EXPECT_EQ(align.GetPrefixLength(), 1);
    // Left and Right share home slot 1; Right moves to slot 0, chained behind slot 1.
    EXPECT_EQ(align.GetSlot(1), 0);
    EXPECT_EQ(align.GetSlot(2), 1);
    EXPECT_EQ(align.GetSlot(0), 2);
    EXPECT_EQ(align.GetNext(1), 0);
    EXPECT_EQ(align.GetNext(0), 3);
    EXPECT_EQ(align.IndexOf(YString("right")), 2);
    EXPECT_EQ(align.IndexOf(YString("centre")), -1);
}

TEST(YKeywordSet, EveryNameOfEverySetIsFound)
{
    auto check = [](const auto& set) {
        for (int32_t i = 0; i < set.GetCount(); ++i)
        {
            EXPECT_EQ(set.IndexOf(YString(set.GetName(i))), i) << set.GetName(i);
            YString upper(set.GetName(i));
            upper.MakeLower();
            EXPECT_EQ(set.IndexOf(upper), i) << set.GetName(i);
        }
        EXPECT_EQ(set.IndexOf(YString()), -1);
        EXPECT_EQ(set.IndexOf(YString("no such name")), -1);
        if (set.GetCount() == 2)
        {
            EXPECT_EQ(set.GetPrefixLength(), 1);
        }
    };
    check(YKeywordSets::SmoothingType());
    check(YKeywordSets::TriggerSource());
    check(YKeywordSets::ColorizeAlgorithm());
    check(YKeywordSets::CheckState());
    check(YKeywordSets::TransientMode());
    check(YKeywordSets::StandardBitmap());
    check(YKeywordSets::ModalValue());
    check(YKeywordSets::Priority());
    check(YKeywordSets::CrossoverMode());
    check(YKeywordSets::FontStyle());
    check(YKeywordSets::Orientation());
    check(YKeywordSets::ADSRTempoSync());
    check(YKeywordSets::TempoSync());
    check(YKeywordSets::NoteControllerMode());
    check(YKeywordSets::ShapeStyle());
    check(YKeywordSets::Placement());
    EXPECT_EQ(YKeywordSets::Placement().IndexOf(YString("yyy")), 3);
    EXPECT_EQ(YKeywordSets::Placement().IndexOf(YString("XXX")), 7);
}

TEST(YKeywordSet, AccentsFoldInTheComparison)
{
    EXPECT_EQ(YKeywordSets::Smoothness().IndexOf(YString(u"St\u00E8ps")), 1);
}

TEST(YKeywordSet, ConcurrentFirstLookups)
{
    static const char* const names[] = {"alpha", "beta", "gamma", "delta", "epsilon"};
    for (int round = 0; round < 20; ++round)
    {
        const YKeywordSet<5> set(names);
        std::vector<std::thread> threads;
        std::vector<int> wrong(4, 0);
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&set, &wrong, t] {
                for (int i = 0; i < 5; ++i)
                    wrong[t] += set.IndexOf(YString(names[(i + t) % 5])) != (i + t) % 5;
            });
        for (auto& thread : threads)
            thread.join();
        for (int w : wrong)
            EXPECT_EQ(w, 0);
    }
}
