// The OpenGL drawer's untextured primitives: lines, rectangles, fills, polygons, thick
// polylines as feathered triangle strips, graph fills and the round shapes.
#include "gui/YDrawerOpenGL.h"

#include "core/YEntryGuard.h"
#include "graphics/YInlineArray32.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
// Turns shapes in pixel coordinates into immediate-mode OpenGL calls or client-side vertex arrays.
// A shape applies clip, colour and blend mode, fills the drawer's shared scratch buffers where it
// needs them, and draws from them at once. Whole coordinates are pixel centres and y grows
// downwards. LineTo and LineToF instead keep their points in those same buffers until EndLineToF
// draws them, so no other shape that fills the buffers may come in between. Filled circles and
// rounded corners of small radius are painted from alpha masks cached per radius.
YRect Ordered(YRect rect)
{
    // Each axis is swapped on its own, so any two opposite corners will do: left 9, right 2
    // becomes left 2, right 9, whatever top and bottom are.
    if (rect.right < rect.left)
        std::swap(rect.left, rect.right);
    if (rect.bottom < rect.top)
        std::swap(rect.top, rect.bottom);
    return rect;
}

void SetColour(YColor colour)
{
    YGL().Color4ub(colour.GetRed(), colour.GetGreen(), colour.GetBlue(), colour.GetAlpha());
}

// A vertex colour: red, green, blue, alpha in memory.
uint32_t VertexColour(YColor colour, uint8_t alpha)
{
    // Red sits in the lowest byte, which a little-endian machine stores first. Red 0x11, green
    // 0x22, blue 0x33 and alpha 0x44 give 0x44332211. Alpha is a separate argument so that a
    // feather's outer edge can keep the colour and take alpha 0.
    return uint32_t(colour.GetRed()) | uint32_t(colour.GetGreen()) << 8 | uint32_t(colour.GetBlue()) << 16 |
           uint32_t(alpha) << 24;
}

// The unit vector, or the zero vector for a zero one.
std::pair<double, double> Unit(double x, double y)
{
    const double length = std::sqrt(x * x + y * y);
    return length > 0 ? std::pair{x / length, y / length} : std::pair{0.0, 0.0};
}

// Normalises an interleaved pair in place; a repeated point (length below 1e-5) stays zero.
void Normalise(double* pair)
{
    // The floor of 1e-10 under the root prevents a division by zero: a zero pair is divided by
    // 1e-5 and stays zero.
    const double length = std::sqrt(std::max(pair[0] * pair[0] + pair[1] * pair[1], 1e-10));
    pair[0] /= length;
    pair[1] /= length;
}

// The points of a circle outline of radius rho from its arc tables (p = rho sin, q = rho
// cos of the n inner angles of each quarter), clockwise on the screen from the top.
template <typename Emit>
void ForEachCirclePoint(double rho, const double* p, const double* q, int32_t n, Emit&& emit)
{
    // The four axis points are emitted here and the tables hold just the angles between them, so
    // 4n + 4 points come out and none twice. Each quarter is the previous one turned by (x, y) to
    // (-y, x), which is why one pair of tables serves all four. The first point is not repeated at
    // the end; closing the ring is up to the caller.
    emit(0.0, -rho);
    for (int32_t k = 0; k < n; ++k)
        emit(p[k], -q[k]);
    emit(rho, 0.0);
    for (int32_t k = 0; k < n; ++k)
        emit(q[k], p[k]);
    emit(0.0, rho);
    for (int32_t k = 0; k < n; ++k)
        emit(-p[k], q[k]);
    emit(-rho, 0.0);
    for (int32_t k = 0; k < n; ++k)
        emit(-q[k], -p[k]);
}
} // namespace

// The state shared by shapes of a single colour. Shapes that mix vertex colours with a plain one
// set clip, mode and colour separately, because the plain colour has to be set again after a
// coloured draw.
void YDrawerOpenGL::BeginShape(YColor colour, YBlendMode mode)
{
    ApplyClip();
    SetColour(colour);
    SetBlendMode(mode);
}

// Takes tightly packed x, y pairs from client memory. GL reads them during the call, so the caller
// may refill the buffer right afterwards. The vertex array is not enabled here; that state has to
// be on already.
void YDrawerOpenGL::DrawVertices(GLenum primitive, const float* points, int32_t count)
{
    const YGLFunctions& gl = YGL();
    gl.VertexPointer(2, GL_FLOAT, 0, points);
    gl.DrawArrays(primitive, 0, count);
}

// Pairs vertex i with entry i of the member buffer colours, which must hold at least count entries
// before the call. The colour array is switched off again so that the next DrawVertices uses the
// current colour and does not read stale entries.
void YDrawerOpenGL::DrawColouredVertices(GLenum primitive, const float* points, int32_t count)
{
    const YGLFunctions& gl = YGL();
    gl.EnableClientState(GL_COLOR_ARRAY);
    gl.ColorPointer(4, GL_UNSIGNED_BYTE, 0, colours.Data());
    DrawVertices(primitive, points, count);
    gl.DisableClientState(GL_COLOR_ARRAY);
}

