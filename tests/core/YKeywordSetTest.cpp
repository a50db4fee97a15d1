/*
 * Looks names up in keyword tables and checks the index that comes back, with -1 for no match. A
 * lookup hashes the leading GetPrefixLength() characters, starts at the home slot for that hash
 * and follows GetNext from slot to slot, comparing whole names; GetSlot tells which name a slot
 * holds. Many expected indices, counts and prefix lengths are written out as numbers, so a change
 * to the order or spelling of a table shows up here. Two tests start lookups on several threads at
 * once.
 */
#include "core/YKeywordSets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

TEST(YKeywordSet, LooksNamesUpWithoutRegardToCase)
{
    const auto& actions = YKeywordSets::NoteAction();
    EXPECT_EQ(actions.IndexOf(YString("STOP")), 5);
    EXPECT_EQ(actions.IndexOf(YString("Stop single")), 4);
    // "Stop " is the beginning of "Stop single", but a lookup needs the whole name, trailing space
    // included, to match.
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
    // To find "right", a lookup starts at slot 1, which holds index 0 and does not match.
    // GetNext(1) leads to slot 0, which holds index 2, the answer.
    EXPECT_EQ(align.GetSlot(2), 1);
    EXPECT_EQ(align.GetSlot(0), 2);
    EXPECT_EQ(align.GetNext(1), 0);
    // 3 lies past the slots 0 to 2 filled above and so ends the chain.
    EXPECT_EQ(align.GetNext(0), 3);
    EXPECT_EQ(align.IndexOf(YString("right")), 2);
    EXPECT_EQ(align.IndexOf(YString("centre")), -1);
}

