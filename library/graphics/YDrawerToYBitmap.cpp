#include "graphics/YDrawerToYBitmap.h"

#include "graphics/YBitmap.h"
#include "graphics/YDrawingGuard.h"
#include "graphics/YFont.h"

#include <cmath>

// The per-mode routines of the blits, masks, text, lines, rectangles, polygons, rounded
// rectangles and circles come with the rasteriser; until a family is there its routine
// for every mode draws nothing, and the operation keeps its guard and mode switch.
namespace
{
constexpr auto NoRoutineYet = [](auto) {};

int32_t RoundHalfToEven(double value)
{
    return int32_t(std::nearbyint(value));
}
} // namespace

YDrawerToYBitmap::YDrawerToYBitmap(YBitmap* target_, YControl* control, YStyle* style)
    : target(target_), styleQueries(control, style)
{
    shadowAlpha = styleQueries.GetTextShadowAlpha();
}

int32_t YDrawerToYBitmap::GetWidth()
{
    return target->GetWidth();
}

int32_t YDrawerToYBitmap::GetHeight()
{
    return target->GetHeight();
}

YRect YDrawerToYBitmap::GetClipRect()
{
    return target->GetClip();
}

void YDrawerToYBitmap::SetClipRect(YRect rect)
{
    target->SetClipRect(rect);
}

void YDrawerToYBitmap::PatBlt(YRect /*dst*/, const YBitmap& src, YRect /*srcRect*/, uint8_t /*opacity*/,
                              YBlendMode mode)
{
    if (src.GetWidth() <= 0 || src.GetHeight() <= 0)
        return;
    DrawGuarded("YDrawerToYBitmap::PatBlt", mode, NoRoutineYet);
}

void YDrawerToYBitmap::BitBlt(YRect /*dst*/, const YBitmap& /*src*/, YPoint /*srcPos*/, uint8_t /*opacity*/,
                              YBlendMode mode)
{
    DrawGuarded("YDrawerToYBitmap::BitBlt", mode, NoRoutineYet);
}

void YDrawerToYBitmap::AlphaMask(YRect /*dst*/, const YAlphaMask& /*mask*/, YPoint /*maskPos*/, YColor /*colour*/,
                                 YBlendMode mode)
{
    DrawGuarded("YDrawerToYBitmap::AlphaMask", mode, NoRoutineYet);
}

void YDrawerToYBitmap::StretchBlt(YRect /*dst*/, const YBitmap& /*src*/, YRect /*srcRect*/, uint8_t /*opacity*/,
                                  YBlendMode mode)
{
    DrawGuarded("YDrawerToYBitmap::StretchBlt", mode, NoRoutineYet);
}

void YDrawerToYBitmap::StretchBlt(YRectF dst, const YBitmap& src, YRect srcRect, uint8_t opacity, YBlendMode mode)
{
    StretchBlt(YRect{RoundHalfToEven(dst.left), RoundHalfToEven(dst.top), RoundHalfToEven(dst.right),
                     RoundHalfToEven(dst.bottom)},
               src, srcRect, opacity, mode);
}

void YDrawerToYBitmap::StretchBltH(YRect /*dst*/, const YBitmap& /*src*/, YRect /*srcRect*/, uint8_t /*opacity*/,
                                   YBlendMode mode)
{
    DrawGuarded("YDrawerToYBitmap::StretchBltH", mode, NoRoutineYet);
}

void YDrawerToYBitmap::StretchBltV(YRect /*dst*/, const YBitmap& /*src*/, YRect /*srcRect*/, uint8_t /*opacity*/,
                                   YBlendMode mode)
{
    DrawGuarded("YDrawerToYBitmap::StretchBltV", mode, NoRoutineYet);
}

void YDrawerToYBitmap::RotatedBlt(YRect /*dst*/, const YBitmap& /*src*/, YRect /*srcRect*/, float /*angle*/,
                                  uint8_t /*opacity*/, YBlendMode mode)
{
    DrawGuarded("YDrawerToYBitmap::RotatedBlt", mode, NoRoutineYet);
}

void YDrawerToYBitmap::StretchBltArc(YRect /*dst*/, const YBitmap& /*src*/, YRect /*srcRect*/, double /*angle1*/,
                                     double /*angle2*/, uint8_t /*opacity*/, YBlendMode mode)
{
    DrawGuarded("YDrawerToYBitmap::StretchBltArc", mode, NoRoutineYet);
}

void YDrawerToYBitmap::PaintAlignedText(YFont& font, YRect /*rect*/, const YString& /*text*/, YTextFlags /*flags*/,
                                        YColor /*colour*/, YBlendMode mode)
{
    if (!font.HasFace())
        return;
    DrawGuarded("YDrawerToYBitmap::AlignedTextOut", mode, NoRoutineYet);
}

void YDrawerToYBitmap::LineTo(YPoint /*p*/, YLinePaint paint)
{
    DrawGuarded("YDrawerToYBitmap::LineTo", YBlendMode(paint.mode), NoRoutineYet);
}

void YDrawerToYBitmap::Line(YPoint /*a*/, YPoint /*b*/, YLinePaint paint)
{
    DrawGuarded("YDrawerToYBitmap::Line", YBlendMode(paint.mode), NoRoutineYet);
}