// --- Lines -----------------------------------------------------------------------------------

void YDrawerOpenGL::LineTo(YPoint p, YLinePaint paint)
{
    RunGuarded("YDrawerOpenGL::LineTo", [&] { AddStripPoint(double(p.x), double(p.y), paint); });
}

void YDrawerOpenGL::LineToF(YPointF p, YLinePaint paint)
{
    RunGuarded("YDrawerOpenGL::LineToF", [&] { AddStripPoint(p.x, p.y, paint); });
}

void YDrawerOpenGL::AddStripPoint(double x, double y, YLinePaint paint)
{
    // The strip is collected and drawn whole by EndLineToF, so that its ends can be
    // lengthened like single lines'. The first point's width and mode hold for the strip;
    // each point brings its colour.
    if (stripPoints == 0)
        stripPaint = paint;
    // Point i lives at floats 2i and 2i + 1. The buffer grows by one point per call, so this
    // relies on Reserve keeping the points already stored; the same holds for the colours below.
    float* point = vertices.Reserve(2 * (stripPoints + 1)) + 2 * stripPoints;
    point[0] = float(x);
    point[1] = float(y);
    colours.Reserve(stripPoints + 1)[stripPoints] = VertexColour(paint.colour, paint.colour.GetAlpha());
    ++stripPoints;
}

void YDrawerOpenGL::EndLineToF()
{
    // The count is reset before anything else, so the next LineTo starts a new strip even when
    // this one has a single point and draws nothing.
    const int32_t n = std::exchange(stripPoints, 0);
    if (n < 2)
        return;
    RunGuarded("YDrawerOpenGL::LineToF", [&] {
        BeginShape(stripPaint.colour, YBlendMode(stripPaint.mode));
        YGL().LineWidth(float(stripPaint.width));
        float* line = vertices.Data();
        LengthenEnds(line, n);
        DrawColouredVertices(GL_LINE_STRIP, line, n);
    });
}

void YDrawerOpenGL::Line(YPoint a, YPoint b, YLinePaint paint)
{
    RunGuarded("YDrawerOpenGL::Line", [&] { DrawSegment(double(a.x), double(a.y), double(b.x), double(b.y), paint); });
}

void YDrawerOpenGL::Line(YPointF a, YPointF b, YLinePaint paint)
{
    RunGuarded("YDrawerOpenGL::LineToF", [&] { DrawSegment(a.x, a.y, b.x, b.y, paint); });
}

void YDrawerOpenGL::DrawSegment(double ax, double ay, double bx, double by, YLinePaint paint)
{
    // Both Line overloads end here. The segment goes through a local array and immediate mode, so
    // it leaves the shared vertex buffer, and with it a strip still being collected, untouched.
    const YGLFunctions& gl = YGL();
    BeginShape(paint.colour, YBlendMode(paint.mode));
    gl.LineWidth(float(paint.width));
    float line[] = {float(ax), float(ay), float(bx), float(by)};
    LengthenEnds(line, 2);
    gl.Begin(GL_LINES);
    gl.Vertex2f(line[0], line[1]);
    gl.Vertex2f(line[2], line[3]);
    gl.End();
}

// Needs at least two points, as each end takes its direction from its neighbour. The points (0, 0)
// and (10, 0) become (-0.5, 0) and (10.5, 0). An end that coincides with its neighbour has the
// zero vector as direction and stays where it is.
void YDrawerOpenGL::LengthenEnds(float* line, int32_t count)
{
    // Smoothed lines stop at their end points; half a pixel more covers the end pixels as
    // the software lines do.
    const auto [fx, fy] = Unit(double(line[0]) - line[2], double(line[1]) - line[3]);
    const auto [lx, ly] = Unit(double(line[2 * count - 2]) - line[2 * count - 4],
                               double(line[2 * count - 1]) - line[2 * count - 3]);
    line[0] += float(0.5 * fx);
    line[1] += float(0.5 * fy);
    line[2 * count - 2] += float(0.5 * lx);
    line[2 * count - 1] += float(0.5 * ly);
}

void YDrawerOpenGL::Rectangle(YRect rect, YColor colour, YBlendMode mode)
{
    RunGuarded("YDrawerOpenGL::Rectangle", [&] {
        const YGLFunctions& gl = YGL();
        BeginShape(colour, mode);
        const YRect r = Ordered(rect);
        // The loop runs through the centres of the border pixels, and GL_LINE_LOOP draws the
        // closing left side itself.
        gl.LineWidth(1);
        gl.Begin(GL_LINE_LOOP);
        gl.Vertex2i(r.left, r.top);
        gl.Vertex2i(r.right, r.top);
        gl.Vertex2i(r.right, r.bottom);
        gl.Vertex2i(r.left, r.bottom);
        gl.End();
    });
}

