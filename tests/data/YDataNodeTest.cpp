/*
 * Trees are built by hand and changed through the node's own operations: lookup, copying, merging,
 * sorting, deleting, iterating and random mixing. Names and keys match without regard to case, and
 * where several subitems match, the first in order wins. Lookups come in pairs: a successful Has
 * call remembers what it found, and the Get call without arguments returns it. The last tests
 * cover trees too deep for recursion, and YStoreContext, which saves and loads nested parts of
 * such a tree.
 */
#include "data/YDataNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/YException.h"
#include "core/YSearchTermGroups.h"
#include "data/YStoreContext.h"

namespace
{
std::string Utf8(const YString& text)
{
    return text.ToUtf8();
}

// Collects the names of the direct subitems in list order without going deeper, so one comparison
// checks both the members and their sequence.
std::vector<std::string> SubItemNames(const YDataNode& node)
{
    std::vector<std::string> names;
    for (YDataNode* item = node.GetFirstSubItem(); item; item = item->GetNext())
        names.push_back(Utf8(item->GetName()));
    return names;
}

// A chain of nested subitems, each named "n".
void MakeChain(YDataNode& root, int32_t depth)
{
    // Each step goes down into the item just added. The attribute lands on the deepest node, or on
    // the root itself when depth is 0.
    YDataNode* node = &root;
    for (int32_t i = 0; i < depth; ++i)
        node = node->AddSubItem(YString("n"));
    node->SetAttribute(YHashedString("Leaf"), YVariant(int32_t(1)));
}
}

TEST(YDataNode, SubItemsMatchWithoutCaseAndTheFirstWins)
{
    YDataNode root(YString("Root"));
    YDataNode* lower = root.AddSubItem(YString("abc"));
    root.AddSubItem(YString("ABC"));
    // The later item matches the spelling exactly, yet the earlier "abc" is returned and nothing
    // is added.
    EXPECT_EQ(root.GetOrAddSubItem(YString("ABC")), lower);
    EXPECT_EQ(root.GetSubItemCount(), 2);
    YDataNode* added = root.GetOrAddSubItem(YString("other"));
    EXPECT_EQ(root.GetLastSubItem(), added);
    EXPECT_EQ(added->GetParent(), &root);
    // FindSubItem reports a missing item with null, while GetRequiredSubItem throws and names the
    // item in its message.
    EXPECT_EQ(root.FindSubItem(YString("missing")), nullptr);
    try
    {
        root.GetRequiredSubItem(YString("missing"));
        FAIL();
    }
    catch (const YException& e)
    {
        EXPECT_EQ(Utf8(e.GetMessage()), "Could not find required subitem (missing).");
    }
}

TEST(YDataNode, AttributeKeysAreUniqueWithoutCase)
{
    YDataNode node(YString("N"));
    node.SetAttribute(YHashedString("Mode"), YVariant(int32_t(1)));
    node.SetAttribute(YHashedString("MODE"), YVariant(int32_t(2)));
    EXPECT_EQ(node.GetAttributeCount(), 1);
    // HasAttribute does the search and GetAttribute returns its result. ASSERT is used because
    // without a hit the next line would throw.
    ASSERT_TRUE(node.HasAttribute(YHashedString("mode")));
    EXPECT_EQ(node.GetAttribute().ToInt(), 2);
    EXPECT_EQ(Utf8(node.GetAttributeText(YHashedString("Absent"), YString("dflt"))), "dflt");
    EXPECT_FALSE(node.HasAttribute(YHashedString("Absent")));
    try
    {
        // The last HasAttribute failed, so this must throw and not hand out the "Mode" found
        // before it.
        node.GetAttribute();
        FAIL();
    }
    catch (const YException& e)
    {
        EXPECT_EQ(Utf8(e.GetMessage()),
                  "There is no attribute in the cache. Previous call to HasAttribute probably did not succeed.");
    }
    node.RemoveAttribute(YHashedString("mode"));
    EXPECT_EQ(node.GetAttributeCount(), 0);
    EXPECT_THROW(node.GetRequiredAttribute(YHashedString("Mode")), YException);
}

