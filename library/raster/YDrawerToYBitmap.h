#pragma once

#include "graphics/YDrawer.h"
#include "graphics/YDrawerStyleContext.h"

class YControlInterface;
class YStyleInterface;

// The software drawer: draws into a target bitmap, and answers the style queries itself
// for the control it paints. Made on the stack for one paint or measurement; owns
// nothing. Its clip rectangle is the target's, so a clip set through it stays on the
// bitmap. A drawer without a target serves only the style queries and the draw state.
//
// Every drawing operation runs inside one guard (a YException is dropped, any other
// failure is logged as "SYSTEM EXCEPTION! YDrawerToYBitmap::<operation>") and picks,
// once per call, the routine of its blend mode (SwitchBlendMode); None and modes outside
// 1..26 draw nothing.
class YDrawerToYBitmap : public YDrawer
{
public:
    YDrawerToYBitmap(YBitmap* target, YControlInterface* control, YStyleInterface* style);

    YBitmap* GetTarget() const { return target; }
    int32_t GetStripCount() const { return stripCount; }

    int32_t GetWidth() override;
    int32_t GetHeight() override;
    YAlphaMask* GetStdBitmap(int32_t index) override { return styleQueries.GetStdBitmap(index); }
    YBitmap* GetStyleBitmap(int32_t index) override { return styleQueries.GetStyleBitmap(index); }
    YFont* GetStdFont(int32_t index) override { return styleQueries.GetStdFont(index); }
    YColor GetStdColor(int32_t index) override { return styleQueries.GetStdColor(index); }
    YColor AdjustColor(YColor colour) override { return styleQueries.AdjustColor(colour); }
    int32_t GetMetric(int32_t index) override { return styleQueries.GetMetric(index); }
    int32_t ScaleX(int32_t value) override { return styleQueries.ScaleX(value); }
    int32_t ScaleY(int32_t value) override { return styleQueries.ScaleY(value); }
    uint8_t GetStateFlags() override { return styleQueries.drawState; }
    void SetStateFlags(uint8_t state) override { styleQueries.drawState = state; }
    YRect GetClipRect() override;
    void SetClipRect(YRect rect) override;

    void PatBlt(YRect dst, const YBitmap& src, YRect srcRect, uint8_t opacity, YBlendMode mode) override;
    void BitBlt(YRect dst, const YBitmap& src, YPoint srcPos, uint8_t opacity, YBlendMode mode) override;
    void AlphaMask(YRect dst, const YAlphaMask& mask, YPoint maskPos, YColor colour, YBlendMode mode) override;
    void StretchBlt(YRect dst, const YBitmap& src, YRect srcRect, uint8_t opacity, YBlendMode mode) override;
    void StretchBlt(YRectF dst, const YBitmap& src, YRect srcRect, uint8_t opacity, YBlendMode mode) override;
    void StretchBltH(YRect dst, const YBitmap& src, YRect srcRect, uint8_t opacity, YBlendMode mode) override;
    void StretchBltV(YRect dst, const YBitmap& src, YRect srcRect, uint8_t opacity, YBlendMode mode) override;
    void RotatedBlt(YRect dst, const YBitmap& src, YRect srcRect, float angle, uint8_t opacity,
                    YBlendMode mode) override;
    void StretchBltArc(YRect dst, const YBitmap& src, YRect srcRect, double angle1, double angle2, uint8_t opacity,
                       YBlendMode mode) override;
    void PaintAlignedText(YFont& font, YRect rect, const YString& text, YTextFlags flags, YColor colour,
                          YBlendMode mode) override;

    void LineTo(YPoint p, YLinePaint paint) override;
    void Line(YPoint a, YPoint b, YLinePaint paint) override;
    void LineToF(YPointF p, YLinePaint paint) override;
    void Line(YPointF a, YPointF b, YLinePaint paint) override;
    void EndLineToF() override { stripCount = 0; }
    void Rectangle(YRect rect, YColor colour, YBlendMode mode) override;
    void FillRectangle(YRect rect, YColor colour, YBlendMode mode) override;
    void FillRectangleGradient(YRect rect, YColor first, YColor second, int32_t direction, YBlendMode mode) override;
    void RoundRectangle(YRect rect, int32_t radius, YColor colour, YBlendMode mode) override;
    void FillRoundRectangle(YRect rect, int32_t radius, YColor colour, YBlendMode mode) override;
    void Circle(YPoint centre, int32_t radius, YColor colour, YBlendMode mode) override;
    void FillCircle(YPoint centre, int32_t radius, YColor colour, YBlendMode mode) override;
    void FillTriangle(YPoint a, YPoint b, YPoint c, YColor colour, YBlendMode mode) override;
    void PolyLine(const YInlineArray32& points, YLinePaint paint, YPoint offset) override;
    void PolyLineF(const YPointArray& points, YLinePaint paint, YPoint offset) override;
    void FillPolygon(const YInlineArray32& points, YColor colour, YBlendMode mode, YPoint offset) override;
    void FillPolygon(const YPointArray& points, YColor colour, YBlendMode mode, YPoint offset) override;
    void PaintHorizontalPolyLine(const YPointArray& points, YLinePaint paint, YPoint offset) override;
    void PaintHorizontalGraph(YPointArray& points, int32_t baseline, const YColorSource& colours, YBlendMode mode,
                              YPoint offset) override;
    void PaintHorizontalIntervalGraph(YPointArray& upper, const YPointArray& lower, YColor colour, YBlendMode mode,
                                      YPoint offset) override;
    void SetPixel(YPoint p, YColor colour) override;

    // The paint colour of a blit: white with the opacity as alpha.
    static YColor BlitPaint(uint8_t opacity) { return YColor(uint32_t(opacity) << 24 | 0xFFFFFFu); }

private:
    YBitmap* target;
    int32_t stripCount = 0;
    YDrawerStyleContext styleQueries;
};
