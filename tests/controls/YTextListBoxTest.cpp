#include "controls/YTextListBox.h"
#include "controls/YTextListItem.h"

#include "data/YDataNode.h"
#include "data/YVariant.h"

#include "ListTestStyle.h"

#include <gtest/gtest.h>

namespace
{
void Set(YDataNode& node, const char* key, const char* value)
{
    node.SetAttribute(YHashedString(YString(key)), YVariant(YString(value)));
}

struct TextListBoxes : ListWindowFixture<YTextListBox>
{
    // A "listbox" element with rows "Bass", "Guitar", "Keys" and the given attributes.
    void LoadElement(std::initializer_list<std::pair<const char*, const char*>> attributes)
    {
        YDataNode element(YString("listbox"));
        for (const auto& [key, value] : attributes)
            Set(element, key, value);
        for (const char* text : {"Bass", "Guitar", "Keys"})
            Set(*element.AddSubItem(YString("item")), "text", text);
        element.AddSubItem(YString("other"));
        list.LoadProperties(element);
        list.Actualise();
    }
};
} // namespace

// The element with three rows and "selected" = 1 shows three rows with row 1 current;
// "checkboxes" = 1 shows their check boxes.
TEST_F(TextListBoxes, LoadsRowsSelectionAndCheckBoxes)
{
    OpenWindow();
    LoadElement({{"selected", "1"}, {"checkboxes", "1"}});
    ASSERT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(list.GetSelection(), 1);
    EXPECT_TRUE(list.HasItemChecks());
    EXPECT_TRUE(list.HasListBoxFlag(YListBox::OwnsSourceFlag));
    EXPECT_EQ(list.GetItem(2)->GetText().ToUtf8(), "Keys");
    EXPECT_EQ(list.FindItemByText(YString("guitar")), 1);
    EXPECT_GT(list.GetRowHeight(), 0);
    LoadElement({{"selected", "9"}, {"checkboxes", "0"}});
    EXPECT_EQ(list.GetItemCount(), 6);
    EXPECT_EQ(list.GetSelection(), 1);
    EXPECT_FALSE(list.HasItemChecks());
}

// A row reads its caption and "check" (its two bits), "hascheckbox", "enabled" and
// "selected"; absent ones leave enabled, with a check box, unchecked and unselected. Rows
// compare by text without regard to case.
TEST(TextListItem, LoadsItsStateAndComparesByText)
{
    YTextListItem plain;
    YDataNode bare(YString("item"));
    Set(bare, "text", "Drums");
    plain.LoadProperties(bare);
    EXPECT_EQ(plain.GetText().ToUtf8(), "Drums");
    EXPECT_EQ(plain.GetState(), 4 | 32);

    YTextListItem full;
    YDataNode node(YString("item"));
    Set(node, "text", "drums");
    Set(node, "check", "7");
    Set(node, "hascheckbox", "0");
    Set(node, "enabled", "0");
    Set(node, "selected", "1");
    full.LoadProperties(node);
    EXPECT_EQ(full.GetCheck(), 3);
    EXPECT_FALSE(full.GetShowCheckBox());
    EXPECT_FALSE(full.IsEnabled());
    EXPECT_TRUE(full.IsSelected());
    EXPECT_EQ(full.Compare(plain), 0);
    EXPECT_EQ(full.CompareText(YString("DRUMS")), 0);
    EXPECT_LT(full.CompareText(YString("Guitar")), 0);
    EXPECT_TRUE(full.IsIdentifiedByText());
}
