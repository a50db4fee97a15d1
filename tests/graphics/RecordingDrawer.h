/*
 * Stands in for a real drawing target: each drawing override turns its arguments into one line of
 * text and appends it to a list, which a test compares with expected strings or empties with
 * Take(). Queries return public fields that the test sets beforehand, and they leave no entry. The
 * text format is therefore a contract with the tests, and a change to a separator, a name or the
 * order of arguments breaks their expectations. Bitmaps, masks and fonts passed to a call are left
 * out of its text.
 */
#pragma once

#include "graphics/YAlphaMask.h"
#include "graphics/YBitmap.h"
#include "graphics/YDrawer.h"
#include "graphics/YFont.h"
#include "graphics/YInlineArray32.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

// A drawer that draws nothing and writes down every drawing call with its arguments, as
// text ("FillRectangle 0,0,4,4 FF000000 1"), so that tests of code built on the slots
// compare the calls with the figures they expect. Style queries answer from fields.
class RecordingDrawer : public YDrawer
{
public:
    // The initial clip covers the whole surface. Its right and bottom edges are inclusive, so 100
    // by 80 gives 0,0,99,79.
    RecordingDrawer(int32_t width_ = 100, int32_t height_ = 80) : width(width_), height(height_), clip{0, 0, width_ - 1, height_ - 1} {}

    std::vector<std::string> calls;
    int32_t width, height;
    YRect clip;
    uint8_t state = 0;
    // Returned for any font index; it stays null unless the test sets it, and the drawer does not
    // own it.
    YFont* font = nullptr;
    int32_t metrics[4] = {0, 0, 0, 0};
    YColor colours[4];

    // Formats like printf into 256 bytes, and longer results are cut off. Parts of open length,
    // such as painted text and point lists, are therefore joined on as strings instead of going
    // through here.
    static std::string Text(const char* format, ...)
    {
        char buffer[256];
        va_list arguments;
        va_start(arguments, format);
        std::vsnprintf(buffer, sizeof buffer, format, arguments);
        va_end(arguments);
        return buffer;
    }
    static std::string R(const YRect& r) { return Text("%d,%d,%d,%d", r.left, r.top, r.right, r.bottom); }
    static std::string P(YPoint p) { return Text("%d,%d", p.x, p.y); }
    // Eight hexadecimal digits with leading zeros, so opaque black reads FF000000.
    static std::string C(YColor c) { return Text("%08X", c.value); }
    // Modes are recorded as their numeric value, so reordering the enumeration changes the
    // expected texts.
    static int M(YBlendMode mode) { return int(mode); }
    void Add(const std::string& call) { calls.push_back(call); }
    // The calls since the last Take, and a fresh list.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

    int32_t GetWidth() override { return width; }
    int32_t GetHeight() override { return height; }
    // There are no stock bitmaps, so code under test that asks for one gets null and has to cope
    // with it.
    YAlphaMask* GetStdBitmap(int32_t) override { return nullptr; }
    YBitmap* GetStyleBitmap(int32_t) override { return nullptr; }
    YFont* GetStdFont(int32_t) override { return font; }
    // Keeps the index inside the four entries by its two lowest bits: index 5 reads entry 1.
    // GetMetric() does the same.
    YColor GetStdColor(int32_t index) override { return colours[index & 3]; }
    YColor AdjustColor(YColor colour) override { return colour; }
    int32_t GetMetric(int32_t index) override { return metrics[index & 3]; }
    // Scaling is the identity in both directions, so recorded coordinates are the figures the
    // caller passed in.
    int32_t ScaleX(int32_t value) override { return value; }
    int32_t ScaleY(int32_t value) override { return value; }
    uint8_t GetStateFlags() override { return state; }
    // Only stored, not recorded, unlike a change of the clip.
    void SetStateFlags(uint8_t value) override { state = value; }
    YRect GetClipRect() override { return clip; }
    // Both stores and records the rectangle, so that code which saves, narrows and restores the
    // clip reads back what it set.
    void SetClipRect(YRect rect) override
    {
        clip = rect;
        Add("SetClipRect " + R(rect));
    }