void YDrawerOpenGL::SetPixel(YPoint p, YColor colour)
{
    RunGuarded("YDrawerOpenGL::SetPixel", [&] {
        const YGLFunctions& gl = YGL();
        ApplyClip();
        SetColour(colour);
        gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); // whatever the last mode was
        // The pixel as a one-pixel quad: a smoothed point would cover only the disc inside it.
        gl.Begin(GL_QUADS);
        gl.Vertex2f(p.x - 0.5f, p.y - 0.5f);
        gl.Vertex2f(p.x + 0.5f, p.y - 0.5f);
        gl.Vertex2f(p.x + 0.5f, p.y + 0.5f);
        gl.Vertex2f(p.x - 0.5f, p.y + 0.5f);
        gl.End();
    });
}

// --- Fills -----------------------------------------------------------------------------------

void YDrawerOpenGL::FillRectangle(YRect rect, YColor colour, YBlendMode mode)
{
    RunGuarded("YDrawerOpenGL::FillRectangle", [&] {
        const YGLFunctions& gl = YGL();
        BeginShape(colour, mode);
        const YRect r = Ordered(rect);
        gl.Begin(GL_QUADS);
        // Both edges are inclusive: left 2 and right 4 span 1.5 to 4.5, three whole pixels. A
        // rectangle with left equal to right is therefore one pixel wide, not empty.
        gl.Vertex2f(r.left - 0.5f, r.top - 0.5f);
        gl.Vertex2f(r.right + 0.5f, r.top - 0.5f);
        gl.Vertex2f(r.right + 0.5f, r.bottom + 0.5f);
        gl.Vertex2f(r.left - 0.5f, r.bottom + 0.5f);
        gl.End();
    });
}

void YDrawerOpenGL::FillRectangleGradient(YRect rect, YColor first, YColor second, int32_t direction,
                                          YBlendMode mode)
{
    // Unlike FillRectangle, a reversed rectangle counts as empty here; swapping its edges would
    // also swap which side gets the first colour.
    if (rect.right < rect.left || rect.bottom < rect.top)
        return;
    RunGuarded("YDrawerOpenGL::FillRectangleGradient", [&] {
        const YGLFunctions& gl = YGL();
        ApplyClip();
        SetBlendMode(mode);
        const float left = rect.left - 0.5f, top = rect.top - 0.5f;
        const float right = rect.right + 0.5f, bottom = rect.bottom + 0.5f;
        const bool horizontal = direction == 1;
        gl.Begin(GL_QUADS);
        SetColour(first);
        gl.Vertex2f(left, top);
        // The first two vertices take the first colour: the left side when horizontal, otherwise
        // the top. The corner order differs between the two cases so that the quad still runs
        // round its outline; a fixed order would cross its sides in one of them.
        horizontal ? gl.Vertex2f(left, bottom) : gl.Vertex2f(right, top);
        SetColour(second);
        gl.Vertex2f(right, bottom);
        horizontal ? gl.Vertex2f(right, top) : gl.Vertex2f(left, bottom);
        gl.End();
    });
}

void YDrawerOpenGL::FillTriangle(YPoint a, YPoint b, YPoint c, YColor colour, YBlendMode mode)
{
    RunGuarded("YDrawerOpenGL::FillTriangle", [&] {
        const YGLFunctions& gl = YGL();
        BeginShape(colour, mode);
        // Each corner half a pixel outwards along the bisector of its two edges, so the
        // edge pixels are covered as a filled shape's should be.
        const auto pushed = [&](YPoint p, YPoint q, YPoint r) {
            // The two unit vectors point from the neighbours towards this corner, and half their
            // sum is the shift. A right angle at (0, 0) with neighbours (10, 0) and (0, 10) moves
            // to (-0.5, -0.5). Sharper corners move further, up to nearly one pixel. If two
            // corners coincide, that edge adds nothing.
            const auto [ux, uy] = Unit(p.x - q.x, p.y - q.y);
            const auto [vx, vy] = Unit(p.x - r.x, p.y - r.y);
            gl.Vertex2f(float(p.x + 0.5 * (ux + vx)), float(p.y + 0.5 * (uy + vy)));
        };
        gl.Begin(GL_TRIANGLES);
        pushed(a, c, b);
        pushed(b, a, c);
        pushed(c, b, a);
        gl.End();
    });
}

namespace
{
// The points as vertices of one primitive, moved by the offset.
void EmitVertices(const YGLFunctions& gl, GLenum primitive, const YInlineArray32& points, YPoint offset)
{
    gl.Begin(primitive);
    for (int32_t i = 0; i < points.GetCount(); ++i)
        gl.Vertex2i(points[i].x + offset.x, points[i].y + offset.y);
    gl.End();
}

void EmitVertices(const YGLFunctions& gl, GLenum primitive, const YPointArray& points, YPoint offset)
{
    gl.Begin(primitive);
    for (int32_t i = 0; i < points.GetCount(); ++i)
        gl.Vertex2f(float(points[i].x + offset.x), float(points[i].y + offset.y));
    gl.End();
}
} // namespace

