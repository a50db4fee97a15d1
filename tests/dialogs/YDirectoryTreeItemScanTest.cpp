/*
 * Tests how a YDirectoryTreeItem fills its children from a real folder on disk. Each test builds a
 * temporary folder, makes a root item for its path and calls EnsureChildren, which reads the disk;
 * the names are then compared as UTF-8 in list order. Because an item keeps what it read, the
 * order of disk changes and calls matters: a change made after the read shows up only once
 * DropChildren has run.
 */
#include "dialogs/YDirectoryTreeItem.h"

#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
std::vector<std::string> ChildNames(const YDirectoryTreeItem& item)
{
    std::vector<std::string> names;
    for (const YDirectoryTreeItem* child : item.GetChildren())
        names.push_back(child->GetName().ToUtf8());
    return names;
}
} // namespace

// A folder reads its shown folders once, sorted naturally and linked, without hidden
// ones; files come only in list-files mode, before the folders.
TEST(YDirectoryTreeItemScan, ReadsFoldersOnceSortedWithoutHiddenOnes)
{
    TemporaryFolder folder;
    for (const char* name : {"a10", "A2", "a1", ".hidden"})
        folder.MakeFolder(name);
    folder.WriteFile("take.wav", "x");
    YDirectoryTreeItem root(folder.Path(), false);
    EXPECT_FALSE(root.HasChildrenRead());
    EXPECT_FALSE(root.IsLeaf());
    root.EnsureChildren();
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"a1", "A2", "a10"}));
    EXPECT_EQ(root.GetChild(0)->GetNextSibling(), root.GetChild(1));
    EXPECT_EQ(root.GetChild(1)->GetPath(), folder.Path("A2"));
    EXPECT_EQ(root.GetChild(0)->GetFlags(), YDirectoryTreeItem::NewItemFlags);
    // a1 is a folder but holds nothing, so it counts as a leaf just as a file does.
    EXPECT_TRUE(root.GetChild(0)->IsLeaf());

    // The folder b appears on disk after the first read, so the second EnsureChildren must still
    // give 3 children; only the drop lets the third call find it.
    folder.MakeFolder("b");
    root.EnsureChildren();
    EXPECT_EQ(root.GetChildCount(), 3) << "read once until dropped";
    root.DropChildren();
    EXPECT_FALSE(root.HasChildrenRead());
    root.EnsureChildren();
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"a1", "A2", "a10", "b"}));

    YDirectoryTreeItem withFiles(folder.Path(), true);
    withFiles.EnsureChildren();
    EXPECT_EQ(ChildNames(withFiles), (std::vector<std::string>{"take.wav", "a1", "A2", "a10", "b"}));
    EXPECT_TRUE(withFiles.GetChild(0)->IsLeaf());
}

// A folder that vanished or cannot be read ends with no children and shows no expander.
TEST(YDirectoryTreeItemScan, UnreadableOrVanishedFoldersHaveNoChildren)
{
    TemporaryFolder folder;
    folder.MakeFolder("locked/inside");
    folder.MakeFolder("gone/inside");
    YDirectoryTreeItem root(folder.Path(), false);
    root.EnsureChildren();
    // The loop below relies on this order: index 0 is the folder that gets removed, index 1 the
    // one that gets locked.
    ASSERT_EQ(ChildNames(root), (std::vector<std::string>{"gone", "locked"}));
    std::filesystem::remove_all(folder.Native("gone"));
    std::filesystem::permissions(folder.Native("locked"), std::filesystem::perms::none);
    // Some users, such as root, pass permission checks. If the inner folder can still be reached,
    // the lock has no effect and the loop stops after index 0.
    const bool lockWorks = ::access(folder.Native("locked/inside").c_str(), F_OK) != 0;
    for (int32_t i = 0; i < (lockWorks ? 2 : 1); ++i)
    {
        YDirectoryTreeItem& child = *root.GetChild(i);
        // IsLeaf is asked before EnsureChildren, so the answer has to come from the disk as it is
        // now, not from a finished read.
        EXPECT_TRUE(child.IsLeaf()) << i;
        child.EnsureChildren();
        EXPECT_EQ(child.GetChildCount(), 0) << i;
        EXPECT_TRUE(child.HasChildrenRead()) << i;
    }
    // Access is given back before the skip below, which returns from the test, so that the locked
    // folder can be entered and removed again.
    std::filesystem::permissions(folder.Native("locked"), std::filesystem::perms::owner_all);
    YDirectoryTreeItem vanishedRoot(folder.Path("gone"), false);
    vanishedRoot.EnsureChildren();
    EXPECT_EQ(vanishedRoot.GetChildCount(), 0);
    if (!lockWorks)
        GTEST_SKIP() << "the permissions do not stop this user: only the vanished folder was tried";
}

// A name that is no valid UTF-8 is listed with replacement characters, not left out.
TEST(YDirectoryTreeItemScan, NamesThatAreNoUtf8AreShownDecoded)
{
    TemporaryFolder folder;
    // In UTF-8 the byte E9 opens a three-byte sequence; here nothing follows it, so it decodes to
    // one U+FFFD.
    const std::string latin1Name = "Caf\xE9";
    if (!std::filesystem::create_directory(folder.Native(latin1Name)))
        GTEST_SKIP() << "the file system refuses the name";
    YDirectoryTreeItem root(folder.Path(), false);
    root.EnsureChildren();
    ASSERT_EQ(root.GetChildCount(), 1);
    EXPECT_EQ(root.GetChild(0)->GetName(), YString(u"Caf\uFFFD"));
    EXPECT_EQ(root.GetChild(0)->GetContent().GetText(), YString(u"Caf\uFFFD"));
}