// Append does not look for an existing key, so a list filled this way can hold duplicates until
// RemoveDuplicateKeys is called. The test runs with a short list and with one that has 20 more
// keys between A and B.
TEST(YDataNode, DuplicateKeysCollapseToTheFirstPlaceWithTheLastValue)
{
    for (int extra : {0, 20})
    {
        YDataNode node(YString("N"));
        YDataNode::AttributeList& list = node.GetAttributes();
        list.Append(YHashedString("A"), YVariant(int32_t(1)));
        for (int i = 0; i < extra; ++i)
            list.Append(YHashedString(YString::FromInt(i)), YVariant(int32_t(i)));
        list.Append(YHashedString("B"), YVariant(int32_t(2)));
        list.Append(YHashedString("a"), YVariant(int32_t(3)));
        list.Append(YHashedString("A"), YVariant(int32_t(4)));
        list.RemoveDuplicateKeys();
        // The keys are A, the numbers, B, a, A. The three spellings of A become one entry that
        // keeps the first place and spelling and takes the last value, 4, so B ends up as the last
        // entry.
        EXPECT_EQ(list.GetCount(), 2 + extra);
        EXPECT_EQ(Utf8(list.GetFirst()->Key.GetText()), "A");
        EXPECT_EQ(list.GetFirst()->Value.ToInt(), 4);
        EXPECT_EQ(Utf8(list.GetLast()->Key.GetText()), "B");
    }
}

TEST(YDataNode, RecursiveSearchFindsTheOuterMatchFirst)
{
    YDataNode root(YString("R"));
    YDataNode* a = root.AddSubItem(YString("A"));
    YDataNode* outer = a->AddSubItem(YString("B"));
    outer->AddSubItem(YString("B"));
    root.AddSubItem(YString("B"));
    // The search goes down into A before it looks at the next sibling. It therefore meets the B
    // inside A first, ahead of both the B nested in that one and the B directly below the root.
    ASSERT_TRUE(root.HasSubItemRecursive(YString("b")));
    EXPECT_EQ(root.GetSubItem(), outer);
    EXPECT_EQ(root.CountSubItemsRecursive(YString("B")), 3);
    EXPECT_FALSE(root.HasSubItemRecursive(YString("C")));
    // The failed search for "C" leaves nothing to return, so the earlier hit must not come back.
    EXPECT_THROW(root.GetSubItem(), YException);
}

TEST(YDataNode, CompareIgnoresAttributeOrderButNotSubItemOrder)
{
    YDataNode a(YString("T"));
    YDataNode b(YString("T"));
    a.SetAttribute(YHashedString("X"), YVariant(int32_t(1)));
    a.SetAttribute(YHashedString("Y"), YVariant(YString("y")));
    b.SetAttribute(YHashedString("Y"), YVariant(YString("y")));
    b.SetAttribute(YHashedString("X"), YVariant(int32_t(1)));
    EXPECT_EQ(a.Compare(b), 0);
    b.SetAttribute(YHashedString("X"), YVariant(int32_t(2)));
    EXPECT_NE(a.Compare(b), 0);
    // Puts the equal value back, so that the checks below depend on the subitems alone.
    b.SetAttribute(YHashedString("X"), YVariant(int32_t(1)));

    a.AddSubItem(YString("p"));
    a.AddSubItem(YString("q"));
    b.AddSubItem(YString("q"));
    b.AddSubItem(YString("p"));
    EXPECT_NE(a.Compare(b), 0);
    // Removes the subitems but leaves name and attributes, which is why the trees are equal again
    // once P and Q are added. Their capitals do not count as a difference.
    b.RemoveSubItems();
    b.AddSubItem(YString("P"));
    b.AddSubItem(YString("Q"));
    EXPECT_EQ(a.Compare(b), 0);
    b.GetLastSubItem()->AddSubItem(YString("deep"));
    EXPECT_NE(a.Compare(b), 0);
}