void YDrawerOpenGL::PolyLine(const YInlineArray32& points, YLinePaint paint, YPoint offset)
{
    if (points.GetCount() < 2)
        return;
    RunGuarded("YDrawerOpenGL::PolyLine", [&] {
        const YGLFunctions& gl = YGL();
        BeginShape(paint.colour, YBlendMode(paint.mode));
        // Unlike LineToF strips and thin PolyLineF lines, this strip is drawn through the given
        // points as they are, without lengthened ends.
        gl.LineWidth(float(paint.width));
        EmitVertices(gl, GL_LINE_STRIP, points, offset);
    });
}

void YDrawerOpenGL::FillPolygon(const YInlineArray32& points, YColor colour, YBlendMode mode, YPoint offset)
{
    // Fewer than three points enclose no area. GL_POLYGON is defined for convex outlines, so the
    // points must go round a convex shape in order.
    if (points.GetCount() < 3)
        return;
    RunGuarded("YDrawerOpenGL::FillPolygon", [&] {
        BeginShape(colour, mode);
        EmitVertices(YGL(), GL_POLYGON, points, offset);
    });
}

void YDrawerOpenGL::FillPolygon(const YPointArray& points, YColor colour, YBlendMode mode, YPoint offset)
{
    if (points.GetCount() < 3)
        return;
    RunGuarded("YDrawerOpenGL::FillPolygon", [&] {
        BeginShape(colour, mode);
        EmitVertices(YGL(), GL_POLYGON, points, offset);
    });
}

// --- Thick polylines and graphs --------------------------------------------------------------

void YDrawerOpenGL::ComputeStripNormals(const YPointArray& points, double halfWidth)
{
    const int32_t n = points.GetCount();
    double* normal = normals.Reserve(2 * n);
    for (int32_t i = 1; i < n; ++i)
    {
        normal[2 * i] = points[i].x - points[i - 1].x;
        normal[2 * i + 1] = points[i].y - points[i - 1].y;
        Normalise(normal + 2 * i);
    }
    // No segment ends at the first point, so it borrows the direction of the one that starts
    // there.
    normal[0] = normal[2];
    normal[1] = normal[3];
    for (int32_t i = 0; i < n; ++i) // a quarter turn: the segment's normal
    {
        // (x, y) becomes (-y, x): a path running right, (1, 0), gets (0, 1), which points down the
        // screen. PaintHorizontalPolyLine relies on this sign to tell its upper feather from its
        // lower one.
        const double x = normal[2 * i];
        normal[2 * i] = -normal[2 * i + 1];
        normal[2 * i + 1] = x;
    }
    for (int32_t j = 1; j + 1 < n; ++j)
    {
        // Going forwards matters: entry j + 1 still holds its plain segment normal when j is
        // averaged with it. A turn from right to down has normals (0, 1) and (-1, 0); their sum
        // (-1, 1) normalises to about (-0.71, 0.71). After a repeated point the incoming normal is
        // zero, so the outgoing one takes over.
        const double sumX = normal[2 * j] + normal[2 * j + 2];
        const double sumY = normal[2 * j + 1] + normal[2 * j + 3];
        if (std::fabs(sumX) + std::fabs(sumY) > 0.5) // else the path turns back: keep the incoming one
        {
            normal[2 * j] = sumX;
            normal[2 * j + 1] = sumY;
        }
        Normalise(normal + 2 * j);
    }
    // The normals already have unit length, so a half width of 1 needs no scaling.
    if (std::fabs(halfWidth - 1) >= 1e-10)
        for (int32_t i = 0; i < 2 * n; ++i)
            normal[i] *= halfWidth;
}

