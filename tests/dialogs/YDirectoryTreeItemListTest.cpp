#include "dialogs/YDirectoryTreeItem.h"

#include "core/YException.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace
{
YDirectoryTreeItem* MakeItem(const char* name, bool folder = true, int8_t priority = 0)
{
    YFileFinder::Entry entry;
    entry.name = YString(name);
    entry.isDirectory = folder;
    entry.priority = uint8_t(priority);
    return new YDirectoryTreeItem(YString(), entry, false, false);
}

std::vector<std::string> Names(const YDirectoryTreeItemList& list)
{
    std::vector<std::string> names;
    for (const YDirectoryTreeItem* item : list)
        names.push_back(item->GetName().ToUtf8());
    return names;
}

// A list that deletes its items at the end.
struct OwningList : YDirectoryTreeItemList
{
    ~OwningList()
    {
        for (YDirectoryTreeItem* item : *this)
            delete item;
    }
};
} // namespace

// Natural order: digit runs by value, letters without regard to case.
TEST(YDirectoryTreeItemList, SortsNamesNaturally)
{
    OwningList list;
    for (const char* name : {"a10", "A2", "a1"})
        list.Add(MakeItem(name));
    list.Sort();
    EXPECT_EQ(Names(list), (std::vector<std::string>{"a1", "A2", "a10"}));
}

// Digit runs anywhere compare by value; letters fold case and accents; leading zeros
// decide only between otherwise equal names.
TEST(YDirectoryTreeItemList, NaturalOrderCases)
{
    struct Case
    {
        std::vector<const char*> given;
        std::vector<std::string> sorted;
    };
    const Case cases[] = {
        {{"x10y", "x9y", "X9z"}, {"x9y", "X9z", "x10y"}},
        {{"take 02", "take 1", "take 010"}, {"take 1", "take 02", "take 010"}},
        {{"a01", "a1", "a001"}, {"a1", "a01", "a001"}},
        {{"b", "\xC3\xA9t\xC3\xA9", "Ete", "a"}, {"a", "b", "\xC3\xA9t\xC3\xA9", "Ete"}},
        {{"ab", "a", "a0"}, {"a", "a0", "ab"}},
        {{"n99999999999999999999", "n100000000000000000000"}, {"n99999999999999999999", "n100000000000000000000"}},
    };
    for (const Case& c : cases)
    {
        OwningList list;
        for (const char* name : c.given)
        {
            YFileFinder::Entry entry;
            entry.name = YString::FromUtf8(name);
            entry.isDirectory = true;
            list.Add(new YDirectoryTreeItem(YString(), entry, false, false));
        }
        list.Sort();
        EXPECT_EQ(Names(list), c.sorted) << c.sorted.front();
    }
}

// Kind first, then items that cannot be scanned (files) before folders, then names;
// equal items keep their order.
TEST(YDirectoryTreeItemList, SortsByKindThenFilesBeforeFoldersThenName)
{
    OwningList list;
    list.Add(MakeItem("z", true, 1));
    list.Add(MakeItem("b", true, 0));
    list.Add(MakeItem("c.wav", false, 0));
    list.Add(MakeItem("a", true, 1));
    list.Add(MakeItem("B", true, 0));
    list.Add(MakeItem("a.wav", false, 0));
    list.Sort();
    EXPECT_EQ(Names(list), (std::vector<std::string>{"a.wav", "c.wav", "b", "B", "a", "z"}));
}

// A list far longer than any stack scratch sorts correctly and stably.
TEST(YDirectoryTreeItemList, SortsLongListsStably)
{
    OwningList list;
    constexpr int32_t Count = 30000;
    for (int32_t i = Count - 1; i >= 0; --i)
        list.Add(MakeItem(("f" + std::to_string(i / 2)).c_str(), true, int8_t(i % 3 == 0)));
    std::vector<const YDirectoryTreeItem*> before(list.begin(), list.end());
    list.Sort();
    ASSERT_EQ(list.GetCount(), Count);
    for (int32_t i = 1; i < Count; ++i)
    {
        const YDirectoryTreeItem* a = list[i - 1];
        const YDirectoryTreeItem* b = list[i];
        ASSERT_LE(a->GetKind(), b->GetKind()) << i;
        if (a->GetKind() != b->GetKind())
            continue;
        const int32_t numberA = std::stoi(a->GetName().ToUtf8().substr(1));
        const int32_t numberB = std::stoi(b->GetName().ToUtf8().substr(1));
        ASSERT_LE(numberA, numberB) << i;
        if (numberA == numberB)
            ASSERT_LT(std::find(before.begin(), before.end(), a), std::find(before.begin(), before.end(), b)) << i;
    }
}

// Removing the last of two items with shrink leaves a capacity of 1; the shrink rule
// takes the next power of two above 2 and frees an empty list; keep leaves the item
// alive; the neighbours of the gap are linked.
TEST(YDirectoryTreeItemList, RemoveAtShrinksToTheCountRule)
{
    OwningList two;
    two.Add(MakeItem("a"));
    two.Add(MakeItem("b"));
    ASSERT_EQ(two.GetCapacity(), 2);
    two.RemoveAt(1, false, true);
    EXPECT_EQ(two.GetCapacity(), 1);
    EXPECT_EQ(Names(two), std::vector<std::string>{"a"});
    two.RemoveAt(0, false, true);
    EXPECT_EQ(two.GetCapacity(), 0);
    EXPECT_EQ(two.GetData(), nullptr);

    YDirectoryTreeItem root(YString("/nowhere"), false);
    for (const char* name : {"a", "b", "c", "d", "e", "f"})
        root.AppendChild(MakeItem(name));
    ASSERT_EQ(root.GetChildren().GetCapacity(), 8);
    YDirectoryTreeItem* kept = root.GetChild(2);
    root.GetChildren().RemoveAt(2, true, true);
    EXPECT_EQ(root.GetChildren().GetCapacity(), 8);
    EXPECT_EQ(Names(root.GetChildren()), (std::vector<std::string>{"a", "b", "d", "e", "f"}));
    EXPECT_EQ(root.GetChild(1)->GetNextSibling(), root.GetChild(2));
    EXPECT_EQ(root.GetChild(2)->GetPreviousSibling(), root.GetChild(1));
    delete kept;
    root.GetChildren().RemoveAt(0, false, true);
    EXPECT_EQ(root.GetChildren().GetCapacity(), 4);
    root.GetChildren().RemoveAt(0, false, false);
    EXPECT_EQ(root.GetChildren().GetCapacity(), 4);
    root.GetChildren().RemoveAt(0, false, true);
    EXPECT_EQ(root.GetChildren().GetCapacity(), 2);
    EXPECT_EQ(root.GetChild(0)->GetPreviousSibling(), nullptr);
}

TEST(YDirectoryTreeItemList, RemoveAtOutsideTheListThrows)
{
    OwningList list;
    list.Add(MakeItem("a"));
    for (int32_t index : {-1, 1, 7})
    {
        try
        {
            list.RemoveAt(index, false, true);
            ADD_FAILURE() << index;
        }
        catch (const YException& error)
        {
            EXPECT_EQ(error.GetMessage(), YString("Index out of range.")) << index;
            EXPECT_EQ(error.GetCode(), 0);
        }
    }
    EXPECT_EQ(list.GetCount(), 1);
}