TEST(YDataNode, AssignAndMergeMakeDeepCopies)
{
    YDataNode source(YString("S"));
    source.SetAttribute(YHashedString("K"), YVariant(int32_t(7)));
    YDataNode* child = source.AddSubItem(YString("c"));
    child->AddSubItem(YString("g"))->SetValue(YVariant(YString("leaf")));
    source.AddSubItem(YString("d"));

    YDataNode copy(YString("Old"));
    copy.AddSubItem(YString("gone"));
    // Assign replaces everything the node had: the name "Old" and the subitem "gone" both
    // disappear.
    copy.Assign(source);
    EXPECT_EQ(copy.Compare(source), 0);
    EXPECT_EQ(Utf8(copy.GetName()), "S");
    // Changes a grandchild of the source. If the copy shared nodes with it, the two trees would
    // still be equal.
    child->GetFirstSubItem()->SetValue(YVariant(YString("changed")));
    EXPECT_NE(copy.Compare(source), 0);

    YDataNode merged(YString("M"));
    merged.AddSubItem(YString("own"));
    merged.SetAttribute(YHashedString("K"), YVariant(int32_t(1)));
    // Merge keeps the node's own subitems, appends copies of the source's behind them, and
    // overwrites an attribute with the same key: K goes from 1 to 7.
    merged.Merge(source);
    EXPECT_EQ(SubItemNames(merged), (std::vector<std::string>{"own", "c", "d"}));
    EXPECT_EQ(merged.GetRequiredAttribute(YHashedString("K")).ToInt(), 7);

    // Copying a tree into a part of itself works from a snapshot.
    YDataNode* inner = merged.GetFirstSubItem();
    // The target is itself a subitem of the source. Copying live would add items to the very list
    // being read. The copied "own" has no subitems, because the snapshot dates from before the
    // first one was added.
    inner->Merge(merged);
    EXPECT_EQ(SubItemNames(*inner), (std::vector<std::string>{"own", "c", "d"}));
    EXPECT_EQ(inner->GetFirstSubItem()->GetSubItemCount(), 0);
}

