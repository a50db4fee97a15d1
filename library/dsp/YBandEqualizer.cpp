#include "dsp/YBandEqualizer.h"

#include "core/YGlobalLock.h"
#include "core/YTryLock.h"
#include "graphics/YControlInterface.h"
#include "platform/YVector.h"
#include "simd/biquad/YBiquadKernels.h"

#include <algorithm>
#include <cmath>
#include <numbers>

YBandEqualizer::YBandEqualizer()
{
    // Two-sided width handles; the dynamic gain has no handles here.
    BandGraph.HandleFlags = 0x7E;
    BandGraph.activeBandTarget = &activeBand;
    BandGraph.soloTarget = &soloFlag;
    ResponseLayers[0].Equalizer = this;
    ResponseLayers[1].Equalizer = this;
    ResponseLayers[1].GraphIndex = 1;
    ResponseLayers[0].FillAlpha = ResponseLayers[1].FillAlpha = 0.4f;
    ListeningLayer.Equalizer = this;
}

YBandEqualizer::~YBandEqualizer()
{
    ChangeEvent.CancelPending();
}

double YBandEqualizer::ButterworthQ(int32_t m, int32_t j)
{
    return 1.0 / (2.0 * std::cos((2.0 * (m - j) + 1.0) * std::numbers::pi / (4.0 * m)));
}

bool YBandEqualizer::IsBandListening() const
{
    return (autoListenEnabled.load() || soloFlag.load()) && activeBand.load() >= 0;
}

void YBandEqualizer::Setup(int32_t channels, double rate)
{
    channelCount = channels;
    sampleRate = rate;
    for (auto& band : BandGraph.Bands)
        band->TakeSnapshot();
    const int32_t bands = std::max(BandCount, int32_t(BandGraph.Bands.size()));
    reservedSections = std::max(bands * MaxSectionsPerBand, 1);
    sections.Reserve(reservedSections);
    sectionsDirty = true;
}

void YBandEqualizer::PrepareChannel(YEqualizerChannelState& state) const
{
    state.Sections.reserve(size_t(std::max(reservedSections, BandCount * MaxSectionsPerBand)));
}

void YBandEqualizer::Update()
{
    if (sampleRate < 1.0)
        return;
    YTryLock hold(Lock);
    if (!hold.IsHeld())
    {
        sectionsDirty = true;
        return;
    }
    UpdateCutFilters();
    BandGraph.Lock = Lock;
    int32_t used = 0;
    int32_t first = 0, last = BandCount - 1;
    if (IsBandListening())
        first = last = std::max(std::min(activeBand.load(), BandCount - 1), 0);
    if (auditioning)
    {
        sections.SetSectionCount(1, true);
        YBandSection& section = sections[0];
        const double width = auditionWidth.load();
        section.Filter.Design(YBiquad::BandPass, 0.0, std::min(0.499 * sampleRate, auditionFrequency.load()),
                              sampleRate, YEqualizerBand::WidthToQ(width));
        section.ShownInGraph[0] = section.ShownInGraph[1] = true;
        section.Band = nullptr;
        used = 1;
    }
    else
        for (int32_t i = first; i <= last && i < int32_t(BandGraph.Bands.size()); ++i)
        {
            YEqualizerBand& band = *BandGraph.Bands[size_t(i)];
            if (band.Enabled && !band.Mute)
                BuildBandSections(*this, band, sections, used);
        }
    usedSectionCount = used;
    displayDirty = true;
}

void YBandEqualizer::DesignCut(YSlotBuffers& cut, int32_t& count, int32_t slope, double frequency,
                               int32_t firstOrderType, int32_t secondOrderType)
{
    slope = std::clamp(slope, 0, YCutFilterSetting::MaxSlope);
    if (slope == 0)
        count = 0;
    else if (slope == 1)
    {
        cut.Sections[0].Design(firstOrderType, 0.0, frequency, sampleRate, 0.7071067811865476);
        count = 1;
    }
    else
    {
        const int32_t m = slope - 1;
        for (int32_t j = 1; j <= m; ++j)
            cut.Sections[j - 1].Design(secondOrderType, 0.0, frequency, sampleRate, ButterworthQ(m, j));
        count = m;
    }
}

// The cut limits (21 Hz and 19999 Hz) hold for frequencies stored as their logarithm,
// which come back with the last bits changed.
constexpr double LimitTolerance = 1e-12;

void YBandEqualizer::UpdateCutFilters()
{
    lowCutActive = false;
    highCutActive = false;
    if (!IsBandListening() && !auditioning)
    {
        if (LowCut)
        {
            const double f = std::pow(10.0, LowCut->Frequency.load());
            if (f >= 21.0 * (1 - LimitTolerance) && f <= 0.499 * sampleRate)
            {
                lowCutActive = true;
                DesignCut(lowCutSections, lowCutCount, LowCut->Slope.load(), f, YBiquad::HighPass6, YBiquad::HighPass);
            }
        }
        if (HighCut)
        {
            const double f = std::pow(10.0, HighCut->Frequency.load());
            if (f <= 19999.0 * (1 + LimitTolerance) && f <= 0.499 * sampleRate)
            {
                highCutActive = true;
                DesignCut(highCutSections, highCutCount, HighCut->Slope.load(), f, YBiquad::LowPass6, YBiquad::LowPass);
            }
        }
    }
    PostChange();
}

