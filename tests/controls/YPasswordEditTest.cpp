#include "controls/YPasswordEdit.h"

#include "controls/YButton.h"
#include "core/YClipboard.h"
#include "data/YDataNode.h"
#include "platform/YSystemClipboard.h"

#include "EditTestSupport.h"

#include <gtest/gtest.h>

namespace
{
constexpr YColor Background{0xFFF0F0F0};

struct PasswordEdit : EditFixture
{
    PasswordEdit() { YSystemClipboard::Empty(); }
    ~PasswordEdit() override { YSystemClipboard::Empty(); }

    // The text area's pixels as the edit paints them.
    YBitmap PaintedText(YEdit& edit)
    {
        YBitmap whole(edit.GetWidth(), edit.GetHeight());
        whole.Fill(Background);
        PaintControlInto(edit, style, whole);
        const YRect area = edit.GetControlRect();
        YBitmap part(area.GetWidth(), area.GetHeight());
        for (int32_t y = 0; y < part.GetHeight(); ++y)
            for (int32_t x = 0; x < part.GetWidth(); ++x)
                part.GetPixels()[size_t(y) * size_t(part.GetWidth()) + size_t(x)] =
                    whole.GetPixel(area.left + x, area.top + y);
        return part;
    }
    // A plain edit of the text, with a text area as wide as the edit's.
    YBitmap PlainText(const char16_t* text, const YEdit& like)
    {
        YEdit& plain = Make(text);
        Place(plain, like.GetControlRect().GetWidth(), like.GetHeight());
        return PaintedText(plain);
    }
};
} // namespace

// A password edit of the text abc paints three '#'; the Show switch paints the text at
// the next repaint and '#' again when it is switched off.
TEST_F(PasswordEdit, TheTextPaintsAsHashes)
{
    auto& edit = Make<YPasswordEdit>(u"abc", false, 220, 24);
    ASSERT_NE(edit.GetShowButton(), nullptr);
    ASSERT_GT(edit.GetControlRect().GetWidth(), 0);
    EXPECT_LT(edit.GetControlRect().right, 219) << "the Show button takes the right edge";
    EXPECT_EQ(edit.GetDisplayText().ToUtf8(), "###");
    EXPECT_EQ(FirstDifference(PaintedText(edit), PlainText(u"###", edit)), "");

    // The button writes the bound switch on a click, then OnShowChanged runs.
    YControlPointArgs click;
    click.Control = edit.GetShowButton();
    edit.GetShowButton()->SetSwitched(true);
    EXPECT_TRUE(edit.IsShown());
    edit.GetShowButton()->OnClick.ExecuteImmediately(click);
    EXPECT_EQ(FirstDifference(PaintedText(edit), PlainText(u"abc", edit)), "");
    edit.GetShowButton()->SetSwitched(false);
    edit.GetShowButton()->OnClick.ExecuteImmediately(click);
    EXPECT_EQ(FirstDifference(PaintedText(edit), PlainText(u"###", edit)), "");
}

// The password stays in the edit: no text in its stored state, no Copy or Cut while it
// is masked (Ctrl+C copies nothing), Paste and typing work on the real text.
TEST_F(PasswordEdit, TheMaskedPasswordNeverLeavesTheEdit)
{
    auto& edit = Make<YPasswordEdit>(u"secret", false, 220, 24);
    YDataNode stored(YString("Password"));
    edit.StoreState(stored);
    EXPECT_FALSE(stored.HasAttribute(YHashedString::Constant("text")));

    YClipboard::SetText(YString("before"));
    edit.SetSelection(0, 6);
    EXPECT_FALSE(edit.CanCopy());
    Key(edit, 'C', YControl::ModifierCtrl);
    EXPECT_FALSE(edit.Copy());
    edit.ExecuteMenuCommand(YEdit::CutCommand);
    EXPECT_EQ(TextOf(edit), "secret");
    EXPECT_EQ(YClipboard::GetText().ToUtf8(), "before");

    edit.SetCaretPos(6);
    edit.SetSelection(6, -1);
    Type(edit, u"!");
    EXPECT_EQ(TextOf(edit), "secret!");
    EXPECT_EQ(edit.GetDisplayText().ToUtf8(), "#######");

    edit.GetShowButton()->SetSwitched(true);
    YControlPointArgs click;
    edit.GetShowButton()->OnClick.ExecuteImmediately(click);
    EXPECT_TRUE(edit.CanCopy()) << "shown, the text may be copied";
}
