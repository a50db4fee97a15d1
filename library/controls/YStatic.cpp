/*
 * Builds texts that take no focus and pairs a label with a control: both constructors run one
 * shared setup and then fix their own layout ratios, and AttachLabel places the label and its
 * control in the parent's layout.
 */
#include "controls/YStatic.h"

#include "gui/YGridLayout.h"

namespace
{
constexpr int32_t StaticLook = 7;
constexpr uint8_t StaticTextAlpha = 180;

// What statics and labels share: a text that takes no focus and is not repainted for it.
void MakeStatic(YTextControl& control)
{
    control.SetFlag(YControl::Flag::TabStop, false);
    control.SetRepaintOnFocusChange(false);
    control.SetControlType(StaticLook);
    control.SetTextAlpha(StaticTextAlpha);
}
} // namespace

YStatic::YStatic(YControl* parent, const YString& identifier, const YItemContentRef& content, bool stretch)
    : YTextControl(parent, identifier, content)
{
    MakeStatic(*this);
    if (!stretch)
        SetLayoutRatio(0, GetLayoutRatioY());
}

YLabel::YLabel(YControl* parent, const YString& identifier, const YItemContentRef& content)
    : YTextControl(parent, identifier, content)
{
    MakeStatic(*this);
    SetLayoutRatio(0, 0);
    SetLayoutPlacement(1);
}

void YLabel::GetContentExtent(int32_t& contentWidth, int32_t& contentHeight)
{
    YTextControl::GetContentExtent(contentWidth, contentHeight);
    // The gap is added after the base has measured the text: a text 50 wide with a gap of 4 asks
    // for 54.
    contentWidth += GetLook().GetMetric(MetricLabelGap);
}

YLabel* AttachLabel(YControl& parent, const YItemContentRef& content, YControl& control)
{
    YLayout& layout = YGridLayout::GetLastOrNew(parent, 2);
    auto* label = new YLabel(&parent, control.GetIdentifier() + YString("Label"), content);
    label->SetLayoutRatio(0, 0);
    // The label is appended before the control, so it takes the earlier cell.
    layout.Append(*label);
    control.SetLayoutRatio(100, control.GetLayoutRatioY());
    control.SetLinkedControl(label);
    layout.Append(control);
    return label;
}
