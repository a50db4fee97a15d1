/*
 * Presents a parent drawer with its zero point moved to an origin, so that contents can be painted
 * in local coordinates. Destinations of shapes and bitmaps are moved by the origin on the way in,
 * and the clip has it taken off on the way out. Nothing is painted here; the parent does that.
 * Source rectangles, sizes, angles, colours and blend modes pass through unchanged.
 */
#include "graphics/YOffsetDrawer.h"

YOffsetDrawer::YOffsetDrawer(YDrawer* inner, int32_t originX_, int32_t originY_, int32_t fixedWidth_,
                             int32_t fixedHeight_)
{
    // Later calls use the parent without a null check, so inner must not be null and must stay
    // alive while this drawer is used.
    parent = inner;
    originX = originX_;
    originY = originY_;
    fixedWidth = fixedWidth_;
    fixedHeight = fixedHeight_;
}

int32_t YOffsetDrawer::GetWidth()
{
    // A fixed width of 0 means none is set: a parent 200 wide with originX 30 then answers 170,
    // while a fixed width of 50 answers 50.
    return fixedWidth != 0 ? fixedWidth : parent->GetWidth() - originX;
}

int32_t YOffsetDrawer::GetHeight()
{
    // Decided separately from the width, so one side can be fixed while the other follows the
    // parent.
    return fixedHeight != 0 ? fixedHeight : parent->GetHeight() - originY;
}

YRect YOffsetDrawer::GetClipRect()
{
    const YRect clip = parent->GetClipRect();
    // The inverse of the shift in SetClipRect, so a clip read here can be set again later: a
    // parent's left of 40 with originX 30 reads as 10.
    return YRect{clip.left - originX, clip.top - originY, clip.right - originX, clip.bottom - originY};
}

void YOffsetDrawer::SetClipRect(YRect rect)
{
    // No copy of the clip stays here: the change is made on the parent itself, so it also concerns
    // whatever else draws through that parent.
    parent->SetClipRect(Shift(rect));
}

void YOffsetDrawer::PatBlt(YRect dst, const YBitmap& src, YRect srcRect, uint8_t opacity, YBlendMode mode)
{
    // Only the destination moves; srcRect refers to the bitmap, which has no part in the origin.
    parent->PatBlt(Shift(dst), src, srcRect, opacity, mode);
}

void YOffsetDrawer::BitBlt(YRect dst, const YBitmap& src, YPoint srcPos, uint8_t opacity, YBlendMode mode)
{
    parent->BitBlt(Shift(dst), src, srcPos, opacity, mode);
}

void YOffsetDrawer::AlphaMask(YRect dst, const YAlphaMask& mask, YPoint maskPos, YColor colour, YBlendMode mode)
{
    parent->AlphaMask(Shift(dst), mask, maskPos, colour, mode);
}

void YOffsetDrawer::StretchBlt(YRect dst, const YBitmap& src, YRect srcRect, uint8_t opacity, YBlendMode mode)
{
    parent->StretchBlt(Shift(dst), src, srcRect, opacity, mode);
}

void YOffsetDrawer::StretchBlt(YRectF dst, const YBitmap& src, YRect srcRect, uint8_t opacity, YBlendMode mode)
{
    // Added as doubles, which hold an int32 origin exactly, so the fractional edges of dst are not
    // cut to whole pixels.
    const double x = originX, y = originY;
    parent->StretchBlt(YRectF{dst.left + x, dst.top + y, dst.right + x, dst.bottom + y}, src, srcRect, opacity, mode);
}

void YOffsetDrawer::StretchBltH(YRect dst, const YBitmap& src, YRect srcRect, uint8_t opacity, YBlendMode mode)
{
    parent->StretchBltH(Shift(dst), src, srcRect, opacity, mode);
}

void YOffsetDrawer::StretchBltV(YRect dst, const YBitmap& src, YRect srcRect, uint8_t opacity, YBlendMode mode)
{
    parent->StretchBltV(Shift(dst), src, srcRect, opacity, mode);
}

void YOffsetDrawer::RotatedBlt(YRect dst, const YBitmap& src, YRect srcRect, float angle, uint8_t opacity,
                               YBlendMode mode)
{
    parent->RotatedBlt(Shift(dst), src, srcRect, angle, opacity, mode);
}

void YOffsetDrawer::StretchBltArc(YRect dst, const YBitmap& src, YRect srcRect, double angle1, double angle2,
                                  uint8_t opacity, YBlendMode mode)
{
    parent->StretchBltArc(Shift(dst), src, srcRect, angle1, angle2, opacity, mode);
}

