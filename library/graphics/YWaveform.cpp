// Waveforms of sample buffers painted into bitmaps: polylines when zoomed in, per-pixel
// min/max spans when zoomed out.
#include "graphics/YWaveform.h"

#include "core/YException.h"
#include "data/YSampleBuffer.h"
#include "graphics/YBitmap.h"
#include "graphics/YBlendOperator.h"
#include "graphics/YLineWalker.h"
#include "platform/YVector.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
// Positions are held this far beyond the value axis before they become integers, so that
// samples far outside a narrow zoom stay lines with their slope and never overflow.
constexpr double kPositionLimit = double(1 << 24);

// One pixel painted by the Average rule at the weight, then lifted to the alpha floor.
inline void PaintAverage(YColor& pixel, YColor colour, uint32_t weight, uint32_t alphaFloor)
{
    ApplyBlend<YBlendMode::Average>(pixel, colour, weight);
    if (pixel.GetAlpha() < alphaFloor)
        pixel.value = (pixel.value & 0x00FFFFFFu) | alphaFloor << 24;
}

// The axes of one paint: value positions, the start point and the lengths.
struct WaveformAxes
{
    bool vertical;
    int32_t width, height;
    double lo, hi;
    int32_t scale;

    int32_t TimeLength() const { return vertical ? height : width; }
    int32_t ValueLength() const { return vertical ? width : height; }
    // trunc((hi - value) * E / (hi - lo)), held to the limit; NaN sits at lo.
    int32_t Position(double value) const
    {
        double p = (hi - value) * ValueLength() / (hi - lo);
        if (std::isnan(p))
            p = ValueLength();
        return int32_t(std::clamp(p, -kPositionLimit, ValueLength() + kPositionLimit));
    }
    int32_t SamplePosition(float sample) const { return Position(WaveformValue(sample, scale)); }
    YPoint StartPoint() const { return vertical ? YPoint{width / 2, height - 1} : YPoint{0, height / 2}; }
};

void PaintPolyline(const float* samples, int32_t count, const WaveformAxes& axes, YBitmap& target, YColor colour)
{
    const YWaveformPen pen{colour, 240};
    if (count == 1)
    {
        const int32_t p = axes.SamplePosition(samples[0]);
        if (axes.vertical)
            target.DrawWaveformLine(YPoint{p, 0}, YPoint{p, axes.height}, pen);
        else
            target.DrawWaveformLine(YPoint{0, p}, YPoint{axes.width, p}, pen);
        return;
    }
    target.linePoint = axes.StartPoint();
    const double step = 1.0 / (count - 1);
    for (int32_t j = 0; j < count; ++j)
    {
        const int32_t p = axes.SamplePosition(samples[j]);
        const YPoint point = axes.vertical ? YPoint{p, int32_t((count - 1 - j) * double(axes.height) * step)}
                                           : YPoint{int32_t(j * double(axes.width) * step), p};
        if (point == target.linePoint)
            continue;
        target.DrawWaveformLine(target.linePoint, point, pen);
        target.linePoint = point;
    }
}

void PaintSpans(const float* samples, int64_t count, const WaveformAxes& axes, YBitmap& target, YColor colour)
{
    const int32_t T = axes.TimeLength(), E = axes.ValueLength();
    const YRect& clip = target.GetClip();
    const int32_t timeLow = axes.vertical ? clip.top : clip.left, timeHigh = axes.vertical ? clip.bottom : clip.right;
    const int32_t valueLow = axes.vertical ? clip.left : clip.top, valueHigh = axes.vertical ? clip.right : clip.bottom;
    const uint32_t alpha = colour.GetAlpha();
    YColor* pixels = target.GetPixels();
    const int32_t width = target.GetWidth();
    float previousMin = 0.0f, previousMax = 0.0f;
    int64_t start = 0;
    for (int32_t t = 0; t < T; ++t)
    {
        const int64_t end = (int64_t(t) + 1) * count / T;
        float mn = 0.0f, mx = 0.0f;
        if (end > start)
        {
            YVector::MinMax(samples + start, int32_t(end - start), &mn, &mx);
            mn = std::max(mn, -1.0f);
            mx = std::min(mx, 1.0f);
        }
        start = end;
        const float joinedMax = std::max(mx, previousMin), joinedMin = std::min(mn, previousMax);
        previousMin = joinedMin;
        previousMax = joinedMax;

        const int32_t along = axes.vertical ? axes.height - 1 - t : t;
        if (along < timeLow || along > timeHigh)
            continue;
        int32_t a, b;
        if (axes.scale == 0 || joinedMin >= 0.0f || joinedMax <= 0.0f)
        {
            a = axes.Position(WaveformValue(joinedMax, axes.scale));
            b = axes.Position(WaveformValue(joinedMin, axes.scale));
        }
        else
        {
            a = axes.Position(WaveformValue(std::max(-joinedMin, joinedMax), axes.scale));
            b = E - 1;
        }
        const int32_t from = std::max(std::min(a, b), valueLow), to = std::min(std::max(a, b), valueHigh);
        for (int32_t v = from; v <= to; ++v)
        {
            const int32_t x = axes.vertical ? v : along, y = axes.vertical ? along : v;
            PaintAverage(pixels[size_t(y) * size_t(width) + size_t(x)], colour, alpha, 240);
        }
    }
}
} // namespace

