#include "core/YClipboard.h"
#include "core/YErrorMessages.h"
#include "core/YException.h"
#include "platform/YMemoryNativeLayer.h"
#include "platform/YSystemClipboard.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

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

namespace
{
using Clipboard = YSystemClipboard;

// Puts a block on the clipboard the way another program would.
void PutBlock(uint32_t format, const void* bytes, size_t size)
{
    ASSERT_EQ(Clipboard::SetData(format, static_cast<const uint8_t*>(bytes), size), Clipboard::Done);
}

void PutUnicode(const std::u16string& units, bool terminated)
{
    PutBlock(Clipboard::UnicodeText, units.c_str(), (units.size() + (terminated ? 1 : 0)) * 2);
}

std::string Pasted()
{
    return ClipboardGetText().ToUtf8();
}

// The message of the YException that the call raises ("" when it raises none).
template <typename Call>
std::string Raised(Call&& call)
{
    try
    {
        call();
    }
    catch (const YException& failure)
    {
        EXPECT_TRUE(failure.GetContext().IsEmpty());
        EXPECT_EQ(failure.GetCode(), 0);
        return failure.GetMessage().ToUtf8();
    }
    return "";
}
} // namespace

// Pasted text has one LF per line end and no control characters but tab and LF; it ends at
// its first zero and never reads past its block, also when the block has no zero at all
// or an odd byte count.
TEST(ClipboardText, PastedTextIsCleanedAndBoundedByItsBlock)
{
    using namespace std::string_literals;
    const struct
    {
        std::u16string units;
        bool terminated;
        const char* expected;
    } cases[] = {
        {u"one\r\ntwo\r\n", true, "one\ntwo\n"},
        {u"one\rtwo\r", true, "one\ntwo\n"},
        {u"\r\r\n\n", true, "\n\n\n"},
        {u"a\tb\nc", true, "a\tb\nc"},
        {u"form\ffeed\x1B[0m", true, "formfeed[0m"},
        {u"up to\0hidden"s, true, "up to"},
        {u"no terminating zero", false, "no terminating zero"},
        {u"", true, ""},
    };
    for (const auto& c : cases)
    {
        PutUnicode(c.units, c.terminated);
        EXPECT_EQ(Pasted(), c.expected) << c.expected;
    }
    const char odd[] = {'o', 0, 'k', 0, '!'}; // two units and half of a third
    PutBlock(Clipboard::UnicodeText, odd, sizeof(odd));
    EXPECT_EQ(Pasted(), "ok");
}

// Without Unicode text the 8-bit text is read, each byte the character of its code.
TEST(ClipboardText, EightBitTextIsTheFallback)
{
    const char latin[] = "caf\xE9\r\n\x01\0ignored";
    PutBlock(Clipboard::Text, latin, sizeof(latin));
    EXPECT_EQ(Pasted(), "caf\xC3\xA9\n");
    const char unterminated[] = {'a', 'b'};
    PutBlock(Clipboard::Text, unterminated, sizeof(unterminated));
    EXPECT_EQ(Pasted(), "ab");
}

// An empty block leaves the clipboard alone; an empty text replaces it.
TEST(ClipboardText, EmptyBlockChangesNothingEmptyTextReplaces)
{
    ClipboardSetText(YString::Literal("kept"));
    ClipboardSetData(Clipboard::Text, YBuffer());
    EXPECT_EQ(Pasted(), "kept");
    const char latin[] = "8-bit";
    PutBlock(Clipboard::Text, latin, sizeof(latin));
    ClipboardSetText(YString());
    EXPECT_EQ(Pasted(), "");
    YBuffer block;
    ClipboardGetData(Clipboard::UnicodeText, block);
    EXPECT_EQ(block.GetSize(), 2) << "one zero unit";
}

TEST(ClipboardData, BlocksComeBackInTheirFormatOnly)
{
    YBuffer block;
    block.Resize(3);
    block.GetData()[0] = 7;
    block.GetData()[1] = 0;
    block.GetData()[2] = 9;
    ClipboardSetData(4711, block);
    YBuffer read;
    read.Resize(100);
    ClipboardGetData(4711, read);
    ASSERT_EQ(read.GetSize(), 3);
    EXPECT_EQ(read.GetData()[2], 9);
    EXPECT_NE(Raised([&] { ClipboardGetData(Clipboard::UnicodeText, read); }), "");
}

// Each failing step raises its text and the system's reason; a failure leaves what the
// clipboard held, and a clipboard without any text raises the 8-bit attempt's error.
TEST(ClipboardData, FailuresRaiseTheStepsTextAndKeepTheContents)
{
    const std::string busy = GetSystemErrorText(EBUSY).ToUtf8();
    const std::string noMemory = GetSystemErrorText(ENOMEM).ToUtf8();
    const struct
    {
        Clipboard::Result failure;
        int error;
        bool writing;
        std::string expected;
    } cases[] = {
        {Clipboard::OpenFailed, EBUSY, true, "Error opening system clipboard. " + busy},
        {Clipboard::MemoryFailed, ENOMEM, true, "System memory error occurred. " + noMemory},
        {Clipboard::Refused, 0, true, "Error accessing system clipboard. No error description available."},
        {Clipboard::OpenFailed, EBUSY, false, "Error accessing system clipboard. " + busy},
        {Clipboard::MemoryFailed, ENOMEM, false, "System memory error occurred. " + noMemory},
    };
    for (const auto& c : cases)
    {
        ClipboardSetText(YString::Literal("before"));
        Clipboard::FailNextCall(c.failure, c.error);
        if (c.writing)
            EXPECT_EQ(Raised([] { ClipboardSetText(YString::Literal("after")); }), c.expected);
        else
        {
            YBuffer block;
            EXPECT_EQ(Raised([&] { ClipboardGetData(Clipboard::UnicodeText, block); }), c.expected);
        }
        EXPECT_EQ(Pasted(), "before") << c.expected;
    }
    Clipboard::Empty();
    EXPECT_EQ(Raised([] { ClipboardGetText(); }),
              "No data present in clipboard. " + GetSystemErrorText(ENODATA).ToUtf8());
    EXPECT_EQ(YClipboard::GetText().ToUtf8(), "");
}

// The Unicode text is the installed layer's: text of other programs comes from there, and
// a block of another format replaces it.
TEST(ClipboardText, UnicodeTextIsTheInstalledLayers)
{
    YMemoryNativeLayer layer;
    YNativeLayer::Install(&layer);
    ClipboardSetText(YString::Literal("ours"));
    EXPECT_EQ(layer.GetClipboardText(100), u"ours");
    layer.SetClipboardText(u"another program's\r\nline");
    EXPECT_EQ(Pasted(), "another program's\nline");
    const char latin[] = "8-bit";
    PutBlock(Clipboard::Text, latin, sizeof(latin));
    EXPECT_EQ(layer.GetClipboardText(100), u"");
    EXPECT_EQ(Pasted(), "8-bit");
    YNativeLayer::Install(nullptr);
}
