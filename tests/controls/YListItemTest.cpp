/*
 * Checks the list item classes and the source that holds them, mostly without a window: items are
 * built, changed and asked directly for their state, text, content and height. The source tests
 * put named items in and read the result back as a string of names, or as a log that the items'
 * destructors write. Tests that compare heights share a fixture with one styled list and one
 * measuring drawer. The rest pass null for the list or need none.
 */
#include "controls/YCheckListItem.h"
#include "controls/YContentListItem.h"
#include "controls/YFileListItem.h"
#include "graphics/YListItemSource.h"

#include "ControlTestStyle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
YItemContentRef Text(const char* text) { return YItemContentRef::MakeText(YString(text)); }

// A list item that writes its destruction into a log.
struct LoggedItem : YListItem
{
    LoggedItem(std::vector<std::string>& log_, std::string name_) : log(log_), name(std::move(name_)) {}
    ~LoggedItem() override { log.push_back(name); }
    YString GetText() const override { return YString(name.c_str()); }
    std::vector<std::string>& log;
    std::string name;
};

// Joins the items' texts in index order, so three items named a, b and c read "abc" and a move
// shows as a changed string.
std::string Order(const YItemSource& source)
{
    std::string order;
    for (int32_t i = 0; i < source.GetCount(); ++i)
        order += source.GetItem(i)->GetText().ToUtf8();
    return order;
}

// A list control with the control test style and a measuring drawer for it.
struct ListItems : ::testing::Test
{
    // The drawer gets the addresses of the list and the style when it is constructed, so both are
    // declared before it and outlive it.
    void SetUp() override { list.SetStyle(&style); }
    int32_t MinimumHeight(const YItemContentRef& content) { return content.GetMinimumHeight(measure); }
    ControlTestStyle style;
    YControl list{nullptr, YString("List")};
    YDrawerToYBitmap measure{nullptr, &list, &style};
};
} // namespace

TEST(ListItem, TheCombinedStateHoldsCheckEnabledSelectedAndCheckBoxBits)
{
    YListItem item;
    // A new item is enabled (0x04) and shows a check box (0x20), which gives 0x24; the check value
    // sits in the lowest bits.
    EXPECT_EQ(item.GetState(), 0x24);
    EXPECT_TRUE(item.SetCheck(1));
    EXPECT_EQ(item.GetState(), 0x25);
    item.SetSelected(true);
    item.SetShowCheckBox(false);
    // From 0x25, selecting adds 0x08 and hiding the check box takes away 0x20: 0x0D.
    EXPECT_EQ(item.GetState(), 0x0D);
    item.SetEnabled(false);
    // The result is whether the item is now checked, not whether the call changed something: here
    // the check goes from 1 to 0 and the call returns false.
    EXPECT_FALSE(item.SetCheck(0));
    EXPECT_EQ(item.GetState(), 0x08);
}

TEST(ListItem, TheBaseLeavesColoursAndPaintingToTheList)
{
    YListItem item;
    YColor fill;
    YColor frame;
    YBitmap target(10, 10);
    YDrawerToYBitmap drawer(&target, nullptr, nullptr);
    EXPECT_FALSE(item.GetColors(nullptr, 0, YRect{0, 0, 9, 9}, fill, frame));
    EXPECT_FALSE(item.PaintCustom(nullptr, drawer, YRect{0, 0, 9, 9}, 1, 0));
    EXPECT_EQ(item.GetHeight(nullptr, drawer, 100, false), 0) << "no content, no height";
}

// An index below 0 counts as 0 and one past the end as the last. Moving 0 to 9 in "abc" therefore
// takes out a and puts it back at 2: "bca". A move onto the same place still reports true.
TEST(ItemSource, MoveItemClampsBothIndices)
{
    struct Case
    {
        int32_t from, to;
        const char* order;
        bool moved;
    } cases[] = {{0, 9, "bca", true}, {2, -5, "cab", true}, {1, 1, "abc", true}, {-3, 1, "bac", true},
                 {7, 0, "cab", true}};
    for (const Case& c : cases)
    {
        std::vector<std::string> log;
        YListItemSource source;
        for (const char* name : {"a", "b", "c"})
            source.Add(new LoggedItem(log, name));
        EXPECT_EQ(source.MoveItem(c.from, c.to), c.moved) << c.from << " -> " << c.to;
        EXPECT_EQ(Order(source), c.order) << c.from << " -> " << c.to;
    }
}