double WaveformValue(float sample, int32_t scale)
{
    const double x = sample;
    switch (scale)
    {
    case int32_t(YWaveformScale::Magnitude):
        return std::abs(x);
    case int32_t(YWaveformScale::Power):
        return x * x;
    case int32_t(YWaveformScale::Decibel80):
        return std::abs(x) >= double(0.0001f) ? std::log(std::abs(x)) * 0.10857362047581297 + 1.0 : 0.0;
    case int32_t(YWaveformScale::Decibel120):
        return std::abs(x) >= double(0.000001f) ? std::log(std::abs(x)) * 0.07238241365054197 + 1.0 : 0.0;
    default:
        return x;
    }
}

void PaintWaveform(const YSampleBuffer& source, YBitmap& target, bool vertical, int32_t first, int32_t last,
                   double lo, double hi, YColor evenColour, YColor oddColour, int32_t scale)
{
    if (target.GetWidth() <= 0 || target.GetHeight() <= 0 || !target.GetPixels())
        throw YException(YString("Bitmap is not initialized."));
    if (source.GetLength() <= 0 || source.GetChannelCount() <= 0 || !std::isfinite(hi - lo) || hi - lo == 0.0)
        return;
    const WaveformAxes axes{vertical, target.GetWidth(), target.GetHeight(), lo, hi, scale};
    first = std::max(first, 0);
    last = std::min(last, source.GetLength() - 1);
    const int64_t count = int64_t(last) - first + 1;
    for (int32_t channel = 0; channel < source.GetChannelCount(); ++channel)
    {
        const YColor colour = channel % 2 == 0 ? evenColour : oddColour;
        const float* samples = source.GetChannel(channel) + (count > 0 ? first : 0);
        if (count - 1 < axes.TimeLength())
        {
            if (count <= 0)
                target.linePoint = axes.StartPoint();
            else
                PaintPolyline(samples, int32_t(count), axes, target, colour);
        }
        else
            PaintSpans(samples, count, axes, target, colour);
    }
}

void YBitmap::DrawWaveformLine(YPoint from, YPoint to, const YWaveformPen& pen)
{
    if (!pixels || !ClipLine(clip, from, to))
        return;
    const uint32_t alpha = pen.colour.GetAlpha(), floor = uint32_t(pen.alphaFloor) + 1;
    auto paint = [&](int32_t x, int32_t y, uint32_t coverage) {
        if (x < clip.left || x > clip.right || y < clip.top || y > clip.bottom)
            return;
        PaintAverage(pixels[size_t(y) * size_t(width) + size_t(x)], pen.colour, ((alpha + 1) * coverage) >> 8,
                     (coverage * floor) >> 8);
    };
    const int32_t dx = to.x - from.x, dy = to.y - from.y;
    const bool alongX = std::abs(dy) < std::abs(dx);
    if (alongX || dy != 0)
    {
        // Major and minor axes: positions, steps and lengths.
        int32_t major = alongX ? from.x : from.y, minor = alongX ? from.y : from.x;
        const int32_t majorEnd = alongX ? to.x : to.y;
        const int32_t majorDiff = alongX ? dx : dy, minorDiff = alongX ? dy : dx;
        const int32_t majorStep = majorDiff > 0 ? 1 : -1, minorStep = minorDiff > 0 ? 1 : -1;
        const int64_t h = std::abs(int64_t(majorDiff)), o = std::abs(int64_t(minorDiff));
        int64_t e = -h;
        for (; major != majorEnd; major += majorStep)
        {
            const int32_t B = int32_t((256 * (e + h)) / (2 * h));
            auto at = [&](int32_t minorPosition, uint32_t coverage) {
                if (alongX)
                    paint(major, minorPosition, coverage);
                else
                    paint(minorPosition, major, coverage);
            };
            at(minor, uint32_t(255 - std::abs(B)));
            if (B > 0)
                at(minor + minorStep, uint32_t(B));
            else if (B < 0)
                at(minor - minorStep, uint32_t(-B));
            if (e + 2 * o >= 0)
            {
                minor += minorStep;
                e += 2 * o - 2 * h;
            }
            else
                e += 2 * o;
        }
    }
    paint(to.x, to.y, 255);
}
