#include "core/YClipboard.h"

#include <gtest/gtest.h>

// The clipboard hands back the very units it was given, from a constant 8-bit text, a
// short and a long UTF-16 text (surrogate pair and inner zero included) and the empty text.
TEST(YClipboard, KeepsTheUnitsOfEveryKindOfText)
{
    const YString texts[] = {
        YString::Literal("plain constant"),
        YString(u"Gr\u00FC\u00DFe \U0001F3B5"),
        YString(u"before\0after", 12),
        YString(u"a text too long to be kept inside the string object itself, so in a block"),
        YString(),
    };
    for (const YString& text : texts)
    {
        YClipboard::SetText(text);
        const YString pasted = YClipboard::GetText();
        EXPECT_EQ(pasted.GetLength(), text.GetLength()) << text.ToUtf8();
        EXPECT_EQ(pasted, text) << text.ToUtf8();
    }
}