// With no items there is no last index to clamp to, so even 0 to 0 is refused, unlike 1 to 1 in a
// filled source.
TEST(ItemSource, MoveItemOnAnEmptySourceDoesNothing)
{
    YListItemSource source;
    EXPECT_FALSE(source.MoveItem(0, 0));
    EXPECT_FALSE(source.MoveItem(0, 3));
    EXPECT_FALSE(source.MoveItem(-1, 0));
    EXPECT_EQ(source.GetCount(), 0);
}

TEST(ItemSource, IndexOfFindsHeldItemsOnly)
{
    std::vector<std::string> log;
    YListItemSource source;
    auto* first = new LoggedItem(log, "a");
    auto* second = new LoggedItem(log, "b");
    source.Add(first);
    source.Add(second);
    LoggedItem stranger(log, "x");
    EXPECT_EQ(source.IndexOf(second), 1);
    EXPECT_EQ(source.IndexOf(first), 0);
    EXPECT_EQ(source.IndexOf(&stranger), -1);
    EXPECT_EQ(source.IndexOf(nullptr), -1);
}

TEST(ItemSource, AnOwningSourceDeletesItsItemsAnotherLeavesThem)
{
    std::vector<std::string> log;
    {
        YListItemSource source;
        source.Add(new LoggedItem(log, "a"));
        source.Add(new LoggedItem(log, "b"));
    }
    // The owned items go in index order, first to last.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));

    log.clear();
    // This item lives on the stack, so a source that deleted it would be an error; the log stays
    // empty because the item itself ends only with the test.
    LoggedItem kept(log, "k");
    {
        YListItemSource source(false);
        source.Add(&kept);
        EXPECT_EQ(source.GetCount(), 1);
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(ListItems, AContentItemIsSingleLineAndWrapsNothing)
{
    // The content is made with 0 as its second argument, so the single-line flag seen below comes
    // from the item.
    YItemContentRef content = YItemContentRef::MakeText(YString("A long caption of several words"), 0);
    YContentListItem item(content);
    int32_t state = 0;
    const YItemContentRef shown = item.GetContent(&list, state);
    EXPECT_TRUE(shown.Get()->GetTextFlags() & TextSingleLine);
    EXPECT_EQ(item.GetHeight(&list, measure, 0, false), MinimumHeight(shown));
    EXPECT_EQ(item.GetHeight(&list, measure, 20, false), MinimumHeight(shown)) << "one line at any width";
    EXPECT_TRUE(item.IsIdentifiedByText());
    EXPECT_EQ(item.GetText().ToUtf8(), "A long caption of several words");
}

TEST(ContentListItem, ComparesTextsWithoutRegardToCase)
{
    YContentListItem apple(Text("apple"));
    YContentListItem banana(Text("Banana"));
    // By character code "Banana" would come before "apple", so the sign shows that case is
    // ignored.
    EXPECT_LT(apple.Compare(banana), 0);
    EXPECT_GT(banana.Compare(apple), 0);
    EXPECT_EQ(apple.CompareText(YString("APPLE")), 0);
    EXPECT_NE(apple.CompareText(YString("apples")), 0);
}

TEST(ContentListItem, DeletesOwnedObjectsOnly)
{
    struct Counted : YAttachedObject
    {
        explicit Counted(int& count_) : count(count_) {}
        ~Counted() override { ++count; }
        int& count;
    };
    int deleted = 0;
    Counted kept(deleted);
    {
        YContentListItem item(Text("x"));
        item.SetUserObject(0, new Counted(deleted), true);
        item.SetUserObject(1, &kept, false);
        item.SetUserObject(0, new Counted(deleted), true);
        EXPECT_EQ(deleted, 1) << "replacing an owned object deletes it";
    }
    // One deletion from the replacement and one from the item's end; the object passed as not
    // owned is still alive here.
    EXPECT_EQ(deleted, 2);
}

TEST(CheckListItem, WritesTheBoundBoolOnlyWhenItChanges)
{
    bool variable = true;
    YCheckListItem item(YString("Factory"));
    item.BindCheck(&variable);
    // The item reads its check from the bound variable, with no SetCheck before it.
    EXPECT_EQ(item.GetCheck(), 1);
    EXPECT_TRUE(item.SetCheck(1));
    EXPECT_TRUE(variable);
    EXPECT_FALSE(item.SetCheck(0));
    EXPECT_FALSE(variable);
    EXPECT_EQ(item.GetState() & 3, 0);
    // A bool can't hold 2: the variable becomes true, while the item itself keeps the 2.
    EXPECT_TRUE(item.SetCheck(2));
    EXPECT_TRUE(variable);
    EXPECT_EQ(item.GetCheck(), 2) << "the byte is stored as it is";
}

TEST_F(ListItems, ACheckItemShowsItsNameCentredOnOneLine)
{
    YCheckListItem item(YString("User"));
    int32_t state = 0;
    const YItemContentRef shown = item.GetContent(&list, state);
    EXPECT_EQ(shown.GetText().ToUtf8(), "User");
    EXPECT_EQ(shown.Get()->GetTextFlags(), YItemContent::CenteredItem);
    EXPECT_EQ(item.GetHeight(&list, measure, 0, false), MinimumHeight(shown));
    EXPECT_EQ(item.CompareText(YString("USER")), 0);
    YCheckListItem other(YString("factory"));
    EXPECT_GT(item.Compare(other), 0);
}

// Digit runs compare as numbers, so 9 comes before 10, though by character the "1" would put "Take
// 10" first. The sign is that of the item against the given text.
TEST(FileListItem, FindsNamesInNaturalOrderWithoutRegardToCase)
{
    YFileListItem item(YString("Take 9"), YString("Take 9"), 0);
    EXPECT_LT(item.CompareText(YString("take 10")), 0);
    EXPECT_EQ(item.CompareText(YString("TAKE 9")), 0);
    YFileListItem ten(YString("Take 10"), YString("Take 10"), 0);
    EXPECT_GT(ten.CompareText(YString("take 9")), 0);
}

// The override wins over the item's own icon and over the folder's standard one. The steps go from
// weakest to strongest, as an override set earlier would hide the others.
TEST(FileListItem, TheIconIsTheOverrideTheOwnOrTheFoldersIcon)
{
    YFileListItem folder(YString("Bass"), YString("Bass folder"), YFileListItem::Directory);
    YFileListItem file(YString("a.wav"), YString("a"), 0);
    int32_t state = 0;
    YItemContentRef shown = folder.GetContent(nullptr, state);
    EXPECT_EQ(shown.GetText().ToUtf8(), "Bass folder");
    EXPECT_EQ(shown.Get()->imageKind, YItemContent::ImageStdBitmap);
    EXPECT_EQ(shown.Get()->imageNumber, YFileListItem::DirectoryIcon);
    EXPECT_EQ(folder.GetText().ToUtf8(), "Bass");

    // An own icon counts once it has a size: before SetSize the file shows no image at all.
    EXPECT_FALSE(file.GetContent(nullptr, state).Get()->contentFlags & YItemContent::HasImage);
    file.GetIcon().SetSize(4, 4);
    EXPECT_EQ(file.GetContent(nullptr, state).Get()->imageBitmap, &file.GetIcon());
    YBitmap other(2, 2);
    file.SetIconOverride(&other);
    folder.SetIconOverride(&other);
    EXPECT_EQ(file.GetContent(nullptr, state).Get()->imageBitmap, &other);
    EXPECT_EQ(folder.GetContent(nullptr, state).Get()->imageBitmap, &other);
}
