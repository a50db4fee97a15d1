/*
 * Carries the toggle's state over to a linked control, once at construction and again after a
 * click.
 */
#include "editors/YEnableCaptionButton.h"

YEnableCaptionButton::YEnableCaptionButton(const YValueBinding<uint8_t>& enabled, YControl* linked, uint8_t mode_,
                                           const YItemContentRef& content)
    : YCaptionButton(YString("Enable"), content, true, enabled), linkedControl(linked), mode(mode_)
{
    // During construction a virtual call reaches this class's version, so an override in a derived
    // class does not run here.
    UpdateLinkedControl();
    OnClick.Subscribe(this, &YEnableCaptionButton::OnSwitched);
}

void YEnableCaptionButton::UpdateLinkedControl()
{
    if (!linkedControl)
        return;
    const bool on = SwitchedState.Get() != 0;
    if (mode == EnableMode)
        linkedControl->SetEnabled(on);
    else
        linkedControl->SetFlag(YControl::Flag::EnabledSubControls, on);
}

void YEnableCaptionButton::OnSwitched(YControlEventArgs&)
{
    UpdateLinkedControl();
    if (linkedControl)
        linkedControl->UpdateLayout();
}
