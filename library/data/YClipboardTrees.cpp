/*
 * Carries a tree to and from the clipboard as text. Copying serialises the tree in memory first;
 * pasting turns the text back into UTF-8 bytes in a memory stream and hands that to the tree's own
 * loader.
 */
#include "data/YClipboardTrees.h"

#include "core/YClipboard.h"
#include "data/YDataNode.h"
#include "data/YMemoryStream.h"

#include <string>

void ClipboardCopyNode(const YDataNode& tree, bool ybx)
{
    if (ybx)
    {
        ClipboardSetText(tree.SaveToText());
        return;
    }
    YMemoryStream xml;
    tree.WriteXML(xml, false, false);
    const auto* bytes = reinterpret_cast<const char*>(xml.GetData());
    ClipboardSetText(YString::FromUtf8(bytes, int32_t(xml.GetSize())));
}

void ClipboardPasteNode(YDataNode& tree)
{
    const YString text = ClipboardGetText();
    if (text.IsEmpty())
    {
        tree.Clear();
        return;
    }
    const std::string utf8 = text.ToUtf8();
    YMemoryStream stream;
    stream.Write(utf8.data(), int64_t(utf8.size()));
    // Writing left the position behind the last byte, so it goes back to the start for loading.
    stream.Seek(0, YStream::FromStart);
    // The tree changes only when a reader accepts the whole text.
    tree.LoadFromStream(stream);
}
