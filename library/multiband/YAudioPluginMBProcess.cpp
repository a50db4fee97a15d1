// The audio path of the multiband plug-in base: latency compensation of the bands, the
// band split, the band processing with its dry/wet, mute and bypass, and the block
// around them with its gains. Runs on the audio thread inside the block's hold of the
// plug-in lock; every buffer comes from the stack or the buffer pool.

#include "multiband/YAudioPluginMB.h"

#include "dsp/YBufferPool.h"
#include "multiband/crossover/YCrossoverTypes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using Types = YCrossoverTypes;

namespace
{
constexpr double Tiny = 1e-10;
// ln(10) / 20, so that exp(db * factor) equals 10^(db / 20): 6 dB gives exp(0.6908) = 1.995.
constexpr double DecibelToNeper = 0.11512925464970228;

double DbToFactor(double db)
{
    return std::exp(db * DecibelToNeper);
}

// The block's ramp of a parameter: from the value remembered from the last block (r) to
// the current one (t); the remembered value follows when they differ.
bool TakeRamp(YNumericParameter& parameter, double& r, double& t)
{
    t = parameter.GetProcessing();
    r = parameter.GetLast();
    if (std::abs(t - r) >= Tiny)
    {
        // Storing the target here means a parameter can be taken only once per block: a second
        // call would find no difference and report no ramp.
        parameter.SetLast(t);
        return true;
    }
    r = t;
    return false;
}

void Copy(const float* in, float* out, int32_t n)
{
    if (in != out)
        std::memmove(out, in, size_t(n) * sizeof(float));
}

void AddInto(const float* in, float* sum, int32_t n)
{
    for (int32_t i = 0; i < n; ++i)
        sum[i] += in[i];
}

void Scale(float* x, int32_t n, double g)
{
    const float f = float(g);
    for (int32_t i = 0; i < n; ++i)
        x[i] *= f;
}

void ScaleByRamp(float* x, int32_t n, double start, double step)
{
    // The last sample gets start + (n - 1) * step. The full target falls on the first sample of
    // the next block, so consecutive ramps join without a repeated value.
    for (int32_t i = 0; i < n; ++i)
        x[i] = float(x[i] * (start + i * step));
}
}

// --- Latency compensation ---

void YAudioPluginMB::PrepareDelaySets()
{
    // Sizes both delay sets for the maximum band count, so that a later change of the band count
    // only needs new lengths from InitMultiBandLatencyCompensation.
    if (!(optionsB & BandLatencyCompensation))
        return;
    // Room for one second and a sample, or for the longest band module latency if that is greater.
    int32_t longest = int32_t(GetSampleRate()) + 1;
    for (auto& band : bandModules)
        longest = std::max(longest, band->GetTotalLatency());
    // Lines are packed as bus * channels + channel, without the gaps that the channel stride
    // leaves in the pointer arrays. The users of the lines in SplitBand and MixBandDryWet compute
    // the same index.
    const int32_t lines = std::max(GetProcessingChannelCount(), 1) * std::max(InputBuses(), 1);
    alignment.Prepare(GetMaxBandCount(), lines, longest);
    if (optionsA & HasDryWet)
        dryDelays.Prepare(GetMaxBandCount(), lines, longest);
    else
        dryDelays.Clear();
    InitMultiBandLatencyCompensation();
}

void YAudioPluginMB::InitMultiBandLatencyCompensation()
{
    if (!(optionsB & BandLatencyCompensation))
        return;
    const int32_t n = std::min(bandCount, alignment.GetBandCount());
    const int32_t lines = std::max(GetProcessingChannelCount(), 1) * std::max(InputBuses(), 1);
    if (n < 1 || alignment.GetLineCount() != lines)
        return; // sized again at the next set-up
    int32_t latency[MaxBands] = {};
    for (int32_t k = 0; k < n; ++k)
        latency[k] = BandLatency(k);
    const bool dryPossible = (optionsA & HasDryWet) && dryDelays.GetBandCount() >= n;
    // A single band has nothing to be aligned with; only its dry signal has to wait for the
    // module's latency.
    if (n < 2)
    {
        alignment.Disable();
        if (dryPossible && latency[0] != 0)
        {
            dryDelays.Enable();
            dryDelays.SetBandLength(0, latency[0]);
        }
        else
            dryDelays.Disable();
        return;
    }
    const int32_t highest = *std::max_element(latency, latency + n);
    const int32_t lowest = *std::min_element(latency, latency + n);
    if (highest != lowest)
    {
        alignment.Enable();
        // Each band is held back by what it lacks to the slowest one: latencies of 0, 64 and 256
        // samples give delays of 256, 192 and 0.
        for (int32_t k = 0; k < n; ++k)
            alignment.SetBandLength(k, highest - latency[k]);
    }
    else
        alignment.Disable();
    // The dry signal is taken after the alignment delay, so it needs only its own band's latency
    // on top. In the example above the band with 64 samples gets 192 + 64 = 256, the same total as
    // its wet signal.
    if ((highest != 0 || lowest != 0) && dryPossible)
    {
        dryDelays.Enable();
        for (int32_t k = 0; k < n; ++k)
            dryDelays.SetBandLength(k, latency[k]);
    }
    else
        dryDelays.Disable();
}

