#include "dsp/YBandSection.h"

#include "dsp/YBandEqualizer.h"
#include "dsp/YEqualizerBand.h"

#include <algorithm>
#include <cmath>

void YBandSectionList::Reserve(int32_t n)
{
    records.reserve(size_t(std::max(n, 0)));
    while (int32_t(records.size()) < n)
        records.push_back(std::make_unique<YBandSection>());
}

void YBandSectionList::SetSectionCount(int32_t n, bool shrink)
{
    if (n > count)
    {
        while (int32_t(records.size()) < n)
            records.push_back(std::make_unique<YBandSection>());
        for (int32_t i = count; i < n; ++i)
        {
            YBandSection& section = *records[size_t(i)];
            section.ShownInGraph[0] = section.ShownInGraph[1] = false;
            section.Band = nullptr;
        }
        count = n;
    }
    else if (n < count && shrink)
        TruncateSections(n, true);
}

void YBandSectionList::TruncateSections(int32_t n, bool keepSpares)
{
    n = std::max(n, 0);
    if (n > count && keepSpares)
        return;
    if (!keepSpares && n < int32_t(records.size()))
    {
        records.resize(size_t(n));
        records.shrink_to_fit();
    }
    count = std::min(n, int32_t(records.size()));
}

namespace
{
bool IsPeakOrShelf(int32_t type)
{
    return type >= YEqualizerBand::Peak && type <= YEqualizerBand::HighShelf;
}

bool IsCascade(int32_t type)
{
    return type >= YEqualizerBand::LowPass && type <= YEqualizerBand::AllPass;
}

// The type whose response is what the given cut type removes.
int32_t Complement(int32_t type)
{
    switch (type)
    {
    case YEqualizerBand::LowPass: return YEqualizerBand::HighPass;
    case YEqualizerBand::HighPass: return YEqualizerBand::LowPass;
    case YEqualizerBand::LowPass6: return YEqualizerBand::HighPass6;
    case YEqualizerBand::HighPass6: return YEqualizerBand::LowPass6;
    default: return type;
    }
}
} // namespace

void BuildBandSections(const YBandEqualizer& equalizer, YEqualizerBand& band, YBandSectionList& list,
                       int32_t& usedCount)
{
    const double rate = equalizer.GetSampleRate();
    double q = YEqualizerBand::WidthToQ(band.DesignWidth.load(std::memory_order_relaxed));
    const double nyquist = 0.5 * rate;
    const double f = std::pow(10.0, band.DesignX.load(std::memory_order_relaxed));
    const double fd = std::max(std::min(nyquist - 1.0, f), 20.0);
    double g = band.DesignY.load(std::memory_order_relaxed);
    const int32_t type = band.BandType;
    int32_t n = 0;
    if (IsCascade(type))
        n = std::min(band.Order, YEqualizerBand::MaxOrder) + 1;
    else if (IsPeakOrShelf(type))
        n = std::min(band.HarmonicsMaxCount, YEqualizerBand::HarmonicCount) + 1;

    auto add = [&](int32_t designType, double gain, double frequency, double quality) -> YBiquad& {
        list.SetSectionCount(usedCount + 1, true);
        YBandSection& section = list[usedCount++];
        section.Filter.Design(designType, gain, frequency, rate, quality);
        section.ShownInGraph[0] = band.L;
        section.ShownInGraph[1] = band.R;
        section.Band = &band;
        return section.Filter;
    };

    if (equalizer.IsBandListening())
    {
        if (IsPeakOrShelf(type) || type == YEqualizerBand::Notch || type == YEqualizerBand::AllPass)
        {
            // H - 1: the part of the signal that the band adds or removes.
            YBiquad& filter = add(type, std::abs(20.0 * std::log10(1.0 + std::pow(10.0, g / 20.0))), fd, q);
            filter.B0 -= 1.0;
            filter.B1 += filter.F1;
            filter.B2 += filter.F2;
            filter.Dirty = true;
        }
        else if (IsCascade(type))
            for (int32_t k = 0; k < n; ++k)
                add(Complement(type), std::abs(g), fd, q);
        return;
    }
    if (n < 1)
        return;
    add(type, g, fd, q);
    if (IsCascade(type))
    {
        for (int32_t k = 0; k <= n - 2; ++k)
            if (band.HarmonicEnabled[k])
                add(type, g, fd, q);
        return;
    }
    const double semitones = band.HarmonicsSemitones;
    const bool octaves = std::abs(semitones - 12.0) < 1e-10;
    const double spacing = std::pow(2.0, semitones / 12.0);
    const bool folded = equalizer.parallelBands && equalizer.combineMode != 0;
    double h = fd;
    for (int32_t k = 0, p = 2; k < n - 1; ++k, ++p)
    {
        g *= band.HarmonicsDepth;
        if (!(std::abs(g) >= 0.001))
            break;
        if (band.HarmonicsLinear)
        {
            h = octaves ? fd * p : fd * std::pow(double(p), spacing / 2.0);
            q = q * 0.9 + 2.0;
        }
        else
            h = octaves ? h * 2.0 : h * spacing;
        if (folded)
        {
            if (h >= 22050.0)
            {
                const double octave = std::log2(h);
                h = std::pow(2.0, 5.0 + (octave - std::floor(octave)));
            }
            if (std::abs(h - fd) < 10.0)
                break;
        }
        else if (!(h < nyquist))
            break;
        if (band.HarmonicEnabled[k])
            add(type, g, h, q);
    }
}
