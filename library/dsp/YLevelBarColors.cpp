#include "dsp/YLevelBarColors.h"

#include "dsp/YBarMeterInterface.h"
#include "graphics/YDrawer.h"

#include <algorithm>

YColor YLevelBar::GetZoneColor(YBarMeterInterface& meter, YDrawer& drawer, int32_t index, YColor overrideColor)
{
    const YColor base = index == 1 ? meter.GetBarMeterColor(drawer) : drawer.GetStdColor(index);
    if (overrideColor.GetAlpha() == 0)
        return base;
    YColor colour = overrideColor;
    colour.SetAlpha(uint8_t((base.GetAlpha() * (overrideColor.GetAlpha() + 1)) >> 8));
    return colour;
}

void YLevelBarColors::Paint(YBarMeterInterface& meter, YDrawer& drawer)
{
    YColor first = GetZoneColor(meter, drawer, ColorIndex1, OverrideColor1);
    meter.PaintBar(drawer, Low, std::min(Threshold, High), first);
    if (High <= Threshold)
        return;
    YColor second = GetZoneColor(meter, drawer, ColorIndex2, OverrideColor2);
    meter.PaintBar(drawer, std::max(Low, Threshold), High, second);
}

void YLevelBarColors3::Paint(YBarMeterInterface& meter, YDrawer& drawer)
{
    YColor first = GetZoneColor(meter, drawer, ColorIndex1, OverrideColor1);
    meter.PaintBar(drawer, Low, std::min(Threshold1, High), first);
    if (High > Threshold1)
    {
        YColor second = GetZoneColor(meter, drawer, ColorIndex2, OverrideColor2);
        meter.PaintBar(drawer, std::max(Low, Threshold1), std::min(High, Threshold2), second);
    }
    if (High > Threshold2)
    {
        YColor third = GetZoneColor(meter, drawer, ColorIndex3, OverrideColor3);
        meter.PaintBar(drawer, std::max(Low, Threshold2), High, third);
    }
}