void YDrawerOpenGL::PolyLineF(const YPointArray& points, YLinePaint paint, YPoint offset)
{
    const int32_t n = points.GetCount();
    if (n < 2)
        return;
    RunGuarded("YDrawerOpenGL::PolyLineF", [&] {
        const YGLFunctions& gl = YGL();
        ApplyClip();
        const YBlendMode mode = YBlendMode(paint.mode);
        const auto point = [&](int32_t i, double dx, double dy, float* out) {
            out[0] = float(points[i].x + offset.x + dx);
            out[1] = float(points[i].y + offset.y + dy);
        };
        if (paint.width <= 1)
        {
            // Smoothed lines anti-alias a thin line.
            SetColour(paint.colour);
            SetBlendMode(mode);
            gl.LineWidth(float(paint.width));
            float* line = vertices.Reserve(2 * n);
            for (int32_t i = 0; i < n; ++i)
                point(i, 0, 0, line + 2 * i);
            LengthenEnds(line, n);
            DrawVertices(GL_LINE_STRIP, line, n);
            return;
        }
        // A solid core of width - 1 and a one-pixel feather on each side, fading to
        // transparent through the vertex colours.
        SetBlendMode(mode);
        // Width is above 1 here, so core is positive and the division below is defined. The
        // normals are scaled to core, and feather is the factor that takes them one pixel further.
        // Width 3 gives core 1 and feather 2: solid up to 1 pixel from the path, transparent at 2.
        const double core = paint.width * 0.5 - 0.5;
        ComputeStripNormals(points, core);
        const double feather = (paint.width * 0.5 + 0.5) / core;
        const double* normal = normals.Data();
        uint32_t* colour = colours.Reserve(2 * n);
        float* strip = vertices.Reserve(4 * n);
        for (int32_t i = 0; i < n; ++i)
        {
            // Even vertices are the outer, transparent edge and odd ones the inner, opaque edge,
            // matching the order in which the loop below writes each pair. One colour table serves
            // both sides.
            colour[2 * i] = VertexColour(paint.colour, 0);
            colour[2 * i + 1] = VertexColour(paint.colour, paint.colour.GetAlpha());
        }
        for (const double side : {1.0, -1.0})
        {
            for (int32_t i = 0; i < n; ++i)
            {
                const double nx = side * normal[2 * i], ny = side * normal[2 * i + 1];
                point(i, nx * feather, ny * feather, strip + 4 * i);
                point(i, nx, ny, strip + 4 * i + 2);
            }
            DrawColouredVertices(GL_TRIANGLE_STRIP, strip, 2 * n);
        }
        // Drawing with a colour array leaves GL's current colour undefined, so the plain colour is
        // set only now, after both feathers. The strip buffer is refilled with the core's two
        // edges.
        SetColour(paint.colour);
        for (int32_t i = 0; i < n; ++i)
        {
            point(i, normal[2 * i], normal[2 * i + 1], strip + 4 * i);
            point(i, -normal[2 * i], -normal[2 * i + 1], strip + 4 * i + 2);
        }
        DrawVertices(GL_TRIANGLE_STRIP, strip, 2 * n);
    });
}

void YDrawerOpenGL::PaintHorizontalPolyLine(const YPointArray& points, YLinePaint paint, YPoint offset)
{
    const int32_t n = points.GetCount();
    // Thin lines need no spans, and PolyLineF also deals with fewer than two points by drawing
    // nothing.
    if (paint.width <= 1 || n < 2)
    {
        PolyLineF(points, paint, offset);
        return;
    }
    RunGuarded("YDrawerOpenGL::PaintHorizontalPolyLine", [&] {
        BeginShape(paint.colour, YBlendMode(paint.mode));
        // The solid part reaches half on either side of the path, and the feathers add the rest.
        // Thickness is measured straight up and down here, not across the path, hence the widening
        // below for steep parts.
        const float half = float(paint.width * 0.5 - 0.5);
        float* span = vertices.Reserve(4 * n); // per column: top x, top y, bottom x, bottom y
        for (int32_t i = 0; i < n; ++i)
        {
            const float x = float(points[i].x + offset.x);
            const float y = float(points[i].y + offset.y);
            span[4 * i] = span[4 * i + 2] = x;
            span[4 * i + 1] = y - half;
            span[4 * i + 3] = y + half;
        }
        // One point per pixel column: each column grows to cover its neighbours' spans,
        // so steep parts stay as thick as flat ones.
        if (points[1].x == points[0].x + 1)
            for (int32_t pass = 2; pass <= paint.width; ++pass)
            {
                const auto widen = [&](int32_t into, int32_t from) {
                    // Even passes take in the left neighbour, odd ones the right. Each pass runs
                    // against its reading direction, so it reads spans not yet widened in that
                    // pass and reaches just one column further. With width 3 and y values 10, 20,
                    // 30 the middle span starts as 19 to 21, becomes 9 to 21 in pass 2 and 9 to 31
                    // in pass 3.
                    const float top = span[4 * from + 1], bottom = span[4 * from + 3];
                    span[4 * into + 1] = std::min({span[4 * into + 1], top, bottom});
                    span[4 * into + 3] = std::max({span[4 * into + 3], top, bottom});
                };
                if (pass % 2 == 0)
                    for (int32_t i = n - 2; i >= 0; --i)
                        widen(i + 1, i);
                else
                    for (int32_t i = 0; i <= n - 2; ++i)
                        widen(i, i + 1);
            }
        // Unit normals of the path itself, not of the widened outline, give a feather one pixel
        // wide.
        ComputeStripNormals(points, 1);
        const double* normal = normals.Data();
        uint32_t* colour = colours.Reserve(2 * n);
        for (int32_t i = 0; i < n; ++i)
        {
            // Here the opaque vertex comes first in each pair, the reverse of PolyLineF, because
            // the feather starts at the span's edge and goes outwards.
            colour[2 * i] = VertexColour(paint.colour, paint.colour.GetAlpha());
            colour[2 * i + 1] = VertexColour(paint.colour, 0);
        }
        // The feathers need a buffer of their own: vertices still holds the spans, which are read
        // for both edges and drawn last.
        float* feather = secondVertices.Reserve(4 * n);
        for (const int32_t edge : {1, 3}) // the upper feather from the tops, the lower from the bottoms
        {
            // Edge is the index of the y value within a column, with its x just before it. For a
            // path running left to right the normals point down, so the tops go against them and
            // the bottoms along them.
            const double side = edge == 1 ? -1.0 : 1.0;
            for (int32_t i = 0; i < n; ++i)
            {
                feather[4 * i] = span[4 * i + edge - 1];
                feather[4 * i + 1] = span[4 * i + edge];
                feather[4 * i + 2] = float(span[4 * i + edge - 1] + side * normal[2 * i]);
                feather[4 * i + 3] = float(span[4 * i + edge] + side * normal[2 * i + 1]);
            }
            DrawColouredVertices(GL_TRIANGLE_STRIP, feather, 2 * n);
        }
        // Set after the feathers, since their colour arrays leave the current colour undefined.
        SetColour(paint.colour);
        DrawVertices(GL_TRIANGLE_STRIP, span, 2 * n);
    });
}