void YBandEqualizer::PostChange(YParameter* parameter)
{
    if (ChangeEvent.GetHandlerCount() == 0)
        return;
    YTryLock hold(&YGlobalLock::GetEventLock());
    if (!hold.IsHeld() || ChangeEvent.GetPendingCount() != 0)
        return;
    YBandEqualizerEventArgs argument;
    argument.Equalizer = this;
    argument.Parameter = parameter;
    ChangeEvent.Post(&GlobalEventDispatcher(), argument);
}

void YBandEqualizer::Reset(YEqualizerChannelState& state) const
{
    std::fill(state.Sections.begin(), state.Sections.end(), YBiquadState());
    std::fill(std::begin(state.LowCut), std::end(state.LowCut), YBiquadState());
    std::fill(std::begin(state.HighCut), std::end(state.HighCut), YBiquadState());
}

void YBandEqualizer::NotifyDisplay()
{
    if (displayDirty.exchange(false) && DisplayControl)
        DisplayControl->Invalidate();
}

void YBandEqualizer::ProcessBlock(int32_t channel, YEqualizerChannelState& state, const float* input, float* output,
                                  int32_t count)
{
    state.Sections.resize(size_t(usedSectionCount));
    const int32_t side = std::abs(channel % 2);
    const float* current = input;
    if (usedSectionCount >= 1)
    {
        for (int32_t i = 0; i < usedSectionCount; ++i)
        {
            YBandSection& section = sections[i];
            if (section.ShownInGraph[side])
                ProcessBiquadFloat(section.Filter, state.Sections[size_t(i)], current, output, count);
            else if (current != output)
                YVector::Copy(current, output, count);
            current = output;
        }
    }
    if (lowCutActive)
    {
        ProcessBiquadCascade(lowCutSections.Sections, state.LowCut, lowCutCount, current, output, count, false);
        current = output;
    }
    if (highCutActive)
        ProcessBiquadCascade(highCutSections.Sections, state.HighCut, highCutCount, current, output, count, false);
    else if (current != output)
        YVector::Copy(current, output, count);
}

void YBandEqualizer::AllocateBands(bool force)
{
    YEqualizerBandList& bands = BandGraph.Bands;
    const int32_t n = std::clamp(BandCount, 0, MaxBands);
    const bool changed = int32_t(bands.size()) != n;
    while (int32_t(bands.size()) < n)
        bands.push_back(std::make_unique<YEqualizerBand>());
    bands.resize(size_t(n));
    for (int32_t j = 0; j < n; ++j)
    {
        bands[size_t(j)]->ResponseLayer.Equalizer = this;
        bands[size_t(j)]->Bitmap = &BandBitmaps[j];
    }
    if (changed || force)
    {
        if (n == 3)
        {
            const double widths = 0.9;
            YEqualizerBand& low = *bands[0];
            YEqualizerBand& middle = *bands[1];
            YEqualizerBand& high = *bands[2];
            low.BandType = YEqualizerBand::LowShelf;
            low.X = 2.3010299956639813;
            low.Y = -3.0;
            high.BandType = YEqualizerBand::HighShelf;
            high.X = 4.0;
            high.Y = -3.0;
            middle.BandType = YEqualizerBand::Peak;
            middle.X = low.X * 0.5 + 2.0;
            middle.Y = 3.0;
            for (auto& band : bands)
            {
                band->Width = widths;
                band->Enabled = false;
            }
        }
        else
            for (int32_t j = 0; j < n; ++j)
            {
                YEqualizerBand& band = *bands[size_t(j)];
                band.Width = YEqualizerBand::DefaultWidth;
                band.BandType = YEqualizerBand::Peak;
                band.Y = 0.0;
                band.HarmonicsDepth = 0.0;
                band.HarmonicsMaxCount = YEqualizerBand::HarmonicCount;
                band.HarmonicsSemitones = 12.0;
                std::fill(std::begin(band.HarmonicEnabled), std::end(band.HarmonicEnabled), true);
                band.HarmonicsLinear = false;
                band.L = band.R = true;
                band.Mute = false;
                band.X = std::log10(20.0) + 3.0 * (j + 1) / (n + 1);
                band.Enabled = j == n / 2;
            }
        if (n > 0 && n != 3)
        {
            bands.front()->BandType = YEqualizerBand::LowShelf;
            bands.back()->BandType = YEqualizerBand::HighShelf;
        }
    }
    for (auto& band : bands)
        band->TakeSnapshot();
    BandParameters.LinkBands();
    sectionsDirty = true;
}

void YBandEqualizer::BindCutFilters()
{
    if (!LowCut)
    {
        LowCut = std::make_unique<YCutFilterSetting>();
        LowCut->Frequency = 1.3010299956639813;
    }
    if (!HighCut)
    {
        HighCut = std::make_unique<YCutFilterSetting>();
        HighCut->Frequency = 4.301029995663981;
    }
    ParameterDisplays[0].Bound = LowCut.get();
    ParameterDisplays[1].Bound = HighCut.get();
}
