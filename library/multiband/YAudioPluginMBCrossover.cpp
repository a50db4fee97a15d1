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

// BuildCrossover hands these types to the designer. ProcessBasicPlugin skips its in-place redesign
// for them, and FollowCrossoverDesign returns early for the others, so a new type has to land in
// the right group here.
bool YAudioPluginMB::IsDesignedOffAudioThread(int32_t type) const
{
    return type == Types::AnalogLP || type == Types::LinearPhase || type == Types::Hybrid ||
           type == Types::Spectrum || type == Types::TonalTransient;
}

// Writes one entry per split point, at most bandCount - 1, and leaves the rest of the array as the
// caller set it. Positions are base-10 logarithms of the frequency, so 3.0 means 1000 Hz before
// the limit for the sample rate is applied.
void YAudioPluginMB::CollectFrequencies(double* frequencies) const
{
    for (int32_t j = 0; j + 1 < bandCount && j < int32_t(Positions.size()); ++j)
        frequencies[j] = YCrossoverNetwork::LimitFrequency(std::pow(10.0, Positions[size_t(j)]->GetProcessing()),
                                                           GetSampleRate());
}

void YAudioPluginMB::CollectNormalizedPositions(double* x) const
{
    // Three decades map onto 0 to 1: 1000 Hz has the position 3.0 and gives 1 - 0.4337 = 0.566.
    // Values outside 20 Hz to 20 kHz stay at the ends.
    for (int32_t j = 0; j + 1 < bandCount && j < int32_t(Positions.size()); ++j)
        x[j] = std::clamp(Positions[size_t(j)]->GetProcessing() / 3.0 - PositionOffset, 0.0, 1.0);
}

void YAudioPluginMB::CollectSplitLevels(double* levels) const
{
    double x[MaxBands] = {};
    CollectNormalizedPositions(x);
    // The squared position in decibels, the same mapping FillControlLevel uses for the control
    // level, so the two share one scale. 0.5 gives 20 * log10(0.25) = -12.04 dB; positions up to
    // 0.01 stay at the floor of -80 dB.
    for (int32_t j = 0; j + 1 < bandCount; ++j)
        levels[j] = 20.0 * std::log10(std::max(x[j] * x[j], 1e-4));
}

double YAudioPluginMB::LevelSlope() const
{
    const double s = CrossoverLevelSlope.GetProcessing();
    // A setting of 0.5 gives 1.35 and 1 gives 10.1; the added 0.1 keeps the result above zero at
    // setting 0.
    return 10.0 * s * s * s + 0.1;
}

