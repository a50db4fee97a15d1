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
