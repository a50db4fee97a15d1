#include "dialogs/YDirectoryTree.h"

#include "controls/YTreeControlOf.inl"

template class YTreeControlOf<YDirectoryTreeItem>;

namespace
{
constexpr int32_t ItalicFont = 2;
}

YDirectoryTree::YDirectoryTree(YControl* parent, const YString& identifier, const YString& rootPath, bool listFiles)
    : YTreeControlOf(parent, identifier), rootCaption(YItemContentRef::MakeText(YString("Root")))
{
    SetTreeFlag(CloseOthersFlag, false);
    rootCaption.GetForWriting()->fontNumber = ItalicFont;
    SetTreeFlag(OwnsRootFlag, true);
    SetRoot(new YDirectoryTreeItem(rootPath, listFiles));
}

YItemContentRef YDirectoryTree::GetNodeContent(YDirectoryTreeItem& node, uint8_t flags)
{
    return &node == GetRoot() ? rootCaption : YTreeControlOf::GetNodeContent(node, flags);
}

bool YDirectoryTree::StoreState(YDataNode& data)
{
    YTreeControlOf::StoreState(data);
    return true;
}
