#pragma once

#include "core/YString.h"
#include "graphics/YBlendMode.h"
#include "graphics/YColor.h"
#include "graphics/YColorSource.h"
#include "graphics/YGeometry.h"
#include "graphics/YRect.h"
#include "graphics/YTextFlags.h"

#include <cstdint>

class YAlphaMask;
class YBitmap;
class YFont;
class YInlineArray32;
struct YShape;

// The one drawing interface of the GUI: controls, styles, editors and dialogs paint
// through it and never touch pixels directly. Rectangles have inclusive edges in pixels
// of the drawing surface. Implementations: YDrawerToYBitmap (software, into a bitmap),
// the window drawers, and the offset drawers that shift every coordinate and pass the
// call on.
class YDrawer
{
public:
    YDrawer() = default;
    YDrawer(const YDrawer&) = delete;
    YDrawer& operator=(const YDrawer&) = delete;
    virtual ~YDrawer() = default;

    // --- Surface and style queries ---
    virtual int32_t GetWidth() = 0;
    virtual int32_t GetHeight() = 0;
    virtual YAlphaMask* GetStdBitmap(int32_t index) = 0;
    virtual YBitmap* GetStyleBitmap(int32_t index) = 0;
    // Index -1: the context control's own font.
    virtual YFont* GetStdFont(int32_t index) = 0;
    virtual YColor GetStdColor(int32_t index) = 0;
    virtual YColor AdjustColor(YColor colour) = 0;
    virtual int32_t GetMetric(int32_t index) = 0;
    virtual int32_t ScaleX(int32_t value) = 0;
    virtual int32_t ScaleY(int32_t value) = 0;
    virtual uint8_t GetStateFlags() = 0;
    virtual void SetStateFlags(uint8_t state) = 0;
    virtual YRect GetClipRect() = 0;
    virtual void SetClipRect(YRect rect) = 0;

    // --- Bitmaps, masks and text; blits paint with their opacity ---
    // Tiles srcRect of src over dst.
    virtual void PatBlt(YRect dst, const YBitmap& src, YRect srcRect, uint8_t opacity, YBlendMode mode) = 0;
    // Copies the source block at srcPos, of dst's size, into dst.
    virtual void BitBlt(YRect dst, const YBitmap& src, YPoint srcPos, uint8_t opacity, YBlendMode mode) = 0;
    // Paints the colour through the coverage of the mask block at maskPos.
    virtual void AlphaMask(YRect dst, const YAlphaMask& mask, YPoint maskPos, YColor colour, YBlendMode mode) = 0;
    // Scales srcRect onto dst.
    virtual void StretchBlt(YRect dst, const YBitmap& src, YRect srcRect, uint8_t opacity, YBlendMode mode) = 0;
    // The floating-point destination: rounded (halves to even) for the integer form.
    virtual void StretchBlt(YRectF dst, const YBitmap& src, YRect srcRect, uint8_t opacity, YBlendMode mode) = 0;
    // Second forms of AlphaMask and BitBlt: they call the main forms of the same drawer.
    virtual void AlphaMaskSecondForm(YRect dst, const YAlphaMask& mask, YPoint maskPos, YColor colour,
                                     YBlendMode mode);
    virtual void BitBltSecondForm(YRect dst, const YBitmap& src, YPoint srcPos, uint8_t opacity, YBlendMode mode);
    // Stretches srcRect across dst's width and repeats its rows down dst's height.
    virtual void StretchBltH(YRect dst, const YBitmap& src, YRect srcRect, uint8_t opacity, YBlendMode mode) = 0;
    // Stretches srcRect down dst's height and repeats its columns across dst's width.
    virtual void StretchBltV(YRect dst, const YBitmap& src, YRect srcRect, uint8_t opacity, YBlendMode mode) = 0;
    virtual void RotatedBlt(YRect dst, const YBitmap& src, YRect srcRect, float angle, uint8_t opacity,
                            YBlendMode mode) = 0;
    // StretchBlt limited to the sector between the two angles (radians, clockwise from
    // straight down) about dst's centre.
    virtual void StretchBltArc(YRect dst, const YBitmap& src, YRect srcRect, double angle1, double angle2,
                               uint8_t opacity, YBlendMode mode) = 0;
    // The drawer operation behind the text entry AlignedTextOut: lays the text out in rect
    // and paints its glyphs. It adds no origin; the entry has done that.
    virtual void PaintAlignedText(YFont& font, YRect rect, const YString& text, YTextFlags flags, YColor colour,
                                  YBlendMode mode) = 0;

