#include "core/YClipboard.h"
#include "core/YException.h"
#include "data/YClipboardTrees.h"
#include "data/YDataNode.h"
#include "platform/YSystemClipboard.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A small tree with text beyond ASCII in names and values, and a subitem.
void FillTree(YDataNode& tree)
{
    tree.SetName(YString(u"Pr\u00E9set"));
    tree.SetAttribute(YHashedString("name"), YVariant(YString(u"Gr\u00FC\u00DFe \u266B")));
    tree.SetAttribute(YHashedString("level"), YVariant(int32_t(-12)));
    YDataNode* band = tree.AddSubItem(YString::Literal("Band"));
    band->SetAttribute(YHashedString(u"Fr\u00E9quence"), YVariant(YString::Literal("1000")));
}

std::string Attribute(const YDataNode& tree, const char* key)
{
    return tree.GetAttributeText(YHashedString(key), YString()).ToUtf8();
}
} // namespace

// A tree copied in either form pastes back as the same tree; the YBX form is one line
// beginning with "$", the XML form a document.
TEST(ClipboardTrees, CopiedTreesPasteBackInBothForms)
{
    for (const bool ybx : {true, false})
    {
        YDataNode tree;
        FillTree(tree);
        ClipboardCopyNode(tree, ybx);
        const std::string text = YClipboard::GetText().ToUtf8();
        if (ybx)
        {
            EXPECT_EQ(text.substr(0, 1), "$");
            EXPECT_EQ(text.find('\n'), std::string::npos);
        }
        else
            EXPECT_EQ(text.substr(0, 5), "<?xml") << text;
        YDataNode pasted(YString::Literal("old"));
        pasted.SetAttribute(YHashedString("stale"), YVariant(int32_t(1)));
        ClipboardPasteNode(pasted);
        EXPECT_EQ(pasted.Compare(tree), 0) << text;
        EXPECT_EQ(pasted.GetName(), tree.GetName());
    }
}

// XML typed elsewhere, with CR LF line ends, pastes like any other.
TEST(ClipboardTrees, TextFromOtherProgramsPastes)
{
    ClipboardSetText(YString::Literal("<Preset level=\"3\">\r\n  <Band/>\r\n</Preset>\r\n"));
    YDataNode pasted;
    ClipboardPasteNode(pasted);
    EXPECT_EQ(pasted.GetName().ToUtf8(), "Preset");
    EXPECT_EQ(Attribute(pasted, "level"), "3");
    EXPECT_EQ(pasted.GetSubItemCount(), 1);
}

// An empty text empties the tree; a clipboard without text, and a text that is no tree,
// raise and leave the tree as it was.
TEST(ClipboardTrees, EmptyTextEmptiesTheTreeUnreadablePastesRaise)
{
    YDataNode tree;
    FillTree(tree);
    ClipboardSetText(YString());
    ClipboardPasteNode(tree);
    EXPECT_EQ(tree.GetAttributeCount(), 0);
    EXPECT_EQ(tree.GetSubItemCount(), 0);

    const char* const unreadable[] = {"no tree at all", "$not base64 of a tree", "<Preset level=\"3\""};
    for (const char* text : unreadable)
    {
        tree.Clear();
        FillTree(tree);
        ClipboardSetText(YString::Literal(text));
        EXPECT_THROW(ClipboardPasteNode(tree), YException) << text;
        EXPECT_EQ(Attribute(tree, "level"), "-12") << text;
        EXPECT_EQ(tree.GetSubItemCount(), 1) << text;
    }

    YSystemClipboard::Empty();
    try
    {
        ClipboardPasteNode(tree);
        ADD_FAILURE() << "an empty clipboard pasted";
    }
    catch (const YException& failure)
    {
        EXPECT_EQ(failure.GetMessage().ToUtf8().rfind("No data present in clipboard. ", 0), 0u);
    }
    EXPECT_EQ(Attribute(tree, "level"), "-12");
}