void YDrawerOpenGL::PaintHorizontalGraph(YPointArray& points, int32_t baseline, const YColorSource& source,
                                         YBlendMode mode, YPoint offset)
{
    const int32_t n = points.GetCount();
    if (n < 2)
        return;
    RunGuarded("YDrawerOpenGL::PaintHorizontalGraph", [&] {
        ApplyClip();
        YColor base;
        source.GetBaseColor(base, 0.0);
        SetColour(base);
        SetBlendMode(mode);
        float* strip = vertices.Reserve(4 * n);
        uint32_t* colour = colours.Reserve(2 * n);
        // Column i is coloured at i / n: four points sample the source at 0, 0.25, 0.5 and 0.75,
        // so position 1 is not reached.
        const float step = 1.0f / float(n);
        for (int32_t i = 0; i < n; ++i)
        {
            const float x = float(points[i].x + offset.x);
            strip[4 * i] = strip[4 * i + 2] = x;
            strip[4 * i + 1] = float(points[i].y + offset.y);
            // Each column pairs its curve point with the baseline below or above it. The offset
            // moves both, so the fill keeps its height.
            strip[4 * i + 3] = float(baseline + offset.y);
            // Both ends of a column take its colour: the fill runs along x.
            const YColor at = source.GetColorAt(double(float(i) * step));
            colour[2 * i] = colour[2 * i + 1] = VertexColour(at, at.GetAlpha());
        }
        DrawColouredVertices(GL_TRIANGLE_STRIP, strip, 2 * n);
    });
}

void YDrawerOpenGL::PaintHorizontalIntervalGraph(YPointArray& upper, const YPointArray& lower, YColor colour,
                                                 YBlendMode mode, YPoint offset)
{
    // The band ends where the shorter curve ends.
    const int32_t n = std::min(upper.GetCount(), lower.GetCount());
    if (n < 2)
        return;
    RunGuarded("YDrawerOpenGL::PaintHorizontalIntervalGraph", [&] {
        BeginShape(colour, mode);
        float* strip = vertices.Reserve(4 * n);
        for (int32_t i = 0; i < n; ++i)
        {
            // Points are paired by index, not by x, so both curves should be sampled at the same
            // positions for the band to have upright columns.
            strip[4 * i] = float(upper[i].x + offset.x);
            strip[4 * i + 1] = float(upper[i].y + offset.y);
            strip[4 * i + 2] = float(lower[i].x + offset.x);
            strip[4 * i + 3] = float(lower[i].y + offset.y);
        }
        DrawVertices(GL_TRIANGLE_STRIP, strip, 2 * n);
    });
}

// --- Round shapes ----------------------------------------------------------------------------

void YDrawerOpenGL::ComputeArcOffsets(double radius, int32_t count, bool cornerForm)
{
    double* first = firstArc.Reserve(count);
    double* second = secondArc.Reserve(count);
    const double step = 1.5707963267948966 / (count + 1);
    for (int32_t k = 0; k < count; ++k)
    {
        const double angle = (k + 1) * step;
        const double sine = radius * std::sin(angle);
        const double cosine = radius * std::cos(angle);
        first[k] = cornerForm ? radius - cosine : sine;
        second[k] = cornerForm ? radius - sine : cosine;
    }
}