TEST(YDataNode, DeletingSubItemsKeepsTheListConsistent)
{
    YDataNode root(YString("R"));
    YDataNode* only = root.AddSubItem(YString("only"));
    // The item takes itself out of its parent's list and is destroyed, so the pointer must not be
    // used afterwards. As it was the single item, both ends of the list become null.
    only->Delete();
    EXPECT_EQ(root.GetSubItemCount(), 0);
    EXPECT_EQ(root.GetFirstSubItem(), nullptr);
    EXPECT_EQ(root.GetLastSubItem(), nullptr);

    root.AddSubItem(YString("a"));
    root.AddSubItem(YString("x"));
    YDataNode* b = root.AddSubItem(YString("b"));
    root.AddSubItem(YString("X"));
    // Removes "x" from the middle and "X" from the end. The second one forces the list to move its
    // last pointer back to b.
    root.RemoveSubItemsNamed(YString("x"));
    EXPECT_EQ(SubItemNames(root), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(root.GetLastSubItem(), b);
    // With true as second argument the item is detached but not destroyed. It then belongs to the
    // caller, hence the delete at the end.
    root.RemoveSubItem(b, true);
    EXPECT_EQ(b->GetParent(), nullptr);
    EXPECT_EQ(root.GetLastSubItem(), root.GetFirstSubItem());
    delete b;
}

// Items are named by their place of insertion, so the result shows how ties are resolved. Item 1
// has no attribute and goes first. "A" and "a" (2, 3) are equal without case and keep their order,
// then come "b" and "B" (0, 5), then "c" (4).
TEST(YDataNode, SortIsStableAndMissingAttributesComeFirst)
{
    YDataNode root(YString("R"));
    const YHashedString key("Name");
    const char* texts[] = {"b", nullptr, "A", "a", "c", "B"};
    int index = 0;
    for (const char* text : texts)
    {
        YDataNode* item = root.AddSubItem(YString::FromInt(index++));
        if (text)
            item->SetAttribute(key, YVariant(YString(text)));
    }
    root.SortSubItems(YString("name"));
    EXPECT_EQ(SubItemNames(root), (std::vector<std::string>{"1", "2", "3", "0", "5", "4"}));
    // No item has this attribute, so all are equal and a stable sort must leave the order alone.
    root.SortSubItems(YString("Nothing"));
    EXPECT_EQ(SubItemNames(root), (std::vector<std::string>{"1", "2", "3", "0", "5", "4"}));
}

TEST(YDataNode, IteratorsWalkInPreOrderAndByName)
{
    YDataNode root(YString("root"));
    YDataNode* a = root.AddSubItem(YString("a"));
    a->AddSubItem(YString("c"));
    root.AddSubItem(YString("b"));
    // Begin sets the starting point, and the first Next moves to it, so the root is visited too.
    // After the last node GetCurrent is null.
    YDataNode::TreeIterator walk;
    walk.Begin(&root);
    std::vector<std::string> order;
    while (walk.Next())
        order.push_back(Utf8(walk.GetCurrent()->GetName()));
    EXPECT_EQ(order, (std::vector<std::string>{"root", "a", "c", "b"}));
    EXPECT_EQ(walk.GetCurrent(), nullptr);

    YDataNode list(YString("L"));
    for (const char* name : {"resource", "re", "resources", "Resource"})
        list.AddSubItem(YString(name));
    YDataNode::NamedIterator named;
    // The prefix is compared without case. "re" is shorter than the prefix and does not match,
    // while the other three do.
    named.Begin(&list, YString("res"));
    std::vector<std::string> prefixed;
    while (named.NextWithPrefix())
        prefixed.push_back(Utf8(named.GetCurrent()->GetName()));
    EXPECT_EQ(prefixed, (std::vector<std::string>{"resource", "resources", "Resource"}));
    // Begin restarts the same iterator. Next wants the whole name, again without case, so
    // "resources" is left out.
    named.Begin(&list, YString("resource"));
    int exact = 0;
    while (named.Next())
        ++exact;
    EXPECT_EQ(exact, 2);
}

// The last argument decides what happens when the value is shorter than the requested size: 0
// throws, 1 copies what there is and leaves the rest of the block, 2 fills the rest with zeros.
// The return value is the number of bytes in the value, 3 here, not the size asked for.
TEST(YDataNode, ReadValueBytesModes)
{
    YDataNode node(YString("N"));
    const uint8_t bytes[3] = {1, 2, 3};
    node.SetValueBuffer(bytes, 3, false);
    uint8_t block[8];
    std::fill(block, block + 8, 0xEE);
    try
    {
        node.ReadValueBytes(block, 8, false, 0);
        FAIL();
    }
    catch (const YException& e)
    {
        EXPECT_EQ(Utf8(e.GetMessage()), "Value doesn't have correct format.");
    }
    // The filler 0xEE differs from the data and from zero, so an untouched byte can be told from a
    // copied or a cleared one.
    std::fill(block, block + 8, 0xEE);
    EXPECT_EQ(node.ReadValueBytes(block, 8, false, 1), 3);
    EXPECT_EQ(block[2], 3);
    EXPECT_EQ(block[3], 0xEE);
    EXPECT_EQ(node.ReadValueBytes(block, 8, false, 2), 3);
    EXPECT_EQ(block[7], 0);

    node.SetValueBuffer(bytes, 3, true);
    std::fill(block, block + 8, 0xEE);
    EXPECT_EQ(node.ReadValueBytes(block, 3, true, 0), 3);
    EXPECT_EQ(block[0], 1);

    node.SetValueBuffer(bytes, 0, false);
    // A buffer of length zero is stored as an empty text, not as an empty block.
    EXPECT_TRUE(node.GetValue().IsEmpty());
    EXPECT_EQ(node.GetValue().GetType(), YVariant::Text);
}

TEST(YDataNode, CountMatchingSubItemsLooksAtEveryDepth)
{
    YDataNode root(YString("R"));
    const YHashedString name("Name");
    const YHashedString tags("Tags");
    YDataNode* a = root.AddSubItem(YString("preset"));
    a->SetAttribute(name, YVariant(YString("Clean Guitar")));
    YDataNode* folder = root.AddSubItem(YString("folder"));
    YDataNode* b = folder->AddSubItem(YString("preset"));
    b->SetAttribute(name, YVariant(YString("Warm")));
    b->SetAttribute(tags, YVariant(YString("bass")));
    folder->AddSubItem(YString("preset"))->SetAttribute(name, YVariant(YString("Other")));
    YSearchTermGroups groups;
    // The & binds more tightly than the |: either "bass", or "guitar" together with "clean". The
    // first preset matches by its name and the second by its tags. Grouped the other way, "Warm"
    // would also need "clean" and the count would be 1.
    groups.Set(YString("bass|guitar&clean"));
    EXPECT_EQ(root.CountMatchingSubItems(YString("preset"), YString("Name"), YString("Tags"), groups), 2);
}

TEST(YDataNode, RandomMixWithoutRecursionLeavesGrandchildrenAlone)
{
    // The choice is random, so several rounds are run, and each must hold for either outcome.
    for (int round = 0; round < 20; ++round)
    {
        YDataNode mine(YString("T"));
        YDataNode* p = mine.AddSubItem(YString("p"));
        p->AddSubItem(YString("deep"))->SetAttribute(YHashedString("V"), YVariant(int32_t(1)));
        YDataNode theirs(YString("T"));
        theirs.AddSubItem(YString("p"))->AddSubItem(YString("deep"))->SetAttribute(YHashedString("V"),
                                                                                  YVariant(int32_t(2)));
        mine.RandomMix(theirs, false);
        // p either stayed or was replaced by a copy of the other p; never mixed inside.
        YDataNode* mixed = mine.GetFirstSubItem();
        ASSERT_NE(mixed, nullptr);
        ASSERT_EQ(mixed->GetSubItemCount(), 1);
        const int32_t v = mixed->GetFirstSubItem()->GetRequiredAttribute(YHashedString("V")).ToInt();
        EXPECT_TRUE(v == 1 || v == 2);
        // RandomMix empties the tree it is given, so a caller who still needs that tree must pass
        // a copy.
        EXPECT_EQ(theirs.GetSubItemCount(), 0);
    }
}

TEST(YDataNode, VeryDeepTreesAreCopiedComparedAndDestroyedWithoutRecursion)
{
    // Far deeper than any reader accepts: these operations must not use the stack per level.
    const int32_t depth = 100000;
    YDataNode a(YString("root"));
    MakeChain(a, depth);
    // The root counts as depth 0, so the depth equals the number of nested items below it.
    EXPECT_EQ(a.GetDepth(), depth);
    YDataNode b(YString("root"));
    b.Assign(a);
    EXPECT_EQ(a.Compare(b), 0);
    // Destroys the deep copy explicitly, and the second Assign rebuilds it. Both trees are
    // destroyed once more when the test ends.
    b.Clear();
    b.Assign(a);
    YDataNode* leaf = &b;
    while (leaf->GetFirstSubItem())
        leaf = leaf->GetFirstSubItem();
    // The sole difference sits on the deepest node, so Compare has to go all the way down to find
    // it.
    leaf->SetAttribute(YHashedString("Leaf"), YVariant(int32_t(2)));
    EXPECT_NE(a.Compare(b), 0);
    YDataNode::TreeIterator walk;
    walk.Begin(&a);
    int32_t visited = 0;
    while (walk.Next())
        ++visited;
    EXPECT_EQ(visited, depth + 1);
}

TEST(YStoreContext, NestedStoresLeaveNoEmptySubItems)
{
    YDataNode root(YString("Settings"));
    YStoreContext saving{YStoreContext::Saving | YStoreContext::Option, &root};
    // The callback gets a context with the same flags and a node of its own. Since this one writes
    // nothing, the subitem must not stay in the tree.
    saving.StoreNested(YString("Empty"), [](YStoreContext& nested) {
        EXPECT_TRUE(nested.IsSaving());
        EXPECT_EQ(nested.Flags, YStoreContext::Saving | YStoreContext::Option);
    });
    EXPECT_EQ(root.GetSubItemCount(), 0);
    saving.StoreNested(YString("Filter"), [](YStoreContext& nested) {
        nested.Node->SetAttribute(YHashedString("Cutoff"), YVariant(1000.0));
    });
    ASSERT_EQ(root.GetSubItemCount(), 1);

    // Without the Saving flag a context loads. Loading must not change the tree, so asking for
    // "Missing" adds no subitem.
    YStoreContext loading{0, &root};
    double cutoff = 0;
    loading.StoreNested(YString("Filter"), [&](YStoreContext& nested) {
        EXPECT_TRUE(nested.IsLoading());
        if (nested.Node->HasAttribute(YHashedString("Cutoff")))
            cutoff = nested.Node->GetAttribute().ToDouble();
    });
    EXPECT_EQ(cutoff, 1000.0);
    loading.StoreNested(YString("Missing"), [](YStoreContext&) {});
    EXPECT_EQ(root.GetSubItemCount(), 1);
}