// --- Band split ---

void YAudioPluginMB::ApplyGainStage(const float* in, float* out, int32_t n, double g0, double dg) const
{
    // Multiplies by a ramp, by a constant, or just copies, depending on which of step and gain
    // differ noticeably from 0 and 1. Input and output may be the same buffer, as in SplitBand's
    // in-place use.
    if (std::abs(dg) >= Tiny)
        for (int32_t i = 0; i < n; ++i)
            out[i] = float(in[i] * (g0 + i * dg));
    else if (std::abs(g0 - 1.0) >= Tiny)
    {
        const float g = float(g0);
        for (int32_t i = 0; i < n; ++i)
            out[i] = in[i] * g;
    }
    else
        Copy(in, out, n);
}

// Fills the band buffers with band k's share of the input, including band gain, input gain,
// latency alignment and pan. The other bands read the same input, so it is left unwritten except
// through filters handed its pointers. Needs n above zero, because the gain steps are divided by
// it.
void YAudioPluginMB::SplitBand(const YMultiBandBlockGains& gains, int32_t k, float** input, float** band, int32_t n,
                               const float* level)
{
    const int32_t stride = GetChannelStride();
    const int32_t c = GetProcessingChannelCount();
    const int32_t busesIn = InputBuses();
    const int32_t type = typeInEffect;
    const bool serial = type == Types::Serial;

    // Band gain with the input gain and the wet amount folded in.
    double r = 0, t = 0;
    TakeRamp(*BandGains[size_t(k)], r, t);
    const double g0 = DbToFactor(r), g1 = DbToFactor(t);
    // In a serial chain the later bands receive the output of the band before, which already
    // contains the input gain; applying it again would multiply it in once per band.
    const double f0 = serial && k > 0 ? 1.0 : gains.InputStart, f1 = serial && k > 0 ? 1.0 : gains.InputEnd;
    double G0 = g0 * f0, G1 = g1 * f1;
    if ((optionsA & HasDryWet) && DryWetAffectsInputGain)
    {
        const double w0 = gains.WetStart, w1 = gains.WetEnd;
        // Both ways fade the band gain out as the wet amount falls; they differ in the input gain.
        // With band gain 2, input gain 0.5 and wet 0.5, the first gives 2 * 0.5 * 0.5 + 0.5 = 1,
        // the second 0.5 * (1 + 0.5) = 0.75. Fully dry, the first gives 1 and the second the input
        // gain.
        if (MBDryWetAffectsInputGain)
        {
            G0 = g0 * f0 * w0 + (1 - w0);
            G1 = g1 * f1 * w1 + (1 - w1);
        }
        else
        {
            G0 = f0 * (g0 * w0 + (1 - w0));
            G1 = f1 * (g1 * w1 + (1 - w1));
        }
    }
    const double dG = (G1 - G0) / n;
    auto gainAll = [&](int32_t buses) {
        for (int32_t b = 0; b < buses; ++b)
            for (int32_t ch = 0; ch < c; ++ch)
                if (input[b * stride + ch] && band[b * stride + ch])
                    ApplyGainStage(input[b * stride + ch], band[b * stride + ch], n, G0, dG);
    };
    auto gainInPlace = [&](int32_t b) {
        for (int32_t ch = 0; ch < c; ++ch)
            if (band[b * stride + ch])
                ApplyGainStage(band[b * stride + ch], band[b * stride + ch], n, G0, dG);
    };
    // The main bus is always split; the further buses only on request, and otherwise reach each
    // band with their full range.
    auto filtered = [&](int32_t b) { return b == 0 || FilterSideChain; };

    if (bandCount < 2 || type == Types::Parallel)
        gainAll(busesIn);
    else if (serial)
        gainAll(std::min(busesIn, OutputBuses()));
    else if (type == Types::Analog)
    {
        // When the side chain is not needed, only the main bus is filtered, and the remaining
        // buses receive a copy of its finished band below.
        const int32_t buses = sideChainNeeded ? busesIn : std::min(busesIn, 1);
        for (int32_t b = 0; b < buses; ++b)
        {
            for (int32_t ch = 0; ch < c; ++ch)
            {
                float* in = input[b * stride + ch];
                float* out = band[b * stride + ch];
                if (!in || !out)
                    continue;
                const int32_t slot = b * stride + ch;
                // One state per channel slot serves all bands, and it is fed the ungained input
                // for each of them. The band's own gain therefore follows after the filter.
                if (filtered(b) && slot < channels.GetChannelCount())
                    analog.ProcessBand(channels.GetAnalogState(slot), k, in, out, n);
                else
                    Copy(in, out, n);
            }
            gainInPlace(b);
        }
        for (int32_t b = buses; b < busesIn; ++b)
            for (int32_t ch = 0; ch < c; ++ch)
                if (band[b * stride + ch] && band[ch])
                    Copy(band[ch], band[b * stride + ch], n);
    }
    else if (type <= Types::Hybrid)
    {
        const int32_t buses = sideChainNeeded ? busesIn : std::min(busesIn, 1);
        // Here the gain comes first, because it also moves the input into the band buffers, where
        // the convolution then runs in place. Each band has its own filter state per slot, so the
        // differing band gains do not mix.
        gainAll(buses);
        for (int32_t b = 0; b < buses; ++b)
            for (int32_t ch = 0; ch < c && filtered(b); ++ch)
            {
                const int32_t slot = b * stride + ch;
                float* out = band[slot];
                // A slot or band without a kernel or state keeps its gained but unfiltered signal.
                if (out && slot < channels.GetChannelCount() && k < design.FIR.GetBandCount() &&
                    k < channels.GetBandCount())
                    design.FIR.GetKernel(k).Convolve(channels.GetFIRState(slot, k), out, out, n);
            }
        for (int32_t b = buses; b < busesIn; ++b)
            for (int32_t ch = 0; ch < c; ++ch)
                if (band[b * stride + ch] && band[ch])
                    Copy(band[ch], band[b * stride + ch], n);
    }
    else if (type == Types::Level)
    {
        // This split is not by frequency: each band gets the whole signal, weighted by a gain that
        // depends on the control level. Without a level buffer the weighting is left out.
        gainAll(busesIn);
        for (int32_t b = 0; b < busesIn && level; ++b)
        {
            if (!filtered(b))
                continue;
            const bool constant = n < 2 || level[0] == level[1];
            const double factor = constant ? std::exp(double(float(levelSplitter.BandGainDb(k, level[0]))) *
                                                      DecibelToNeper)
                                           : 1.0;
            for (int32_t ch = 0; ch < c; ++ch)
            {
                float* out = band[b * stride + ch];
                if (!out)
                    continue;
                if (constant)
                    Scale(out, n, factor);
                else
                    levelSplitter.ApplyBandGain(k, out, out, n, level);
            }
        }
    }
    else if (type == Types::Panorama || type == Types::MidSide)
    {
        gainAll(busesIn);
        for (int32_t b = 0; b < busesIn && c >= 2; ++b)
        {
            if (!filtered(b))
                continue;
            float** pair = band + b * stride;
            if (pair[0] && pair[1])
                panoramaSplitter.ProcessBand(k, pair[0], pair[1], pair[0], pair[1], n);
            // Channels beyond the stereo pair have no position in the panorama, so they are shared
            // out evenly: with four bands each gets 0.25, and the sum restores them.
            for (int32_t ch = 2; ch < c; ++ch)
                if (pair[ch])
                    Scale(pair[ch], n, 1.0 / bandCount);
        }
    }
    else // Spectrum, Tonal/Transient
    {
        for (int32_t b = 0; b < busesIn; ++b)
        {
            // One splitter object per bus reads the ungained input for each band; the band gain
            // follows in place. Buses without one pass through as a copy.
            if (filtered(b) && b < int32_t(design.Spectral.size()))
                design.Spectral[size_t(b)]->ProcessBand(k, input + b * stride, band + b * stride, n);
            else
                for (int32_t ch = 0; ch < c; ++ch)
                    if (input[b * stride + ch] && band[b * stride + ch])
                        Copy(input[b * stride + ch], band[b * stride + ch], n);
            gainInPlace(b);
        }
    }

    // Serial bands run one after the other and have nothing to be lined up with. For the other
    // types the delay sits before the band module, which is why the dry signal tapped later
    // already contains it.
    if (!serial && (optionsB & BandLatencyCompensation) && alignment.IsActive() && k < alignment.GetBandCount())
        for (int32_t b = 0; b < busesIn; ++b)
            for (int32_t ch = 0; ch < c; ++ch)
            {
                const int32_t line = b * c + ch;
                if (band[b * stride + ch] && line < alignment.GetLineCount())
                    alignment.Line(k, line).ProcessInPlace(band[b * stride + ch], n);
            }
    ApplyBandPan(k, band, n, gains);
}