void YDrawerOpenGL::RoundRectangle(YRect rect, int32_t radius, YColor colour, YBlendMode mode)
{
    if (radius <= 0)
    {
        Rectangle(rect, colour, mode);
        return;
    }
    RunGuarded("YDrawerOpenGL::RoundRectangle", [&] {
        const int32_t n = radius;
        ComputeArcOffsets(radius, n, true);
        const double* a = firstArc.Data();
        const double* b = secondArc.Data();
        const double L = rect.left, T = rect.top, R = rect.right, B = rect.bottom, r = radius;
        // Room for the eight points where straight sides meet arcs, plus n points for each of the
        // four corners. They are put clockwise from the top left, and the line loop joins the last
        // to the first.
        float* out = vertices.Reserve(2 * (4 * n + 8));
        int32_t count = 0;
        const auto put = [&](double x, double y) {
            out[2 * count] = float(x);
            out[2 * count + 1] = float(y);
            ++count;
        };
        put(L + r, T);
        put(R - r, T);
        // In corner form a grows from near 0 to near r while b shrinks, so swapping their roles
        // from corner to corner keeps the outline running clockwise with the tables read forwards.
        for (int32_t k = 0; k < n; ++k)
            put(R - b[k], T + a[k]);
        put(R, T + r);
        put(R, B - r);
        for (int32_t k = 0; k < n; ++k)
            put(R - a[k], B - b[k]);
        put(R - r, B);
        put(L + r, B);
        for (int32_t k = 0; k < n; ++k)
            put(L + b[k], B - a[k]);
        put(L, B - r);
        put(L, T + r);
        for (int32_t k = 0; k < n; ++k)
            put(L + a[k], T + b[k]);
        BeginShape(colour, mode);
        YGL().LineWidth(1);
        DrawVertices(GL_LINE_LOOP, out, count);
    });
}

void YDrawerOpenGL::FillRoundRectangle(YRect rect, int32_t radius, YColor colour, YBlendMode mode)
{
    const YRect r = Ordered(rect);
    const int32_t L = r.left, T = r.top, R = r.right, B = r.bottom;
    // The radius is held so that at least one row and one column remain between the corners: 10 by
    // 6 pixels allow (6 - 1) / 2 = 2. FillRectangle swaps reversed edges, so without this limit
    // the strips between oversized corners would be painted instead of vanishing.
    const int32_t rad = std::min(radius, (std::min(R - L + 1, B - T + 1) - 1) / 2);
    if (rad <= 0)
    {
        FillRectangle(r, colour, mode);
        return;
    }
    if (rad <= MaskedRadiusLimit)
    {
        // Four corners from the cached mask of the radius, three rectangles between.
        YAlphaMask& mask = cornerMasks[rad - 1];
        // A mask without size has not been built yet. It is filled on first use with a rounded
        // square of side 2 * rad, which consists of nothing but the four corners, and later calls
        // reuse it. Index rad - 1 starts at radius 1.
        if (mask.GetWidth() == 0 || mask.GetHeight() == 0)
        {
            mask.SetSize(2 * rad, 2 * rad);
            mask.Fill(0);
            mask.FillRoundRectangle(YRect{0, 0, 2 * rad - 1, 2 * rad - 1}, rad, 255);
        }
        // Each corner uses its own quarter of the mask. The seven pieces meet without overlapping,
        // so a translucent colour is blended once per pixel: with L 0, R 9 and rad 2 the corners
        // take columns 0 to 1 and 8 to 9, the strips between them 2 to 7.
        AlphaMask(YRect{L, T, L + rad - 1, T + rad - 1}, mask, YPoint{0, 0}, colour, mode);
        AlphaMask(YRect{L, B - rad + 1, L + rad - 1, B}, mask, YPoint{0, rad}, colour, mode);
        AlphaMask(YRect{R - rad + 1, T, R, T + rad - 1}, mask, YPoint{rad, 0}, colour, mode);
        AlphaMask(YRect{R - rad + 1, B - rad + 1, R, B}, mask, YPoint{rad, rad}, colour, mode);
        FillRectangle(YRect{L + rad, T, R - rad, T + rad - 1}, colour, mode);
        FillRectangle(YRect{L + rad, B - rad + 1, R - rad, B}, colour, mode);
        FillRectangle(YRect{L, T + rad, R, B - rad}, colour, mode);
        return;
    }
    RunGuarded("YDrawerOpenGL::FillRoundRectangle", [&] {
        const int32_t n = rad;
        ComputeArcOffsets(rad, n, true);
        const double* a = firstArc.Data();
        const double* b = secondArc.Data();
        // The outline moves out by half a pixel, as in FillRectangle, to cover the border pixels
        // whole.
        const double left = L - 0.5, top = T - 0.5, right = R + 0.5, bottom = B + 0.5;
        float* out = vertices.Reserve(2 * (4 * n + 4));
        int32_t count = 0;
        const auto put = [&](double x, double y) {
            out[2 * count] = float(x);
            out[2 * count + 1] = float(y);
            ++count;
        };
        // Vertical slabs from left to right between the upper and lower corner arcs.
        put(left, top + rad);
        put(left, bottom - rad);
        for (int32_t k = 0; k < n; ++k)
        {
            // Each pair shares one x, upper point first. On the left a grows, so x moves right
            // while the arcs spread apart; on the right the tables swap roles to close them again.
            // The step from the last left pair to the first right one fills the whole middle.
            put(left + a[k], top + b[k]);
            put(left + a[k], bottom - b[k]);
        }
        for (int32_t k = 0; k < n; ++k)
        {
            put(right - b[k], top + a[k]);
            put(right - b[k], bottom - a[k]);
        }
        put(right, top + rad);
        put(right, bottom - rad);
        BeginShape(colour, mode);
        DrawVertices(GL_TRIANGLE_STRIP, out, count);
    });
}