    // --- Lines and shapes ---
    // Continues the current strip to p; the first point of a strip only moves.
    virtual void LineTo(YPoint p, YLinePaint paint) = 0;
    virtual void Line(YPoint a, YPoint b, YLinePaint paint) = 0;
    virtual void LineToF(YPointF p, YLinePaint paint) = 0;
    virtual void Line(YPointF a, YPointF b, YLinePaint paint) = 0;
    // Ends the current strip: the next LineTo or LineToF starts a new one.
    virtual void EndLineToF() = 0;
    virtual void Rectangle(YRect rect, YColor colour, YBlendMode mode) = 0;
    virtual void FillRectangle(YRect rect, YColor colour, YBlendMode mode) = 0;
    // Linear gradient from first to second: left to right for direction 1, top to
    // bottom otherwise.
    virtual void FillRectangleGradient(YRect rect, YColor first, YColor second, int32_t direction,
                                       YBlendMode mode) = 0;
    virtual void RoundRectangle(YRect rect, int32_t radius, YColor colour, YBlendMode mode) = 0;
    virtual void FillRoundRectangle(YRect rect, int32_t radius, YColor colour, YBlendMode mode) = 0;
    virtual void Circle(YPoint centre, int32_t radius, YColor colour, YBlendMode mode) = 0;
    virtual void FillCircle(YPoint centre, int32_t radius, YColor colour, YBlendMode mode) = 0;
    virtual void FillTriangle(YPoint a, YPoint b, YPoint c, YColor colour, YBlendMode mode) = 0;
    // The point lists are drawn with every point moved by offset.
    virtual void PolyLine(const YInlineArray32& points, YLinePaint paint, YPoint offset) = 0;
    virtual void PolyLineF(const YPointArray& points, YLinePaint paint, YPoint offset) = 0;
    virtual void FillPolygon(const YInlineArray32& points, YColor colour, YBlendMode mode, YPoint offset) = 0;
    virtual void FillPolygon(const YPointArray& points, YColor colour, YBlendMode mode, YPoint offset) = 0;
    // A polyline whose x grows along the list.
    virtual void PaintHorizontalPolyLine(const YPointArray& points, YLinePaint paint, YPoint offset) = 0;
    // Fills between the polyline and the horizontal line at baseline in the source's
    // base colour; the list is used as scratch and given back unchanged.
    virtual void PaintHorizontalGraph(YPointArray& points, int32_t baseline, const YColorSource& colours,
                                      YBlendMode mode, YPoint offset) = 0;
    // Fills the band between two polylines; upper is used as scratch and given back
    // unchanged.
    virtual void PaintHorizontalIntervalGraph(YPointArray& upper, const YPointArray& lower, YColor colour,
                                              YBlendMode mode, YPoint offset) = 0;
    // Stores the colour word unchanged when the point lies inside the clip rectangle.
    virtual void SetPixel(YPoint p, YColor colour) = 0;

    // --- Text entry ---
    // Draws a text into rect through PaintAlignedText: the rect is shifted by the origin
    // (the caller's rect keeps the shift), and text on fonts taller than 10 pixels gets a
    // one-pixel shadow in the inverted colour when the drawer's shadow alpha asks for it.
    // Returns 1 when the text was drawn, 0 when nothing was (alpha 0, no face, a failure).
    int32_t AlignedTextOut(YFont& font, YRect& rect, const YString& text, YTextFlags flags, YColor colour,
                           YBlendMode mode);

