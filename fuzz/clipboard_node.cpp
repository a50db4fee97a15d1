// Pastes arbitrary bytes from the clipboard into a data tree, as another program's text
// would arrive: the first byte chooses the Unicode or the 8-bit format, the rest is the
// block (of any length, with or without a terminating zero). A paste that raises must
// leave the tree as it was; a pasted tree must copy and paste back in the YBX form to
// the tree that form stores (YBX keeps names in eight bits, so wider characters change;
// a name holding a zero refuses both alike), and in the XML form without harm.
#include <cstddef>
#include <cstdint>

#include "FuzzChecks.h"
#include "core/YClipboard.h"
#include "data/YClipboardTrees.h"
#include "data/YDataNode.h"
#include "data/YMemoryStream.h"
#include "platform/YSystemClipboard.h"

namespace
{
void FillMarker(YDataNode& tree)
{
    tree.SetName(YString::Literal("Marker"));
    tree.SetAttribute(YHashedString("kept"), YVariant(int32_t(42)));
    tree.AddSubItem(YString::Literal("Child"));
}

// The paste, answering whether it went through without raising.
bool Paste(YDataNode& tree)
{
    return !Raises([&] { ClipboardPasteNode(tree); });
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    YDataNode::MaxDataSize = 16 << 20;
    const uint32_t format = (data[0] & 1) ? YSystemClipboard::UnicodeText : YSystemClipboard::Text;
    YSystemClipboard::Empty();
    if (size > 1)
        Check(YSystemClipboard::SetData(format, data + 1, size - 1) == YSystemClipboard::Done);

    YDataNode tree;
    FillMarker(tree);
    if (!Paste(tree))
    {
        YDataNode marker;
        FillMarker(marker);
        Check(tree.Compare(marker) == 0);
        return 0;
    }

    YDataNode stored;
    YMemoryStream form;
    YDataNode again;
    // YBX ends each name with a zero: a name holding one (a character reference decodes
    // to it) cannot be written, and the YBX copy refuses the tree as the form does.
    if (Raises([&] { tree.WriteYBX(form, false); }))
        Check(Raises([&] { ClipboardCopyNode(tree, true); }));
    else
    {
        form.Seek(0, YStream::FromStart);
        stored.LoadFromStream(form);
        ClipboardCopyNode(tree, true);
        Check(Paste(again));
        Check(again.Compare(stored) == 0);
    }

    ClipboardCopyNode(tree, false);
    Paste(again);
    return 0;
}