void YAudioPluginMB::ApplyBandPan(int32_t k, float** band, int32_t n, const YMultiBandBlockGains& gains)
{
    double r = 0, t = 0;
    // Taken before the channel count is checked, so the remembered pan keeps up even where no pan
    // is applied and no old difference is ramped later.
    TakeRamp(*BandPans[size_t(k)], r, t);
    if (GetProcessingChannelCount() != 2)
        return;
    double start = r, step = (t - r) / n;
    // Both start and step use the wet amount at the start of the block, so a wet ramp changes the
    // pan from block to block and not within one.
    if ((optionsA & HasDryWet) && DryWetAffectsInputPan)
    {
        start *= gains.WetStart;
        step *= gains.WetStart;
    }
    if (std::abs(start) < Tiny && std::abs(step) < Tiny)
        return;
    const int32_t stride = GetChannelStride();
    for (int32_t b = 0; b < InputBuses(); ++b)
    {
        float* left = band[b * stride];
        float* right = band[b * stride + 1];
        if (!left || !right)
            continue;
        for (int32_t i = 0; i < n; ++i)
        {
            const double p = start + i * step;
            const double l = left[i], rr = right[i];
            // Panning moves signal across instead of only turning one side down, which keeps left
            // plus right unchanged. At 0.25 the left keeps 0.75 of itself and the right gains 0.25
            // of the left; negative values mirror this.
            if (p >= 0)
            {
                left[i] = float((1 - p) * l);
                right[i] = float(rr + p * l);
            }
            else
            {
                left[i] = float(l - p * rr);
                right[i] = float((1 + p) * rr);
            }
        }
    }
}

