/*
 * Draws a level meter as a faint background bar with the enabled level bars over it, and can place
 * a clickable text beside or below them. PaintContents drives the work: it sends the whole range
 * through PaintBar for the background, then has the bars update and paint themselves, handing each
 * the meter. PaintBar maps a span of values between RangeMin and RangeMax to whole segments along
 * the longer or chosen axis, drawn solid, as lines or as shaded blocks depending on the segment
 * size.
 */
#include "editors/YBarMeter.h"

#include "controls/YButton.h"
#include "dsp/YLevelBarColors.h"
#include "graphics/YDrawer.h"
#include "graphics/YItemContent.h"
#include "gui/YLinearLayout.h"
#include "styles/YStyle.h"
#include "styles/YStyleMetrics.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int32_t NoBackgroundLook = 1;

// ((alpha + 1) x amount) >> 8.
void ScaleAlpha(YColor& colour, int32_t amount)
{
    // The + 1 lets an amount of 255 leave alpha unchanged: 256 * 255 >> 8 is 255 again.
    colour.SetAlpha(uint8_t(((colour.GetAlpha() + 1) * amount) >> 8));
}

// The shade of a segment's far end: darker for a bright colour, lighter for a dark one.
YColor SegmentShade(YColor colour)
{
    const int32_t m = std::max({colour.GetRed(), colour.GetGreen(), colour.GetBlue()});
    // Black has no channel to scale, and m = 0 would divide by zero below.
    if (m == 0)
        return YColor::FromRGBA(32, 32, 32, colour.GetAlpha());
    // The brightest channel moves by 32 and the others keep their ratio to it: (200, 100, 50)
    // gives k = 168 and becomes (168, 84, 42).
    const int32_t k = m >= 128 ? m - 32 : m + 32;
    const auto channel = [&](int32_t c) { return uint8_t(c * k / m); };
    return YColor::FromRGBA(channel(colour.GetRed()), channel(colour.GetGreen()), channel(colour.GetBlue()),
                            colour.GetAlpha());
}
} // namespace

YBarMeter::YBarMeter(YControl* parent, const YString& identifier, bool withText, bool textBeside, int32_t font,
                     int32_t textWidth, int32_t textHeight)
    : YControl(parent, identifier)
{
    SetControlType(NoBackgroundLook);
    SetFlag(Flag::TabStop, false);
    if (!withText)
        return;
    textControl = new YButton(this, YString::Literal("text"), YItemContentRef::MakeText(YString::Literal(" ")));
    textControl->SetShowBackground(false);
    textControl->SetFont(font);
    textControl->SetLayoutRatio(0, 0);
    if (textBeside)
        textControl->SetMinClientSize(textWidth, textControl->GetMinClientHeight());
    else
        textControl->SetMinClientSize(textControl->GetMinClientWidth(), textHeight);
    YLayout::Create<YSideLayout>(*this, int32_t(textBeside ? YSideLayout::Right : YSideLayout::Bottom))
        .Append(*textControl);
    textControl->OnClick.Subscribe(&OnTextClick, &YEvent<YControlPointArgs>::ForwardEventArgument);
}

YBarMeter::~YBarMeter() = default;

bool YBarMeter::IsHorizontal(const YRect& area) const
{
    // With Orientation 0 the shape decides, and a square area counts as vertical.
    return Orientation == 1 || (Orientation == 0 && area.bottom - area.top + 1 < area.right - area.left + 1);
}

void YBarMeter::GetContentExtent(int32_t& contentWidth, int32_t& contentHeight)
{
    contentWidth = 10;
    contentHeight = 10;
}

YColor YBarMeter::GetBarMeterColor(YDrawer& drawer)
{
    if (auto* style = dynamic_cast<YStyle*>(&GetLook()))
        return style->GetBarMeterColor(*this);
    return drawer.GetStdColor(1);
}

void YBarMeter::PaintContents(YDrawer& drawer)
{
    YColor background = drawer.GetStdColor(1);
    const int32_t b = drawer.GetMetric(YStyleMetrics::BarMeterBackgroundAlpha);
    ScaleAlpha(background, b > 0 ? b % 256 : 32);
    PaintBar(drawer, RangeMin, RangeMax, background);
    // Every enabled bar is updated before the first one paints, so none is drawn while another
    // still holds its old state.
    for (YLevelBar* bar : Bars)
        if (bar->Enabled)
            bar->Update();
    for (YLevelBar* bar : Bars)
        if (bar->Enabled)
            bar->Paint(*this, drawer);
}