    // --- Gradients and shapes (built on the slots above) ---
    // The gradient fill of FillRectangleGradient: one FillRectangle per column or row,
    // the weights computed from the whole rectangle, not from its clipped part.
    void PaintRectangleGradient(YRect rect, YColor first, YColor second, int32_t direction, YBlendMode mode);
    // Kinds 0-3 top to bottom (0 first to second, 1 reversed, 2 and 3 mirrored at the
    // middle row), 4-7 the same left to right; other kinds draw nothing.
    void PaintGradientRect(YRect rect, YColor first, YColor second, int32_t kind, YBlendMode mode);
    // Direction 2: top half first to second, bottom half back; otherwise the left and right
    // halves, each drawn with that direction.
    void PaintGradientMirrored(YRect rect, YColor first, YColor second, int32_t direction, YBlendMode mode);
    void PaintVerticalBorders(const YShape& shape, int32_t inset, bool left, bool right);
    void PaintHorizontalBorders(const YShape& shape, int32_t inset, bool top, bool bottom);
    void PaintShape(const YShape& shape);

    // --- Bitmap layouts and fitting (built on the blit slots) ---
    // Paints the source part of the mask in the colour inside target, keeping its aspect
    // and only ever shrinking it: unscaled through AlphaMask, scaled through the mask's
    // coloured bitmap. The size to fit is width x height, or the source's own when width
    // is negative. Returns the rectangle used; (0, 0, -1, -1) when nothing was drawn.
    YRect StretchBltAspect(YRect target, YAlphaMask& mask, YRect source, uint8_t placement, YColor colour,
                           YBlendMode mode, int32_t width = -1, int32_t height = 0);
    // The same placement for the source part of a bitmap: unscaled through BitBlt,
    // scaled through StretchBlt, both with the opacity.
    YRect BitBltAspect(YRect target, const YBitmap& bitmap, YRect source, uint8_t placement, uint8_t opacity,
                       YBlendMode mode, int32_t width = -1, int32_t height = 0);
    // The whole bitmap stretched to width x height, centred on (x, y).
    void PaintBitmapCentered(int32_t x, int32_t y, const YBitmap& bitmap, int32_t width, int32_t height,
                             uint8_t opacity, YBlendMode mode);
    // The bitmap scaled to the target's width from its top; the rest of the target below
    // it takes the bitmap's last cutRows rows stretched, or, without, the colour (alpha
    // scaled by the opacity). An empty bitmap draws nothing.
    void PaintBitmapFullWidth(YRect target, const YBitmap& bitmap, int32_t cutRows, YColor colour, uint8_t opacity,
                              YBlendMode mode);
    // The source part drawn into target by the layout (YBitmapLayout); throws "Invalid
    // bitmap layout flags specified for processing." for an invalid layout.
    void PaintBitmapLayout(YRect target, const YBitmap& bitmap, YRect source, uint8_t layout, uint8_t opacity,
                           YBlendMode mode);
    // Nine-slice painting: the borders (clamped to the bitmap, negative ones taken as 0)
    // keep their size times the scale, shrunk further when the target is too small for
    // them; corners are copied or stretched, edges and centre drawn by their layouts.
    // Returns the scale used for the borders.
    double PaintBitmapWithBorders(YRect target, const YBitmap& bitmap, YRect source, int32_t borderX,
                                  int32_t borderY, uint8_t centreLayout, uint8_t topBottomLayout,
                                  uint8_t leftRightLayout, uint8_t opacity, YBlendMode mode, double scale = 1.0);

    // --- Base fields ---
    YDrawer* GetParent() const { return parent; }
    int32_t GetOriginX() const { return originX; }
    int32_t GetOriginY() const { return originY; }
    uint8_t GetShadowAlpha() const { return shadowAlpha; }
    void SetShadowAlpha(uint8_t alpha) { shadowAlpha = alpha; }

protected:
    // The drawer that answers style queries (window drawers) or receives every call
    // (offset drawers).
    YDrawer* parent = nullptr;
    int32_t originX = 0;
    int32_t originY = 0;
    int32_t fixedWidth = 0;
    int32_t fixedHeight = 0;
    uint8_t shadowAlpha = 0;
};
