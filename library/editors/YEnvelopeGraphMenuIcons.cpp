// The previews of the segment shapes that the curvature selector of the envelope graph
// menu shows: each shape's curve over the unit square, drawn into a 48 x 48 mask.
#include "editors/YEnvelopeGraphMenu.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <utility>

namespace
{
constexpr double Left = 3.0, Bottom = 45.0, Scale = 42.0;
constexpr uint8_t Full = 255;
constexpr int32_t HandleRadius = 2;

enum Shape : int32_t
{
    Mode1,
    Mode2,
    Mode3,
    Free1,
    Double1,
    Double2,
    Smooth1,
    Smooth2,
    Stairs,
    Pulses,
    Saw,
    Triangles,
    Sines
};

// The shape's height at sample j of 42 (x = j / 42).
double ShapeY(int32_t shape, int32_t j)
{
    const double x = j / 42.0;
    switch (shape)
    {
    case Mode1:
        return x * x;
    case Mode2:
        return x * x * x * x;
    case Mode3:
        return 1.0 - std::pow(std::max(0.0, 1.0 - std::pow(x, 14.879731724872837)), 0.06720551273974976);
    case Free1: {
        // The quadratic Bezier curve from (0, 0) over (1, 0.6) to (1, 1).
        const double t = 1.0 - std::sqrt(1.0 - x);
        return 1.2 * t - 0.2 * t * t;
    }
    case Double1: {
        if (x < 0.5)
            return 7.2 * x * x * x * x + 0.1 * x;
        const double u = x - 0.5;
        return 0.5 + 3.7 * u - 10.8 * u * u + 14.4 * u * u * u - 7.2 * u * u * u * u;
    }
    case Double2:
        if (x < 0.5)
            return 0.5 * (1.0 - std::pow(std::max(0.0, 1.0 - std::pow(2.0 * x, 6.578813478960581)),
                                         0.15200309344505006));
        return 0.5 + 0.5 * (1.0 - std::pow(std::max(0.0, 1.0 - std::pow(2.0 * x - 1.0, 0.30102999566398114)),
                                           3.321928094887363));
    case Smooth1:
    case Smooth2:
        // The cubic from (0, 0) to (1, 1) with slope 2 at the start and 3 at the end.
        return 3.0 * x * x * x - 4.0 * x * x + 2.0 * x;
    case Saw: {
        const double t = j / 14.0;
        return t - std::floor(t);
    }
    case Triangles: {
        const double t = j / 16.8;
        return 1.0 - std::abs(2.0 * (t - std::floor(t)) - 1.0);
    }
    default: // Sines: two and a half periods
        return 0.5 + 0.5 * std::sin(j * 0.3739991254273563 - std::numbers::pi / 2.0);
    }
}

bool HasHandleMark(int32_t shape)
{
    return shape == Mode1 || shape == Mode2 || shape == Mode3 || shape == Double1 || shape == Double2;
}

// A pen that draws lines from where it stands.
class Pen
{
public:
    explicit Pen(YAlphaMask& icon_) : icon(icon_) {}

    bool IsAt(double x, double y) const { return std::abs(x - penX) < 1e-10 && std::abs(y - penY) < 1e-10; }
    void LineTo(double x, double y)
    {
        if (!IsAt(x, y))
        {
            YPointF from{penX, penY}, to{x, y};
            icon.AddLineF(from, to, Full);
        }
        penX = x;
        penY = y;
    }
    void Chain(std::initializer_list<std::pair<double, double>> points)
    {
        for (const auto& [x, y] : points)
            LineTo(x, y);
    }

private:
    YAlphaMask& icon;
    double penX = Left, penY = Bottom;
};
} // namespace

void YEnvelopeGraphMenu::DrawShapeIcon(int32_t shape, YAlphaMask& icon)
{
    if (shape < 0 || shape >= ShapeCount)
        return;
    icon.SetSize(ShapeIconSize, ShapeIconSize);
    icon.Fill(0);
    Pen pen(icon);
    if (shape == Stairs)
    {
        pen.Chain({{13.5, 45}, {13.5, 31.14}, {24, 31.14}, {24, 17.28}, {34.5, 17.28}, {34.5, 3}, {45, 3}});
        return;
    }
    if (shape == Pulses)
    {
        pen.Chain({{3, 3}, {13.5, 3}, {13.5, 45}, {24, 45}, {24, 3}, {34.5, 3}, {34.5, 45}, {45, 45}, {45, 3}});
        return;
    }
    for (int32_t j = 1; j <= 41; ++j)
    {
        const double py = Bottom - Scale * ShapeY(shape, j);
        pen.LineTo(j + Left, py);
        if (j == 21 && HasHandleMark(shape))
            icon.AddFilledCircle(24, int32_t(py), HandleRadius, Full);
    }
    if (shape == Mode3)
        pen.LineTo(45, 3);
    if (shape == Free1)
        icon.AddFilledCircle(45, 37, HandleRadius, Full);
}
