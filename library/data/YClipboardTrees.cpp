#include "data/YClipboardTrees.h"

#include "core/YClipboard.h"
#include "core/YException.h"
#include "data/YDataNode.h"
#include "data/YMemoryStream.h"

#include <string>

void ClipboardCopyNode(const YDataNode& tree, bool compact)
{
    if (compact)
    {
        YClipboard::SetText(tree.SaveToText());
        return;
    }
    YMemoryStream xml;
    tree.WriteXML(xml, false, false);
    const auto* bytes = reinterpret_cast<const char*>(xml.GetData());
    YClipboard::SetText(YString::FromUtf8(bytes, int32_t(xml.GetSize())));
}

void ClipboardCopyText(const YString& text) { YClipboard::SetText(text); }

void ClipboardPasteNode(YDataNode& tree)
{
    const YString text = YClipboard::GetText();
    if (text.IsEmpty())
    {
        tree.Clear();
        return;
    }
    const std::string utf8 = text.ToUtf8();
    YMemoryStream stream;
    stream.Write(utf8.data(), int64_t(utf8.size()));
    stream.Seek(0, YStream::FromStart);
    try
    {
        tree.LoadFromStream(stream);
    }
    catch (const YException&)
    {
        // Text that holds no tree: the receiver gets an empty tree and decides.
        tree.Clear();
    }
}
