#pragma once

#include "controls/YTextControl.h"

// A text that only shows: no tab stop, no repaint on focus changes, the "static" look and
// a softened text (alpha 180). Without stretch it keeps its content's width in a layout.
class YStatic : public YTextControl
{
public:
    YStatic(YControl* parent, const YString& identifier, const YItemContentRef& content, bool stretch);
};

// The label beside another control: a static that keeps its size and sits at the left of
// its cell, with the style's label gap (metric 7) added to its width.
class YLabel : public YTextControl
{
public:
    static constexpr int32_t MetricLabelGap = 7;

    YLabel(YControl* parent, const YString& identifier, const YItemContentRef& content);

    void GetContentExtent(int32_t& contentWidth, int32_t& contentHeight) override;
};

// Puts a label with the content in front of a control that is in no layout yet, in the
// parent's last layout (a new two-column grid when it has none): the label "<identifier>
// Label" keeps its size, the control stretches, and the label follows the control's
// enabled and visible states. Returns the label.
YLabel* AttachLabel(YControl& parent, const YItemContentRef& content, YControl& control);
