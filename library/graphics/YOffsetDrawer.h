#pragma once

#include "graphics/YDrawer.h"

// A drawer that draws nothing itself: it adds its origin to every destination coordinate
// and passes the call on to an inner drawer, so that a control or a view paints in its
// own coordinates. Point lists are passed untouched with their offset argument shifted;
// the clip rectangle reads back in the caller's coordinates. Offset drawers nest: origins
// add up along the chain, for text as for everything else. Owns nothing.
class YOffsetDrawer : public YDrawer
{
public:
    // fixedWidth/fixedHeight 0: the inner drawer's size less the origin.
    YOffsetDrawer(YDrawer* inner, int32_t originX, int32_t originY, int32_t fixedWidth = 0, int32_t fixedHeight = 0);

    YDrawer* GetInner() const { return parent; }

    int32_t GetWidth() override;
    int32_t GetHeight() override;
    YAlphaMask* GetStdBitmap(int32_t index) override { return parent->GetStdBitmap(index); }
    YBitmap* GetStyleBitmap(int32_t index) override { return parent->GetStyleBitmap(index); }
    YFont* GetStdFont(int32_t index) override { return parent->GetStdFont(index); }
    YColor GetStdColor(int32_t index) override { return parent->GetStdColor(index); }
    YColor AdjustColor(YColor colour) override { return parent->AdjustColor(colour); }
    int32_t GetMetric(int32_t index) override { return parent->GetMetric(index); }
    int32_t ScaleX(int32_t value) override { return parent->ScaleX(value); }
    int32_t ScaleY(int32_t value) override { return parent->ScaleY(value); }
    uint8_t GetStateFlags() override { return parent->GetStateFlags(); }
    void SetStateFlags(uint8_t state) override { parent->SetStateFlags(state); }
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
    // The text entry has added this drawer's origin; the rectangle moves on by the inner
    // drawer's origin, which the inner drawer's own entry would have added.
    void PaintAlignedText(YFont& font, YRect rect, const YString& text, YTextFlags flags, YColor colour,
                          YBlendMode mode) override;

    void LineTo(YPoint p, YLinePaint paint) override;
    void Line(YPoint a, YPoint b, YLinePaint paint) override;
    void LineToF(YPointF p, YLinePaint paint) override;
    void Line(YPointF a, YPointF b, YLinePaint paint) override;
    void EndLineToF() override { parent->EndLineToF(); }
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

private:
    YRect Shift(YRect rect) const { return YRect{rect.left + originX, rect.top + originY, rect.right + originX, rect.bottom + originY}; }
    YPoint Shift(YPoint p) const { return YPoint{p.x + originX, p.y + originY}; }
    YPointF Shift(YPointF p) const { return YPointF{p.x + double(originX), p.y + double(originY)}; }
};
