/*
 * Keeps a guide line at a level setting: Value points at position, which Paint refreshes before
 * the base class draws.
 */
#include "modulation/YLevelMarkerDisplay.h"

YLevelMarkerDisplay::YLevelMarkerDisplay(const char* name, const YNumericParameter& level) : level(level)
{
    SetName(YString::FromUtf8(name));
    SetColorIndex(4);
    Value = &position;
}

void YLevelMarkerDisplay::Paint(const YGraphView& view, YDrawer& drawer)
{
    position = GetPosition();
    YGuideLineLayer::Paint(view, drawer);
}