void YAudioPluginMB::ReInitializeCrossover(bool reset)
{
    RunGuarded("YAudioPluginMB::ReInitializeCrossover", [&] {
        YScopedLock hold(GetProcessingLock());
        // Cleared before the settings are read, so a mark set while the build runs survives for a
        // later block.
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

// With allocate set, the objects of the type are sized, built or cleared. Without it, as
// ProcessBasicPlugin calls it, only a redesign within the existing sizes takes place. The range
// tests on type depend on the order of the type values, so reordering those changes which branch a
// type takes.
void YAudioPluginMB::BuildCrossover(int32_t type, bool reset, bool allocate)
{
    type = Types::DesignedType(type);
    const int32_t slots = InputBuses() * GetChannelStride();
    const int32_t maxBlock = std::max(GetInternalMaxBlockSize(), 1);
    if (allocate)
    {
        SetDisplayDelegates(type);
        // The number travels in each design input collected for the designer, so a design
        // requested before this set-up carries an older one.
        ++designGeneration;
    }
    if (bandCount < 2)
    {
        if (allocate)
        {
            channels.Clear();
            design.Spectral.clear();
        }
        crossoverLatency = 0;
        typeInEffect = type;
        return;
    }
    const double rate = GetSampleRate();
    double frequencies[MaxBands] = {};
    CollectFrequencies(frequencies);
    YCrossoverDesignInput input;
    // Also false for AnalogLP with a slope index below 2, which CollectDesignInput turns into
    // Analog; the analog filters are then built in place.
    const bool designedApart = CollectDesignInput(type, input);

    if (type <= Types::Hybrid)
    {
        if (!designedApart)
        {
            if (allocate)
                design.Spectral.clear();
            // A redesign during a block must not resize, so it goes ahead only if the channel
            // states already match the slots and Analog is the type in effect.
            if (!allocate && (channels.GetChannelCount() != slots || typeInEffect != Types::Analog))
                return;
            analog.Design(bandCount, frequencies, rate, CrossoverSlope.GetValue().GetIndex());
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
        design.Make(input, analog);
        crossoverLatency = design.Latency;
        channels.Prepare(slots, bandCount, design.FIR.GetKernel(0).GetBlockLength(), maxBlock);
        // Compares with the mode of the previous build, so this has to come before typeInEffect is
        // overwritten.
        if (reset || typeInEffect != input.Mode)
            channels.Reset();
        typeInEffect = input.Mode;
        designer.Start();
        return;
    }

    if (allocate && type <= Types::Parallel)
        design.Spectral.clear();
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
        design.Make(input, analog);
        crossoverLatency = design.Latency;
        break;
    default:
        crossoverLatency = 0;
        break;
    }
    typeInEffect = type;
    if (allocate && designedApart)
        designer.Start();
}

bool YAudioPluginMB::CollectDesignInput(int32_t type, YCrossoverDesignInput& input) const
{
    const int32_t slope = CrossoverSlope.GetValue().GetIndex();
    input = YCrossoverDesignInput();
    input.Mode = type == Types::AnalogLP && slope < 2 ? int32_t(Types::Analog) : type;
    if (!IsDesignedOffAudioThread(input.Mode) || bandCount < 2)
        return false;
    input.Generation = designGeneration;
    input.Bands = bandCount;
    input.SampleRate = GetSampleRate();
    input.MaxBlock = std::max(GetInternalMaxBlockSize(), 1);
    input.Buses = std::max(InputBuses(), 1);
    input.Channels = std::max(GetProcessingChannelCount(), 1);
    input.Stride = GetChannelStride();
    if (!input.IsSpectral())
    {
        input.Slope = input.Mode == Types::AnalogLP ? slope : 0;
        input.Length = input.Mode == Types::AnalogLP ? YFIRCrossover::AnalogLength(slope, input.SampleRate)
                                                     : YFIRCrossover::LinearPhaseLength(input.SampleRate);
        CollectFrequencies(input.Frequencies);
        return true;
    }
    const double r = CSSpectralResolution.GetProcessing();
    // At 48 kHz a resolution of 0 asks for 512 samples, 0.5 for 2048 and 1 for 8192; at 96 kHz
    // these double.
    input.FrameSize = std::max(
        YFIRCrossover::NearestPowerOfTwo(input.SampleRate / 48000.0 * std::pow(2.0, std::rint(4 * r) + 9)), 16);
    input.Overlap = 0.3 * r + 0.6;
    CollectSplitLevels(input.EdgeLevels);
    input.EdgeWidth = LevelSlope();
    input.Tilt = CSSlope.GetProcessing();
    const double m = CSSmoothing.GetProcessing();
    // With a setting of 0.5 and a frame of 2048, this is 0.25 * 0.25 * 2048 = 128.
    input.SmoothingWidth = int32_t(std::rint(m * m * 0.25 * input.FrameSize));
    input.DetectorTime = CSTransientResolution.GetProcessing();
    input.ReleaseTime = CSTransientRelease.GetProcessing();
    return true;
}

// Called once per block. It first takes over or drops a finished design, then compares the current
// settings with the design now in use, so the comparison already sees what was just taken.
void YAudioPluginMB::FollowCrossoverDesign()
{
    if (!IsDesignedOffAudioThread(typeInEffect))
        return;
    if (const YCrossoverDesign* finished = designer.GetFinished())
    {
        if (finished->Input.FitsInPlaceOf(design.Input))
        {
            designer.Take(design);
            if (design.Latency != crossoverLatency)
            {
                // Stored before the event goes out, so a handler that reads the latency gets the
                // new value.
                crossoverLatency = design.Latency;
                YPluginEventArgs changed;
                changed.Flag = 1;
                OnLatencyChanged(changed); // reported again a quarter second later
            }
        }
        else
            designer.Drop();
    }
    // The request is repeated in each block until a design with these inputs is in use. Inputs
    // that do not fit in place of the current design are not requested here.
    YCrossoverDesignInput wanted;
    if (CollectDesignInput(typeInEffect, wanted) && !(wanted == design.Input) && wanted.FitsInPlaceOf(design.Input))
        designer.Request(wanted);
}
