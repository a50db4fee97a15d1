// The crossover set-up of the multiband plug-in base: which objects each type builds,
// their design from the positions and settings, the crossover latency and the texts of
// the position parameters.

#include "multiband/YAudioPluginMB.h"

#include "core/YEntryGuard.h"
#include "core/YScopedLock.h"
#include "multiband/crossover/YCrossoverTypes.h"

#include <algorithm>
#include <cmath>

using Types = YCrossoverTypes;

namespace
{
// log10(20) / 3: the normalised positions run from 20 Hz (0) to 20 kHz (1).
constexpr double PositionOffset = 0.4336766652213271;
}

int32_t YAudioPluginMB::RequestedType() const
{
    return Types::DesignedType(CrossoverType.GetValue().GetIndex());
}

bool YAudioPluginMB::IsDesignedOffAudioThread(int32_t type) const
{
    return type == Types::AnalogLP || type == Types::LinearPhase || type == Types::Hybrid ||
           type == Types::Spectrum || type == Types::TonalTransient;
}

void YAudioPluginMB::CollectFrequencies(double* frequencies) const
{
    for (int32_t j = 0; j + 1 < bandCount && j < int32_t(Positions.size()); ++j)
        frequencies[j] = YCrossoverNetwork::LimitFrequency(std::pow(10.0, Positions[size_t(j)]->GetProcessing()),
                                                           GetSampleRate());
}

void YAudioPluginMB::CollectNormalizedPositions(double* x) const
{
    for (int32_t j = 0; j + 1 < bandCount && j < int32_t(Positions.size()); ++j)
        x[j] = std::clamp(Positions[size_t(j)]->GetProcessing() / 3.0 - PositionOffset, 0.0, 1.0);
}

void YAudioPluginMB::CollectSplitLevels(double* levels) const
{
    double x[MaxBands] = {};
    CollectNormalizedPositions(x);
    for (int32_t j = 0; j + 1 < bandCount; ++j)
        levels[j] = 20.0 * std::log10(std::max(x[j] * x[j], 1e-4));
}

double YAudioPluginMB::LevelSlope() const
{
    const double s = CrossoverLevelSlope.GetProcessing();
    return 10.0 * s * s * s + 0.1;
}

void YAudioPluginMB::ReInitializeCrossover(bool reset)
{
    RunGuarded("YAudioPluginMB::ReInitializeCrossover", [&] {
        YScopedLock hold(GetProcessingLock());
        crossoverDirty.store(false, std::memory_order_relaxed);
        BuildCrossover(std::min(CrossoverType.GetValue().GetIndex(), int32_t(Types::Serial)), reset, true);
    });
}

void YAudioPluginMB::SetDisplayDelegates(int32_t type)
{
    YValueObject* delegate = nullptr;
    switch (Types::DisplayFor(type))
    {
    case Types::Display::Gain:
        delegate = &levelDisplay;
        break;
    case Types::Display::Panorama:
        delegate = &panDisplay;
        break;
    case Types::Display::Percent:
        delegate = &percentDisplay;
        break;
    default:
        break;
    }
    for (auto& position : Positions)
        position->SetDisplayDelegate(delegate);
}