// --- Band processing ---

void YAudioPluginMB::MixBandDryWet(const YMultiBandBlockGains& gains, int32_t k, float** in, float** out, int32_t n)
{
    // Mixes the band module's input back into its output, in place. The dry factor is 1 - wet, or
    // a level of its own with SeparateDry. Only buses present on both sides can be mixed.
    const int32_t stride = GetChannelStride();
    const int32_t c = GetProcessingChannelCount();
    const int32_t buses = std::min(InputBuses(), OutputBuses());
    const bool separate = (optionsA & SeparateDry) != 0;
    auto ramped = [&](const float* dry, float* wet) {
        for (int32_t i = 0; i < n; ++i)
        {
            const double w = double(gains.WetStart) + i * double(gains.WetStep);
            const double d = separate ? double(gains.DryStart) + i * double(gains.DryStep) : 1.0 - w;
            wet[i] = float(w * wet[i] + d * dry[i]);
        }
    };
    auto constant = [&](const float* dry, float* wet) {
        const double w = gains.WetStart, d = separate ? gains.DryStart : 1.0 - w;
        for (int32_t i = 0; i < n; ++i)
            wet[i] = float(w * wet[i] + d * dry[i]);
    };
    // A ramp can be flagged and still have a step below the threshold once divided by the block
    // length; it is then mixed with constant factors.
    const bool anyStep = std::abs(gains.WetStep) >= Tiny || (separate && std::abs(gains.DryStep) >= Tiny);
    const bool delayed = typeInEffect != Types::Serial && (optionsB & BandLatencyCompensation) &&
                         dryDelays.IsActive() && k < dryDelays.GetBandCount();
    if (delayed)
    {
        YBufferPool::Holder scratch(n * int32_t(sizeof(float)));
        float* dry = scratch.GetData<float>();
        for (int32_t b = 0; b < buses; ++b)
            for (int32_t ch = 0; ch < c; ++ch)
            {
                float* wet = out[b * stride + ch];
                const float* x = in[b * stride + ch];
                const int32_t line = b * c + ch;
                if (!wet || !x || line >= dryDelays.GetLineCount())
                    continue;
                // The line runs for every block, even when the dry share is zero. If it were
                // skipped, its history would have a gap when the dry signal comes back.
                dryDelays.Line(k, line).Process(x, dry, n);
                if (anyStep)
                    ramped(dry, wet);
                else
                    constant(dry, wet);
            }
        return;
    }
    const bool ramping = gains.WetRamping || (separate && gains.DryRamping);
    for (int32_t b = 0; b < buses; ++b)
        for (int32_t ch = 0; ch < c; ++ch)
        {
            float* wet = out[b * stride + ch];
            const float* dry = in[b * stride + ch];
            if (!wet || !dry)
                continue;
            if (ramping)
            {
                if (anyStep)
                    ramped(dry, wet);
                else
                    constant(dry, wet);
            }
            else if (!separate)
            {
                // Fully wet without a separate dry level leaves the output as the module wrote it.
                if (std::abs(gains.WetStart - 1.0) >= Tiny)
                    constant(dry, wet);
            }
            else
            {
                // The dry part is added on top of the scaled wet part, so each can be skipped by
                // itself: wet at 1 needs no scaling, dry at 0 no addition.
                if (std::abs(gains.WetStart - 1.0) >= Tiny)
                    Scale(wet, n, gains.WetStart);
                if (std::abs(gains.DryStart) >= Tiny)
                    for (int32_t i = 0; i < n; ++i)
                        wet[i] += gains.DryStart * dry[i];
            }
        }
}