// The colour is the caller's own and comes back with its alpha scaled, so passing the same
// variable twice can fade it further.
void YBarMeter::PaintBar(YDrawer& drawer, double from, double to, YColor& colour)
{
    if (from > to - 1e-6)
        return;
    const double range = RangeMax - RangeMin;
    double f = (from - RangeMin) / range;
    double t = (to - RangeMin) / range;
    // Spans wholly outside the range must go before the clamp, which would pull them to an end and
    // still draw a segment there. The negated tests also turn away NaN from an empty range.
    if (!(f - 1e-10 <= 1) || !(t > 1e-10))
        return;
    f = std::clamp(f, 0.0, 1.0);
    t = std::clamp(t, 0.0, 1.0);
    const YRect area = GetClientRect();
    int32_t s = SegmentSize;
    if (s <= 0)
        s = std::max(drawer.GetMetric(YStyleMetrics::BarMeterLineSize), 1);
    // The pitch p is a segment plus its gap in pixels; sizes below 2 are not scaled and give a
    // solid bar.
    const int32_t p = s < 2 ? 1 : std::max(1, drawer.ScaleY(s));
    const int32_t a = drawer.GetMetric(YStyleMetrics::BarMeterAlpha);
    if (a > 0)
        ScaleAlpha(colour, a % 256);
    else if (p == 1)
        ScaleAlpha(colour, 200);
    const YColor shade = SegmentShade(colour);
    constexpr YBlendMode blend = YBlendMode::AlphaBlend;
    if (IsHorizontal(area))
    {
        // Ends snap to whole segments: 100 pixels at p = 4 make n = 25, so t = 0.5 rounds 12.5 to
        // the even 12 and ends at offset 48.
        const int32_t n = (area.right - area.left) / p;
        const int32_t i0 = int32_t(std::rint(f * n)), i1 = int32_t(std::rint(t * n));
        const int32_t x0 = area.left + p * i0, x1 = area.left + p * i1;
        if (x1 - x0 > 9999 || (p >= 2 && i0 > i1))
            return;
        if (p == 1)
            drawer.FillRectangle(YRect{x0, area.top, x1, area.bottom}, colour, blend);
        else if (p == 2)
            for (int32_t x = x0; x <= x1; x += 2)
                drawer.FillRectangle(YRect{x, std::min(area.top, area.bottom), x, std::max(area.top, area.bottom)},
                                     colour, blend);
        else
            for (int32_t x = x0; x <= x1; x += p)
                drawer.FillRectangleGradient(YRect{x, area.top, x + p - 2, area.bottom}, colour, shade, 1, blend);
        return;
    }
    const int32_t n = (area.bottom - area.top) / p;
    const int32_t i0 = int32_t(std::rint(f * n)), i1 = int32_t(std::rint(t * n));
    // Pixel rows grow downwards, so values rise from area.bottom and yTo is the upper end. The
    // distance is a multiple of p, so the loops land exactly on yFrom.
    const int32_t yFrom = area.bottom - p * i0, yTo = area.bottom - p * i1;
    if (yFrom - yTo > 9999 || (p >= 2 && i0 > i1))
        return;
    const int32_t left = std::min(area.left, area.right), right = std::max(area.left, area.right);
    if (p == 1)
        drawer.FillRectangle(YRect{area.left, yTo, area.right, yFrom}, colour, blend);
    else if (p == 2)
        for (int32_t y = yTo; y <= yFrom; y += 2)
            drawer.FillRectangle(YRect{left, y, right, y}, colour, blend);
    else if (p == 4)
        for (int32_t y = yTo; y <= yFrom; y += 4)
        {
            // Here y is the segment's lowest row: three rows are filled upwards from it, and the
            // fourth stays free as the gap.
            drawer.FillRectangle(YRect{left, y - 2, right, y - 2}, shade, blend);
            drawer.FillRectangle(YRect{left, y - 1, right, y - 1}, colour, blend);
            drawer.FillRectangle(YRect{left, y, right, y}, shade, blend);
        }
    else
        for (int32_t y = yTo; y <= yFrom; y += p)
            drawer.FillRectangleGradient(YRect{area.left, y - p + 2, area.right, y}, colour, shade, 2, blend);
}
