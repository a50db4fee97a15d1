/*
 * Finds names in string tables through a hash of their leading characters and checks both the
 * numbers returned and the layout of the slots. The helpers below walk the chains from outside:
 * GetHomeSlot gives the start, GetNext the following slot, GetSlot the number of the name held
 * there, and a slot equal to GetCount() ends the walk. The icon and control type tables are
 * shared, and their expected collisions and chain lengths depend on the exact names. Small local
 * tables cover an empty table and lookups that start together.
 */
#include "core/YNameIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace
{
// The names compared before the search for the name stops at it.
int32_t ComparisonsFor(const YNameIndex& index, int32_t number)
{
    int32_t comparisons = 0;
    // The name in the home slot counts as the first comparison, so a name that sits there costs 1
    // and one reached after a single GetNext costs 2.
    for (int32_t slot = index.GetHomeSlot(YString(index.GetName(number))); slot != index.GetCount();
         slot = index.GetNext(slot))
    {
        ++comparisons;
        if (index.GetSlot(slot) == number)
            return comparisons;
    }
    return -1; // not on its chain
}

// Three names begin with "alpha" in differing case, and each is the start of the next, so a match
// on the beginning alone would give wrong numbers.
const char* const SmallTable[] = {"Alpha", "beta", "GAMMA", "alphabet", "alphabetical"};
} // namespace