void YDrawerToYBitmap::LineToF(YPointF /*p*/, YLinePaint paint)
{
    DrawGuarded("YDrawerToYBitmap::LineToF", YBlendMode(paint.mode), NoRoutineYet);
}

void YDrawerToYBitmap::Line(YPointF /*a*/, YPointF /*b*/, YLinePaint paint)
{
    DrawGuarded("YDrawerToYBitmap::Line", YBlendMode(paint.mode), NoRoutineYet);
}

void YDrawerToYBitmap::Rectangle(YRect /*rect*/, YColor /*colour*/, YBlendMode mode)
{
    DrawGuarded("YDrawerToYBitmap::Rectangle", mode, NoRoutineYet);
}

void YDrawerToYBitmap::FillRectangle(YRect /*rect*/, YColor /*colour*/, YBlendMode mode)
{
    DrawGuarded("YDrawerToYBitmap::FillRectangle", mode, NoRoutineYet);
}

void YDrawerToYBitmap::FillRectangleGradient(YRect rect, YColor first, YColor second, int32_t direction,
                                             YBlendMode mode)
{
    // One routine for every mode: the fill rectangles it draws switch on the mode.
    RunGuarded("YDrawerToYBitmap::FillRectangleGradient",
               [&] { PaintRectangleGradient(rect, first, second, direction, mode); });
}

void YDrawerToYBitmap::RoundRectangle(YRect /*rect*/, int32_t /*radius*/, YColor /*colour*/, YBlendMode mode)
{
    DrawGuarded("YDrawerToYBitmap::RoundRectangle", mode, NoRoutineYet);
}

void YDrawerToYBitmap::FillRoundRectangle(YRect /*rect*/, int32_t /*radius*/, YColor /*colour*/, YBlendMode mode)
{
    DrawGuarded("YDrawerToYBitmap::FillRoundRectangle", mode, NoRoutineYet);
}

void YDrawerToYBitmap::Circle(YPoint /*centre*/, int32_t /*radius*/, YColor /*colour*/, YBlendMode mode)
{
    DrawGuarded("YDrawerToYBitmap::Circle", mode, NoRoutineYet);
}

void YDrawerToYBitmap::FillCircle(YPoint /*centre*/, int32_t /*radius*/, YColor /*colour*/, YBlendMode mode)
{
    DrawGuarded("YDrawerToYBitmap::FillCircle", mode, NoRoutineYet);
}

void YDrawerToYBitmap::FillTriangle(YPoint /*a*/, YPoint /*b*/, YPoint /*c*/, YColor /*colour*/, YBlendMode mode)
{
    DrawGuarded("YDrawerToYBitmap::FillTriangle", mode, NoRoutineYet);
}

void YDrawerToYBitmap::PolyLine(const YInlineArray32& /*points*/, YLinePaint paint, YPoint /*offset*/)
{
    DrawGuarded("YDrawerToYBitmap::PolyLine", YBlendMode(paint.mode), NoRoutineYet);
}

void YDrawerToYBitmap::PolyLineF(const YPointArray& /*points*/, YLinePaint paint, YPoint /*offset*/)
{
    DrawGuarded("YDrawerToYBitmap::PolyLine", YBlendMode(paint.mode), NoRoutineYet);
}

void YDrawerToYBitmap::FillPolygon(const YInlineArray32& /*points*/, YColor /*colour*/, YBlendMode mode,
                                   YPoint /*offset*/)
{
    DrawGuarded("YDrawerToYBitmap::FillPolygon", mode, NoRoutineYet);
}

void YDrawerToYBitmap::FillPolygon(const YPointArray& /*points*/, YColor /*colour*/, YBlendMode mode,
                                   YPoint /*offset*/)
{
    DrawGuarded("YDrawerToYBitmap::FillPolygon", mode, NoRoutineYet);
}

void YDrawerToYBitmap::PaintHorizontalPolyLine(const YPointArray& points, YLinePaint paint, YPoint offset)
{
    PolyLineF(points, paint, offset);
}

void YDrawerToYBitmap::PaintHorizontalGraph(YPointArray& /*points*/, int32_t /*baseline*/,
                                            YGraphColorSource& /*colours*/, YBlendMode mode, YPoint /*offset*/)
{
    DrawGuarded("YDrawerToYBitmap::PaintHorizontalGraph", mode, NoRoutineYet);
}

void YDrawerToYBitmap::PaintHorizontalIntervalGraph(YPointArray& /*upper*/, const YPointArray& /*lower*/,
                                                    YColor /*colour*/, YBlendMode mode, YPoint /*offset*/)
{
    DrawGuarded("YDrawerToYBitmap::PaintHorizontalIntervalGraph", mode, NoRoutineYet);
}

void YDrawerToYBitmap::SetPixel(YPoint p, YColor colour)
{
    const YRect& clip = target->GetClip();
    if (p.x < clip.left || p.x > clip.right || p.y < clip.top || p.y > clip.bottom)
        return;
    if (YColor* pixels = target->GetPixels())
        pixels[int64_t(p.y) * target->GetWidth() + p.x] = colour;
}
