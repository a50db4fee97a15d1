/*
 * Lets callers that hold plain control interfaces create, place and update level displays on the
 * window layer. Each call takes the window control out of the interface with GetControl and works
 * on that. Where behaviour depends on the concrete type, a dynamic_cast decides, and a control of
 * another type is left as it is.
 */
#include "editors/YWindowMeterControls.h"

#include "controls/YButton.h"
#include "controls/YTextControl.h"
#include "editors/YBarMeter.h"
#include "editors/YLevelDisplayPanel.h"
#include "graphics/YItemContent.h"
#include "graphics/YStyleInterface.h"
#include "gui/YLayout.h"
#include "platform/YLibraryObject.h"

namespace
{
constexpr YTextFlags CentredText = 24;
} // namespace

YWindowMeterControls& YWindowMeterControls::Get()
{
    // Made on first use, freed at the library's end.
    static constinit YLibraryObject<YWindowMeterControls> controls;
    return controls.Get();
}

YControlInterface* YWindowMeterControls::CreateLevelPanel(YLevelDisplay& display, YControlInterface& parent)
{
    auto* panel = new YLevelDisplayPanel(parent.GetControl(), display);
    panel->BuildPanel();
    return panel;
}

void YWindowMeterControls::AppendToPanel(YControlInterface& parent, YControlInterface& control)
{
    YControl& owner = *parent.GetControl();
    if (owner.GetLayouts().IsEmpty())
        return;
    // The empty check above keeps this index from becoming -1.
    YLayout& layout = *owner.GetLayouts()[owner.GetLayouts().GetCount() - 1];
    layout.Append(*control.GetControl());
    // The spacer has no minimum width and a ratio of 0 on both axes, but keeps its own minimum
    // height.
    auto* spacer = new YControl(&owner, YString());
    spacer->SetControlType(0);
    spacer->SetMinimumSize(0, spacer->GetMinHeight());
    spacer->SetLayoutRatio(0, 0);
    layout.Append(*spacer);
}

void YWindowMeterControls::ReleaseControl(YControlInterface& control)
{
    // The control is not deleted here; a panel is told to forget, and other controls are left
    // alone.
    if (auto* panel = dynamic_cast<YLevelDisplayPanel*>(control.GetControl()))
        panel->Forget();
}

bool YWindowMeterControls::IsShownWithExtent(YControlInterface& control)
{
    const YControl& view = *control.GetControl();
    int32_t width = 0, height = 0;
    view.GetCollapseAwareSize(width, height);
    return width >= 1 && height >= 1 && view.IsShown();
}

void YWindowMeterControls::SetLayoutRatio(YControlInterface& control, bool vertical, int32_t ratio)
{
    YControl& target = *control.GetControl();
    // The setter takes both ratios, so the one for the other axis is read back and passed on
    // unchanged.
    if (vertical)
        target.SetLayoutRatio(target.GetLayoutRatioX(), ratio);
    else
        target.SetLayoutRatio(ratio, target.GetLayoutRatioY());
}

void YWindowMeterControls::SetValueText(YControlInterface& control, const YString& text)
{
    YControl* target = control.GetControl();
    // A bar meter shows its value in an inner text control, so the text is redirected there. A
    // null target fails the next cast and nothing is set.
    if (auto* meter = dynamic_cast<YBarMeter*>(target))
        target = meter->GetTextControl();
    if (auto* textControl = dynamic_cast<YTextControl*>(target))
        textControl->SetContent(YItemContentRef::MakeText(text, CentredText));
}

YColor YWindowMeterControls::GetStyleColor(YControlInterface& control)
{
    YControl& target = *control.GetControl();
    uint8_t state = 0;
    target.GetDrawState(state);
    return target.GetLook().GetStdColor(1, &target, state);
}
