#include "dsp/EqShapeGraph.h"

#include "core/YComplex.h"
#include "core/YEntryGuard.h"
#include "core/YException.h"
#include "core/YScopedLock.h"
#include "dsp/YBandEqualizer.h"
#include "dsp/YGraphLayerOwner.h"
#include "graphics/YBlendMode.h"
#include "graphics/YColorPair.h"
#include "graphics/YDrawer.h"
#include "graphics/YDrawerClipGuard.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
EqShapeGraph::Section CopyOf(const YBiquad& filter)
{
    EqShapeGraph::Section copy;
    copy.B0 = filter.B0;
    copy.B1 = filter.B1;
    copy.B2 = filter.B2;
    copy.F1 = filter.F1;
    copy.F2 = filter.F2;
    return copy;
}

// H(z) of one section at z^-1 = z1, z^-2 = z2: numerator and denominator.
void Parts(const EqShapeGraph::Section& s, const YComplex& z1, const YComplex& z2, YComplex& numerator,
           YComplex& denominator)
{
    numerator = {s.B0 + s.B1 * z1.Re + s.B2 * z2.Re, s.B1 * z1.Im + s.B2 * z2.Im};
    denominator = {1.0 - s.F1 * z1.Re - s.F2 * z2.Re, -s.F1 * z1.Im - s.F2 * z2.Im};
}

YComplex Response(const EqShapeGraph::Section& s, const YComplex& z1, const YComplex& z2)
{
    YComplex numerator, denominator;
    Parts(s, z1, z2, numerator, denominator);
    return numerator /= denominator;
}

// Multiplies |numerator|^2 and |denominator|^2 of H into the running products, so that
// a cascade needs one division at its end.
void Accumulate(const EqShapeGraph::Section& s, const YComplex& z1, const YComplex& z2, double& numerator,
                double& denominator)
{
    YComplex n, d;
    Parts(s, z1, z2, n, d);
    numerator *= n.NormSquared();
    denominator *= d.NormSquared();
}
} // namespace

void EqShapeGraph::Refresh()
{
    if (!Equalizer)
        return;
    RunGuarded("EqShapeGraph::Paint", [&] {
        YBandEqualizer& eq = *Equalizer;
        if (!(eq.GetSampleRate() >= 1.0))
            return;
        // The count may grow between the look and the copy; the copy only grows.
        for (int32_t attempt = 0; attempt < 4; ++attempt)
        {
            const int32_t needed = CopySections();
            if (needed < 0)
                return;
            sections.resize(size_t(needed));
        }
    });
}

int32_t EqShapeGraph::CopySections()
{
    YBandEqualizer& eq = *Equalizer;
    YScopedLock hold(eq.Lock);
    const int32_t n = eq.GetSectionCount();
    if (n > int32_t(sections.size()))
        return n;
    sampleRate = eq.GetSampleRate();
    logNyquist = std::log10(sampleRate * 0.5);
    int32_t kept = 0;
    for (int32_t i = 0; i < n; ++i)
    {
        const YBandSection& source = eq.GetSection(i);
        const YEqualizerBand* owner = source.Band;
        const bool used = Band ? (Band->Enabled && owner == Band && !Band->Mute) : (owner && !owner->Mute);
        if (!used)
            continue;
        Section& copy = sections[size_t(kept++)];
        copy = CopyOf(source.Filter);
        copy.ShownInGraph[0] = source.ShownInGraph[0];
        copy.ShownInGraph[1] = source.ShownInGraph[1];
        copy.Band = owner;
    }
    sectionCount = kept;
    parallel = eq.parallelBands;
    if (parallel)
        combineMode = eq.combineMode;
    lowCutActive = highCutActive = false;
    if (Band)
        return -1;
    lowCutActive = eq.IsLowCutActive();
    if (lowCutActive)
    {
        lowCutCount = std::clamp(eq.GetLowCutCount(), 0, CutRecordCount);
        for (int32_t i = 0; i < lowCutCount; ++i)
            lowCut[i] = CopyOf(eq.GetLowCutSection(i));
    }
    highCutActive = eq.IsHighCutActive();
    if (highCutActive)
    {
        highCutCount = std::clamp(eq.GetHighCutCount(), 0, CutRecordCount);
        for (int32_t i = 0; i < highCutCount; ++i)
            highCut[i] = CopyOf(eq.GetHighCutSection(i));
    }
    return -1;
}

void EqShapeGraph::AccumulateCascade(const Section* records, int32_t count, const YComplex& z1, const YComplex& z2,
                                     double& numerator, double& denominator)
{
    for (int32_t i = 0; i < count; ++i)
        Accumulate(records[i], z1, z2, numerator, denominator);
}