// Runs one band module and adds the result to the sum. The caller's choice of buffers matters:
// passing the same array for out and sum means the output is already in place and nothing is
// added.
void YAudioPluginMB::ProcessBand(const YMultiBandBlockGains& gains, int32_t k, float** in, float** out, float** sum,
                                 int32_t n)
{
    const int32_t stride = GetChannelStride();
    const int32_t c = GetProcessingChannelCount();
    const int32_t common = std::min(InputBuses(), OutputBuses());
    const bool serial = typeInEffect == Types::Serial;
    const bool bypassed = BandBypasses[size_t(k)]->IsOn();
    // Mute does not stop the module below: a muted band is still processed, so its internal state
    // goes on, and only its output is kept from the result.
    const bool muted = BandMutes[size_t(k)]->IsOn();
    auto copyCommon = [&]() {
        for (int32_t b = 0; b < common; ++b)
            for (int32_t ch = 0; ch < c; ++ch)
                if (in[b * stride + ch] && out[b * stride + ch])
                    Copy(in[b * stride + ch], out[b * stride + ch], n);
    };

    if (bypassed)
    {
        // The next band reads the outputs, so a bypassed band must still pass its input on. With
        // summed bands the input is added directly further down.
        if (serial)
            copyCommon();
    }
    else
    {
        bandModules[size_t(k)]->ProcessBlock(in, out, n, GetTransport());
        if (optionsA & HasDryWet)
            MixBandDryWet(gains, k, in, out, n);
    }
    // Serial bands end here, before mute is looked at: silencing one would silence the whole
    // chain.
    if (sum == out || serial)
        return;
    if (bandCount >= 2)
    {
        if (muted)
            return;
        // A bypassed band's signal has only the input buses, a band module's output only
        // its own output buses.
        const int32_t buses =
            bypassed ? common : std::min(OutputBuses(), bandModules[size_t(k)]->GetOutputBusCount());
        // Reading a bypassed band from its input avoids a copy and skips the output buffer, which
        // the module has not written for this band.
        float** source = bypassed ? in : out;
        for (int32_t b = 0; b < buses; ++b)
            for (int32_t ch = 0; ch < c; ++ch)
                if (source[b * stride + ch] && sum[b * stride + ch])
                    AddInto(source[b * stride + ch], sum[b * stride + ch], n);
        return;
    }
    // With a single band the output buffers are the final ones and the sum is not used, so mute
    // has to write silence itself. Mute wins over bypass when both are on.
    if (muted)
    {
        for (int32_t b = 0; b < common; ++b)
            for (int32_t ch = 0; ch < c; ++ch)
                if (out[b * stride + ch])
                    std::memset(out[b * stride + ch], 0, size_t(n) * sizeof(float));
    }
    else if (bypassed)
        copyCommon();
}