void YDrawerOpenGL::Circle(YPoint centre, int32_t radius, YColor colour, YBlendMode mode)
{
    if (radius <= 0)
    {
        SetPixel(centre, colour);
        return;
    }
    RunGuarded("YDrawerOpenGL::Circle", [&] {
        // One table entry per pixel of radius keeps neighbouring points less than 1.6 pixels apart
        // at any size. Radius 3 gives 4 * 3 + 4 = 16 points.
        ComputeArcOffsets(radius, radius, false);
        float* out = vertices.Reserve(2 * (4 * radius + 4));
        int32_t count = 0;
        ForEachCirclePoint(radius, firstArc.Data(), secondArc.Data(), radius, [&](double dx, double dy) {
            out[2 * count] = float(centre.x + dx);
            out[2 * count + 1] = float(centre.y + dy);
            ++count;
        });
        BeginShape(colour, mode);
        YGL().LineWidth(1);
        DrawVertices(GL_LINE_LOOP, out, count);
    });
}

void YDrawerOpenGL::FillCircle(YPoint centre, int32_t radius, YColor colour, YBlendMode mode)
{
    if (radius <= 0)
    {
        SetPixel(centre, colour);
        return;
    }
    if (radius <= MaskedRadiusLimit)
    {
        // The software filled circle's coverage, computed once per radius.
        YAlphaMask& mask = discMasks[radius - 1];
        // Built on first use for this radius. The side 2 * radius + 1 leaves a centre pixel, so
        // radius 3 needs 7 by 7, matching the rectangle from centre - radius to centre + radius
        // below.
        if (mask.GetWidth() == 0 || mask.GetHeight() == 0)
        {
            mask.SetSize(2 * radius + 1, 2 * radius + 1);
            mask.Fill(0);
            mask.FillCircle(YPoint{radius, radius}, radius, 255);
        }
        AlphaMask(YRect{centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius}, mask,
                  YPoint{0, 0}, colour, mode);
        return;
    }
    RunGuarded("YDrawerOpenGL::FillCircle", [&] {
        BeginShape(colour, mode);
        DrawFilledRimCircle(centre, radius, colour);
    });
}

void YDrawerOpenGL::DrawFilledRimCircle(YPoint centre, int32_t radius, YColor colour)
{
    // Pairs of an inner vertex at radius r and an outer one at r + 1: the inner ring is
    // the disc, the strip between the rings fades it out over one pixel, so a pixel at
    // distance d from the centre is covered r - d + 1, as the software disc covers it.
    const double inner = radius;
    // Scaling an inner offset by this factor moves it one pixel outwards: at radius 20 it is 1.05,
    // and (20, 0) becomes (21, 0). The radius must not be zero; FillCircle has handled that case
    // before.
    const double outward = (radius + 1.0) / inner;
    ComputeArcOffsets(inner, radius, false);
    const int32_t pairs = 4 * radius + 4;
    float* out = vertices.Reserve(4 * (pairs + 1));
    int32_t pair = 0;
    ForEachCirclePoint(inner, firstArc.Data(), secondArc.Data(), radius, [&](double dx, double dy) {
        out[4 * pair] = float(centre.x + dx);
        out[4 * pair + 1] = float(centre.y + dy);
        out[4 * pair + 2] = float(centre.x + dx * outward);
        out[4 * pair + 3] = float(centre.y + dy * outward);
        ++pair;
    });
    // The first pair is repeated at the end, in the extra room reserved above, because a triangle
    // strip does not close itself. The polygon does, so it is drawn with pairs vertices and not
    // one more.
    std::copy(out, out + 4, out + 4 * pairs);
    const YGLFunctions& gl = YGL();
    // The disc uses the current colour set by the caller's BeginShape, so it has to be drawn
    // before the rim, whose colour array leaves that colour undefined. DrawVertices sets the
    // pointer again with packed stride for the rim.
    gl.VertexPointer(2, GL_FLOAT, 4 * sizeof(float), out); // every second vertex: the inner ring
    gl.DrawArrays(GL_POLYGON, 0, pairs);
    uint32_t* rim = colours.Reserve(2 * (pairs + 1));
    for (int32_t i = 0; i <= pairs; ++i)
    {
        // Full alpha on the inner ring and none on the outer: halfway between them, at distance
        // radius + 0.5, the coverage is 0.5.
        rim[2 * i] = VertexColour(colour, colour.GetAlpha());
        rim[2 * i + 1] = VertexColour(colour, 0);
    }
    DrawColouredVertices(GL_TRIANGLE_STRIP, out, 2 * (pairs + 1));
}
