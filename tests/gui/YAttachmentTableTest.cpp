#include "gui/YAttachmentTable.h"
#include "gui/YControl.h"

#include "core/YException.h"

#include <gtest/gtest.h>

namespace
{
using Table = YAttachmentTable<16>;

constexpr int32_t FourCC(char a, char b, char c, char d)
{
    return int32_t(uint32_t(uint8_t(a)) << 24 | uint32_t(uint8_t(b)) << 16 | uint32_t(uint8_t(c)) << 8 | uint8_t(d));
}

// Counts the attached objects alive.
struct Counted : YAttachedObject
{
    explicit Counted(int& alive_) : alive(alive_) { ++alive; }
    ~Counted() override { --alive; }
    int& alive;
};
} // namespace

TEST(YAttachmentTable, KeysStartAtTheirHomeEntryAndProbeOnWithWrapAround)
{
    Table table;
    struct Case
    {
        int32_t key;
        int32_t index;
    };
    const Case cases[] = {
        {5, 5},                       // home entry 5
        {21, 6},                      // home 5 taken: next entry
        {37, 7},                      // home 5 again: two on
        {15, 15},                     // the last entry
        {31, 0},                      // home 15 taken: wraps to 0
        {47, 1},                      // and on
        {FourCC('W', '3', 'W', 'D'), 4}, // 'D' = 0x44: home 4
        {-16, 2},                     // read as unsigned: home 0, 0 and 1 taken
    };
    for (const Case& c : cases)
        EXPECT_EQ(table.Set(c.key, YAttachedValue::FromNumber(c.key)), c.index) << c.key;
    for (const Case& c : cases)
    {
        EXPECT_EQ(table.Find(c.key), c.index) << c.key;
        EXPECT_EQ(table.Get(c.key)->Number, c.key) << c.key;
    }
    EXPECT_EQ(table.Find(53), -1);
    EXPECT_EQ(table.Get(53), nullptr);

    // Freeing an entry hides no later entry of the same chain; the freed one is reused.
    EXPECT_TRUE(table.Remove(21));
    EXPECT_FALSE(table.Remove(21));
    EXPECT_EQ(table.Find(37), 7);
    EXPECT_EQ(table.GetEntry(6).Key, Table::FreeKey);
    EXPECT_EQ(table.Set(53, YAttachedValue::FromNumber(53)), 6);
    // A present key keeps its entry.
    EXPECT_EQ(table.Set(37, YAttachedValue::FromNumber(1)), 7);
    EXPECT_EQ(table.Get(37)->Number, 1);
}

TEST(YAttachmentTable, OwnedValuesGoWithTheirEntryOthersNever)
{
    int alive = 0;
    Counted kept(alive);
    {
        Table table;
        table.Set(1, YAttachedValue::Owning(new Counted(alive)));
        table.Set(2, YAttachedValue::FromPointer(&kept));
        table.Set(3, YAttachedValue::Owning(new Counted(alive)));
        EXPECT_EQ(alive, 3);
        table.Remove(1);
        EXPECT_EQ(alive, 2);
        table.Set(3, YAttachedValue::Owning(new Counted(alive))); // replaces and deletes the old
        EXPECT_EQ(alive, 2);
        table.Remove(2);
        EXPECT_EQ(alive, 2);
        table.Set(4, YAttachedValue::Owning(new Counted(alive)));
        EXPECT_EQ(alive, 3);
    }
    EXPECT_EQ(alive, 1); // the table's end deleted the owned ones
}

TEST(YAttachmentTable, AFullTableRefusesWithAnException)
{
    int alive = 0;
    Table table;
    for (int32_t key = 0; key < 16; ++key)
        table.Set(key * 16, YAttachedValue::FromNumber(key));
    try
    {
        table.Set(1000, YAttachedValue::Owning(new Counted(alive)));
        ADD_FAILURE() << "a full table took a value";
    }
    catch (const YException& exception)
    {
        EXPECT_EQ(exception.GetMessage(), "The attachment table is full.");
    }
    EXPECT_EQ(alive, 0); // nobody holds the refused object
    for (int32_t key = 0; key < 16; ++key)
        EXPECT_EQ(table.Get(key * 16)->Number, key);
    // A present key can still change its value.
    EXPECT_EQ(table.Set(32, YAttachedValue::FromNumber(-2)), 2);
    EXPECT_THROW(table.Set(Table::FreeKey, YAttachedValue::FromNumber(0)), YException);
}

TEST(YAttachmentTable, AControlDeletesItsOwnedAttachmentsWhenDestroyed)
{
    int alive = 0;
    {
        YControl window(nullptr, YString("W"));
        YControl* child = new YControl(&window, YString("C"));
        window.GetAttachments().Set(FourCC('W', '3', 'W', 'D'), YAttachedValue::Owning(new Counted(alive)));
        child->GetAttachments().Set(0, YAttachedValue::Owning(new Counted(alive)));
        child->GetAttachments().Set(1, YAttachedValue::FromNumber(3));
        EXPECT_EQ(alive, 2);
        delete child;
        EXPECT_EQ(alive, 1);
    }
    EXPECT_EQ(alive, 0);
}

// Add places a key beside its present entries, in the first free entry on; RemoveObject
// frees only the entry that holds the object; a full table refuses Add too.
TEST(YAttachmentTable, AddKeepsSeveralEntriesOfOneKeyAndRemoveObjectFreesItsOwn)
{
    int alive = 0;
    Table table;
    auto* first = new Counted(alive);
    auto* second = new Counted(alive);
    EXPECT_EQ(table.Add(5, YAttachedValue::Owning(first)), 5);
    EXPECT_EQ(table.Add(5, YAttachedValue::Owning(second)), 6);
    EXPECT_EQ(table.Get(5)->Object, first);
    EXPECT_TRUE(table.RemoveObject(5, first));
    EXPECT_EQ(alive, 1);
    EXPECT_FALSE(table.RemoveObject(5, first));
    EXPECT_EQ(table.Get(5)->Object, second);

    for (int32_t slot = 0; slot < 16; ++slot) // every free entry gets a key whose home it is
        if (table.GetEntry(slot).Key == Table::FreeKey)
            EXPECT_EQ(table.Set(slot + 16 * 20, YAttachedValue::FromNumber(slot)), slot);
    try
    {
        table.Add(5, YAttachedValue::Owning(new Counted(alive)));
        ADD_FAILURE() << "a full table took a value";
    }
    catch (const YException& exception)
    {
        EXPECT_EQ(exception.GetMessage(), "The attachment table is full.");
    }
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(table.Get(5)->Object, second);
}