// --- The block ---

YMultiBandBlockGains YAudioPluginMB::ComputeGains(int32_t n, double& go0, double& go1)
{
    // Collects the gains of the block once, before the bands run. Each TakeRamp moves the
    // remembered value on, so calling this per band would give the ramp to the first band only.
    YMultiBandBlockGains gains;
    double gi0 = 1, gi1 = 1;
    go0 = go1 = OutputLevelFactor;
    double r = 0, t = 0;
    if (optionsA & HasInputGain)
    {
        TakeRamp(InputGain, r, t);
        gi0 = DbToFactor(r);
        gi1 = DbToFactor(t);
    }
    if (optionsA & HasOutputGain)
    {
        TakeRamp(OutputGain, r, t);
        go0 *= DbToFactor(r);
        go1 *= DbToFactor(t);
    }
    if (optionsA & HasTempGain)
    {
        TakeRamp(TempGain, r, t);
        gi0 *= DbToFactor(r);
        gi1 *= DbToFactor(t);
        // The compensation takes back part of the gain at the output: with a factor of 1, +6 dB at
        // the input is met by -6 dB here, and with 0.5 by -3 dB.
        go0 *= DbToFactor(-TempGainCompensation * r);
        go1 *= DbToFactor(-TempGainCompensation * t);
    }
    gains.InputStart = gi0;
    gains.InputEnd = gi1;
    if (optionsA & HasDryWet)
    {
        // The fixed ends skip TakeRamp, so the remembered value stays where it was. The first
        // block after the flags are cleared ramps from there.
        if (DryWet100 || DryWet0)
        {
            gains.WetStart = gains.WetEnd = DryWet100 ? 1.0f : 0.0f;
            gains.WetStep = 0.0f;
        }
        else
        {
            gains.WetRamping = TakeRamp(DryWet, r, t);
            gains.WetStart = float(gains.WetRamping ? r : t);
            gains.WetStep = gains.WetRamping ? float((t - r) / double(float(n))) : 0.0f;
            // Derived from the step, so that gains computed for the end of the block match the
            // per-sample wet ramp in MixBandDryWet.
            gains.WetEnd = gains.WetStart + float(n) * gains.WetStep;
        }
        if (optionsA & SeparateDry)
        {
            if (DryWet2100 || DryWet20)
            {
                gains.DryStart = DryWet2100 ? 1.0f : 0.0f;
                gains.DryStep = 0.0f;
            }
            else
            {
                gains.DryRamping = TakeRamp(DryWet2, r, t);
                gains.DryStart = float(gains.DryRamping ? r : t);
                gains.DryStep = gains.DryRamping ? float((t - r) / double(float(n))) : 0.0f;
            }
        }
    }
    return gains;
}

// Writes the control level in decibels, one value per sample. 8.685889 is 20 / ln(10), applied to
// the squared value: 0.5 becomes ln(0.25) * 8.685889 = -12.04, and the floor of 0.0001 keeps
// silence at -80 instead of minus infinity.
void YAudioPluginMB::FillControlLevel(float* level, int32_t n)
{
    double r = 0, t = 0;
    if (TakeRamp(CrossoverLevelValue, r, t))
    {
        for (int32_t i = 0; i < n; ++i)
        {
            float v = float(r + i * (t - r) / n);
            v = std::max(std::max(v * v, 0.0001f), 1e-15f);
            level[i] = std::log(v) * 8.685889f;
        }
    }
    else
        std::fill(level, level + n, float(8.685889638065037 * std::log(std::max(double(float(t)) * float(t), 0.0001))));
}