void YAudioPluginMB::BuildCrossover(int32_t type, bool reset, bool allocate)
{
    type = Types::DesignedType(type);
    const int32_t slots = InputBuses() * GetChannelStride();
    const int32_t maxBlock = std::max(GetInternalMaxBlockSize(), 1);
    if (allocate)
        SetDisplayDelegates(type);
    if (bandCount < 2)
    {
        if (allocate)
        {
            channels.Clear();
            spectral.clear();
        }
        crossoverLatency = 0;
        typeInEffect = type;
        return;
    }
    const double rate = GetSampleRate();
    double frequencies[MaxBands] = {};
    CollectFrequencies(frequencies);

    if (type <= Types::Hybrid)
    {
        if (allocate)
            spectral.clear();
        const int32_t slope = CrossoverSlope.GetValue().GetIndex();
        const int32_t mode = type == Types::AnalogLP ? (slope >= 2 ? 1 : 0) : type;
        if (mode == 0)
        {
            if (!allocate && (channels.GetChannelCount() != slots || typeInEffect != Types::Analog))
                return;
            analog.Design(bandCount, frequencies, rate, slope);
            if (allocate)
                channels.Prepare(slots, bandCount, 0, maxBlock);
            else
                for (int32_t c = 0; c < slots; ++c)
                    channels.GetAnalogState(c).SetBandCount(bandCount);
            if (reset)
                channels.Reset();
            crossoverLatency = 0;
            typeInEffect = Types::Analog;
            return;
        }
        if (!allocate)
            return;
        if (mode == 1)
        {
            analog.Design(bandCount, frequencies, rate, slope);
            firLength = YFIRCrossover::AnalogLength(slope, rate);
            fir.DesignFromAnalog(bandCount, analog, firLength);
        }
        else
        {
            firLength = YFIRCrossover::LinearPhaseLength(rate);
            fir.DesignLinearPhase(bandCount, frequencies, rate, firLength, mode == Types::Hybrid);
        }
        crossoverLatency = fir.GetLatency();
        channels.Prepare(slots, bandCount, fir.GetKernel(0).GetBlockLength(), maxBlock);
        if (reset || typeInEffect != mode)
            channels.Reset();
        typeInEffect = mode;
        return;
    }

    if (allocate && type <= Types::Parallel)
        spectral.clear();
    if (allocate)
        channels.Clear();
    switch (type)
    {
    case Types::Level:
    {
        double levels[MaxBands] = {};
        CollectSplitLevels(levels);
        levelSplitter.Setup(bandCount, levels, LevelSlope());
        crossoverLatency = 0;
        break;
    }
    case Types::Panorama:
    case Types::MidSide:
    {
        double x[MaxBands] = {};
        CollectNormalizedPositions(x);
        if (reset)
            panoramaSplitter.Reset();
        panoramaSplitter.Setup(bandCount, x, type == Types::MidSide);
        crossoverLatency = 0;
        break;
    }
    case Types::Spectrum:
    case Types::TonalTransient:
        if (!allocate)
            return;
        ConfigureSpectral(type);
        break;
    default:
        crossoverLatency = 0;
        break;
    }
    typeInEffect = type;
}

void YAudioPluginMB::ConfigureSpectral(int32_t type)
{
    const double rate = GetSampleRate();
    const double r = CSSpectralResolution.GetProcessing();
    YSpectralSplitterSettings& s = spectralSettings;
    s.Mode = type - Types::Spectrum;
    s.Channels = std::max(GetProcessingChannelCount(), 1);
    s.Stride = GetChannelStride();
    s.FrameSize = std::max(YFIRCrossover::NearestPowerOfTwo(rate / 48000.0 * std::pow(2.0, std::rint(4 * r) + 9)), 16);
    s.Bands = bandCount;
    s.SampleRate = rate;
    s.Overlap = 0.3 * r + 0.6;
    double levels[MaxBands] = {};
    CollectSplitLevels(levels);
    s.EdgeLevels.Resize(bandCount - 1);
    for (int32_t j = 0; j + 1 < bandCount; ++j)
        s.EdgeLevels[j] = levels[j];
    s.EdgeWidth = LevelSlope();
    s.Tilt = CSSlope.GetProcessing();
    const double m = CSSmoothing.GetProcessing();
    s.SmoothingWidth = int32_t(std::rint(m * m * 0.25 * s.FrameSize));
    s.DetectorTime = CSTransientResolution.GetProcessing();
    s.ReleaseTime = CSTransientRelease.GetProcessing();
    const size_t buses = size_t(std::max(InputBuses(), 1));
    while (spectral.size() < buses)
        spectral.push_back(std::make_unique<YSpectralSplitter>());
    spectral.resize(buses);
    for (auto& splitter : spectral)
    {
        YSpectralSplitterSettings copy = s;
        splitter->Configure(copy);
        splitter->PrepareBlockSize(std::max(GetInternalMaxBlockSize(), 1));
    }
    crossoverLatency = s.FrameSize;
}
