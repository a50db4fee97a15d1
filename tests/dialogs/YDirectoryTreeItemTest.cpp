/*
 * Checks how InitFromEntry turns a finder entry into an item's name, caption and flags, without
 * touching the disk. A plain entry is its own caption, while a special folder keeps the full path
 * as name and shows just the last part.
 */
#include "dialogs/YDirectoryTreeItem.h"

#include <gtest/gtest.h>

TEST(YDirectoryTreeItem, PlainEntryShowsItsName)
{
    YFileFinder::Entry entry;
    entry.name = YString("Samples 2");
    entry.isDirectory = true;
    YDirectoryTreeItem item;
    item.InitFromEntry(entry);
    EXPECT_EQ(item.GetName(), YString("Samples 2"));
    EXPECT_EQ(item.GetCaption(), YString("Samples 2"));
    EXPECT_TRUE(item.IsDirectory());
    EXPECT_FALSE(item.NameIsPath());
    EXPECT_EQ(item.GetPriority(), 0);
    EXPECT_EQ(item.GetNodeFlags(), 0);
}

TEST(YDirectoryTreeItem, SpecialFolderKeepsItsPathAndShowsItsLastPart)
{
    YFileFinder::Entry entry;
    entry.name = YString("/home/ada/Documents");
    entry.isDirectory = true;
    entry.isSpecialFolder = true;
    entry.priority = 1;
    YDirectoryTreeItem item;
    item.InitFromEntry(entry);
    EXPECT_EQ(item.GetName(), YString("/home/ada/Documents"));
    EXPECT_EQ(item.GetCaption(), YString("Documents"));
    EXPECT_TRUE(item.NameIsPath());
    EXPECT_EQ(item.GetPriority(), 1);

    // The same item reused for a file entry forgets the special folder.
    YFileFinder::Entry file;
    // Only the name is set, so the values expected below come from the entry's defaults:
    // InitFromEntry has to overwrite the directory flag, the path flag and the priority of 1 left
    // by the first entry.
    file.name = YString("take.wav");
    item.InitFromEntry(file);
    EXPECT_EQ(item.GetCaption(), YString("take.wav"));
    EXPECT_FALSE(item.IsDirectory());
    EXPECT_FALSE(item.NameIsPath());
    EXPECT_EQ(item.GetPriority(), 0);
}