void YAudioPluginMB::ApplyOutputGain(float** result, int32_t n, double go0, double go1,
                                     const YMultiBandBlockGains& gains)
{
    if (std::abs(go0 - 1) < Tiny && std::abs(go1 - 1) < Tiny)
        return;
    double s = go0, e = go1;
    if ((optionsA & HasDryWet) && MBDryWetAffectsOutputGain)
    {
        // Only the wet share feels the output gain: a gain of 2 at half wet gives 0.5 + 0.5 * 2 =
        // 1.5, and fully dry gives 1.
        s = (1 - gains.WetStart) + gains.WetStart * go0;
        e = (1 - gains.WetEnd) + gains.WetEnd * go1;
    }
    const int32_t stride = GetChannelStride();
    const double d = float((e - s) / n);
    for (int32_t b = 0; b < OutputBuses(); ++b)
        for (int32_t ch = 0; ch < GetProcessingChannelCount(); ++ch)
        {
            float* x = result[b * stride + ch];
            if (!x)
                continue;
            if (std::abs(e - s) < Tiny || std::abs(d) < Tiny)
            {
                if (std::abs(s - 1) >= Tiny)
                    Scale(x, n, s);
            }
            else
                ScaleByRamp(x, n, s, d);
        }
}

void YAudioPluginMB::ProcessBasicPlugin(float** inputs, float** outputs, int32_t n)
{
    // The length check also protects the ramps, which divide by n.
    if (n <= 0 || bandModules.empty() || BandGains.empty())
        return;
    // Changed positions and settings: a redesign within the objects that exist, here in
    // the block's own hold of the plug-in lock. The types designed off the audio thread
    // follow their inputs through the designer instead.
    if (crossoverDirty.exchange(false, std::memory_order_relaxed) && !IsDesignedOffAudioThread(typeInEffect))
        BuildCrossover(typeInEffect, false, false);
    FollowCrossoverDesign();
    const int32_t stride0 = GetChannelStride();
    const bool capture = CapturesAnalysis();
    // Captured before any band writes to the outputs, so the analyser gets the input even if both
    // arrays point to the same buffers. Without a second bus the main input is handed over twice.
    if (capture)
        analyser.CaptureInputs(inputs, InputBuses() == 2 ? inputs + stride0 : inputs, n, GetProcessingChannelCount());
    double go0 = 1, go1 = 1;
    const YMultiBandBlockGains gains = ComputeGains(n, go0, go1);

    const int32_t stride = GetChannelStride();
    const int32_t c = GetProcessingChannelCount();
    const int32_t busesIn = InputBuses(), busesOut = OutputBuses();
    const int32_t bands = std::min(bandCount, GetMaxBandCount());
    const bool serial = typeInEffect == Types::Serial;
    // The pointer arrays live on the stack with a fixed size; a layout that would overrun them, or
    // has more channels than the stride, is left unprocessed.
    if (stride * std::max(busesIn, busesOut) > MaxChannelPointers || c > stride)
        return;
    float* bandIn[MaxChannelPointers] = {};
    float* bandOut[MaxChannelPointers] = {};
    float* sum[MaxChannelPointers] = {};
    // One pool block holds the sum, the band inputs and, unless there is just one band, the band
    // outputs. Stereo in and out with three bands takes 2 + 2 + 2 = 6 channels of n samples.
    const int32_t blocks = busesOut * c + busesIn * c + (bands != 1 ? busesOut * c : 0);
    YBufferPool::Holder memory(blocks * n * int32_t(sizeof(float)));
    float* next = memory.GetData<float>();
    for (int32_t b = 0; b < busesOut; ++b)
        for (int32_t ch = 0; ch < c; ++ch, next += n)
        {
            // The bands add into these buffers, so they must start at zero; pool memory is not
            // assumed to be cleared.
            sum[b * stride + ch] = next;
            std::memset(next, 0, size_t(n) * sizeof(float));
        }
    for (int32_t b = 0; b < busesIn; ++b)
        for (int32_t ch = 0; ch < c; ++ch, next += n)
            bandIn[b * stride + ch] = next;

    float* level = nullptr;
    YBufferPool::Block* levelBlock = nullptr;
    if (typeInEffect == Types::Level)
    {
        // The split levels and slope are set up again in every block, without allocating.
        BuildCrossover(Types::Level, true, false);
        levelBlock = YBufferPool::Acquire(n * int32_t(sizeof(float)));
        level = static_cast<float*>(levelBlock->data);
        FillControlLevel(level, n);
    }
    // Gives the level buffer back when the function ends, after the last SplitBand has read it.
    struct ReleaseLevel
    {
        YBufferPool::Block* block;
        ~ReleaseLevel() { YBufferPool::Release(block); }
    } releaseLevel{levelBlock};

    float** result = outputs;
    if (bands == 1)
    {
        SplitBand(gains, 0, inputs, bandIn, n, level);
        // The module writes straight into the outputs here, so no sum has to be copied at the end.
        ProcessBand(gains, 0, bandIn, outputs, sum, n);
    }
    else if (serial)
    {
        const int32_t common = std::min(busesIn, busesOut);
        for (int32_t k = 0; k < bands; ++k)
        {
            // Buses beyond the outputs (the side chain) reach every band unchanged.
            for (int32_t b = common; b < busesIn; ++b)
                for (int32_t ch = 0; ch < c; ++ch)
                    if (inputs[b * stride + ch])
                        Copy(inputs[b * stride + ch], bandIn[b * stride + ch], n);
            // The first band reads the plug-in input, each later one the output so far. Splitting
            // into separate band buffers keeps the module's dry input intact while it overwrites
            // the outputs.
            SplitBand(gains, k, k == 0 ? inputs : outputs, bandIn, n, level);
            ProcessBand(gains, k, bandIn, outputs, outputs, n);
        }
    }
    else
    {
        for (int32_t b = 0; b < busesOut; ++b)
            for (int32_t ch = 0; ch < c; ++ch, next += n)
                bandOut[b * stride + ch] = next;
        for (int32_t k = 0; k < bands; ++k)
        {
            // The band buffers are reused, so each band must be summed before the next is split.
            // The inputs must survive until the last split, which is why the result is gathered in
            // the sum and reaches the outputs only afterwards.
            SplitBand(gains, k, inputs, bandIn, n, level);
            ProcessBand(gains, k, bandIn, bandOut, sum, n);
        }
        result = sum;
    }
    ApplyOutputGain(result, n, go0, go1, gains);
    if (result == sum)
        for (int32_t b = 0; b < busesOut; ++b)
            for (int32_t ch = 0; ch < c; ++ch)
                if (outputs[b * stride + ch])
                    Copy(sum[b * stride + ch], outputs[b * stride + ch], n);
    // Taken after the output gain, so the analyser shows what leaves the plug-in.
    if (capture)
        analyser.CaptureOutputs(outputs, n, c);
}