    void PatBlt(YRect dst, const YBitmap&, YRect srcRect, uint8_t opacity, YBlendMode mode) override
    {
        Add("PatBlt " + R(dst) + " " + R(srcRect) + Text(" %d %d", opacity, M(mode)));
    }
    void BitBlt(YRect dst, const YBitmap&, YPoint srcPos, uint8_t opacity, YBlendMode mode) override
    {
        Add("BitBlt " + R(dst) + " " + P(srcPos) + Text(" %d %d", opacity, M(mode)));
    }
    void AlphaMask(YRect dst, const YAlphaMask&, YPoint maskPos, YColor colour, YBlendMode mode) override
    {
        Add("AlphaMask " + R(dst) + " " + P(maskPos) + " " + C(colour) + Text(" %d", M(mode)));
    }
    void StretchBlt(YRect dst, const YBitmap&, YRect srcRect, uint8_t opacity, YBlendMode mode) override
    {
        Add("StretchBlt " + R(dst) + " " + R(srcRect) + Text(" %d %d", opacity, M(mode)));
    }
    // Recorded under a name of its own, so that a test can tell the floating-point overload from
    // the integer one. %g prints six significant digits, so finer differences do not show.
    void StretchBlt(YRectF dst, const YBitmap&, YRect srcRect, uint8_t opacity, YBlendMode mode) override
    {
        Add(Text("StretchBltF %g,%g,%g,%g ", dst.left, dst.top, dst.right, dst.bottom) + R(srcRect) +
            Text(" %d %d", opacity, M(mode)));
    }
    void StretchBltH(YRect dst, const YBitmap&, YRect srcRect, uint8_t opacity, YBlendMode mode) override
    {
        Add("StretchBltH " + R(dst) + " " + R(srcRect) + Text(" %d %d", opacity, M(mode)));
    }
    void StretchBltV(YRect dst, const YBitmap&, YRect srcRect, uint8_t opacity, YBlendMode mode) override
    {
        Add("StretchBltV " + R(dst) + " " + R(srcRect) + Text(" %d %d", opacity, M(mode)));
    }
    void RotatedBlt(YRect dst, const YBitmap&, YRect srcRect, float angle, uint8_t opacity, YBlendMode mode) override
    {
        Add("RotatedBlt " + R(dst) + " " + R(srcRect) + Text(" %g %d %d", double(angle), opacity, M(mode)));
    }
    void StretchBltArc(YRect dst, const YBitmap&, YRect srcRect, double a1, double a2, uint8_t opacity,
                       YBlendMode mode) override
    {
        Add("StretchBltArc " + R(dst) + " " + R(srcRect) + Text(" %g %g %d %d", a1, a2, opacity, M(mode)));
    }
    // The entry begins with "AlignedTextOut", not with the method's name, and expected strings
    // have to use that. The text stands unquoted between the rectangle and the flags, with any
    // spaces it contains.
    void PaintAlignedText(YFont&, YRect rect, const YString& text, YTextFlags flags, YColor colour,
                          YBlendMode mode) override
    {
        Add("AlignedTextOut " + R(rect) + " " + text.ToUtf8() + Text(" %d ", flags) + C(colour) + Text(" %d", M(mode)));
    }
    // Of the paint only the mode is recorded for single lines, so a wrong colour or width goes
    // unnoticed here; PolyLine() records all three.
    void LineTo(YPoint p, YLinePaint paint) override { Add("LineTo " + P(p) + Text(" %d", paint.mode)); }
    void Line(YPoint a, YPoint b, YLinePaint paint) override
    {
        Add("Line " + P(a) + " " + P(b) + Text(" %d", paint.mode));
    }
    void LineToF(YPointF p, YLinePaint paint) override { Add(Text("LineToF %g,%g %d", p.x, p.y, paint.mode)); }
    // Appears as "LineF", which sets it apart from the integer overload.
    void Line(YPointF a, YPointF b, YLinePaint paint) override
    {
        Add(Text("LineF %g,%g %g,%g %d", a.x, a.y, b.x, b.y, paint.mode));
    }
    void EndLineToF() override { Add("EndLineToF"); }
    void Rectangle(YRect rect, YColor colour, YBlendMode mode) override
    {
        Add("Rectangle " + R(rect) + " " + C(colour) + Text(" %d", M(mode)));
    }
    void FillRectangle(YRect rect, YColor colour, YBlendMode mode) override
    {
        Add("FillRectangle " + R(rect) + " " + C(colour) + Text(" %d", M(mode)));
    }
    void FillRectangleGradient(YRect rect, YColor first, YColor second, int32_t direction, YBlendMode mode) override
    {
        Add("FillRectangleGradient " + R(rect) + " " + C(first) + " " + C(second) + Text(" %d %d", direction, M(mode)));
    }
    void RoundRectangle(YRect rect, int32_t radius, YColor colour, YBlendMode mode) override
    {
        Add("RoundRectangle " + R(rect) + Text(" %d ", radius) + C(colour) + Text(" %d", M(mode)));
    }
    void FillRoundRectangle(YRect rect, int32_t radius, YColor colour, YBlendMode mode) override
    {
        Add("FillRoundRectangle " + R(rect) + Text(" %d ", radius) + C(colour) + Text(" %d", M(mode)));
    }
    void Circle(YPoint centre, int32_t radius, YColor colour, YBlendMode mode) override
    {
        Add("Circle " + P(centre) + Text(" %d ", radius) + C(colour) + Text(" %d", M(mode)));
    }
    // Also notes the clip in force, so that a test sees which part of the circle would be visible
    // without tracing back to the last SetClipRect.
    void FillCircle(YPoint centre, int32_t radius, YColor colour, YBlendMode mode) override
    {
        Add("FillCircle " + P(centre) + Text(" %d ", radius) + C(colour) + Text(" %d", M(mode)) + " clip " + R(clip));
    }
    void FillTriangle(YPoint a, YPoint b, YPoint c, YColor colour, YBlendMode mode) override
    {
        Add("FillTriangle " + P(a) + " " + P(b) + " " + P(c) + " " + C(colour) + Text(" %d", M(mode)));
    }
    // Joins the points with single spaces, as in "0,0 4,0 4,4"; an empty array gives an empty
    // string.
    static std::string Points(const YInlineArray32& points)
    {
        std::string text;
        for (int32_t i = 0; i < points.GetCount(); ++i)
            text += (i ? " " : "") + P(points[i]);
        return text;
    }
    void PolyLine(const YInlineArray32& points, YLinePaint paint, YPoint offset) override
    {
        Add("PolyLine " + Points(points) + " " + C(paint.colour) + Text(" %d %d offset ", paint.width, paint.mode) +
            P(offset));
    }
    // Records only the number of floating-point points, not their coordinates, so tests can check
    // that a curve was drawn and how finely, but not its form.
    void PolyLineF(const YPointArray& points, YLinePaint paint, YPoint offset) override
    {
        Add(Text("PolyLineF %d %d offset ", points.GetCount(), paint.mode) + P(offset));
    }
    void FillPolygon(const YInlineArray32& points, YColor colour, YBlendMode mode, YPoint offset) override
    {
        Add("FillPolygon " + Points(points) + " " + C(colour) + Text(" %d offset ", M(mode)) + P(offset));
    }
    // Written as "FillPolygonF" with the point count alone; neither the coordinates nor the colour
    // is recorded.
    void FillPolygon(const YPointArray& points, YColor, YBlendMode mode, YPoint offset) override
    {
        Add(Text("FillPolygonF %d %d offset ", points.GetCount(), M(mode)) + P(offset));
    }
    void PaintHorizontalPolyLine(const YPointArray& points, YLinePaint paint, YPoint offset) override
    {
        Add(Text("PaintHorizontalPolyLine %d %d offset ", points.GetCount(), paint.mode) + P(offset));
    }
    // The interface passes the points as modifiable, but this drawer leaves them unchanged. The
    // colour source is not recorded.
    void PaintHorizontalGraph(YPointArray& points, int32_t baseline, const YColorSource&, YBlendMode mode,
                              YPoint offset) override
    {
        Add(Text("PaintHorizontalGraph %d %d %d offset ", points.GetCount(), baseline, M(mode)) + P(offset));
    }
    // Both counts are recorded, upper first, so a test can see whether the two edges have the same
    // number of points.
    void PaintHorizontalIntervalGraph(YPointArray& upper, const YPointArray& lower, YColor, YBlendMode mode,
                                      YPoint offset) override
    {
        Add(Text("PaintHorizontalIntervalGraph %d %d %d offset ", upper.GetCount(), lower.GetCount(), M(mode)) +
            P(offset));
    }
    void SetPixel(YPoint p, YColor colour) override { Add("SetPixel " + P(p) + " " + C(colour)); }
};
