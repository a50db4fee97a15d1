#include "editors/YSampleGraph.h"

#include "editors/YGraphEditor.h"

#include "data/YSampleBuffer.h"
#include "graphics/YColorHSV.h"
#include "graphics/YDrawer.h"
#include "graphics/YWaveform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
constexpr YTextFlags kTopRight = 2;

int32_t FrameAt(int32_t length, double fraction)
{
    const double f = std::trunc(double(length) * fraction);
    if (!(f > 0.0))
        return 0;
    return f >= double(length - 1) ? length - 1 : int32_t(f);
}
} // namespace

YSampleGraph::YSampleGraph()
{
    SetAlphaFactor(0.75f);
}

void YSampleGraph::SetSample(YSampleBuffer* shown)
{
    sample = shown;
    bitmap.Clear();
    renderFlags |= NeedsRender;
}

void YSampleGraph::OnViewChanged(YGraphLayerOwner&)
{
    renderFlags |= NeedsRender;
}

void YSampleGraph::GetTimeWindow(int32_t length, double start, double end, int32_t& first, int32_t& last)
{
    first = FrameAt(length, start);
    last = FrameAt(length, end);
}

YString YSampleGraph::FormatLength(int32_t frames, double sampleRate)
{
    // In double, so that no frame count overflows; an absurd rate saturates.
    const double ms = sampleRate > 0.0 ? std::nearbyint(double(std::max(frames, 0)) * 1000.0 / sampleRate) : 0.0;
    const int64_t whole = ms < 9.0e18 ? int64_t(ms) : int64_t(9.0e18);
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%03lld", static_cast<long long>(whole / 1000),
                  static_cast<long long>(whole % 1000));
    return YString::FromUtf8(text);
}

void YSampleGraph::MakeColors(YDrawer& drawer, YColor& first, YColor& second) const
{
    YColor layer = GetColor(drawer);
    layer.SetAlpha(255);
    uint8_t hue = 0, saturation = 0, value = 0;
    RGBToHSV(layer, hue, saturation, value);
    if (GetFixedColor().GetAlpha() != 0)
    {
        first = layer;
        second = layer;
        HSVToRGB(second, uint8_t(hue + 40), saturation, value);
        return;
    }
    if (value < 65)
        value = 64;
    first = second = layer;
    HSVToRGB(first, 0, 255, value);
    HSVToRGB(second, 96, 255, value);
}

void YSampleGraph::Render(const YGraphView& view, YDrawer& drawer)
{
    const int32_t width = view.Plot.right - view.Plot.left + 1, height = view.Plot.bottom - view.Plot.top + 1;
    // A sample rate from a damaged file (0, negative, NaN) would give no time scale at all.
    // So does a view that is not finite.
    const bool finite = std::isfinite(view.StartX) && std::isfinite(view.EndX) && std::isfinite(view.StartY) &&
                        std::isfinite(view.EndY);
    const bool invalid = !finite || !sample || width <= 0 || height <= 0 || sample->GetLength() <= 0 ||
                         sample->GetChannelCount() <= 0 || !(sample->GetSampleRate() > 0.0) ||
                         (channel >= 0 && channel >= sample->GetChannelCount());
    if (invalid)
    {
        bitmap.Clear();
        return;
    }
    if (!(renderFlags & NeedsRender) && bitmap.GetWidth() == width && bitmap.GetHeight() == height)
        return;
    renderFlags &= uint8_t(~NeedsRender);
    bitmap.SetSize(width, height);
    bitmap.Fill(YColor::FromRGBA(255, 255, 255, 0));

    YColor firstColor, secondColor;
    MakeColors(drawer, firstColor, secondColor);

    const bool vertical = (renderFlags & Vertical) != 0;
    const double timeStart = vertical ? view.StartY : view.StartX, timeEnd = vertical ? view.EndY : view.EndX;
    const double low = vertical ? view.StartX : view.StartY, high = vertical ? view.EndX : view.EndY;
    int32_t first = 0, last = 0;
    GetTimeWindow(sample->GetLength(), timeStart, timeEnd, first, last);

    // One channel is shown through a buffer that refers to its memory.
    YSampleBuffer single;
    const YSampleBuffer* source = sample;
    if (channel >= 0)
    {
        float* pointer = sample->GetChannel(channel);
        single.Attach(&pointer, 1, sample->GetLength(), 0);
        single.SetSampleRate(sample->GetSampleRate());
        source = &single;
    }

    if (renderFlags & Spectrogram)
    {
        spectrogram.vertical = vertical ? 1 : 0;
        spectrogram.first = first;
        spectrogram.last = last;
        spectrogram.viewLow = double(float(low));
        spectrogram.viewHigh = double(float(high));
        spectrogram.floorDb = floorDb;
        spectrogram.ceilingDb = ceilingDb;
        PaintSpectrogram(spectrogram, *source, bitmap);
    }
    else
    {
        float lo = float(low), hi = float(high);
        if (waveMode == Bipolar)
        {
            lo = 2.0f * lo - 1.0f;
            hi = 2.0f * hi - 1.0f;
        }
        PaintWaveform(*source, bitmap, vertical, first, last, lo, hi, firstColor, secondColor, waveMode);
    }
    bitmap.SetChanged(true);
}

void YSampleGraph::Paint(const YGraphView& view, YDrawer& drawer)
{
    if (!sample)
        return;
    Render(view, drawer);
    if (bitmap.GetWidth() <= 0)
        return;
    const YColor colour = GetColor(drawer);
    drawer.StretchBlt(view.Plot, bitmap, YRect{0, 0, bitmap.GetWidth() - 1, bitmap.GetHeight() - 1},
                      colour.GetAlpha(), YBlendMode::AlphaBlend);
    if (renderFlags & ShowLength)
    {
        YFont* font = drawer.GetStdFont(fontIndex);
        if (!font)
            return;
        YColor opaque = colour;
        opaque.SetAlpha(255);
        drawer.PaintAlignedText(*font, YGraphEditor::ShiftedToOrigin(drawer, view.Plot), FormatLength(sample->GetLength(), sample->GetSampleRate()),
                                kTopRight, opaque, YBlendMode::AlphaBlend);
    }
}