bool YAudioPluginMB::CapturesAnalysis()
{
    return !(optionsA & FullLayout) && InputBuses() >= 1 && (IsEditorShown() || analyser.Settings.EnableWhenHidden);
}

void YAudioPluginMB::ProcessUpdate()
{
    if (IsEditorShown())
        YEffectModule::ProcessUpdate();
}

void YAudioPluginMB::ProcessBypassed(float** x, int32_t n)
{
    // The block path hands the right channel of the first stereo pair.
    if (bandCount < 2 || typeInEffect != Types::Analog || channels.GetChannelCount() < 2 || !x || !x[0])
        return;
    // Slot 1 is the second channel of the main bus in the bus * stride + channel layout. It is the
    // same state SplitBand uses for that channel.
    analog.ProcessAllPassChain(channels.GetAnalogState(1), x[0], x[0], n);
}

void YAudioPluginMB::PrepareGainBuffers(int32_t channels, int32_t length)
{
    // Starts at 1, the gain that changes nothing. The pointers are rebuilt below because assigning
    // can move the storage they refer to.
    gainBuffers.assign(size_t(std::max(channels, 0)), std::vector<float>(size_t(std::max(length, 0)), 1.0f));
    gainBufferPointers.clear();
    for (std::vector<float>& buffer : gainBuffers)
        gainBufferPointers.push_back(buffer.data());
}

void YAudioPluginMB::MixGainBuffers(int32_t channelCount, int32_t sampleCount)
{
    if (!(optionsA & HasDryWet) || gainBuffers.empty())
        return;
    const float wet = DryWet100 ? 1.0f : DryWet0 ? 0.0f : float(DryWet.GetProcessing());
    const int32_t channels = std::min(channelCount, int32_t(gainBuffers.size()));
    const int32_t n = std::min(sampleCount, GetGainBufferLength());
    for (int32_t c = 0; c < channels; ++c)
    {
        float* g = GetGainBuffer(c);
        // The gain that results after the dry signal is mixed back: a gain of 0.5 at half wet
        // gives 0.25 + 0.5 = 0.75.
        for (int32_t i = 0; i < n; ++i)
            g[i] = g[i] * wet + (1.0f - wet);
    }
    YAudioPlugin* parent = GetParent();
    // Passed on after mixing, so the parent receives the reduction that remains with the dry share
    // included.
    if (parent && channels > 0 && n > 0)
        parent->ReceiveChildGainReduction(this, gainBufferPointers.data(), n, channels);
}