void YOffsetDrawer::PaintAlignedText(YFont& font, YRect rect, const YString& text, YTextFlags flags, YColor colour,
                                     YBlendMode mode)
{
    const int32_t x = parent->GetOriginX(), y = parent->GetOriginY();
    parent->PaintAlignedText(font, YRect{rect.left + x, rect.top + y, rect.right + x, rect.bottom + y}, text, flags,
                             colour, mode);
}

void YOffsetDrawer::LineTo(YPoint p, YLinePaint paint)
{
    // The start point is not known here; only the end is shifted.
    parent->LineTo(Shift(p), paint);
}

void YOffsetDrawer::Line(YPoint a, YPoint b, YLinePaint paint)
{
    parent->Line(Shift(a), Shift(b), paint);
}

void YOffsetDrawer::LineToF(YPointF p, YLinePaint paint)
{
    parent->LineToF(Shift(p), paint);
}

void YOffsetDrawer::Line(YPointF a, YPointF b, YLinePaint paint)
{
    parent->Line(Shift(a), Shift(b), paint);
}

void YOffsetDrawer::Rectangle(YRect rect, YColor colour, YBlendMode mode)
{
    parent->Rectangle(Shift(rect), colour, mode);
}

void YOffsetDrawer::FillRectangle(YRect rect, YColor colour, YBlendMode mode)
{
    parent->FillRectangle(Shift(rect), colour, mode);
}

void YOffsetDrawer::FillRectangleGradient(YRect rect, YColor first, YColor second, int32_t direction, YBlendMode mode)
{
    parent->FillRectangleGradient(Shift(rect), first, second, direction, mode);
}

void YOffsetDrawer::RoundRectangle(YRect rect, int32_t radius, YColor colour, YBlendMode mode)
{
    parent->RoundRectangle(Shift(rect), radius, colour, mode);
}

void YOffsetDrawer::FillRoundRectangle(YRect rect, int32_t radius, YColor colour, YBlendMode mode)
{
    parent->FillRoundRectangle(Shift(rect), radius, colour, mode);
}

void YOffsetDrawer::Circle(YPoint centre, int32_t radius, YColor colour, YBlendMode mode)
{
    // The radius is a length, not a position, so it stays as given.
    parent->Circle(Shift(centre), radius, colour, mode);
}

void YOffsetDrawer::FillCircle(YPoint centre, int32_t radius, YColor colour, YBlendMode mode)
{
    parent->FillCircle(Shift(centre), radius, colour, mode);
}

void YOffsetDrawer::FillTriangle(YPoint a, YPoint b, YPoint c, YColor colour, YBlendMode mode)
{
    parent->FillTriangle(Shift(a), Shift(b), Shift(c), colour, mode);
}

void YOffsetDrawer::PolyLine(const YInlineArray32& points, YLinePaint paint, YPoint offset)
{
    // The vertices stay untouched; shifting the one offset moves the whole line without copying
    // the array.
    parent->PolyLine(points, paint, Shift(offset));
}

void YOffsetDrawer::PolyLineF(const YPointArray& points, YLinePaint paint, YPoint offset)
{
    parent->PolyLineF(points, paint, Shift(offset));
}

void YOffsetDrawer::FillPolygon(const YInlineArray32& points, YColor colour, YBlendMode mode, YPoint offset)
{
    parent->FillPolygon(points, colour, mode, Shift(offset));
}

void YOffsetDrawer::FillPolygon(const YPointArray& points, YColor colour, YBlendMode mode, YPoint offset)
{
    parent->FillPolygon(points, colour, mode, Shift(offset));
}

void YOffsetDrawer::PaintHorizontalPolyLine(const YPointArray& points, YLinePaint paint, YPoint offset)
{
    parent->PaintHorizontalPolyLine(points, paint, Shift(offset));
}

void YOffsetDrawer::PaintHorizontalGraph(YPointArray& points, int32_t baseline, const YColorSource& colours,
                                         YBlendMode mode, YPoint offset)
{
    // The points are not const, so the parent may change the caller's array. The baseline goes on
    // unshifted, like the points; only the offset takes in the origin.
    parent->PaintHorizontalGraph(points, baseline, colours, mode, Shift(offset));
}

void YOffsetDrawer::PaintHorizontalIntervalGraph(YPointArray& upper, const YPointArray& lower, YColor colour,
                                                 YBlendMode mode, YPoint offset)
{
    // Both curves share the one offset, so the distance between them is unaffected by the origin.
    // The parent may change upper, but lower is const.
    parent->PaintHorizontalIntervalGraph(upper, lower, colour, mode, Shift(offset));
}

void YOffsetDrawer::SetPixel(YPoint p, YColor colour)
{
    parent->SetPixel(Shift(p), colour);
}
