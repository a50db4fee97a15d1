/*
 * Builds dialog buttons and places them through the control's list of layouts. The helpers all end
 * in AddButton, which appends to whichever layout is last, so the bottom row has to be created
 * before its buttons and may move to the front only after the last of them is added.
 */
#include "controls/YDialogButtons.h"

#include "controls/YButton.h"
#include "gui/YControl.h"
#include "gui/YLayout.h"
#include "gui/YLinearLayout.h"

namespace
{
// A modal button whose caption the given content replaces when it shows something.
YButton* AddReplaceableButton(YControl& control, const char* text, int32_t modalValue, bool isDefault,
                              const YItemContentRef& content)
{
    YButton* button = AddModalButton(control, YString(text), modalValue, isDefault);
    if (content.ShowsSomething())
        button->ReplaceContent(content);
    return button;
}

// A row along the bottom edge as the control's last layout, where the buttons go.
void AddBottomRow(YControl& control)
{
    YLayout::Create<YSideLayout>(control, int32_t(YSideLayout::Bottom));
}
} // namespace

YButton* AddButton(YControl& control, const YItemContentRef& caption, int32_t modalValue, bool isDefault)
{
    auto* button = new YButton(&control, YString(), caption);
    button->SetMinClientSize(button->GetMinClientWidth(), YButton::DialogMinHeight);
    button->SetModalValue(modalValue);
    if (isDefault)
        button->SetDefault();
    // A control without layouts has no last one to index; the button is then made but put in no
    // layout.
    if (!control.GetLayouts().IsEmpty())
        control.GetLayouts()[control.GetLayouts().GetCount() - 1]->Append(*button);
    return button;
}

YButton* AddModalButton(YControl& control, const YString& text, int32_t modalValue, bool isDefault)
{
    return AddButton(control, YItemContentRef::MakeText(text), modalValue, isDefault);
}

YButton* AddOkCancelButtons(YControl& control, YDefaultChoice defaultChoice, YButton** ok,
                            const YItemContentRef& okContent, const YItemContentRef& cancelContent)
{
    AddBottomRow(control);
    YButton* okButton = AddReplaceableButton(control, "Ok", 1, defaultChoice == YDefaultChoice::Ok, okContent);
    if (ok)
        *ok = okButton;
    YButton* cancel =
        AddReplaceableButton(control, "Cancel", 2, defaultChoice == YDefaultChoice::Cancel, cancelContent);
    // Both buttons are in the row by now. Moved any earlier, the row would no longer be last in a
    // control with other layouts, and AddButton would put "Cancel" into one of those.
    control.MoveLastLayoutToFront();
    return cancel;
}

YButton* AddCloseButton(YControl& control, const YItemContentRef& content)
{
    AddBottomRow(control);
    YButton* close = AddReplaceableButton(control, "Close", 1, true, content);
    control.MoveLastLayoutToFront();
    return close;
}
