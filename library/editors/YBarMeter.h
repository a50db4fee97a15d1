#pragma once

#include "core/YArray.h"
#include "core/YEvent.h"
#include "dsp/YBarMeterInterface.h"
#include "gui/YControl.h"

#include <cstdint>

class YButton;
class YLevelBar;

// A level meter: a faint background bar over the whole value range, then every level
// bar it lists, each read before any is painted. Bars are painted in segments of the
// style's "BarMeterLineSize" (or SegmentSize) with a shade at each segment's end. An
// optional text button beside or below the bar reports its clicks as OnTextClick.
class YBarMeter : public YControl, public YBarMeterInterface
{
public:
    YBarMeter(YControl* parent, const YString& identifier, bool withText, bool textBeside, int32_t font,
              int32_t textWidth, int32_t textHeight);
    ~YBarMeter() override;

    // The bars are not owned; they must live while the meter can paint.
    void AddBar(YLevelBar& bar) { Bars.Add(&bar); }
    // Whether the bar runs from left to right (else from the bottom up) in the area.
    bool IsHorizontal(const YRect& area) const;

    void GetContentExtent(int32_t& contentWidth, int32_t& contentHeight) override;
    void PaintContents(YDrawer& drawer) override;

    void PaintBar(YDrawer& drawer, double from, double to, YColor& colour) override;
    // The style's bar meter colour of this control, else the drawer's colour 1.
    YColor GetBarMeterColor(YDrawer& drawer) override;

    YButton* GetTextControl() const { return textControl; }

    YArray<YLevelBar*> Bars;
    YEvent<YControlPointArgs> OnTextClick;
    double RangeMin = 0.0;
    double RangeMax = 1.0;
    // Segment pitch in style pixels; 0 or less: the style's.
    int32_t SegmentSize = 0;
    // 0: horizontal when wider than high; 1: horizontal; other: vertical.
    int32_t Orientation = 0;

private:
    YButton* textControl = nullptr;
};
