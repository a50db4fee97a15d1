/*
 * Masks the edit's text from construction on and lets a Show button bound to the shown field
 * switch the mask off and on.
 */
#include "controls/YPasswordEdit.h"

#include "controls/YButton.h"
#include "gui/YLinearLayout.h"

namespace
{
constexpr YTextFlags ShowCaptionFlags = YTextFlags(TextVCenter | TextSingleLine);
} // namespace

YPasswordEdit::YPasswordEdit(YControl* parent, const YString& identifier, const YString& text, bool keyboardButton)
    : YEdit(parent, identifier, text, keyboardButton)
{
    SetMaskCharacter(Mask);
    showButton = new YButton(this, YString("Show"), YItemContentRef::MakeText(YString("Show"), ShowCaptionFlags), &shown);
    YLayout::Create<YSideLayout>(*this, YSideLayout::Right).Append(*showButton);
    showButton->OnClick.Subscribe(this, &YPasswordEdit::OnShowChanged);
}

bool YPasswordEdit::StoreState(YDataNode& node)
{
    // Calls YControl directly, past YEdit, so nothing YEdit would store, the text included,
    // reaches the node.
    return YControl::StoreState(node);
}

void YPasswordEdit::OnShowChanged(YControlPointArgs& /*args*/)
{
    // Character 0 turns masking off.
    SetMaskCharacter(shown ? char16_t(0) : Mask);
}