TEST(YNameIndex, StandardIconNamesInAnyCase)
{
    const YNameIndex& icons = YNameIndex::StandardIcons();
    struct Case
    {
        const char* name;
        int32_t number;
    };
    // The misses are one character short of a name ("lef") or one too long ("leftt",
    // "directoryupx"), so they test that the length has to agree too.
    const Case cases[] = {{"left", 0},          {"Left", 0},           {"LEFT", 0},         {"stepsequencer", 137},
                          {"rotate-left", 18},  {"directory", 42},     {"directoryup", 43}, {"DirectoryUP", 43},
                          {"checkboxgrayed", 94}, {"", -1},            {"lef", -1},         {"leftt", -1},
                          {"directoryupx", -1}, {"stepsequencers", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(icons.Find(YString(c.name)), c.number) << c.name;
}

TEST(YNameIndex, TheIconTableHashesEightCharactersAndNeedsAtMostFourComparisons)
{
    const YNameIndex& icons = YNameIndex::StandardIcons();
    // An ASSERT, since the loops below use 138 as the number of slots and of names.
    ASSERT_EQ(icons.GetCount(), 138);
    EXPECT_EQ(icons.GetPrefixLength(), 8);
    // "directory" and "directoryup" agree in the eight characters hashed: one chain.
    EXPECT_EQ(icons.GetHomeSlot(YString("directory")), icons.GetHomeSlot(YString("directoryup")));
    // The empty name hashes to 1.
    EXPECT_EQ(icons.GetHomeSlot(YString()), 1);

    std::vector<bool> placed(138, false);
    for (int32_t slot = 0; slot < 138; ++slot)
    {
        const int32_t number = icons.GetSlot(slot);
        // Stops the test before the number is used as an index into placed.
        ASSERT_TRUE(number >= 0 && number < 138);
        // With 138 slots, 138 names and no name placed twice, each name has exactly one slot.
        EXPECT_FALSE(placed[number]) << icons.GetName(number) << " placed twice";
        placed[number] = true;
    }
    int32_t outsideHome = 0, longest = 0;
    for (int32_t number = 0; number < 138; ++number)
    {
        const int32_t comparisons = ComparisonsFor(icons, number);
        EXPECT_GE(comparisons, 1) << icons.GetName(number) << " is not on its chain";
        longest = std::max(longest, comparisons);
        // Adds 1 when the name's home slot is held by another name. The 47 expected below leave
        // 138 - 47 = 91 names in their home slots.
        outsideHome += icons.GetSlot(icons.GetHomeSlot(YString(icons.GetName(number)))) != number;
    }
    EXPECT_EQ(longest, 4);
    EXPECT_EQ(outsideHome, 47);
}

TEST(YNameIndex, AnyTableOfNames)
{
    const YNameIndex index(SmallTable, 5);
    for (int32_t number = 0; number < 5; ++number)
        EXPECT_EQ(index.Find(YString(SmallTable[number])), number) << SmallTable[number];
    EXPECT_EQ(index.Find(YString("gamma")), 2);
    EXPECT_EQ(index.Find(YString("ALPHABETICAL")), 4);
    EXPECT_EQ(index.Find(YString("alphabe")), -1);

    // The array has entries, but a count of 0 makes the table empty: even its first name must not
    // be found.
    const YNameIndex empty(SmallTable, 0);
    EXPECT_EQ(empty.Find(YString("Alpha")), -1);
}

// The tables are built by the first lookup; lookups that start together on several threads
// all wait for the one finished build (run under ThreadSanitizer too).
TEST(YNameIndex, ConcurrentFirstLookupsBuildOnce)
{
    // A local index has had no lookup yet, so the build falls to the threads. Eight of them share
    // five names: threads 5 to 7 ask for names 0 to 2 again.
    const YNameIndex index(SmallTable, 5);
    std::vector<std::thread> threads;
    std::vector<int32_t> found(8, -2);
    for (int32_t t = 0; t < 8; ++t)
        threads.emplace_back([&index, &found, t] { found[t] = index.Find(YString(SmallTable[t % 5])); });
    for (std::thread& thread : threads)
        thread.join();
    for (int32_t t = 0; t < 8; ++t)
        EXPECT_EQ(found[t], t % 5);
}

namespace
{
// Names that cannot have their home slot, and the longest chain.
std::pair<int32_t, int32_t> CollisionsAndLongestChain(const YNameIndex& index)
{
    int32_t collisions = 0, longest = 0;
    for (int32_t slot = 0; slot < index.GetCount(); ++slot)
    {
        int32_t length = 0;
        for (int32_t s = slot; s != index.GetCount(); s = index.GetNext(s))
            ++length;
        const int32_t number = index.GetSlot(slot);
        // A name in its home slot is the head of a chain, so the walk from there has the full
        // length. A slot holding a displaced name lies further along some chain; its walk would
        // measure just the tail, so it counts as a collision instead.
        if (index.GetHomeSlot(YString(index.GetName(number))) == slot)
            longest = std::max(longest, length);
        else
            ++collisions;
    }
    return {collisions, longest};
}
} // namespace

TEST(YNameIndex, ControlTypeTable)
{
    const YNameIndex& types = YNameIndex::ControlTypes();
    struct Case
    {
        const YNameIndex& index;
        const char* name;
        int32_t number;
    };
    const Case cases[] = {{types, "WINDOW", 2},   {types, "Window", 2},   {types, "windows", -1},
                          {types, "", -1},        {types, "menubar", 24}, {types, "empty", 0},
                          {types, "captionbuttonx", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(c.index.Find(YString(c.name)), c.number) << c.name;
    ASSERT_EQ(types.GetCount(), 25);
    for (int32_t number = 0; number < 25; ++number)
        EXPECT_EQ(types.Find(YString(types.GetName(number))), number) << types.GetName(number);
    EXPECT_EQ(types.GetPrefixLength(), 6);
    // 6 of the 25 names are displaced, so 19 sit in their home slots and head a chain each; the
    // longest chain has 3 names.
    EXPECT_EQ(CollisionsAndLongestChain(types), std::make_pair(6, 3));
    // 25 is the count and so one past the last number; like -1 it reads as an empty name.
    EXPECT_STREQ(types.GetName(25), "");
    EXPECT_STREQ(types.GetName(-1), "");
}

// Two threads make the first lookup of a shared table at once (run under ThreadSanitizer).
TEST(YNameIndex, ConcurrentFirstLookupsOfTheSharedTables)
{
    // The start value -2 cannot come from Find, which gives a number from the table or -1, so it
    // would reveal a thread that stored nothing.
    int32_t found[2] = {-2, -2};
    std::thread first([&] { found[0] = YNameIndex::ControlTypes().Find(YString("knob")); });
    std::thread second([&] { found[1] = YNameIndex::ControlTypes().Find(YString("Tabset")); });
    first.join();
    second.join();
    // Each thread asks a different question, so an answer stored for the wrong thread would show
    // as well.
    EXPECT_EQ(found[0], 14);
    EXPECT_EQ(found[1], 22);
}