double EqShapeGraph::GetResponseDb(double x) const
{
    if (Band && sectionCount == 0)
        return 0.0;
    if (!(x < logNyquist))
        return -200.0;
    // The squared magnitude, as products of the squared numerators and denominators.
    double numerator = 1.0, denominator = 1.0;
    const bool anyCut = lowCutActive || highCutActive;
    if (sectionCount > 0 || anyCut)
    {
        const double omega = 2.0 * std::numbers::pi * std::exp(x * std::numbers::ln10) / sampleRate;
        const double c = std::cos(omega), s = std::sin(omega);
        const YComplex one{1.0, 0.0};
        const YComplex z1 = one / YComplex{c, s};
        const YComplex z2 = one / YComplex{c * c - s * s, 2.0 * s * c};
        const int32_t graph = GraphIndex == 1 ? 1 : 0;
        if (parallel && combineMode != 0)
        {
            // An empty sum counts as unity gain, not as 0 / 0.
            if (sectionCount > 0)
            {
                YComplex sum;
                for (int32_t i = 0; i < sectionCount; ++i)
                {
                    const Section& section = sections[size_t(i)];
                    sum += section.ShownInGraph[graph] ? Response(section, z1, z2) : one;
                }
                numerator = sum.NormSquared();
                if (combineMode != 2)
                    numerator /= double(sectionCount) * sectionCount;
            }
        }
        else
            for (int32_t i = 0; i < sectionCount; ++i)
            {
                const Section& section = sections[size_t(i)];
                if (section.ShownInGraph[graph])
                    Accumulate(section, z1, z2, numerator, denominator);
            }
        if (lowCutActive)
            AccumulateCascade(lowCut, lowCutCount, z1, z2, numerator, denominator);
        if (highCutActive)
            AccumulateCascade(highCut, highCutCount, z1, z2, numerator, denominator);
        // A denominator that vanished at this frequency, as the complex division refuses it.
        if (!(denominator > 0.0))
            throw YException(YString("Complex division by zero."), 0);
    }
    const double m2 = numerator / denominator;
    // 20 log10 of the magnitude, at least 1e-10; not a number counts as silence.
    return std::log(m2 > 1e-20 ? m2 : 1e-20) * (0.5 * 8.685889638065037);
}

void EqShapeGraph::Paint(const YGraphView& /*view*/, YDrawer& /*drawer*/)
{
    Refresh();
}

EqShapeCurveGraph::EqShapeCurveGraph()
{
    SetValueRange(1.3010299956639813, 4.301029995663981, MinDb, MaxDb);
}

void EqShapeCurveGraph::OnViewChanged(YGraphLayerOwner& editor)
{
    UpdateMapping(editor.GetGraphView());
}

void EqShapeCurveGraph::Paint(const YGraphView& view, YDrawer& drawer)
{
    const YRect visible = YDrawerClipGuard::Intersect(view.Plot, drawer.GetClipRect());
    if (visible.IsEmpty())
        return;
    YDrawerClipGuard clip(drawer, visible, false);
    if (clip.IsEmpty())
        return;
    UpdateMapping(view);
    if (!mappingX.IsUsable() || !mappingY.IsUsable())
        return;
    Refresh();
    const double baseline = std::rint(mappingY.ToPixel(0.0));
    const YColor colour = GetColor(drawer);
    // The points are overwritten in place; the array keeps its storage between paints.
    const int32_t columns = visible.GetWidth();
    while (curve.GetCount() > columns)
        curve.RemoveAt(curve.GetCount() - 1, false, false);
    for (int32_t i = 0; i < columns; ++i)
    {
        const int32_t k = visible.left + i;
        const double db = std::clamp(GetResponseDb(mappingX.ToValue(k)), MinDb, MaxDb);
        const YPointF point{double(k), mappingY.ToPixel(db)};
        if (i < curve.GetCount())
            curve[i] = point;
        else
            curve.Add(point);
    }
    if (FillAlpha > 1e-10f)
    {
        YColorPair fill(colour, colour);
        fill.ScaleAlpha(FillAlpha);
        drawer.PaintHorizontalGraph(curve, int32_t(baseline), fill, YBlendMode::AlphaBlend, YPoint{0, 0});
    }
    if (LineAlpha > 1e-10f)
    {
        YColor line = colour;
        line.SetAlpha(uint8_t(std::clamp(double(LineAlpha) * colour.GetAlpha(), 0.0, 255.0)));
        const int32_t width = LineWidth >= 2 ? drawer.ScaleX(LineWidth) : LineWidth;
        drawer.PaintHorizontalPolyLine(curve, YLinePaint{line, width, int32_t(YBlendMode::AlphaBlend)}, YPoint{0, 0});
    }
}