TEST(YKeywordSet, EveryNameOfEverySetIsFound)
{
    // The lambda is generic because the number of names is part of a set's type, as in
    // YKeywordSet<5> below.
    auto check = [](const auto& set) {
        for (int32_t i = 0; i < set.GetCount(); ++i)
        {
            // Asking for the same index back also requires that no two names of a set are equal
            // apart from case: a single text can answer with just one index.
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

TEST(YKeywordSet, TempoSyncNamesThatShareTheirHashedPrefix)
{
    // "1/4" and "1/4 T" hash the same three characters: one chain, told apart by comparison.
    const auto& sync = YKeywordSets::TempoSync();
    struct Case
    {
        const char* Name;
        int32_t Index;
    };
    // "1/4 TT" starts with the same three characters as "1/4" and so reaches their chain, but it
    // equals no name there and gives -1.
    for (const Case& c : {Case{"1/4 T", 16}, Case{"1/4", 15}, Case{"off", 0}, Case{"1/64 T", 24}, Case{"1/4 t", 16},
                          Case{"1/4 TT", -1}})
        EXPECT_EQ(sync.IndexOf(YString(c.Name)), c.Index) << c.Name;
    EXPECT_EQ(sync.GetPrefixLength(), 3);
}

TEST(YKeywordSet, AccentsFoldInTheComparison)
{
    // An accented letter matches here, whereas YHashedString gives 'É' and 'é' different hashes
    // and so different keys.
    EXPECT_EQ(YKeywordSets::Smoothness().IndexOf(YString(u"St\u00E8ps")), 1);
}

TEST(YKeywordSet, ConcurrentFirstLookups)
{
    static const char* const names[] = {"alpha", "beta", "gamma", "delta", "epsilon"};
    for (int round = 0; round < 20; ++round)
    {
        // A new set in each round gives the threads a first lookup to race for 20 times; a set
        // kept across rounds would offer that once.
        const YKeywordSet<5> set(names);
        std::vector<std::thread> threads;
        // One counter per thread, so no two threads write the same element. The elements are int
        // because vector<bool> packs its elements into shared words, and writes to neighbours
        // would then race.
        std::vector<int> wrong(4, 0);
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&set, &wrong, t] {
                // Each thread starts at a different name and still covers all five: thread 3 asks
                // for 3, 4, 0, 1, 2.
                for (int i = 0; i < 5; ++i)
                    wrong[t] += set.IndexOf(YString(names[(i + t) % 5])) != (i + t) % 5;
            });
        // Joining comes before the counters are read and before the set, which the threads use by
        // reference, is destroyed at the end of the round.
        for (auto& thread : threads)
            thread.join();
        for (int w : wrong)
            EXPECT_EQ(w, 0);
    }
}

TEST(YKeywordSet, DescriptionVocabularyInAnyCase)
{
    auto check = [](const auto& set) {
        for (int32_t i = 0; i < set.GetCount(); ++i)
        {
            if (*set.GetName(i) == 0)
                continue; // unnamed entries answer to no text
            YString lower(set.GetName(i));
            lower.MakeLower();
            std::string upperText(set.GetName(i));
            // Raises a-z alone, for example 'a' (97) to 'A' (65). Other bytes, such as digits,
            // spaces and hyphens, stay as they are.
            for (char& c : upperText)
                c = c >= 'a' && c <= 'z' ? char(c - 32) : c;
            const YString upper(upperText.c_str());
            EXPECT_EQ(set.IndexOf(lower), i) << set.GetName(i);
            EXPECT_EQ(set.IndexOf(upper), i) << set.GetName(i);
        }
        EXPECT_EQ(set.IndexOf(YString()), -1);
    };
    check(YKeywordSets::StandardIcon());
    check(YKeywordSets::StandardBitmap());
    check(YKeywordSets::CursorShape());
    check(YKeywordSets::FontStyle());
    check(YKeywordSets::MarkupColor());
    check(YKeywordSets::HorizontalAlign());
    check(YKeywordSets::VerticalAlign());
    check(YKeywordSets::Language());
    check(YKeywordSets::Country());
    check(YKeywordSets::Priority());
    check(YKeywordSets::ControlLook());
    check(YKeywordSets::CaptionType());
    check(YKeywordSets::ModalValue());
    check(YKeywordSets::CheckState());
    check(YKeywordSets::Placement());
    check(YKeywordSets::LayoutTarget());
    // Together with the index checks below, these counts pin the ends of two tables: with 142
    // languages the last index is 141, with 241 countries it is 240.
    EXPECT_EQ(YKeywordSets::StandardIcon().GetCount(), 138);
    EXPECT_EQ(YKeywordSets::Language().GetCount(), 142);
    EXPECT_EQ(YKeywordSets::Country().GetCount(), 241);
}

TEST(YKeywordSet, DescriptionVocabularyCases)
{
    // The lookups run while the array is being filled, so found already holds a result and the
    // loop merely compares. The text in what identifies the case when one fails.
    struct Case
    {
        int32_t found;
        int32_t expected;
        const char* what;
    };
    // Several cases are near misses. "CenterXY" is one: this set hashes a single character, so
    // nothing after the 'C' affects where the search starts, and the whole-name comparison has to
    // refuse it.
    const Case cases[] = {
        {YKeywordSets::Placement().IndexOf(YString("left,TOP")), 5, "left,TOP"},
        {YKeywordSets::Placement().IndexOf(YString("yyy")), 3, "yyy"},
        {YKeywordSets::ControlLook().IndexOf(YString("MenuBar")), 24, "MenuBar"},
        {YKeywordSets::ControlLook().IndexOf(YString("mEnUbAr")), 24, "mEnUbAr"},
        {YKeywordSets::HorizontalAlign().IndexOf(YString("CenterXY")), -1, "CenterXY"},
        {YKeywordSets::HorizontalAlign().IndexOf(YString(" Center")), -1, "' Center'"},
        {YKeywordSets::Language().IndexOf(YString("Default")), 0, "language Default"},
        {YKeywordSets::Country().IndexOf(YString("default")), 0, "country default"},
        {YKeywordSets::Language().IndexOf(YString("English")), 31, "English"},
        {YKeywordSets::Language().IndexOf(YString("Nynorsk")), 141, "Nynorsk"},
        {YKeywordSets::Country().IndexOf(YString("Zimbabwe")), 240, "Zimbabwe"},
        {YKeywordSets::Country().IndexOf(YString("English")), -1, "English as a country"},
        {YKeywordSets::StandardIcon().IndexOf(YString("stepsequencer")), 137, "stepsequencer"},
        {YKeywordSets::CursorShape().IndexOf(YString("hollow")), 13, "hollow"},
        {YKeywordSets::HorizontalAlign().GetPrefixLength(), 1, "prefix of the horizontal layout names"},
        {YKeywordSets::StandardIcon().GetPrefixLength(), 8, "prefix of the icon names"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.found, c.expected) << c.what;
}

// Names outside a table, and the two unnamed cursor shapes, read as empty texts.
TEST(YKeywordSet, NameAccessorsStayInTheTable)
{
    const auto& cursors = YKeywordSets::CursorShape();
    // 14 and 15 are the unnamed entries inside the table; 16 is the first index past its end.
    EXPECT_STREQ(cursors.GetName(14), "");
    EXPECT_STREQ(cursors.GetName(15), "");
    EXPECT_STREQ(cursors.GetName(16), "");
    EXPECT_STREQ(cursors.GetName(-1), "");
    EXPECT_STREQ(YKeywordSets::Country().GetName(241), "");
    EXPECT_STREQ(YKeywordSets::Country().GetName(240), "Zimbabwe");
    // The unnamed entries take slots of their own without ever answering.
    std::vector<bool> placed(16, false);
    for (int32_t s = 0; s < 16; ++s)
        placed[cursors.GetSlot(s)] = true;
    // 16 slots can mark 16 different entries only if none is held twice, so this count shows that
    // each entry has exactly one slot.
    EXPECT_EQ(std::count(placed.begin(), placed.end(), true), 16);
}

// Two threads make the first lookup of a shared table at once (run under ThreadSanitizer).
TEST(YKeywordSet, ConcurrentFirstLookupsOfASharedTable)
{
    const auto& countries = YKeywordSets::Country();
    // -2 is neither an index nor the -1 of a failed lookup, so a result that was never written
    // stands out.
    int32_t found[2] = {-2, -2};
    std::thread first([&] { found[0] = countries.IndexOf(YString("Yemen")); });
    std::thread second([&] { found[1] = countries.IndexOf(YString("AFGHANISTAN")); });
    first.join();
    second.join();
    EXPECT_EQ(found[0], 237);
    EXPECT_EQ(found[1], 1);
}
